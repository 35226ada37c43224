// The owner-drawn tab control TOrvekTabControl and its page TOrvekTabSheet.
//
// This header holds what applications use: the event types and the
// control's public and protected members; the sheet is in OrvekTabSheet.h,
// included here. The control's settings, state and caches and the
// operations on them are its private state (Private.h, not installed);
// Internal.h opens them to the tests. Enumerations and element codes are in
// Types.h, the layout every part reads in Layout.h.
//
// Arithmetic. Sizes and margins are Cardinal fields, but every formula reads
// them as signed 32-bit values and wraps on overflow, as the class library's
// integers do. The scroll position and its limit are compared unsigned.
#pragma once

#include <cstdint>
#include <memory>

#include "OrvekTabControl/Layout.h"
#include "OrvekTabControl/OrvekTabSheet.h"
#include "OrvekTabControl/Types.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Shading.h"
#include "platform/imagelist/ImgList.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/StdCtrls.h"

class TOrvekTabControl;

// Draws a custom arrow in ARect (CustomArrow), pointing in ADirection.
using TOrvekTabOnDrawArrow = TEvent<void(TObject* Sender, TCanvas* ACanvas, TRect ARect,
                                         TOrvekTabArrowDirection ADirection, TOrvekTabButtonState AState)>;
// Draws a custom close button with its top left at (ALeft, ATop) (CustomClose).
using TOrvekTabOnDrawCloseButton = TEvent<void(TObject* Sender, TCanvas* ACanvas, Integer ALeft, Integer ATop,
                                               TOrvekTabButtonState AState, bool AFocused)>;
// Answers the custom close button's size (absolute values are taken).
using TOrvekTabOnMeasureCloseButton = TEvent<void(TObject* Sender, Integer& AWidth, Integer& AHeight)>;
// Answers the custom arrows' size (its absolute value is taken).
using TOrvekTabOnMeasureArrow = TEvent<void(TObject* Sender, Integer& ASize)>;
// A close request for the tab of ATab, page ATabIndex.
using TOrvekTabOnCloseTab = TEvent<void(TObject* Sender, TOrvekTabSheet* ATab, Integer ATabIndex)>;
// Asked before the active page changes; clearing AllowChange refuses.
using TOrvekTabChanging = TEvent<void(TObject* Sender, bool& AllowChange)>;

// -------------------------------------------------------- TOrvekTabControl ---

// The owner-drawn tab control: a strip of tabs, one per page whose tab is
// shown, beside a page box in which the active page lies, with scroll arrows
// when the tabs do not fit and a close button on the active tab.
class TOrvekTabControl : public TCustomControl {
  DECLARE_CLASS(TOrvekTabControl, TCustomControl)

  // The smallest TabsWidth / TabsHeight a setter stores.
  static constexpr Integer MinTabSize = 10;

  // 289 x 193, tabs above, scheme csWindows, no pages; creates the back
  // buffer, the page background, the hidden focus button (first child) and
  // the image change link.
  explicit TOrvekTabControl(TComponent* AOwner);
  ~TOrvekTabControl() override;  // Releases the private state; objects are released with Free().

  // ---- published properties (every write renders; geometric values that do
  // not fit are clamped, never rejected)

  TColor BackColor1() const;  // Background gradient, first colour.
  void SetBackColor1(TColor Value);  // Stores it; the scheme becomes csCustom.
  TColor BackColor2() const;  // Background gradient, second colour.
  void SetBackColor2(TColor Value);  // Stores it; the scheme becomes csCustom.
  TOrvekTabGradientDirection BackgroundGradientDirection() const;  // Which way the background runs.
  void SetBackgroundGradientDirection(TOrvekTabGradientDirection Value);  // Stores it.
  // At least 10 (compared unsigned), below the room the control leaves
  // minus 8, and at least TextMarginLeft + TextMarginRight.
  Cardinal TabsWidth() const;
  void SetTabsWidth(Cardinal Value);  // Stores it, clamped as above.
  // At least 10, below the room minus 8, at least TextMarginTop + TextMarginBottom.
  Cardinal TabsHeight() const;
  void SetTabsHeight(Cardinal Value);  // Stores it, clamped as above.
  // Each margin is lowered so that margins, strip and 3 pixels fit the
  // control; on a very small control that can give a negative value, stored
  // as its 32-bit pattern.
  Cardinal MarginLeft() const;
  void SetMarginLeft(Cardinal Value);  // Stores it, lowered as above.
  Cardinal MarginRight() const;  // Room right of the strip and the page box.
  void SetMarginRight(Cardinal Value);  // Stores it, lowered as above.
  Cardinal MarginTop() const;  // Room above the strip and the page box.
  void SetMarginTop(Cardinal Value);  // Stores it, lowered as above.
  Cardinal MarginBottom() const;  // Room below the strip and the page box.
  void SetMarginBottom(Cardinal Value);  // Stores it, lowered as above.
  TOrvekTabButtonsPosition TabsPosition() const;  // The side of the page box the strip lies on.
  void SetTabsPosition(TOrvekTabButtonsPosition Value);  // Moves the strip; the sizes are fitted again.
  bool RotateTabs() const;  // Side tabs turned a quarter, their text along them.
  void SetRotateTabs(bool Value);  // Stores it; the sizes are fitted again.
  TColor BoxColor1() const;  // Page box gradient, first colour (also the active tab's fill above or left).
  void SetBoxColor1(TColor Value);  // Stores it; the scheme becomes csCustom.
  TColor BoxColor2() const;  // Page box gradient, second colour.
  void SetBoxColor2(TColor Value);  // Stores it; the scheme becomes csCustom.
  // The active page, or null. See SetActiveTab below.
  TOrvekTabSheet* ActiveTab() const;
  // The page index of the active page, -1 for none. See SetTabIndex below.
  Integer TabIndex() { return GetTabIndex(); }
  // Text margins are lowered so that the two of a pair fit the tab size.
  Integer TextMarginLeft() const;
  void SetTextMarginLeft(Integer Value);  // Stores it, lowered as above.
  Integer TextMarginRight() const;  // Caption room at the tab's right (its end for rotated tabs).
  void SetTextMarginRight(Integer Value);  // Stores it, lowered as above.
  Integer TextMarginTop() const;  // Caption room at the tab's top.
  void SetTextMarginTop(Integer Value);  // Stores it, lowered as above.
  Integer TextMarginBottom() const;  // Caption room at the tab's bottom.
  void SetTextMarginBottom(Integer Value);  // Stores it, lowered as above.
  // Referenced, not owned; reads empty once the list is destroyed.
  TCustomImageList* Images() const;
  void SetImages(TCustomImageList* Value);  // Follows the new list's changes and removal.
  Integer ImageTangentialPosition() const;  // Image offset along the strip from the tab's start.
  void SetImageTangentialPosition(Integer Value);  // Stores it.
  Integer ImageNormalPosition() const;  // Image offset across the strip from the tab's edge.
  void SetImageNormalPosition(Integer Value);  // Stores it.
  TColor ArrowColor() const;  // The built-in scroll arrows' colour.
  void SetArrowColor(TColor Value);  // Stores it; the scheme becomes csCustom.
  TColor OverColor() const;  // Fill of a hovered tab or arrow.
  void SetOverColor(TColor Value);  // Stores it; the scheme becomes csCustom.
  bool CustomArrow() const;  // Arrows measured and drawn by OnMeasureArrow and OnDrawArrow.
  void SetCustomArrow(bool Value);  // Stores it.
  TColor CloseButtonColor() const;  // The built-in close cross's colour.
  void SetCloseButtonColor(TColor Value);  // Stores it; the scheme becomes csCustom.
  // Also shows the hidden focus button (and so makes the close button a
  // keyboard stop) exactly while True.
  bool DrawCloseButton() const;
  void SetDrawCloseButton(bool Value);  // Stores it and shows or hides the focus button.
  Integer CloseButtonTangentialPosition() const;  // Close button offset along the strip from the tab's end.
  void SetCloseButtonTangentialPosition(Integer Value);  // Stores it.
  Integer CloseButtonNormalPosition() const;  // Close button offset across the strip from the tab's edge.
  void SetCloseButtonNormalPosition(Integer Value);  // Stores it.
  bool CustomClose() const;  // Close button measured and drawn by OnMeasureCloseButton and OnDrawCloseButton.
  void SetCustomClose(bool Value);  // Stores it.
  // A named scheme writes its eight colours; csCustom writes none. Either
  // way the control renders and the sheets take a fresh background.
  TOrvekTabColorScheme ColorScheme() const;
  void SetColorScheme(TOrvekTabColorScheme Value);  // Applies the scheme, as above.
  // Always the component's web site; what is written is kept and never read.
  String Homepage() const;
  void SetHomepage(const String& Value);  // Keeps Value, which is never read.
  TColor FocusLineColor() const;  // The line under the active tab while the control has the focus.
  void SetFocusLineColor(TColor Value);  // Stores it; the scheme becomes csCustom.
  bool RTLReading() const;  // Captions laid out right to left (DT_RTLREADING).
  void SetRTLReading(bool Value);  // Stores it.

  const TOrvekTabOnDrawArrow& OnDrawArrow() const;  // Draws an arrow while CustomArrow is on.
  void SetOnDrawArrow(TOrvekTabOnDrawArrow Value);  // Assigns it and renders.
  const TOrvekTabOnDrawCloseButton& OnDrawCloseButton() const;  // Draws the close button while CustomClose is on.
  void SetOnDrawCloseButton(TOrvekTabOnDrawCloseButton Value);  // Assigns it and renders.
  const TOrvekTabOnMeasureCloseButton& OnMeasureCloseButton() const;  // Sizes the custom close button.
  void SetOnMeasureCloseButton(TOrvekTabOnMeasureCloseButton Value);  // Assigns it and renders.
  const TOrvekTabOnMeasureArrow& OnMeasureArrow() const;  // Sizes the custom arrows (absolute value).
  void SetOnMeasureArrow(TOrvekTabOnMeasureArrow Value);  // Assigns it and renders.
  const TOrvekTabOnCloseTab& OnCloseTab() const;  // Fired by a close request, after the sheet's OnClose.
  void SetOnCloseTab(TOrvekTabOnCloseTab Value);  // Assigns it.
  const TOrvekTabChanging& OnChanging() const;  // Asked before the active page changes; may refuse.
  void SetOnChanging(TOrvekTabChanging Value);  // Assigns it.
  const TNotifyEvent& OnChange() const;  // Fired after the active page changed.
  void SetOnChange(TNotifyEvent Value);  // Assigns it.
  const TNotifyEvent& OnPaint() const;  // Fired after each paint of the window.
  void SetOnPaint(TNotifyEvent Value);  // Assigns it.

  // Storage test of the eight colour properties: True exactly for csCustom.
  bool IsBackColor1Stored() const;

  // Copies the settings of another tab control through this control's
  // setters (ColorScheme first, the colours only when it is then csCustom);
  // neither pages, selection, events nor base-class properties. Any other
  // source goes to the base class.
  void Assign(TPersistent* Source) override;

  // ---- page collection

  // Number of pages: the children less the hidden focus button.
  Integer PageCount() const { return GetPageCount(); }
  Integer GetPageCount() const;  // PageCount.
  // Page Index (0 <= Index < PageCount; EListError otherwise).
  TOrvekTabSheet* Pages(Integer Index) const { return GetPage(Index); }
  TOrvekTabSheet* GetPage(Integer Index) const;  // Pages(Index).
  // True in design mode, otherwise the sheet's TabVisible.
  bool IsTabShown(const TOrvekTabSheet* Sheet) const;
  Integer GetShownTabCount() const;  // The number of pages whose tab is shown.

  // ---- selection

  // Makes Value (a page of this control, or null) the active page. The
  // current value again does nothing. Otherwise OnChanging is asked first (not
  // in design mode) and may refuse silently; then a sheet whose parent is not
  // this control raises "TabSheet dose not belongs to TabControl", and one
  // whose tab is hidden (not in design mode) "Can not activate an invisible
  // TabSheet". On success the strip scrolls to the new tab, the control
  // renders, the pages are re-placed and OnChange fires.
  //
  // When the active sheet goes away (destroyed, from any owner or none),
  // the next page with a shown tab counted from page 0 becomes active. If
  // OnChanging refuses that replacement, the selection becomes none (with
  // OnChange, as when no page is left): the control never refers to a
  // destroyed sheet.
  void SetActiveTab(TOrvekTabSheet* Value);
  Integer GetTabIndex();  // TabIndex.
  // Selects page Value; outside 0 to PageCount - 1 raises
  // "Tab index out of bounds (%d)" before anything is asked.
  void SetTabIndex(Integer Value);

  // ---- geometry (computed afresh at every call from the settings)

  // The page rectangle, in client coordinates.
  TRect PageRect() const;
  // The shown position of the first tab drawn (the number of shown tabs
  // scrolled off the start of the strip).
  Cardinal TabOffset() const;
  // Stores Value, or GetMaxTabOffset when Value is larger (compared
  // unsigned, so a request computed below zero stores the maximum); renders.
  void SetTabOffset(Cardinal Value);

  // Where everything lies: strip measures, page box, band and tab area,
  // arrow cells and zones, end patch, and the tabs in view with the places
  // of their caption, image and close button. Asks OnMeasureArrow once when
  // an arrow is present, and OnMeasureCloseButton once when the active tab
  // in view has a custom close button.
  TOrvekTabLayout Layout() const;
  // The rectangle of the tab of page PageIndex (0 <= PageIndex < PageCount),
  // its slot clamped to the area inside the margins; a hidden tab takes slot
  // -1 - TabOffset.
  TRect GetTabRect(Integer PageIndex) const;

  // The rectangle that client-aligned children (the sheets) fill: the page
  // rectangle.
  void AdjustClientRect(TRect& Rect) override;
  // Its node in the accessible model: a page tab list (OrvekTabControl/
  // Accessible.cpp).
  TAccessible* CreateAccessible() override;

 protected:
  void AssignTo(TPersistent* Dest) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void ControlListChanged(TControl* AControl) override;
  // Places the sheets, then does the render that waited for a batch of
  // changes (DisableAlign) or a description's loading to end.
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void Paint() override;
  void Resize() override;
  void Destroy() override;
  // Captions are drawn with the control's font: renders, then lets the
  // platform pass the font on to the children.
  void FontChanged() override;
  // A press records what it was made on (the left button only) and renders;
  // a left press on the active tab focuses the control. It does not test
  // the point again: the hover of the last move decides.
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // Remembers the position and updates the hover.
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  // Acts when the element under the mouse is the one the left button was
  // pressed on: selects the tab, scrolls by one tab, or closes the active
  // tab; the hover is then recomputed for the changed strip. A release that
  // acts on nothing renders only to take back a pressed look.
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // Routes the interaction messages (CM_MOUSELEAVE, CN_KEYDOWN,
  // CM_DIALOGCHAR, WM_SETFOCUS, WM_KILLFOCUS) to their handlers and the
  // tab-control messages to TabControlMessage; every other message goes to
  // the base class.
  void WndProc(TMessage& Message) override;

 private:
  friend class TOrvekTabSheet;
  friend class TOrvekTabControlAccess;
  // The settings, state and caches, and the operations on them (Private.h).
  struct TPrivate;
  std::unique_ptr<TPrivate> FPrivate;
};

// The eight colours of a scheme, each for the property of its name.
struct TOrvekTabSchemeColors {
  TColor BackColor1;        // Background gradient, first colour.
  TColor BackColor2;        // Background gradient, second colour.
  TColor BoxColor1;         // Page box gradient, first colour.
  TColor BoxColor2;         // Page box gradient, second colour.
  TColor ArrowColor;        // The built-in arrows.
  TColor OverColor;         // A hovered tab or arrow.
  TColor CloseButtonColor;  // The built-in close cross.
  TColor FocusLineColor;    // The focus line.
};
// The colours of a named scheme (csWindows resolved from the current system
// colours); csCustom has none and answers false.
bool GetOrvekTabSchemeColors(TOrvekTabColorScheme Scheme, TOrvekTabSchemeColors& Colors);

// Registers TOrvekTabControl and TOrvekTabSheet (and their enumerations) for
// form descriptions. Call it once before reading or writing a description
// that holds them; repeated calls do nothing.
void RegisterOrvekTabClasses();
