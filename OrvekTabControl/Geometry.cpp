// Layout geometry and tab scrolling: the page rectangle, the layout the
// renderer, hit test and messages read, the scroll range and position, and
// the tab rectangle by page index. Nothing here is stored except FPageRect
// and FTabOffset; every caller asks again.
//
// Arithmetic is signed 32-bit with wrap-around (the library is built with
// -fwrapv); the only divisions use TabStepDivisor, which is never below 1.
#include <algorithm>
#include <cstdint>

#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/Private.h"

// ---------------------------------------------------------------- layout ---

TOrvekTabSettings TOrvekTabControl::TPrivate::LayoutSettings() const {
  TOrvekTabSettings s;
  s.Width = FControl->Width();
  s.Height = FControl->Height();
  s.MarginLeft = Integer(FMarginLeft);
  s.MarginRight = Integer(FMarginRight);
  s.MarginTop = Integer(FMarginTop);
  s.MarginBottom = Integer(FMarginBottom);
  s.TabsWidth = Integer(FTabsWidth);
  s.TabsHeight = Integer(FTabsHeight);
  s.Position = FTabsPosition;
  s.RotateTabs = FRotateTabs;
  s.RightToLeft = FControl->BiDiMode() == bdRightToLeft;
  s.TextMarginLeft = FTextMarginLeft;
  s.TextMarginRight = FTextMarginRight;
  s.TextMarginTop = FTextMarginTop;
  s.TextMarginBottom = FTextMarginBottom;
  s.ImageTangentialPosition = FImageTangentialPosition;
  s.ImageNormalPosition = FImageNormalPosition;
  s.CloseButtonTangentialPosition = FCloseButtonTangentialPosition;
  s.CloseButtonNormalPosition = FCloseButtonNormalPosition;
  if (FImages) {
    s.HasImages = true;
    s.ImageWidth = FImages->Width();
    s.ImageHeight = FImages->Height();
  }
  s.TabOffset = FTabOffset;
  return s;
}

bool TOrvekTabControl::TPrivate::PlaceArrows(TOrvekTabLayout& Layout, TOrvekTabArrowUse Use, bool Back,
                                             bool Forward) const {
  const bool measure = TOrvekTabLayout::SizeMatters(Use, Back, Forward);
  Layout.SetArrows(measure ? GetArrowSize() : TOrvekTabLayout::DefaultArrowSize, Back, Forward);
  return measure;
}

TOrvekTabLayout TOrvekTabControl::TPrivate::ArrowLayout(TOrvekTabArrowUse Use) const {
  const bool back = CanScrollBack(), forward = CanScrollForward();
  TOrvekTabLayout layout = StripLayout();
  PlaceArrows(layout, Use, back, forward);
  return layout;
}

bool TOrvekTabControl::TPrivate::MeasureCloseButton(Integer& Width, Integer& Height) const {
  Width = Height = TOrvekTabLayout::DefaultCloseButtonSize;
  if (!FCustomClose || !FOnMeasureCloseButton.Assigned()) return false;
  FOnMeasureCloseButton(FControl, Width, Height);
  // -fwrapv: the absolute value of the most negative integer is itself.
  if (Width < 0) Width = -Width;
  if (Height < 0) Height = -Height;
  return true;
}

TOrvekTabLayout TOrvekTabControl::Layout() const {
  TOrvekTabLayout layout = FPrivate->ArrowLayout(TOrvekTabArrowUse::All);
  // The tabs from the first drawn on, while they lie in view; tabs further
  // along the strip lie further out.
  FPrivate->WalkShownTabs(FPrivate->FTabOffset, [&](Integer Index, TOrvekTabSheet* Page, Integer k) {
    TOrvekTabPlace place;
    place.PageIndex = Index;
    place.Slot = layout.Slot(k);
    place.Box = place.Slot.Rect();
    if (!layout.IsVisible(place.Box)) return layout.Places.empty();
    place.Caption = layout.CaptionArea(place.Box);
    place.Image = layout.ImageArea(place.Box);
    if (Page == FPrivate->FActiveTab && FPrivate->FDrawCloseButton) {
      Integer w, h;
      FPrivate->MeasureCloseButton(w, h);
      place.CloseButton = layout.CloseButton(place.Box, w, h);
    }
    layout.Places.push_back(place);
    return true;
  });
  return layout;
}

// ------------------------------------------------------------ page rect ---

void TOrvekTabControl::TPrivate::UpdatePageRect() { FPageRect = StripLayout().PageRect(); }

void TOrvekTabControl::AdjustClientRect(TRect& Rect) { Rect = FPrivate->FPageRect; }

// ------------------------------------------------------------- scrolling ---

Integer TOrvekTabControl::TPrivate::GetArrowSize() const {
  Integer size = TOrvekTabLayout::DefaultArrowSize;
  if (FCustomArrow && FOnMeasureArrow.Assigned()) {
    FOnMeasureArrow(FControl, size);
    // -fwrapv: the absolute value of the most negative integer is itself.
    if (size < 0) size = -size;
  }
  return size;
}

Cardinal TOrvekTabControl::TPrivate::GetMaxTabOffset() const {
  return StripLayout().MaxTabOffset(FControl->GetShownTabCount());
}

bool TOrvekTabControl::TPrivate::CanScrollForward() const {
  // GetMaxTabOffset(n) is 0 while n * s - r < 0, then n - r div s: with no
  // wrap-around for any n up to the page count it never decreases as n
  // grows, so counting can stop at the first shown tab that makes it exceed
  // the offset. Otherwise (design mode counts no tabs; sizes near the
  // integer limits) it is asked in full.
  const TOrvekTabLayout layout = StripLayout();
  const Int64 pages = FControl->GetPageCount(), s = layout.TabStepDivisor(), r = layout.Room();
  const Int64 limit = INT32_MAX;
  if (FControl->IsDesigning() || pages * s - r > limit || -r > limit || pages - r / s > limit)
    return layout.MaxTabOffset(FControl->GetShownTabCount()) > FTabOffset;
  auto exceeds = [&](Int64 n) { return n * s - r >= 0 && n - r / s > Int64(FTabOffset); };
  // Both conditions only grow with n: the count, where it is known, answers
  // at once.
  if (FShownTabCount >= 0) return exceeds(FShownTabCount);
  Int64 n = 0;
  if (exceeds(n)) return true;
  for (Integer i = 1; i < FControl->ControlCount(); ++i)
    if (ChildSheet(i)->TabVisible() && exceeds(++n)) return true;
  return false;
}

Integer TOrvekTabControl::TPrivate::GetFittingTabCount() const {
  return FControl->GetShownTabCount() - Integer(GetMaxTabOffset());
}

void TOrvekTabControl::SetTabOffset(Cardinal Value) {
  Cardinal limit = FPrivate->GetMaxTabOffset();
  FPrivate->FTabOffset = Value > limit ? limit : Value;
  FPrivate->RedrawBuffer();
}

void TOrvekTabControl::TPrivate::ScrollToActiveTab() {
  if (!FActiveTab) return;
  Integer fit = GetFittingTabCount();
  Integer p = FActiveTab->GetShownIndex();
  if (p < Integer(FTabOffset)) FControl->SetTabOffset(Cardinal(p));
  if (p >= Integer(FTabOffset) + fit) FControl->SetTabOffset(Cardinal(p - fit + 1));
}

// ------------------------------------------------------ slots and cells ---

TOrvekTabSlot TOrvekTabControl::TPrivate::GetTabSlot(Integer k) const {
  return ArrowLayout(TOrvekTabArrowUse::Slots).Slot(k);
}

TRect TOrvekTabControl::GetTabRect(Integer PageIndex) const {
  const Integer k = GetPage(PageIndex)->GetShownIndex() - Integer(FPrivate->FTabOffset);
  return FPrivate->ArrowLayout(TOrvekTabArrowUse::Slots).ClampedTabRect(k);
}

TOrvekTabArrowCell TOrvekTabControl::TPrivate::GetArrowCell(bool Forward) const {
  return ArrowLayout(TOrvekTabArrowUse::Cells).ArrowCell(Forward);
}
