// The control object: construction and destruction, the property setters
// with their clamps, Resize, Notification, Assign and Homepage.
//
// Sections: construction; tab sizes and margins; other properties; Resize;
// Notification; Assign.
#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/Private.h"
#include "OrvekTabControl/RenderCache.h"
#include "OrvekTabControl/Settings.h"

// ---------------------------------------------------------- construction ---

TOrvekTabControl::TOrvekTabControl(TComponent* AOwner)
    : TCustomControl(AOwner), FPrivate(std::make_unique<TPrivate>(this)) {
  SetTabStop(TOrvekTabDefaults::TabStop);
  // No window yet, so this size change does none of Resize's work.
  SetWidth(289);
  SetHeight(193);
  SetControlStyle(TControlStyle{csDoubleClicks});
  FPrivate->FOwnBuffer = FPrivate->FBuffer = new TBitmap;
  FPaintCoversSurface = true;
  FPrivate->FPageBackground = new TBitmap;

  // The button carries the keyboard focus of the close button. It is the
  // first child, so page i is child i + 1, and it lies outside the client area.
  FPrivate->FFocusButton = new TButton(nullptr);
  FPrivate->FFocusButton->SetTop(-10);
  FPrivate->FFocusButton->SetLeft(-10);
  FPrivate->FFocusButton->SetWidth(8);
  FPrivate->FFocusButton->SetHeight(8);
  FPrivate->FFocusButton->SetParent(this);
  FPrivate->FFocusButton->OnEnter = TNotifyEvent(FPrivate.get(), &TPrivate::FocusButtonEnter);
  FPrivate->FFocusButton->OnExit = TNotifyEvent(FPrivate.get(), &TPrivate::FocusButtonExit);
  FPrivate->FFocusButton->OnClick = TNotifyEvent(FPrivate.get(), &TPrivate::FocusButtonClick);
  FPrivate->FFocusButton->SetVisible(false);
  FPrivate->FCloseFocused = false;

  FPrivate->FImageChangeLink = new TChangeLink;
  FPrivate->FImageChangeLink->OnChange = TNotifyEvent(FPrivate.get(), &TPrivate::ImagesChange);

  FPrivate->UpdatePageRect();
  SetColorScheme(TOrvekTabDefaults::ColorScheme);
}

void TOrvekTabControl::Destroy() {
  // Marked first, so that the sheets the base class frees below cause no
  // selection or redraw work.
  Destroying();
  FreeAndNil(FPrivate->FFocusButton);
  FreeAndNil(FPrivate->FPageBackground);
  FPrivate->FBuffer = nullptr;
  FreeAndNil(FPrivate->FOwnBuffer);
  FreeAndNil(FPrivate->FImageChangeLink);  // detaches it from its image list
  inherited::Destroy();
}

TOrvekTabControl::~TOrvekTabControl() = default;

String TOrvekTabControl::Homepage() const { return OrvekTabHomepage; }

// ------------------------------------------------- tab sizes and margins ---

Integer TOrvekTabControl::TPrivate::StripExtentX() const { return IsSideStrip() ? StripLayout().Thickness() : 0; }

Integer TOrvekTabControl::TPrivate::StripExtentY() const { return IsHorizontalStrip() ? Integer(FTabsHeight) : 0; }

Cardinal TOrvekTabControl::TPrivate::ClampTabsWidth(Cardinal V, bool ApplyFloors) const {
  if (ApplyFloors && V < Cardinal(MinTabSize)) V = MinTabSize;
  Integer a = IsRotatedStrip() ? FControl->Height() - Integer(FMarginTop) - Integer(FMarginBottom)
                               : FControl->Width() - Integer(FMarginLeft) - Integer(FMarginRight);
  if (TOrvekTabLayout::TooLongForRoom(Integer(V), a)) V = Cardinal(TOrvekTabLayout::LongestFitting(a));
  if (ApplyFloors && Integer(V) < FTextMarginLeft + FTextMarginRight) V = Cardinal(FTextMarginLeft + FTextMarginRight);
  return V;
}

Cardinal TOrvekTabControl::TPrivate::ClampTabsHeight(Cardinal V, bool ApplyFloors) const {
  if (ApplyFloors && V < Cardinal(MinTabSize)) V = MinTabSize;
  Integer a = IsRotatedStrip() ? FControl->Width() - Integer(FMarginLeft) - Integer(FMarginRight)
                               : FControl->Height() - Integer(FMarginTop) - Integer(FMarginBottom);
  if (TOrvekTabLayout::TooLongForRoom(Integer(V), a)) V = Cardinal(TOrvekTabLayout::LongestFitting(a));
  if (ApplyFloors && Integer(V) < FTextMarginTop + FTextMarginBottom) V = Cardinal(FTextMarginTop + FTextMarginBottom);
  return V;
}

void TOrvekTabControl::TPrivate::LayoutRefresh() {
  UpdatePageRect();
  FControl->SetTabOffset(FTabOffset);
  UpdatePages();
}

void TOrvekTabControl::SetTabsWidth(Cardinal Value) {
  FPrivate->FTabsWidth = FPrivate->ClampTabsWidth(Value, true);
  FPrivate->LayoutRefresh();
}

void TOrvekTabControl::SetTabsHeight(Cardinal Value) {
  FPrivate->FTabsHeight = FPrivate->ClampTabsHeight(Value, true);
  FPrivate->LayoutRefresh();
}

// Each margin leaves room for the other margin of its pair, the strip and 3
// pixels of page box. The fit test adds in 64 bits: a value near the top of
// the range must not wrap to a negative sum and so pass as fitting. A value
// that reads as negative still fits, as the rules say, but no further out
// than the control's own extent on that axis: beyond that the page box would
// wrap round the 32-bit range and the sheets would be sized to billions of
// pixels. Small negative margins (a clamp on a tiny control, or a written
// value such as -16) are kept as they are.
namespace {
Integer FloorNegative(Integer v, Integer extent) {
  Integer floor = extent > 0 ? -extent : 0;
  return v < floor ? floor : v;
}
}  // namespace

void TOrvekTabControl::SetMarginLeft(Cardinal Value) {
  Integer v = Integer(Value);
  Integer rest = Integer(FPrivate->FMarginRight) + FPrivate->StripExtentX() + TOrvekTabLayout::MinPageExtent;
  if (Int64(v) + rest > Width()) v = Width() - rest;
  FPrivate->FMarginLeft = Cardinal(FloorNegative(v, Width()));
  FPrivate->LayoutRefresh();
}

void TOrvekTabControl::SetMarginRight(Cardinal Value) {
  Integer v = Integer(Value);
  Integer rest = Integer(FPrivate->FMarginLeft) + FPrivate->StripExtentX() + TOrvekTabLayout::MinPageExtent;
  if (Int64(v) + rest > Width()) v = Width() - rest;
  FPrivate->FMarginRight = Cardinal(FloorNegative(v, Width()));
  FPrivate->LayoutRefresh();
}

void TOrvekTabControl::SetMarginTop(Cardinal Value) {
  Integer v = Integer(Value);
  Integer rest = Integer(FPrivate->FMarginBottom) + FPrivate->StripExtentY() + TOrvekTabLayout::MinPageExtent;
  if (Int64(v) + rest > Height()) v = Height() - rest;
  FPrivate->FMarginTop = Cardinal(FloorNegative(v, Height()));
  FPrivate->LayoutRefresh();
}

void TOrvekTabControl::SetMarginBottom(Cardinal Value) {
  Integer v = Integer(Value);
  Integer rest = Integer(FPrivate->FMarginTop) + FPrivate->StripExtentY() + TOrvekTabLayout::MinPageExtent;
  if (Int64(v) + rest > Height()) v = Height() - rest;
  FPrivate->FMarginBottom = Cardinal(FloorNegative(v, Height()));
  FPrivate->LayoutRefresh();
}

// The text margins' fit tests add in 64 bits too, for the same reason, and a
// negative text margin reaches at most one tab size out, so that the caption
// area stays within a few tab sizes.
void TOrvekTabControl::SetTextMarginLeft(Integer Value) {
  if (Int64(Value) + FPrivate->FTextMarginRight > Integer(FPrivate->FTabsWidth))
    Value = Integer(FPrivate->FTabsWidth) - FPrivate->FTextMarginRight - 1;
  FPrivate->FTextMarginLeft = FloorNegative(Value, Integer(FPrivate->FTabsWidth));
  FPrivate->RedrawBuffer();
}

void TOrvekTabControl::SetTextMarginRight(Integer Value) {
  if (Int64(Value) + FPrivate->FTextMarginLeft > Integer(FPrivate->FTabsWidth))
    Value = Integer(FPrivate->FTabsWidth) - FPrivate->FTextMarginLeft - 1;
  FPrivate->FTextMarginRight = FloorNegative(Value, Integer(FPrivate->FTabsWidth));
  FPrivate->RedrawBuffer();
}

void TOrvekTabControl::SetTextMarginTop(Integer Value) {
  if (Int64(Value) + FPrivate->FTextMarginBottom > Integer(FPrivate->FTabsHeight))
    Value = Integer(FPrivate->FTabsHeight) - FPrivate->FTextMarginBottom - 1;
  FPrivate->FTextMarginTop = FloorNegative(Value, Integer(FPrivate->FTabsHeight));
  FPrivate->RedrawBuffer();
}

void TOrvekTabControl::SetTextMarginBottom(Integer Value) {
  if (Int64(Value) + FPrivate->FTextMarginTop > Integer(FPrivate->FTabsHeight))
    Value = Integer(FPrivate->FTabsHeight) - FPrivate->FTextMarginTop - 1;
  FPrivate->FTextMarginBottom = FloorNegative(Value, Integer(FPrivate->FTabsHeight));
  FPrivate->RedrawBuffer();
}

void TOrvekTabControl::SetTabsPosition(TOrvekTabButtonsPosition Value) {
  FPrivate->FTabsPosition = Value;
  Resize();
}

void TOrvekTabControl::SetRotateTabs(bool Value) {
  FPrivate->FRotateTabs = Value;
  Resize();
}

// ------------------------------------------------------ other properties ---

void TOrvekTabControl::SetBackgroundGradientDirection(TOrvekTabGradientDirection Value) {
  FPrivate->FBackgroundGradientDirection = Value;
  FPrivate->RedrawBuffer();
}

void TOrvekTabControl::SetImages(TCustomImageList* Value) {
  if (FPrivate->FImages) FPrivate->FImages->UnRegisterChanges(FPrivate->FImageChangeLink);
  FPrivate->FImages = Value;
  if (Value) {
    Value->RegisterChanges(FPrivate->FImageChangeLink);
    Value->FreeNotification(this);
  }
  FPrivate->RedrawBuffer();
}

void TOrvekTabControl::TPrivate::ImagesChange(TObject*) { RedrawBuffer(); }

void TOrvekTabControl::SetImageTangentialPosition(Integer Value) {
  FPrivate->FImageTangentialPosition = Value;
  FPrivate->RedrawBuffer();
}

void TOrvekTabControl::SetImageNormalPosition(Integer Value) {
  FPrivate->FImageNormalPosition = Value;
  FPrivate->RedrawBuffer();
}

void TOrvekTabControl::SetCustomArrow(bool Value) {
  FPrivate->FCustomArrow = Value;
  FPrivate->RedrawBuffer();
}

void TOrvekTabControl::SetDrawCloseButton(bool Value) {
  FPrivate->FDrawCloseButton = Value;
  // A hidden button cannot take the focus, so the close button is a keyboard
  // stop exactly while it is drawn.
  FPrivate->FFocusButton->SetVisible(Value);
  FPrivate->RedrawBuffer();
}

void TOrvekTabControl::SetCloseButtonTangentialPosition(Integer Value) {
  FPrivate->FCloseButtonTangentialPosition = Value;
  if (FPrivate->FDrawCloseButton) FPrivate->RedrawBuffer();
}

void TOrvekTabControl::SetCloseButtonNormalPosition(Integer Value) {
  FPrivate->FCloseButtonNormalPosition = Value;
  if (FPrivate->FDrawCloseButton) FPrivate->RedrawBuffer();
}

void TOrvekTabControl::SetCustomClose(bool Value) {
  FPrivate->FCustomClose = Value;
  FPrivate->RedrawBuffer();
}

void TOrvekTabControl::SetRTLReading(bool Value) {
  FPrivate->FRTLReading = Value;
  FPrivate->RedrawBuffer();
}

void TOrvekTabControl::SetOnDrawArrow(TOrvekTabOnDrawArrow Value) {
  FPrivate->FOnDrawArrow = std::move(Value);
  FPrivate->RedrawBuffer();
}

void TOrvekTabControl::SetOnDrawCloseButton(TOrvekTabOnDrawCloseButton Value) {
  FPrivate->FOnDrawCloseButton = std::move(Value);
  FPrivate->RedrawBuffer();
}

void TOrvekTabControl::SetOnMeasureCloseButton(TOrvekTabOnMeasureCloseButton Value) {
  FPrivate->FOnMeasureCloseButton = std::move(Value);
  FPrivate->RedrawBuffer();
}

void TOrvekTabControl::SetOnMeasureArrow(TOrvekTabOnMeasureArrow Value) {
  FPrivate->FOnMeasureArrow = std::move(Value);
  FPrivate->RedrawBuffer();
}

// ---------------------------------------------------------------- Resize ---

void TOrvekTabControl::Resize() {
  // Grow (never shrink) to hold margins, strip and 3 pixels of page box. A
  // size change made here runs Resize again, which settles at once.
  Integer S = FPrivate->StripExtentX();
  Integer B = FPrivate->StripExtentY();
  Integer minW = Integer(FPrivate->FMarginLeft) + Integer(FPrivate->FMarginRight) + S + TOrvekTabLayout::MinPageExtent;
  Integer minH = Integer(FPrivate->FMarginTop) + Integer(FPrivate->FMarginBottom) + B + TOrvekTabLayout::MinPageExtent;
  // Each step may place the pages, whose focus move's handlers may free this
  // control.
  TControlGuard self(this);
  if (Width() < minW) SetWidth(minW);
  if (!self.Alive()) return;
  if (Height() < minH) SetHeight(minH);
  if (!self.Alive()) return;
  // Only the fit: the setters' minimum of 10 and text-margin floor do not apply.
  FPrivate->FTabsWidth = FPrivate->ClampTabsWidth(FPrivate->FTabsWidth, false);
  FPrivate->FTabsHeight = FPrivate->ClampTabsHeight(FPrivate->FTabsHeight, false);
  inherited::Resize();
  if (!self.Alive()) return;
  FPrivate->LayoutRefresh();
}

// ---------------------------------------------------------- Notification ---

void TOrvekTabControl::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (IsDestroying() || Operation != TOperation::opRemove || !AComponent) return;
  if (AComponent == FPrivate->FActiveTab) {
    // The sheet is still whole but has left the pages. If OnChanging refuses
    // its replacement (or a handler raises), the control must not go on
    // referring to it: the selection becomes none, as when no page is left.
    TControlGuard self(this);
    try {
      FPrivate->ValidateActiveTab();
    } catch (...) {
      if (self.Alive() && FPrivate->FActiveTab == AComponent) FPrivate->FActiveTab = nullptr;
      throw;
    }
    if (self.Alive() && FPrivate->FActiveTab == AComponent) FPrivate->ClearActiveTab();
  } else if (auto* sheet = dynamic_cast<TOrvekTabSheet*>(AComponent); sheet && sheet->FTabControl == this) {
    // Fewer tabs: re-clamp. A child that is no sheet makes the tabs
    // uncountable (the pages raise EInvalidCast); the sheet's teardown must
    // not fail for it, or the sheet could never be freed.
    try {
      SetTabOffset(FPrivate->FTabOffset);
    } catch (const EInvalidCast&) {
    }
  }
  if (AComponent == FPrivate->FImages) FPrivate->FImages = nullptr;
}

// ---------------------------------------------------------------- Assign ---

void TOrvekTabControl::TPrivate::CopySettings(TOrvekTabControl* From, TOrvekTabControl* To) {
  // The scheme first, so that a named scheme applies its table on the
  // receiver; the colours follow only for csCustom.
  To->SetColorScheme(From->ColorScheme());
  if (To->ColorScheme() == csCustom) {
    To->SetArrowColor(From->ArrowColor());
    To->SetBackColor1(From->BackColor1());
    To->SetBackColor2(From->BackColor2());
    To->SetBoxColor1(From->BoxColor1());
    To->SetBoxColor2(From->BoxColor2());
    To->SetCloseButtonColor(From->CloseButtonColor());
    To->SetFocusLineColor(From->FocusLineColor());
    To->SetOverColor(From->OverColor());
  }
  To->SetBackgroundGradientDirection(From->BackgroundGradientDirection());
  To->SetCloseButtonNormalPosition(From->CloseButtonNormalPosition());
  To->SetCloseButtonTangentialPosition(From->CloseButtonTangentialPosition());
  To->SetCustomArrow(From->CustomArrow());
  To->SetCustomClose(From->CustomClose());
  To->SetDrawCloseButton(From->DrawCloseButton());
  To->SetImageNormalPosition(From->ImageNormalPosition());
  To->SetImageTangentialPosition(From->ImageTangentialPosition());
  To->SetImages(From->Images());
  To->SetMarginBottom(From->MarginBottom());
  To->SetMarginLeft(From->MarginLeft());
  To->SetMarginRight(From->MarginRight());
  To->SetMarginTop(From->MarginTop());
  To->SetRotateTabs(From->RotateTabs());
  To->SetRTLReading(From->RTLReading());
  To->SetTabsHeight(From->TabsHeight());
  To->SetTabsPosition(From->TabsPosition());
  To->SetTabsWidth(From->TabsWidth());
  To->SetTextMarginBottom(From->TextMarginBottom());
  To->SetTextMarginLeft(From->TextMarginLeft());
  To->SetTextMarginRight(From->TextMarginRight());
  To->SetTextMarginTop(From->TextMarginTop());
}

void TOrvekTabControl::Assign(TPersistent* Source) {
  if (auto* from = dynamic_cast<TOrvekTabControl*>(Source)) {
    FPrivate->CopySettings(from, this);
    return;
  }
  inherited::Assign(Source);
}

void TOrvekTabControl::AssignTo(TPersistent* Dest) {
  if (auto* to = dynamic_cast<TOrvekTabControl*>(Dest)) {
    FPrivate->CopySettings(this, to);
    return;
  }
  inherited::AssignTo(Dest);
}
