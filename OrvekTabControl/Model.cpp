// The control object: construction and destruction, the property setters
// with their clamps, Resize, Notification, Assign and Homepage.
//
// Sections: construction; tab sizes and margins; other properties; Resize;
// Notification; Assign.
#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/RenderCache.h"
#include "OrvekTabControl/Settings.h"

// ---------------------------------------------------------- construction ---

TOrvekTabControl::TOrvekTabControl(TComponent* AOwner)
    : TCustomControl(AOwner), FRenderCache(std::make_unique<TOrvekTabRenderCache>()) {
  SetTabStop(true);
  // No window yet, so this size change does none of Resize's work.
  SetWidth(289);
  SetHeight(193);
  SetControlStyle(TControlStyle{csDoubleClicks});
  FBuffer = new TBitmap;
  FPageBackground = new TBitmap;

  // The button carries the keyboard focus of the close button. It is the
  // first child, so page i is child i + 1, and it lies outside the client area.
  FFocusButton = new TButton(nullptr);
  FFocusButton->SetTop(-10);
  FFocusButton->SetLeft(-10);
  FFocusButton->SetWidth(8);
  FFocusButton->SetHeight(8);
  FFocusButton->SetParent(this);
  FFocusButton->OnEnter = TNotifyEvent(this, &TOrvekTabControl::FocusButtonEnter);
  FFocusButton->OnExit = TNotifyEvent(this, &TOrvekTabControl::FocusButtonExit);
  FFocusButton->OnClick = TNotifyEvent(this, &TOrvekTabControl::FocusButtonClick);
  FFocusButton->SetVisible(false);
  FCloseFocused = false;

  FImageChangeLink = new TChangeLink;
  FImageChangeLink->OnChange = TNotifyEvent(this, &TOrvekTabControl::ImagesChange);

  UpdatePageRect();
  SetColorScheme(csWindows);
}

void TOrvekTabControl::Destroy() {
  // Marked first, so that the sheets the base class frees below cause no
  // selection or redraw work.
  Destroying();
  FreeAndNil(FFocusButton);
  FreeAndNil(FPageBackground);
  FreeAndNil(FBuffer);
  FreeAndNil(FImageChangeLink);  // detaches it from its image list
  inherited::Destroy();
}

TOrvekTabControl::~TOrvekTabControl() = default;

String TOrvekTabControl::Homepage() const { return OrvekTabHomepage; }

// ------------------------------------------------- tab sizes and margins ---

Integer TOrvekTabControl::StripExtentX() const { return IsSideStrip() ? StripLayout().Thickness() : 0; }

Integer TOrvekTabControl::StripExtentY() const { return IsHorizontalStrip() ? Integer(FTabsHeight) : 0; }

Cardinal TOrvekTabControl::ClampTabsWidth(Cardinal V, bool ApplyFloors) const {
  if (ApplyFloors && V < Cardinal(MinTabSize)) V = MinTabSize;
  Integer a = IsRotatedStrip() ? Height() - Integer(FMarginTop) - Integer(FMarginBottom)
                               : Width() - Integer(FMarginLeft) - Integer(FMarginRight);
  if (TOrvekTabLayout::TooLongForRoom(Integer(V), a)) V = Cardinal(TOrvekTabLayout::LongestFitting(a));
  if (ApplyFloors && Integer(V) < FTextMarginLeft + FTextMarginRight) V = Cardinal(FTextMarginLeft + FTextMarginRight);
  return V;
}

Cardinal TOrvekTabControl::ClampTabsHeight(Cardinal V, bool ApplyFloors) const {
  if (ApplyFloors && V < Cardinal(MinTabSize)) V = MinTabSize;
  Integer a = IsRotatedStrip() ? Width() - Integer(FMarginLeft) - Integer(FMarginRight)
                               : Height() - Integer(FMarginTop) - Integer(FMarginBottom);
  if (TOrvekTabLayout::TooLongForRoom(Integer(V), a)) V = Cardinal(TOrvekTabLayout::LongestFitting(a));
  if (ApplyFloors && Integer(V) < FTextMarginTop + FTextMarginBottom) V = Cardinal(FTextMarginTop + FTextMarginBottom);
  return V;
}

void TOrvekTabControl::LayoutRefresh() {
  UpdatePageRect();
  SetTabOffset(FTabOffset);
  UpdatePages();
}

void TOrvekTabControl::SetTabsWidth(Cardinal Value) {
  FTabsWidth = ClampTabsWidth(Value, true);
  LayoutRefresh();
}

void TOrvekTabControl::SetTabsHeight(Cardinal Value) {
  FTabsHeight = ClampTabsHeight(Value, true);
  LayoutRefresh();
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
  Integer rest = Integer(FMarginRight) + StripExtentX() + TOrvekTabLayout::MinPageExtent;
  if (Int64(v) + rest > Width()) v = Width() - rest;
  FMarginLeft = Cardinal(FloorNegative(v, Width()));
  LayoutRefresh();
}

void TOrvekTabControl::SetMarginRight(Cardinal Value) {
  Integer v = Integer(Value);
  Integer rest = Integer(FMarginLeft) + StripExtentX() + TOrvekTabLayout::MinPageExtent;
  if (Int64(v) + rest > Width()) v = Width() - rest;
  FMarginRight = Cardinal(FloorNegative(v, Width()));
  LayoutRefresh();
}

void TOrvekTabControl::SetMarginTop(Cardinal Value) {
  Integer v = Integer(Value);
  Integer rest = Integer(FMarginBottom) + StripExtentY() + TOrvekTabLayout::MinPageExtent;
  if (Int64(v) + rest > Height()) v = Height() - rest;
  FMarginTop = Cardinal(FloorNegative(v, Height()));
  LayoutRefresh();
}

void TOrvekTabControl::SetMarginBottom(Cardinal Value) {
  Integer v = Integer(Value);
  Integer rest = Integer(FMarginTop) + StripExtentY() + TOrvekTabLayout::MinPageExtent;
  if (Int64(v) + rest > Height()) v = Height() - rest;
  FMarginBottom = Cardinal(FloorNegative(v, Height()));
  LayoutRefresh();
}

// The text margins' fit tests add in 64 bits too, for the same reason, and a
// negative text margin reaches at most one tab size out, so that the caption
// area stays within a few tab sizes.
void TOrvekTabControl::SetTextMarginLeft(Integer Value) {
  if (Int64(Value) + FTextMarginRight > Integer(FTabsWidth)) Value = Integer(FTabsWidth) - FTextMarginRight - 1;
  FTextMarginLeft = FloorNegative(Value, Integer(FTabsWidth));
  RedrawBuffer();
}

void TOrvekTabControl::SetTextMarginRight(Integer Value) {
  if (Int64(Value) + FTextMarginLeft > Integer(FTabsWidth)) Value = Integer(FTabsWidth) - FTextMarginLeft - 1;
  FTextMarginRight = FloorNegative(Value, Integer(FTabsWidth));
  RedrawBuffer();
}

void TOrvekTabControl::SetTextMarginTop(Integer Value) {
  if (Int64(Value) + FTextMarginBottom > Integer(FTabsHeight)) Value = Integer(FTabsHeight) - FTextMarginBottom - 1;
  FTextMarginTop = FloorNegative(Value, Integer(FTabsHeight));
  RedrawBuffer();
}

void TOrvekTabControl::SetTextMarginBottom(Integer Value) {
  if (Int64(Value) + FTextMarginTop > Integer(FTabsHeight)) Value = Integer(FTabsHeight) - FTextMarginTop - 1;
  FTextMarginBottom = FloorNegative(Value, Integer(FTabsHeight));
  RedrawBuffer();
}

void TOrvekTabControl::SetTabsPosition(TOrvekTabButtonsPosition Value) {
  FTabsPosition = Value;
  Resize();
}

void TOrvekTabControl::SetRotateTabs(bool Value) {
  FRotateTabs = Value;
  Resize();
}

// ------------------------------------------------------ other properties ---

void TOrvekTabControl::SetBackgroundGradientDirection(TOrvekTabGradientDirection Value) {
  FBackgroundGradientDirection = Value;
  RedrawBuffer();
}

void TOrvekTabControl::SetImages(TCustomImageList* Value) {
  if (FImages) FImages->UnRegisterChanges(FImageChangeLink);
  FImages = Value;
  if (Value) {
    Value->RegisterChanges(FImageChangeLink);
    Value->FreeNotification(this);
  }
  RedrawBuffer();
}

void TOrvekTabControl::ImagesChange(TObject*) { RedrawBuffer(); }

void TOrvekTabControl::SetImageTangentialPosition(Integer Value) {
  FImageTangentialPosition = Value;
  RedrawBuffer();
}

void TOrvekTabControl::SetImageNormalPosition(Integer Value) {
  FImageNormalPosition = Value;
  RedrawBuffer();
}

void TOrvekTabControl::SetCustomArrow(bool Value) {
  FCustomArrow = Value;
  RedrawBuffer();
}

void TOrvekTabControl::SetDrawCloseButton(bool Value) {
  FDrawCloseButton = Value;
  // A hidden button cannot take the focus, so the close button is a keyboard
  // stop exactly while it is drawn.
  FFocusButton->SetVisible(Value);
  RedrawBuffer();
}

void TOrvekTabControl::SetCloseButtonTangentialPosition(Integer Value) {
  FCloseButtonTangentialPosition = Value;
  if (FDrawCloseButton) RedrawBuffer();
}

void TOrvekTabControl::SetCloseButtonNormalPosition(Integer Value) {
  FCloseButtonNormalPosition = Value;
  if (FDrawCloseButton) RedrawBuffer();
}

void TOrvekTabControl::SetCustomClose(bool Value) {
  FCustomClose = Value;
  RedrawBuffer();
}

void TOrvekTabControl::SetRTLReading(bool Value) {
  FRTLReading = Value;
  RedrawBuffer();
}

void TOrvekTabControl::SetOnDrawArrow(TOrvekTabOnDrawArrow Value) {
  FOnDrawArrow = std::move(Value);
  RedrawBuffer();
}

void TOrvekTabControl::SetOnDrawCloseButton(TOrvekTabOnDrawCloseButton Value) {
  FOnDrawCloseButton = std::move(Value);
  RedrawBuffer();
}

void TOrvekTabControl::SetOnMeasureCloseButton(TOrvekTabOnMeasureCloseButton Value) {
  FOnMeasureCloseButton = std::move(Value);
  RedrawBuffer();
}

void TOrvekTabControl::SetOnMeasureArrow(TOrvekTabOnMeasureArrow Value) {
  FOnMeasureArrow = std::move(Value);
  RedrawBuffer();
}

// ---------------------------------------------------------------- Resize ---

void TOrvekTabControl::Resize() {
  // Grow (never shrink) to hold margins, strip and 3 pixels of page box. A
  // size change made here runs Resize again, which settles at once.
  Integer S = StripExtentX();
  Integer B = StripExtentY();
  Integer minW = Integer(FMarginLeft) + Integer(FMarginRight) + S + TOrvekTabLayout::MinPageExtent;
  Integer minH = Integer(FMarginTop) + Integer(FMarginBottom) + B + TOrvekTabLayout::MinPageExtent;
  // Each step may place the pages, whose focus move's handlers may free this
  // control.
  TControlGuard self(this);
  if (Width() < minW) SetWidth(minW);
  if (!self.Alive()) return;
  if (Height() < minH) SetHeight(minH);
  if (!self.Alive()) return;
  // Only the fit: the setters' minimum of 10 and text-margin floor do not apply.
  FTabsWidth = ClampTabsWidth(FTabsWidth, false);
  FTabsHeight = ClampTabsHeight(FTabsHeight, false);
  inherited::Resize();
  if (!self.Alive()) return;
  LayoutRefresh();
}

// ---------------------------------------------------------- Notification ---

void TOrvekTabControl::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (IsDestroying() || Operation != TOperation::opRemove || !AComponent) return;
  if (AComponent == FActiveTab) {
    // The sheet is still whole but has left the pages. If OnChanging refuses
    // its replacement (or a handler raises), the control must not go on
    // referring to it: the selection becomes none, as when no page is left.
    TControlGuard self(this);
    try {
      ValidateActiveTab();
    } catch (...) {
      if (self.Alive() && FActiveTab == AComponent) FActiveTab = nullptr;
      throw;
    }
    if (self.Alive() && FActiveTab == AComponent) ClearActiveTab();
  } else if (auto* sheet = dynamic_cast<TOrvekTabSheet*>(AComponent); sheet && sheet->FTabControl == this) {
    SetTabOffset(FTabOffset);  // fewer tabs: re-clamp
  }
  if (AComponent == FImages) FImages = nullptr;
}

// ---------------------------------------------------------------- Assign ---

void TOrvekTabControl::CopySettings(TOrvekTabControl* From, TOrvekTabControl* To) {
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
    CopySettings(from, this);
    return;
  }
  inherited::Assign(Source);
}

void TOrvekTabControl::AssignTo(TPersistent* Dest) {
  if (auto* to = dynamic_cast<TOrvekTabControl*>(Dest)) {
    CopySettings(this, to);
    return;
  }
  inherited::AssignTo(Dest);
}
