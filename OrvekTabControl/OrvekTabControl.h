// The owner-drawn tab control TOrvekTabControl and its page TOrvekTabSheet.
//
// Index of this header, and where each part is implemented:
//   1. Event types (enumerations and element codes: Types.h; the layout
//      every part reads: Layout.h, computed in Geometry.cpp and Layout.cpp)
//   2. TOrvekTabSheet                                  Pages.cpp
//   3. TOrvekTabControl: the public part first, then the protected overrides,
//      then the private internals (reached by tests through Internal.h)
//      a. object: construction, properties, Resize,    Model.cpp
//         Notification, Assign, Homepage
//      b. page collection                              Pages.cpp
//      c. selection                                    Selection.cpp
//      d. geometry and scrolling                       Geometry.cpp
//      e. colour schemes                               Schemes.cpp
//      f. rendering and painting                       Render.cpp, Paint.cpp, Drawing.cpp
//         what renders keep between them              RenderCache.cpp
//      g. hit test, hover, press and mouse             Interaction.cpp
//      h. keys, accelerators, focus, focus button      Keyboard.cpp
//      i. the standard tab-control messages            Messages.cpp
//   Registration for streaming                         Streaming.cpp
//
// Arithmetic. Sizes and margins are Cardinal fields, but every formula reads
// them as signed 32-bit values and wraps on overflow, as the class library's
// integers do. The scroll position and its limit are compared unsigned.
#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "OrvekTabControl/Layout.h"
#include "OrvekTabControl/Types.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Shading.h"
#include "platform/imagelist/ImgList.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/StdCtrls.h"

class TOrvekTabSheet;
class TOrvekTabControl;
class TOrvekTabRenderCache;

using TOrvekTabOnDrawArrow = TEvent<void(TObject* Sender, TCanvas* ACanvas, TRect ARect,
                                         TOrvekTabArrowDirection ADirection, TOrvekTabButtonState AState)>;
using TOrvekTabOnDrawCloseButton = TEvent<void(TObject* Sender, TCanvas* ACanvas, Integer ALeft, Integer ATop,
                                               TOrvekTabButtonState AState, bool AFocused)>;
using TOrvekTabOnMeasureCloseButton = TEvent<void(TObject* Sender, Integer& AWidth, Integer& AHeight)>;
using TOrvekTabOnMeasureArrow = TEvent<void(TObject* Sender, Integer& ASize)>;
using TOrvekTabOnCloseTab = TEvent<void(TObject* Sender, TOrvekTabSheet* ATab, Integer ATabIndex)>;
using TOrvekTabChanging = TEvent<void(TObject* Sender, bool& AllowChange)>;

// ---------------------------------------------------------- TOrvekTabSheet ---

// A page of the tab control: a windowed container whose caption, image and
// visibility feed one tab of the strip. It becomes a page when its parent is
// set to a TOrvekTabControl; the first sheet operation after that binds it to
// the control (BindToControl).
class TOrvekTabSheet : public TWinControl {
  DECLARE_CLASS(TOrvekTabSheet, TWinControl)

  // Client-aligned, accepts controls, hidden, no tab stop, unbound; creates
  // the background picture that lies behind the sheet's own controls.
  explicit TOrvekTabSheet(TComponent* AOwner);

  // The tab's text. Writing stores it and, when bound, renders the control.
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  // Index into the control's Images; -1 for none. No range check.
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  // Whether the sheet has a tab in the strip. Writing the current value does
  // nothing; a change fires OnShow or OnHide first, then (when bound) moves
  // the selection away from a hidden active sheet or renders.
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);
  // The sheet's position among the control's pages; -1 when unbound or no
  // longer a page. Writing moves the sheet there, keeping the relative order
  // of the others; a value outside 0 to PageCount - 1 raises Exception
  // "%d is an invalid PageIndex value.\r\nPageIndex must be between 0 and %d".
  // An unbound sheet ignores the write.
  Integer PageIndex() { return GetPageIndex(); }
  Integer GetPageIndex();
  void SetPageIndex(Integer Value);
  // The sheet's position among the pages whose tab is shown; -1 when unbound
  // or its tab is hidden. In design mode, the page index.
  Integer GetShownIndex();

  // The control the sheet is bound to; writing sets the binding and does
  // nothing else.
  TOrvekTabControl* TabControl() const { return FTabControl; }
  void SetTabControl(TOrvekTabControl* Value) { FTabControl = Value; }

  // The picture child that shows the control's page background.
  TImage* BackgroundImage() const { return FBackgroundImage; }

  // Fired by the control's close request, with the control as Sender.
  const TNotifyEvent& OnClose() const { return FOnClose; }
  void SetOnClose(TNotifyEvent Value) { FOnClose = std::move(Value); }
  // Fired when TabVisible turns True / False, with the sheet as Sender.
  const TNotifyEvent& OnShow() const { return FOnShow; }
  void SetOnShow(TNotifyEvent Value) { FOnShow = std::move(Value); }
  const TNotifyEvent& OnHide() const { return FOnHide; }
  void SetOnHide(TNotifyEvent Value) { FOnHide = std::move(Value); }

  // Copies Caption, ImageIndex and TabVisible (through their setters) from
  // another sheet; anything else goes to the base class.
  void Assign(TPersistent* Source) override;

 protected:
  void AssignTo(TPersistent* Dest) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WndProc(TMessage& Message) override;
  void BoundsChanged(bool SizeChanged) override;
  void Destroy() override;

 private:
  friend class TOrvekTabControl;

  // The tab control whose page this sheet is now (bound or not yet), or null.
  TOrvekTabControl* PageOf() const;
  // Tells the control that this page changed outside its UpdatePages.
  void PageChanged();

  // Binds the sheet to its parent once; a parent that is not a tab control
  // raises EInvalidCast. Answers whether the sheet is bound.
  bool BindToControl();
  // Gives the background picture a copy of the page background and sends it
  // behind the sheet's other children.
  void TakePageBackground(TBitmap* PageBackground);
  // True when the background picture still holds PageBackground's pixels
  // as a copy that neither side has written since.
  bool HoldsPageBackground(const TBitmap* PageBackground) const;

  String FCaption;
  Integer FImageIndex = -1;
  bool FTabVisible = true;
  Integer FShownIndex = -1;
  uint64_t FShownIndexVersion = 0;
  TNotifyEvent FOnClose;
  TNotifyEvent FOnShow;
  TNotifyEvent FOnHide;
  TOrvekTabControl* FTabControl = nullptr;
  TImage* FBackgroundImage = nullptr;
};

// -------------------------------------------------------- TOrvekTabControl ---

class TOrvekTabControl : public TCustomControl {
  DECLARE_CLASS(TOrvekTabControl, TCustomControl)

  // The smallest TabsWidth / TabsHeight a setter stores.
  static constexpr Integer MinTabSize = 10;

  // 289 x 193, tabs above, scheme csWindows, no pages; creates the back
  // buffer, the page background, the hidden focus button (first child) and
  // the image change link.
  explicit TOrvekTabControl(TComponent* AOwner);
  ~TOrvekTabControl() override;

  // ---- published properties (every write renders; geometric values that do
  // not fit are clamped, never rejected)

  TColor BackColor1() const { return FBackColor1; }
  void SetBackColor1(TColor Value);
  TColor BackColor2() const { return FBackColor2; }
  void SetBackColor2(TColor Value);
  TOrvekTabGradientDirection BackgroundGradientDirection() const { return FBackgroundGradientDirection; }
  void SetBackgroundGradientDirection(TOrvekTabGradientDirection Value);
  // At least 10 (compared unsigned), below the room the control leaves
  // minus 8, and at least TextMarginLeft + TextMarginRight.
  Cardinal TabsWidth() const { return FTabsWidth; }
  void SetTabsWidth(Cardinal Value);
  // At least 10, below the room minus 8, at least TextMarginTop + TextMarginBottom.
  Cardinal TabsHeight() const { return FTabsHeight; }
  void SetTabsHeight(Cardinal Value);
  // Each margin is lowered so that margins, strip and 3 pixels fit the
  // control; on a very small control that can give a negative value, stored
  // as its 32-bit pattern.
  Cardinal MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(Cardinal Value);
  Cardinal MarginRight() const { return FMarginRight; }
  void SetMarginRight(Cardinal Value);
  Cardinal MarginTop() const { return FMarginTop; }
  void SetMarginTop(Cardinal Value);
  Cardinal MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(Cardinal Value);
  TOrvekTabButtonsPosition TabsPosition() const { return FTabsPosition; }
  void SetTabsPosition(TOrvekTabButtonsPosition Value);
  bool RotateTabs() const { return FRotateTabs; }
  void SetRotateTabs(bool Value);
  TColor BoxColor1() const { return FBoxColor1; }
  void SetBoxColor1(TColor Value);
  TColor BoxColor2() const { return FBoxColor2; }
  void SetBoxColor2(TColor Value);
  // The active page, or null. See SetActiveTab below.
  TOrvekTabSheet* ActiveTab() const { return FActiveTab; }
  // The page index of the active page, -1 for none. See SetTabIndex below.
  Integer TabIndex() { return GetTabIndex(); }
  // Text margins are lowered so that the two of a pair fit the tab size.
  Integer TextMarginLeft() const { return FTextMarginLeft; }
  void SetTextMarginLeft(Integer Value);
  Integer TextMarginRight() const { return FTextMarginRight; }
  void SetTextMarginRight(Integer Value);
  Integer TextMarginTop() const { return FTextMarginTop; }
  void SetTextMarginTop(Integer Value);
  Integer TextMarginBottom() const { return FTextMarginBottom; }
  void SetTextMarginBottom(Integer Value);
  // Referenced, not owned; reads empty once the list is destroyed.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  Integer ImageTangentialPosition() const { return FImageTangentialPosition; }
  void SetImageTangentialPosition(Integer Value);
  Integer ImageNormalPosition() const { return FImageNormalPosition; }
  void SetImageNormalPosition(Integer Value);
  TColor ArrowColor() const { return FArrowColor; }
  void SetArrowColor(TColor Value);
  TColor OverColor() const { return FOverColor; }
  void SetOverColor(TColor Value);
  bool CustomArrow() const { return FCustomArrow; }
  void SetCustomArrow(bool Value);
  TColor CloseButtonColor() const { return FCloseButtonColor; }
  void SetCloseButtonColor(TColor Value);
  // Also shows the hidden focus button (and so makes the close button a
  // keyboard stop) exactly while True.
  bool DrawCloseButton() const { return FDrawCloseButton; }
  void SetDrawCloseButton(bool Value);
  Integer CloseButtonTangentialPosition() const { return FCloseButtonTangentialPosition; }
  void SetCloseButtonTangentialPosition(Integer Value);
  Integer CloseButtonNormalPosition() const { return FCloseButtonNormalPosition; }
  void SetCloseButtonNormalPosition(Integer Value);
  bool CustomClose() const { return FCustomClose; }
  void SetCustomClose(bool Value);
  // A named scheme writes its eight colours; csCustom writes none. Either
  // way the control renders and the sheets take a fresh background.
  TOrvekTabColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TOrvekTabColorScheme Value);
  // Always the component's web site; what is written is kept and never read.
  String Homepage() const;
  void SetHomepage(const String& Value) { FHomepage = Value; }
  TColor FocusLineColor() const { return FFocusLineColor; }
  void SetFocusLineColor(TColor Value);
  bool RTLReading() const { return FRTLReading; }
  void SetRTLReading(bool Value);

  const TOrvekTabOnDrawArrow& OnDrawArrow() const { return FOnDrawArrow; }
  void SetOnDrawArrow(TOrvekTabOnDrawArrow Value);
  const TOrvekTabOnDrawCloseButton& OnDrawCloseButton() const { return FOnDrawCloseButton; }
  void SetOnDrawCloseButton(TOrvekTabOnDrawCloseButton Value);
  const TOrvekTabOnMeasureCloseButton& OnMeasureCloseButton() const { return FOnMeasureCloseButton; }
  void SetOnMeasureCloseButton(TOrvekTabOnMeasureCloseButton Value);
  const TOrvekTabOnMeasureArrow& OnMeasureArrow() const { return FOnMeasureArrow; }
  void SetOnMeasureArrow(TOrvekTabOnMeasureArrow Value);
  const TOrvekTabOnCloseTab& OnCloseTab() const { return FOnCloseTab; }
  void SetOnCloseTab(TOrvekTabOnCloseTab Value) { FOnCloseTab = std::move(Value); }
  const TOrvekTabChanging& OnChanging() const { return FOnChanging; }
  void SetOnChanging(TOrvekTabChanging Value) { FOnChanging = std::move(Value); }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
  const TNotifyEvent& OnPaint() const { return FOnPaint; }
  void SetOnPaint(TNotifyEvent Value) { FOnPaint = std::move(Value); }

  // Storage test of the eight colour properties: True exactly for csCustom.
  bool IsBackColor1Stored() const { return FColorScheme == csCustom; }

  // Copies the settings of another tab control through this control's
  // setters (ColorScheme first, the colours only when it is then csCustom);
  // neither pages, selection, events nor base-class properties. Any other
  // source goes to the base class.
  void Assign(TPersistent* Source) override;

  // ---- page collection

  // Number of pages: the children less the hidden focus button.
  Integer PageCount() const { return GetPageCount(); }
  Integer GetPageCount() const;
  // Page Index (0 <= Index < PageCount; EListError otherwise).
  TOrvekTabSheet* Pages(Integer Index) const { return GetPage(Index); }
  TOrvekTabSheet* GetPage(Integer Index) const;
  // True in design mode, otherwise the sheet's TabVisible.
  bool IsTabShown(const TOrvekTabSheet* Sheet) const;
  Integer GetShownTabCount() const;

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
  Integer GetTabIndex();
  // Selects page Value; outside 0 to PageCount - 1 raises
  // "Tab index out of bounds (%d)" before anything is asked.
  void SetTabIndex(Integer Value);

  // ---- geometry (computed afresh at every call from the settings)

  // The page rectangle, in client coordinates.
  TRect PageRect() const { return FPageRect; }
  // The shown position of the first tab drawn (the number of shown tabs
  // scrolled off the start of the strip).
  Cardinal TabOffset() const { return FTabOffset; }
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

  // ---- geometry internals (Geometry.cpp)
  // Strip terms: horizontal (tabs above or below) or side; rotated is a side
  // strip with RotateTabs; mirrored is a horizontal strip with BiDiMode
  // bdRightToLeft (no other mode).
  bool IsHorizontalStrip() const { return FTabsPosition == bpAbove || FTabsPosition == bpBelow; }
  bool IsSideStrip() const { return !IsHorizontalStrip(); }
  bool IsRotatedStrip() const { return IsSideStrip() && FRotateTabs; }
  // The distance between the starts of neighbouring tabs, L + 1.
  Integer TabStep() const { return StripLayout().TabStep(); }
  // The tab step as a divisor: L + 1, but at least 1. A tab length below 1
  // (a control only a few pixels larger than its margins, or tab sizes set
  // by message) thus counts each pixel of the strip as one tab, and no
  // division by zero or by a negative step can happen.
  Integer TabStepDivisor() const { return StripLayout().TabStepDivisor(); }
  // Arrow size A: 10, or with CustomArrow and OnMeasureArrow the absolute
  // value of what the handler answers (asked at every call).
  Integer GetArrowSize() const;
  // The largest allowed TabOffset: 0 when all shown tabs fit, else the
  // number of shown tabs less the number that fit (R div step).
  Cardinal GetMaxTabOffset() const;
  bool CanScrollBack() const { return FTabOffset != 0; }
  // GetMaxTabOffset() > TabOffset; counts the shown tabs only as far as the
  // answer needs (Geometry.cpp).
  bool CanScrollForward() const;
  // The number of tabs counted as fitting: shown tabs less GetMaxTabOffset.
  Integer GetFittingTabCount() const;
  // Slot k (k = shown position - TabOffset), with the lead-in that the back
  // arrow's presence gives. Slot 0 is the first slot; negative k lie before it.
  TOrvekTabSlot GetTabSlot(Integer k) const;
  // The cell of the back (Forward False) or forward arrow, whether the arrow
  // is present or not.
  TOrvekTabArrowCell GetArrowCell(bool Forward) const;
  // Scrolls so that the active tab is among the fitting tabs.
  void ScrollToActiveTab();

  // ---- selection internals
  bool CanChange();
  // Moves the selection away from the active page (which is still set):
  // the next page with a shown tab, else the nearest one before, else none.
  void ValidateActiveTab();
  // Sizes every page to the page rectangle, hands each a fresh copy of the
  // page background and shows only the active one.
  void UpdatePages();
  // The close request of the active tab: the sheet's OnClose, then
  // OnCloseTab with the page that is active once OnClose returned.
  void DoCloseTab();
  // Clears the selection without asking OnChanging, fires OnChange,
  // re-clamps the scroll position and re-places the pages.
  void ClearActiveTab();

  // ---- layout
  void UpdatePageRect();
  // UpdatePageRect, SetTabOffset(TabOffset), UpdatePages.
  void LayoutRefresh();

  // ---- rendering (Render.cpp, Drawing.cpp)
  // Renders the whole control into FBuffer, refreshes FPageBackground and
  // paints. A render asked for from an event handler that a render fires
  // runs to completion at once; the interrupted render then stops, as its
  // picture is already out of date.
  void RedrawBuffer();
  // After FHotItem changed from Old: redraws only the tabs the change
  // reaches when the last render allows it, else renders in full. The
  // buffer afterwards is the full render all the same.
  void RedrawHotChange(Integer Old);
  // RedrawBuffer; with Snapshots, taking the tabs' snapshots for hover
  // changes on the way.
  void Render(bool Snapshots);
  void ImagesChange(TObject* Sender);

  // The drawing routines by their names in the class's own terms; the work
  // is the graphics layer's (Shading.h) and the painter's (Paint.h).
  // Colours enter by their three low bytes; results have bits 24 to 31 zero.
  static Integer ClampColorChannel(double Value) { return ClampChannel(Value); }
  static TColor BlendColor(TColor Base, TColor Over, Byte Alpha) { return BlendColors(Base, Over, Alpha); }
  // Line Line (0 <= Line < Lines) of a gradient from Color1 over Lines lines.
  static TColor GradientColor(TColor Color1, TColor Color2, Integer Lines, Integer Line) {
    return TColorGradient(Color1, Color2, Lines).Line(Line);
  }
  static void FillGradient(TColor Color1, TColor Color2, bool Horizontal, TBitmap* Bitmap,
                           const TRegion* Keep = nullptr) {
    ::FillGradient(Bitmap, Color1, Color2, Horizontal, Keep);
  }
  static void RotateBitmap(bool Clockwise, TBitmap* Bitmap) { RotateQuarterTurn(Bitmap, Clockwise); }
  // The built-in scroll arrow in ArrowColor and close cross in
  // CloseButtonColor (with its focus rectangle while FCloseFocused) on FBuffer.
  void DrawArrowGlyph(Integer X, Integer Y, TOrvekTabArrowDirection Direction);
  void DrawCloseGlyph(Integer X, Integer Y);

  // ---- interaction: hit test and mouse (Interaction.cpp)

  // The hit test: stores in FHotItem the element code at (X, Y), client
  // coordinates (a page index for a tab, hiBackArrow, hiForwardArrow,
  // hiCloseButton or hiNone), and renders when the code changed. The close
  // button answers wherever FCloseButtonRect holds the point while
  // DrawCloseButton is on, inside the strip's band or not.
  void UpdateHotItem(Integer X, Integer Y);
  // Leaving the control removes the hover; the last position is kept.
  void CMMouseLeave(TMessage& Message);

  // ---- interaction: keys, accelerators and focus (Keyboard.cpp)

  // Without Shift, Ctrl or Alt, an arrow key along the strip selects the
  // neighbouring shown tab (mirrored strips swap left and right) and leaves
  // the result 0, so the key still arrives as a key press but moves no
  // focus. Any other key, a modified one, or a step past either end (no
  // wrap-around) goes to the base class.
  void CNKeyDown(TMessage& Message);
  // Selects the first page, in page order, whose caption has the character
  // as its accelerator and whose TabVisible is on, while the control can
  // take the focus (Result 1); otherwise offers it to the children.
  void CMDialogChar(TMessage& Message);
  // Ctrl+Tab and Ctrl+PageDown select the next shown page, Ctrl+Shift+Tab
  // and Ctrl+PageUp the previous one (wrapping), while the focus is in the
  // control or on its pages and no control inside took the key (Result 1).
  void CMDialogKey(TMessage& Message);
  // The platform's focus bookkeeping, then a render for the focus line.
  void WMSetFocus(TMessage& Message);
  void WMKillFocus(TMessage& Message);

  // The hidden focus button: entering and leaving it switch the close
  // button's focus look; clicking it (Space or Enter) closes the active tab
  // while DrawCloseButton is on.
  void FocusButtonEnter(TObject* Sender);
  void FocusButtonExit(TObject* Sender);
  void FocusButtonClick(TObject* Sender);

  // ---- message interface: the standard tab-control messages (Messages.cpp)
  //
  // Numbers and records are those of platform/controls/CommCtrl.h; an item is
  // a page and its index the page index (hidden tabs counted). Answers for
  // what the standard control leaves undefined:
  // - A null record pointer in LPARAM is never read or written: TCM_GETITEMA,
  //   TCM_SETITEMA and TCM_GETITEMRECT answer 0, TCM_INSERTITEMA answers -1
  //   and creates nothing, TCM_HITTEST answers -1 and tests nothing (the
  //   hover stays), TCM_ADJUSTRECT does nothing.
  // - A null pszText with TCIF_TEXT: setting and inserting take an empty
  //   caption; getting copies no text (iImage is still filled, answer 1).
  // - Text taken from a caller ends at its NUL, at cchTextMax bytes or at
  //   256 bytes, whichever comes first, and no byte past that is read.

  // Handles a message of the table (TCM_* and CCM_SETUNICODEFORMAT /
  // CCM_GETUNICODEFORMAT) and answers true; false for every other number,
  // which the caller passes on to the base class. Model errors ("Can not
  // activate an invisible TabSheet", "Invalid ImageList Index") leave as
  // exceptions, with the state before the message kept.
  bool TabControlMessage(TMessage& Message);
  void TCMGetImageList(TMessage& Message);
  // Makes a new image list owned by the control adopt the handle in LPARAM
  // (0: a list without images) and become Images directly, without the
  // change link or a removal notification; answers the previous handle. An
  // unknown handle raises the image list's "Invalid ImageList" and changes
  // nothing.
  void TCMSetImageList(TMessage& Message);
  void TCMGetItem(TMessage& Message);
  void TCMSetItem(TMessage& Message);
  // The new page is owned by the control and not made active.
  void TCMInsertItem(TMessage& Message);
  void TCMDeleteItem(TMessage& Message);
  void TCMDeleteAllItems(TMessage& Message);
  void TCMGetItemRect(TMessage& Message);
  void TCMSetCurSel(TMessage& Message);
  void TCMSetCurFocus(TMessage& Message);
  void TCMHitTest(TMessage& Message);
  void TCMAdjustRect(TMessage& Message);
  // Writes the tab sizes directly (0 and 1 included: the geometry divides
  // by TabStepDivisor, never below 1), then Resize fits them.
  void TCMSetItemSize(TMessage& Message);
  void TCMRemoveImage(TMessage& Message);

  // ---- fields, by subsystem: appearance and layout settings; colours;
  // events; geometry state; selection; hover, press and focus state;
  // rendering and owned objects.

  // Settings (published properties).
  TOrvekTabGradientDirection FBackgroundGradientDirection = gdHorizontal;
  Cardinal FTabsWidth = 150;
  Cardinal FTabsHeight = 40;
  Cardinal FMarginLeft = 8;
  Cardinal FMarginRight = 8;
  Cardinal FMarginTop = 8;
  Cardinal FMarginBottom = 8;
  TOrvekTabButtonsPosition FTabsPosition = bpAbove;
  bool FRotateTabs = false;
  bool FCustomArrow = false;
  bool FDrawCloseButton = false;
  bool FCustomClose = false;
  bool FRTLReading = false;
  Integer FTextMarginLeft = 40;
  Integer FTextMarginRight = 40;
  Integer FTextMarginTop = 15;
  Integer FTextMarginBottom = 5;
  Integer FImageTangentialPosition = 3;
  Integer FImageNormalPosition = 4;
  Integer FCloseButtonTangentialPosition = 5;
  Integer FCloseButtonNormalPosition = 5;
  TCustomImageList* FImages = nullptr;  // referenced, not owned
  String FHomepage;                     // receives writes of Homepage; never read

  // Colours; FColorScheme is csCustom once any of the eight was set alone.
  TColor FBackColor1 = 0;
  TColor FBackColor2 = 0;
  TColor FBoxColor1 = 0;
  TColor FBoxColor2 = 0;
  TColor FArrowColor = 0;
  TColor FOverColor = 0;
  TColor FCloseButtonColor = 0;
  TColor FFocusLineColor = 0;
  TOrvekTabColorScheme FColorScheme = csWindows;

  // Events.
  TOrvekTabOnDrawArrow FOnDrawArrow;
  TOrvekTabOnDrawCloseButton FOnDrawCloseButton;
  TOrvekTabOnMeasureCloseButton FOnMeasureCloseButton;
  TOrvekTabOnMeasureArrow FOnMeasureArrow;
  TOrvekTabOnCloseTab FOnCloseTab;
  TOrvekTabChanging FOnChanging;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnPaint;

  // Geometry: the only stored results (everything else is computed).
  TRect FPageRect;
  Cardinal FTabOffset = 0;

  // Selection: null or one of the pages.
  TOrvekTabSheet* FActiveTab = nullptr;

  // Hover, press and focus (element codes: hiNone and the others above).
  Integer FHotItem = hiNone;
  Integer FPressedItem = hiNone;
  bool FLeftButtonDown = false;
  Integer FLastMouseX = 0;
  Integer FLastMouseY = 0;
  // Recorded by the renderer while it draws the active tab's close button,
  // empty after a render that draws none; read by the hit test.
  TRect FCloseButtonRect;
  bool FCloseFocused = false;  // the focus button holds the keyboard focus

  // Rendering and owned objects.
  TBitmap* FBuffer = nullptr;          // the whole control, rendered by RedrawBuffer
  TBitmap* FPageBackground = nullptr;  // FBuffer's pixels under FPageRect
  // What the last UpdatePages left: every page but FPagesShown hidden, of
  // size FPagesSize and holding the pixels FPagesBackground shares. Any
  // change to the pages since (one comes, goes, moves, or is shown, hidden
  // or sized by anyone but UpdatePages) clears FPagesSettled; while it
  // holds, UpdatePages need look only at FPagesShown and the active page.
  bool FPagesSettled = false;
  TOrvekTabSheet* FPagesShown = nullptr;
  TPoint FPagesSize;
  std::unique_ptr<TBitmap, TSubObjectFreer> FPagesBackground;
  // The page UpdatePages is changing (its own changes settle nothing).
  TOrvekTabSheet* FPageBeingPlaced = nullptr;
  // GetShownTabCount's answer outside design time, or -1 once a page came,
  // went, moved or changed its TabVisible (ShownTabsChanged). The pages'
  // shown indexes hold while their FShownIndexVersion is FShownVersion.
  // Versions are drawn from one counter for all controls, so a sheet moved
  // to another control never finds its old version there.
  mutable Integer FShownTabCount = -1;
  static inline uint64_t NextShownVersion = 0;
  uint64_t FShownVersion = ++NextShownVersion;
  void ShownTabsChanged() {
    FShownTabCount = -1;
    FShownVersion = ++NextShownVersion;
  }
  // Gives every page its shown index in one walk; false when a child is not
  // a sheet (the pages before it keep their right numbers).
  bool NumberShownTabs();
  TButton* FFocusButton = nullptr;     // the first child, hidden 8 x 8 at (-10, -10)
  TChangeLink* FImageChangeLink = nullptr;

  // The settings the layout reads, and the layout without arrows (the
  // arrow size is asked for only where an arrow needs it).
  TOrvekTabSettings LayoutSettings() const;
  TOrvekTabLayout StripLayout() const { return TOrvekTabLayout(LayoutSettings()); }
  // The layout with its arrows: A (asked for when Measure), back, forward.
  TOrvekTabLayout ArrowLayout(bool Measure) const;

  // The setters' clamps (Model.cpp).
  Cardinal ClampTabsWidth(Cardinal V, bool ApplyFloors) const;
  Cardinal ClampTabsHeight(Cardinal V, bool ApplyFloors) const;
  // S and B of the margin clamps: the strip's horizontal and vertical extent.
  Integer StripExtentX() const;
  Integer StripExtentY() const;
  static void CopySettings(TOrvekTabControl* From, TOrvekTabControl* To);
  // The colour setters' common part (Schemes.cpp): store, leave the scheme
  // (csCustom) and render again.
  void SetCustomColor(TColor& Field, TColor Value);
  // The sheet in child slot Index (1 and up; slot 0 is the focus button), for
  // the counts every render and hit test runs.
  const TOrvekTabSheet* ChildSheet(Integer Index) const;
  // Page Index (0 to GetPageCount - 1, unchecked), for walks over every page.
  TOrvekTabSheet* Sheet(Integer Index) { return const_cast<TOrvekTabSheet*>(ChildSheet(Index + 1)); }

  // ---- rendering internals (Render.cpp)
  // One pass of RedrawBuffer.
  class TRenderer;
  // Deepest nesting of renders started from handlers that renders fire; a
  // render asked for beyond it is dropped (the enclosing one finishes).
  static constexpr Integer MaxRenderDepth = 16;
  // True when the last render was quiet (fired no handler) and nothing has
  // written FBuffer or started a render since: asking for one now would
  // draw the same pixels.
  bool LastRenderStands() const;
  // A render was asked for while alignment was disabled or the control was
  // loading; the next alignment does it.
  bool FRenderPending = false;
  // What renders keep from one to the next (RenderCache.h).
  std::unique_ptr<TOrvekTabRenderCache> FRenderCache;
};

// An exact sheet is recognised without a full cast.
inline const TOrvekTabSheet* TOrvekTabControl::ChildSheet(Integer Index) const {
  TControl* c = Controls(Index);
  return typeid(*c) == typeid(TOrvekTabSheet) ? static_cast<TOrvekTabSheet*>(c) : c->As<TOrvekTabSheet>();
}

// The colours of a named scheme (csWindows resolved from the current system
// colours), in the order BackColor1, BackColor2, BoxColor1, BoxColor2,
// ArrowColor, OverColor, CloseButtonColor, FocusLineColor. csCustom has none
// and answers false.
struct TOrvekTabSchemeColors {
  TColor BackColor1, BackColor2, BoxColor1, BoxColor2, ArrowColor, OverColor, CloseButtonColor, FocusLineColor;
};
bool GetOrvekTabSchemeColors(TOrvekTabColorScheme Scheme, TOrvekTabSchemeColors& Colors);

// Registers TOrvekTabControl and TOrvekTabSheet (and their enumerations) for
// form descriptions. Call it once before reading or writing a description
// that holds them; repeated calls do nothing.
void RegisterOrvekTabClasses();
