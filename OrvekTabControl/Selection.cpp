// Selection and page switching: the active page, its checks and events, the
// replacement when the active page goes, placing the pages, the close request.
#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/Private.h"
#include "OrvekTabControl/RenderCache.h"

bool TOrvekTabControl::TPrivate::CanChange() {
  bool allow = true;
  if (!FControl->IsDesigning() && FOnChanging.Assigned()) FOnChanging(FControl, allow);
  return allow;
}

void TOrvekTabControl::SetActiveTab(TOrvekTabSheet* Value) {
  if (Value == FPrivate->FActiveTab) return;
  // Asked before the checks, so a handler also sees requests that are then
  // refused with an exception.
  if (!FPrivate->CanChange()) return;
  if (Value) {
    if (Value->Parent() != this) throw Exception("TabSheet dose not belongs to TabControl");
    if (!Value->TabVisible() && !IsDesigning()) throw Exception("Can not activate an invisible TabSheet");
    // A sheet owned elsewhere (or by no one) would not tell this control of
    // its destruction; ask for it, so the selection never outlives the sheet.
    if (Value->Owner() != this) Value->FreeNotification(this);
  }
  FPrivate->FActiveTab = Value;
  const Cardinal serial = FPrivate->FRenderCache->Serial();
  if (Value) FPrivate->ScrollToActiveTab();
  // A scroll has just rendered this very state, and no handler ran since
  // that could have changed it: rendering again would repeat the picture.
  if (FPrivate->FRenderCache->Serial() == serial || !FPrivate->LastRenderStands()) FPrivate->RedrawBuffer();
  // Hiding the page left moves the focus off it; its handlers may free this
  // control.
  TControlGuard self(this);
  FPrivate->UpdatePages();
  if (self.Alive() && FPrivate->FOnChange.Assigned()) FPrivate->FOnChange(this);
}

Integer TOrvekTabControl::GetTabIndex() {
  for (Integer i = 0; i < GetPageCount(); ++i)
    if (GetPage(i) == FPrivate->FActiveTab) return i;
  return -1;
}

void TOrvekTabControl::SetTabIndex(Integer Value) {
  if (Value < 0 || Value >= GetPageCount()) throw Exception(Format("Tab index out of bounds (%d)", Value));
  SetActiveTab(GetPage(Value));
}

void TOrvekTabControl::TPrivate::ValidateActiveTab() {
  if (!FActiveTab) return;
  // Hiding a focused sheet moves the focus, whose OnExit and OnEnter handlers
  // may free this control, the sheet, or choose another page themselves.
  TOrvekTabSheet* going = FActiveTab;
  TControlGuard self(FControl), sheet(going);
  going->SetVisible(false);
  if (!self.Alive() || !sheet.Alive() || FActiveTab != going) return;
  // A destroyed sheet has already left the pages (index -1), so the search
  // then starts at page 0. A refused replacement ends the search as well.
  Integer current = FControl->GetTabIndex();
  for (Integer i = current + 1; i < FControl->GetPageCount(); ++i) {
    if (FControl->IsTabShown(FControl->GetPage(i))) {
      FControl->SetTabIndex(i);
      return;
    }
  }
  for (Integer i = current - 1; i >= 0; --i) {
    if (FControl->IsTabShown(FControl->GetPage(i))) {
      FControl->SetTabIndex(i);
      return;
    }
  }
  ClearActiveTab();
}

void TOrvekTabControl::TPrivate::ClearActiveTab() {
  FActiveTab = nullptr;
  TControlGuard self(FControl);
  if (FOnChange.Assigned()) FOnChange(FControl);
  if (!self.Alive()) return;
  FControl->SetTabOffset(FTabOffset);
  UpdatePages();
}

void TOrvekTabControl::TPrivate::UpdatePages() {
  // Sheets are client-aligned, so only the size is set here; the platform
  // places them in the rectangle AdjustClientRect answers. A hidden page that
  // already has the size and the background this would give it is left
  // alone: for it every step would change nothing, and a switch among many
  // pages then costs the two pages that change.
  const Integer pw = FPageRect.Width(), ph = FPageRect.Height();
  const TPoint size{std::max(pw, 0), std::max(ph, 0)};
  // Hiding a page that holds the focus moves the focus, whose OnExit and
  // OnEnter handlers may free this control: placing stops there.
  TControlGuard self(FControl);
  auto place = [&](TOrvekTabSheet* page) -> bool {
    const bool holds = HoldsPageBackground(page, FPageBackground);
    if (holds && page != FActiveTab && !page->Visible() && page->Width() == size.X && page->Height() == size.Y)
      return true;
    FPageBeingPlaced = page;
    page->SetWidth(pw);
    page->SetHeight(ph);
    if (!holds) TakePageBackground(page, FPageBackground);
    else if (page->FBackgroundImage) page->FBackgroundImage->SendToBack();
    page->SetVisible(false);
    if (!self.Alive()) return false;
    FPageBeingPlaced = nullptr;
    return true;
  };
  // With the pages as the last pass left them, the walk would pass over
  // every page but the one it showed and the active one: place those two
  // only. The order of the two does not matter: the active page then already
  // has its size and background and is hidden, so placing it changes nothing.
  const bool settled = FPagesSettled && FPagesBackground && size == FPagesSize &&
                       FPagesBackground->SharesPixelsWith(*FPageBackground);
  if (!FPagesBackground) FPagesBackground.reset(new TBitmap);
  FPagesBackground->Assign(FPageBackground);
  FPagesSettled = true;
  FPagesSize = size;
  if (settled) {
    TOrvekTabSheet* active = FActiveTab;
    TControlGuard guard(active);
    if (FPagesShown && !place(FPagesShown)) return;
    if (active && active != FPagesShown && guard.Alive() && active->Parent() == FControl && !place(active)) return;
  }
  // A handler run meanwhile that changed other pages has the walk put them
  // right, as it would have without the shortcut.
  if (!settled || !FPagesSettled) {
    FPagesSettled = true;
    for (Integer i = 0; i < FControl->GetPageCount(); ++i)
      if (!place(Sheet(i))) return;
  }
  FPageBeingPlaced = FActiveTab;
  if (FActiveTab) FActiveTab->SetVisible(true);
  if (!self.Alive()) return;
  FPageBeingPlaced = nullptr;
  FPagesShown = FActiveTab;
}

void TOrvekTabControl::TPrivate::DoCloseTab() {
  if (!FActiveTab) return;
  // Copies: a handler may destroy the sheet that holds the event.
  TNotifyEvent onClose = FActiveTab->OnClose();
  if (onClose.Assigned()) onClose(FControl);
  // Read after OnClose returned: it may have destroyed the sheet and so
  // moved the selection.
  if (FOnCloseTab.Assigned()) {
    TOrvekTabOnCloseTab onCloseTab = FOnCloseTab;
    onCloseTab(FControl, FActiveTab, FControl->GetTabIndex());
  }
}
