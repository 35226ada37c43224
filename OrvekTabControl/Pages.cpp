// Tab sheets and the page collection: the sheet class, its binding to the
// control, the page index and its reordering, the tab's visibility, and the
// control's operations that enumerate pages and tell which tabs are shown.
//
// The control's children are its hidden focus button and its sheets, and
// the button always stands first: page i is child i + 1.
#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/Private.h"

// ------------------------------------------------------- TOrvekTabSheet ---

TOrvekTabSheet::TOrvekTabSheet(TComponent* AOwner)
    : TWinControl(AOwner),
      FImageIndex(TOrvekTabSheetDefaults::ImageIndex),
      FTabVisible(TOrvekTabSheetDefaults::TabVisible) {
  // A sheet needs to hear only of its control's removal, which it asks for
  // when it binds; told of every component its owner takes and frees, the
  // pages of one owner would cost time by their number squared.
  SetOwnerNotices(false);
  SetAlign(alClient);
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csNoDesignVisible});
  SetVisible(false);
  SetTabStop(false);
  FBackgroundImage = new TImage(nullptr);
  FBackgroundImage->SetParent(this);
  FBackgroundImage->SetAutoSize(true);
  FBackgroundImage->SetAlign(alClient);
  FBackgroundImage->SendToBack();
  // A background changed from outside (through BackgroundImage) is the
  // control's to put right at its next pass.
  TPicture* picture = FBackgroundImage->Picture();
  picture->OnChange = [this, shown = picture->OnChange](TObject* Sender) {
    shown(Sender);
    TOrvekTabControl::TPrivate::PageChanged(this);
  };
}

void TOrvekTabSheet::Destroy() {
  FreeAndNil(FBackgroundImage);
  inherited::Destroy();
}

bool TOrvekTabControl::TPrivate::BindToControl(TOrvekTabSheet* Sheet) {
  if (Sheet->IsDestroying()) return false;
  if (Sheet->FTabControl) return true;
  if (!Sheet->Parent()) return false;
  Sheet->FTabControl = Sheet->Parent()->As<TOrvekTabControl>();
  Sheet->FTabControl->FreeNotification(Sheet);
  TakePageBackground(Sheet, Sheet->FTabControl->FPrivate->FPageBackground);
  return true;
}

void TOrvekTabControl::TPrivate::TakePageBackground(TOrvekTabSheet* Sheet, TBitmap* PageBackground) {
  if (!Sheet->FBackgroundImage) return;
  Sheet->FBackgroundImage->Picture()->Assign(PageBackground);
  Sheet->FBackgroundImage->SendToBack();
}

bool TOrvekTabControl::TPrivate::HoldsPageBackground(const TOrvekTabSheet* Sheet, const TBitmap* PageBackground) {
  return Sheet->FBackgroundImage &&
         Sheet->FBackgroundImage->Picture()->Bitmap()->SharesPixelsWith(*PageBackground);
}

void TOrvekTabSheet::SetCaption(const String& Value) {
  FCaption = Value;
  if (TOrvekTabControl::TPrivate::BindToControl(this)) FTabControl->FPrivate->RedrawBuffer();
}

void TOrvekTabSheet::SetImageIndex(Integer Value) {
  FImageIndex = Value;
  if (TOrvekTabControl::TPrivate::BindToControl(this)) FTabControl->FPrivate->RedrawBuffer();
}

void TOrvekTabSheet::SetTabVisible(bool Value) {
  if (Value == FTabVisible) return;
  FTabVisible = Value;
  if (TOrvekTabControl* control = TOrvekTabControl::TPrivate::PageOf(this)) control->FPrivate->ShownTabsChanged();
  if (Value) {
    if (FOnShow.Assigned()) FOnShow(this);
  } else {
    if (FOnHide.Assigned()) FOnHide(this);
  }
  if (!TOrvekTabControl::TPrivate::BindToControl(this)) return;
  if (FTabControl->ActiveTab() == this && !Value) FTabControl->FPrivate->ValidateActiveTab();
  else FTabControl->FPrivate->RedrawBuffer();
}

Integer TOrvekTabSheet::GetPageIndex() {
  if (!TOrvekTabControl::TPrivate::BindToControl(this)) return -1;
  for (Integer i = 0; i < FTabControl->GetPageCount(); ++i)
    if (FTabControl->GetPage(i) == this) return i;
  return -1;
}

void TOrvekTabSheet::SetPageIndex(Integer Value) {
  if (!TOrvekTabControl::TPrivate::BindToControl(this)) return;
  if (Value == GetPageIndex()) return;
  Integer count = FTabControl->GetPageCount();
  if (Value < 0 || Value >= count)
    throw Exception(
        Format("%d is an invalid PageIndex value.\r\nPageIndex must be between 0 and %d", Value, count - 1));
  // Only move-to-end steps: the sheet goes to the end, then every page that
  // should follow it goes to the end after it, in order.
  BringToFront();
  for (Integer i = 0; i < count - 1 - Value; ++i) FTabControl->GetPage(Value)->BringToFront();
  FTabControl->FPrivate->RedrawBuffer();
}

Integer TOrvekTabSheet::GetShownIndex() {
  if (IsDesigning()) return GetPageIndex();
  if (!TOrvekTabControl::TPrivate::BindToControl(this) || !FTabVisible) return -1;
  if (FShownIndexVersion == FTabControl->FPrivate->FShownVersion || FTabControl->FPrivate->NumberShownTabs()) {
    // A sheet the walk did not meet is no longer among the pages; it then
    // counts every shown tab.
    if (FShownIndexVersion == FTabControl->FPrivate->FShownVersion) return FShownIndex;
    return FTabControl->FPrivate->FShownTabCount;
  }
  // Not met on the walk: no longer among the pages, it counts every shown tab.
  Integer shown = 0;
  FTabControl->FPrivate->WalkShownTabs(0, [&](Integer, TOrvekTabSheet* Page, Integer At) {
    if (Page == this) return false;
    shown = At + 1;
    return true;
  });
  return shown;
}

void TOrvekTabSheet::WndProc(TMessage& Message) {
  if (Message.Msg != CM_VISIBLECHANGED) {
    inherited::WndProc(Message);
    return;
  }
  // Hiding the sheet moves the focus off it; the handlers may free it.
  TControlGuard self(this);
  inherited::WndProc(Message);
  if (self.Alive() && TOrvekTabControl::TPrivate::BindToControl(this)) {
    TOrvekTabControl::TPrivate::PageChanged(this);
    // Showing a sheet selects it.
    if (FTabControl->ActiveTab() != this && Visible()) FTabControl->SetActiveTab(this);
  }
}

void TOrvekTabSheet::BoundsChanged(bool SizeChanged) {
  inherited::BoundsChanged(SizeChanged);
  if (SizeChanged) TOrvekTabControl::TPrivate::PageChanged(this);
}

TOrvekTabControl* TOrvekTabControl::TPrivate::PageOf(const TOrvekTabSheet* Sheet) {
  return dynamic_cast<TOrvekTabControl*>(Sheet->Parent());
}

void TOrvekTabControl::TPrivate::PageChanged(const TOrvekTabSheet* Sheet) {
  TOrvekTabControl* control = PageOf(Sheet);
  if (control && control->FPrivate->FPageBeingPlaced != Sheet) control->FPrivate->FPagesSettled = false;
}

void TOrvekTabSheet::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (!IsDestroying() && Operation == TOperation::opRemove && AComponent && AComponent == FTabControl)
    FTabControl = nullptr;
}

void TOrvekTabSheet::Assign(TPersistent* Source) {
  if (auto* from = dynamic_cast<TOrvekTabSheet*>(Source)) {
    SetCaption(from->Caption());
    SetImageIndex(from->ImageIndex());
    SetTabVisible(from->TabVisible());
    return;
  }
  inherited::Assign(Source);
}

void TOrvekTabSheet::AssignTo(TPersistent* Dest) {
  if (auto* to = dynamic_cast<TOrvekTabSheet*>(Dest)) {
    to->SetCaption(Caption());
    to->SetImageIndex(ImageIndex());
    to->SetTabVisible(TabVisible());
    return;
  }
  inherited::AssignTo(Dest);
}

// ------------------------------------------------------ page collection ---

Integer TOrvekTabControl::GetPageCount() const { return std::max<Integer>(ControlCount() - 1, 0); }

TOrvekTabSheet* TOrvekTabControl::GetPage(Integer Index) const {
  if (Index < 0 || Index >= GetPageCount()) throw EListError(Format("List index out of bounds (%d)", Index));
  return Controls(Index + 1)->As<TOrvekTabSheet>();
}

bool TOrvekTabControl::IsTabShown(const TOrvekTabSheet* Sheet) const { return IsDesigning() || Sheet->TabVisible(); }

Integer TOrvekTabControl::GetShownTabCount() const {
  if (IsDesigning()) return GetPageCount();
  if (FPrivate->FShownTabCount >= 0) return FPrivate->FShownTabCount;
  Integer n = 0;
  for (Integer i = 1; i < ControlCount(); ++i)
    if (FPrivate->ChildSheet(i)->TabVisible()) ++n;
  FPrivate->FShownTabCount = n;
  return n;
}

bool TOrvekTabControl::TPrivate::NumberShownTabs() {
  // The pages before a child that is not a sheet keep their (right) numbers.
  Integer shown = 0;
  for (Integer i = 1; i < FControl->ControlCount(); ++i) {
    auto* page = dynamic_cast<TOrvekTabSheet*>(FControl->Controls(i));
    if (!page) return false;
    page->FShownIndex = shown;
    page->FShownIndexVersion = FShownVersion;
    if (page->FTabVisible) ++shown;
  }
  FShownTabCount = shown;
  return true;
}

Integer TOrvekTabControl::TPrivate::FirstPageToWalk(Cardinal From, Cardinal& Seen) {
  Seen = 0;
  const Integer pages = FControl->GetPageCount();
  // At design time every page counts as shown, whatever its number says.
  if (From == 0 || pages == 0 || FControl->IsDesigning()) return 0;
  // Numbering goes from the first page to the last and any change to the
  // pages starts a new version, so a last page numbered in this version
  // means every page is.
  auto numbered = [&] {
    const auto* last = dynamic_cast<const TOrvekTabSheet*>(FControl->Controls(pages));
    return last && last->FShownIndexVersion == FShownVersion;
  };
  if (!numbered() && (!NumberShownTabs() || !numbered())) return 0;
  // Shown indexes grow by at most one from a page to the next: the first
  // page whose index is From has From shown tabs before it.
  Integer low = 0, high = pages;
  while (low < high) {
    const Integer mid = low + (high - low) / 2;
    if (Cardinal(Sheet(mid)->FShownIndex) < From) low = mid + 1;
    else high = mid;
  }
  Seen = From;
  return low;
}

void TOrvekTabControl::AlignControls(TControl* AControl, TRect& Rect) {
  inherited::AlignControls(AControl, Rect);
  if (!FPrivate->FRenderPending || AlignDisabled() || IsLoading()) return;
  FPrivate->FRenderPending = false;
  FPrivate->RedrawBuffer();
  // The sheets took copies of the page background while it waited.
  FPrivate->UpdatePages();
}

void TOrvekTabControl::ControlListChanged(TControl* AControl) {
  inherited::ControlListChanged(AControl);
  FPrivate->FPagesSettled = false;
  FPrivate->ShownTabsChanged();
  // The focus button stays the first child, so that page i is child i + 1
  // whatever a page's BringToFront or SendToBack did.
  if (FPrivate->FFocusButton && !IsDestroying() && ControlCount() > 0 && Controls(0) != FPrivate->FFocusButton)
    FPrivate->FFocusButton->SendToBack();
}
