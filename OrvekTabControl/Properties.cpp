// The control's property readers and the writers that only store: the
// fields live in the private state (Private.h).
#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/Private.h"

// Hands out the tab control's settings, colours, event handlers and current state straight from
// FPrivate. No reader computes, clamps, renders or runs a handler, so an event handler can call
// one in the middle of a render without starting another. The few writers replace one field and
// ask for no render; the events they set are ones that DrawingHandlersAssigned does not consult.
TColor TOrvekTabControl::BackColor1() const { return FPrivate->FBackColor1; }
TColor TOrvekTabControl::BackColor2() const { return FPrivate->FBackColor2; }
TOrvekTabGradientDirection TOrvekTabControl::BackgroundGradientDirection() const {
  return FPrivate->FBackgroundGradientDirection;
}
Cardinal TOrvekTabControl::TabsWidth() const { return FPrivate->FTabsWidth; }
Cardinal TOrvekTabControl::TabsHeight() const { return FPrivate->FTabsHeight; }
Cardinal TOrvekTabControl::MarginLeft() const { return FPrivate->FMarginLeft; }
Cardinal TOrvekTabControl::MarginRight() const { return FPrivate->FMarginRight; }
Cardinal TOrvekTabControl::MarginTop() const { return FPrivate->FMarginTop; }
Cardinal TOrvekTabControl::MarginBottom() const { return FPrivate->FMarginBottom; }
TOrvekTabButtonsPosition TOrvekTabControl::TabsPosition() const { return FPrivate->FTabsPosition; }
// The bare setting, which may be true on a horizontal strip too; IsRotatedStrip also requires the
// tabs to be at a side before it counts.
bool TOrvekTabControl::RotateTabs() const { return FPrivate->FRotateTabs; }
TColor TOrvekTabControl::BoxColor1() const { return FPrivate->FBoxColor1; }
TColor TOrvekTabControl::BoxColor2() const { return FPrivate->FBoxColor2; }
// Null while no page is selected, so callers must test it before use.
TOrvekTabSheet* TOrvekTabControl::ActiveTab() const { return FPrivate->FActiveTab; }
Integer TOrvekTabControl::TextMarginLeft() const { return FPrivate->FTextMarginLeft; }
Integer TOrvekTabControl::TextMarginRight() const { return FPrivate->FTextMarginRight; }
Integer TOrvekTabControl::TextMarginTop() const { return FPrivate->FTextMarginTop; }
Integer TOrvekTabControl::TextMarginBottom() const { return FPrivate->FTextMarginBottom; }
TCustomImageList* TOrvekTabControl::Images() const { return FPrivate->FImages; }
Integer TOrvekTabControl::ImageTangentialPosition() const { return FPrivate->FImageTangentialPosition; }
Integer TOrvekTabControl::ImageNormalPosition() const { return FPrivate->FImageNormalPosition; }
TColor TOrvekTabControl::ArrowColor() const { return FPrivate->FArrowColor; }
TColor TOrvekTabControl::OverColor() const { return FPrivate->FOverColor; }
// True does not by itself change the arrow size: without an OnMeasureArrow handler GetArrowSize
// stays at 10.
bool TOrvekTabControl::CustomArrow() const { return FPrivate->FCustomArrow; }
TColor TOrvekTabControl::CloseButtonColor() const { return FPrivate->FCloseButtonColor; }
bool TOrvekTabControl::DrawCloseButton() const { return FPrivate->FDrawCloseButton; }
Integer TOrvekTabControl::CloseButtonTangentialPosition() const { return FPrivate->FCloseButtonTangentialPosition; }
Integer TOrvekTabControl::CloseButtonNormalPosition() const { return FPrivate->FCloseButtonNormalPosition; }
bool TOrvekTabControl::CustomClose() const { return FPrivate->FCustomClose; }
TOrvekTabColorScheme TOrvekTabControl::ColorScheme() const { return FPrivate->FColorScheme; }
void TOrvekTabControl::SetHomepage(const String& Value) { FPrivate->FHomepage = Value; }
TColor TOrvekTabControl::FocusLineColor() const { return FPrivate->FFocusLineColor; }
bool TOrvekTabControl::RTLReading() const { return FPrivate->FRTLReading; }
// The handler readers return a reference to the field itself, so one that is held shows a later
// assignment; copy the handler to keep the present one.
const TOrvekTabOnDrawArrow& TOrvekTabControl::OnDrawArrow() const { return FPrivate->FOnDrawArrow; }
const TOrvekTabOnDrawCloseButton& TOrvekTabControl::OnDrawCloseButton() const { return FPrivate->FOnDrawCloseButton; }
const TOrvekTabOnMeasureCloseButton& TOrvekTabControl::OnMeasureCloseButton() const {
  return FPrivate->FOnMeasureCloseButton;
}
const TOrvekTabOnMeasureArrow& TOrvekTabControl::OnMeasureArrow() const { return FPrivate->FOnMeasureArrow; }
const TOrvekTabOnCloseTab& TOrvekTabControl::OnCloseTab() const { return FPrivate->FOnCloseTab; }
// Value is already the caller's copy, so moving it into the field avoids a second one.
void TOrvekTabControl::SetOnCloseTab(TOrvekTabOnCloseTab Value) { FPrivate->FOnCloseTab = std::move(Value); }
const TOrvekTabChanging& TOrvekTabControl::OnChanging() const { return FPrivate->FOnChanging; }
void TOrvekTabControl::SetOnChanging(TOrvekTabChanging Value) { FPrivate->FOnChanging = std::move(Value); }
const TNotifyEvent& TOrvekTabControl::OnChange() const { return FPrivate->FOnChange; }
void TOrvekTabControl::SetOnChange(TNotifyEvent Value) { FPrivate->FOnChange = std::move(Value); }
const TNotifyEvent& TOrvekTabControl::OnPaint() const { return FPrivate->FOnPaint; }
void TOrvekTabControl::SetOnPaint(TNotifyEvent Value) { FPrivate->FOnPaint = std::move(Value); }
// Tests the scheme, not the colour: csWindows gives false whatever FBackColor1 holds, and csCustom
// gives true even if the colour equals a scheme's.
bool TOrvekTabControl::IsBackColor1Stored() const { return FPrivate->FColorScheme == csCustom; }
// A copy of the rectangle last stored, so changing the result moves no page.
TRect TOrvekTabControl::PageRect() const { return FPrivate->FPageRect; }
// Counts shown tabs scrolled past, not pages: with page 1 hidden and an offset of 2, pages 0 and 2
// are passed over and slot 0 holds page 3.
Cardinal TOrvekTabControl::TabOffset() const { return FPrivate->FTabOffset; }
