// The tab control's private state: its settings, its state and its
// caches, and the operations that work on them, behind the one pointer the
// public header declares (TOrvekTabControl::FPrivate), so that a change here
// recompiles only the control and leaves its clients' binary interface
// alone. Included by the control's own sources and by Internal.h.
//
// Fields keep the names the control's documentation uses (FTabsWidth,
// FActiveTab...); operations reach the control's public and inherited
// members through FControl.
//
// Sources: Model.cpp and Properties.cpp (construction, properties, Resize,
// Assign), Pages.cpp (the sheet and the page collection), Selection.cpp,
// Geometry.cpp, Schemes.cpp, Render.cpp with RenderCache.cpp and Paint.cpp,
// Interaction.cpp, Keyboard.cpp, Messages.cpp (the standard tab-control
// messages), Streaming.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/RenderCache.h"

// The published properties' defaults, written once: the fields start with
// them and the streaming registration names them as the values it leaves
// out of a description.
struct TOrvekTabDefaults {
  static constexpr TOrvekTabGradientDirection BackgroundGradientDirection = gdHorizontal;
  static constexpr Cardinal TabsWidth = 150;
  static constexpr Cardinal TabsHeight = 40;
  static constexpr Cardinal MarginLeft = 8;
  static constexpr Cardinal MarginRight = 8;
  static constexpr Cardinal MarginTop = 8;
  static constexpr Cardinal MarginBottom = 8;
  static constexpr TOrvekTabButtonsPosition TabsPosition = bpAbove;
  static constexpr bool RotateTabs = false;
  static constexpr bool CustomArrow = false;
  static constexpr bool DrawCloseButton = false;
  static constexpr bool CustomClose = false;
  static constexpr bool RTLReading = false;
  static constexpr Integer TextMarginLeft = 40;
  static constexpr Integer TextMarginRight = 40;
  static constexpr Integer TextMarginTop = 15;
  static constexpr Integer TextMarginBottom = 5;
  static constexpr Integer ImageTangentialPosition = 3;
  static constexpr Integer ImageNormalPosition = 4;
  static constexpr Integer CloseButtonTangentialPosition = 5;
  static constexpr Integer CloseButtonNormalPosition = 5;
  static constexpr TOrvekTabColorScheme ColorScheme = csWindows;
  static constexpr bool TabStop = true;
};

// A new sheet's published properties, read by its constructor and by the
// streaming registration alike.
struct TOrvekTabSheetDefaults {
  static constexpr Integer ImageIndex = -1;
  static constexpr bool TabVisible = true;
};

struct TOrvekTabControl::TPrivate {
  explicit TPrivate(TOrvekTabControl* Control) : FControl(Control) {}
  TPrivate(const TPrivate&) = delete;
  TPrivate& operator=(const TPrivate&) = delete;

  // The control this is the private state of.
  TOrvekTabControl* const FControl;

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
  // Once the window exists, makes its surface FBuffer, with the picture
  // FOwnBuffer held (which then holds none).
  void UseSurface();
  // Paints that reached OnPaint, so that Paint can tell whether a render it
  // started painted.
  Cardinal FPaints = 0;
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
  TOrvekTabGradientDirection FBackgroundGradientDirection = TOrvekTabDefaults::BackgroundGradientDirection;
  Cardinal FTabsWidth = TOrvekTabDefaults::TabsWidth;
  Cardinal FTabsHeight = TOrvekTabDefaults::TabsHeight;
  Cardinal FMarginLeft = TOrvekTabDefaults::MarginLeft;
  Cardinal FMarginRight = TOrvekTabDefaults::MarginRight;
  Cardinal FMarginTop = TOrvekTabDefaults::MarginTop;
  Cardinal FMarginBottom = TOrvekTabDefaults::MarginBottom;
  TOrvekTabButtonsPosition FTabsPosition = TOrvekTabDefaults::TabsPosition;
  bool FRotateTabs = TOrvekTabDefaults::RotateTabs;
  bool FCustomArrow = TOrvekTabDefaults::CustomArrow;
  bool FDrawCloseButton = TOrvekTabDefaults::DrawCloseButton;
  bool FCustomClose = TOrvekTabDefaults::CustomClose;
  bool FRTLReading = TOrvekTabDefaults::RTLReading;
  Integer FTextMarginLeft = TOrvekTabDefaults::TextMarginLeft;
  Integer FTextMarginRight = TOrvekTabDefaults::TextMarginRight;
  Integer FTextMarginTop = TOrvekTabDefaults::TextMarginTop;
  Integer FTextMarginBottom = TOrvekTabDefaults::TextMarginBottom;
  Integer FImageTangentialPosition = TOrvekTabDefaults::ImageTangentialPosition;
  Integer FImageNormalPosition = TOrvekTabDefaults::ImageNormalPosition;
  Integer FCloseButtonTangentialPosition = TOrvekTabDefaults::CloseButtonTangentialPosition;
  Integer FCloseButtonNormalPosition = TOrvekTabDefaults::CloseButtonNormalPosition;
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
  TOrvekTabColorScheme FColorScheme = TOrvekTabDefaults::ColorScheme;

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
  // The whole control, rendered by RedrawBuffer: FOwnBuffer until the
  // window exists, then the window's surface, so that painting copies
  // nothing (UseSurface).
  TBitmap* FBuffer = nullptr;
  TBitmap* FOwnBuffer = nullptr;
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
  // Where WalkShownTabs(From) may start instead of page 0, with the shown
  // tabs it passes over by starting there in Seen: with every page
  // numbered, the first page whose shown index reaches From, found by
  // halving (a strip scrolled far along then costs no walk over the pages
  // before it); else page 0.
  Integer FirstPageToWalk(Cardinal From, Cardinal& Seen);
  TButton* FFocusButton = nullptr;     // the first child, hidden 8 x 8 at (-10, -10)
  TChangeLink* FImageChangeLink = nullptr;

  // The settings the layout reads, and the layout without arrows (the
  // arrow size is asked for only where an arrow needs it).
  TOrvekTabSettings LayoutSettings() const;
  TOrvekTabLayout StripLayout() const { return TOrvekTabLayout(LayoutSettings()); }
  // The one place that decides a layout's arrows: Back and Forward present,
  // their size asked for (GetArrowSize) only where it moves what Use reads
  // (TOrvekTabLayout::SizeMatters), else the default. Answers whether the
  // size was asked for: a handler may then have rendered or changed the
  // control.
  bool PlaceArrows(TOrvekTabLayout& Layout, TOrvekTabArrowUse Use, bool Back, bool Forward) const;
  // The layout with the arrows the scroll position shows, placed for Use.
  TOrvekTabLayout ArrowLayout(TOrvekTabArrowUse Use) const;
  // The close button's size: 8 x 8, or with CustomClose and
  // OnMeasureCloseButton the absolute values of what the handler answers.
  // Answers whether the handler was asked.
  bool MeasureCloseButton(Integer& Width, Integer& Height) const;
  // The one walk of the shown tabs: from shown position From on, in strip
  // order, Visit(PageIndex, Page, k) for each, k counted from 0 at From
  // (with From = FTabOffset, the tab's slot), until Visit answers false.
  // Painting, the layout's places, the hit test and the shown indexes walk
  // the tabs through it, so that they meet the same tabs in the same slots.
  // The page count is read at each step: a handler that Visit runs may
  // remove pages.
  template <typename F>
  void WalkShownTabs(Cardinal From, F&& Visit) {
    Cardinal seen = 0;
    Integer k = 0;
    for (Integer i = FirstPageToWalk(From, seen); i < FControl->GetPageCount(); ++i) {
      TOrvekTabSheet* page = Sheet(i);
      if (!FControl->IsTabShown(page)) continue;
      if (seen < From) {
        ++seen;
        continue;
      }
      if (!Visit(i, page, k++)) return;
    }
  }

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

  // ---- a sheet's binding to its control (Pages.cpp), here rather than in
  // the sheet's public header
  // The tab control whose page Sheet is now (bound or not yet), or null.
  static TOrvekTabControl* PageOf(const TOrvekTabSheet* Sheet);
  // Tells Sheet's control that the page changed outside its UpdatePages.
  static void PageChanged(const TOrvekTabSheet* Sheet);
  // Binds Sheet to its parent once; a parent that is not a tab control
  // raises EInvalidCast. Answers whether the sheet is bound.
  static bool BindToControl(TOrvekTabSheet* Sheet);
  // Gives Sheet's background picture a copy of the page background and
  // sends it behind the sheet's other children.
  static void TakePageBackground(TOrvekTabSheet* Sheet, TBitmap* PageBackground);
  // True when Sheet's background picture still holds PageBackground's
  // pixels as a copy that neither side has written since.
  static bool HoldsPageBackground(const TOrvekTabSheet* Sheet, const TBitmap* PageBackground);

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
  // A handler that measures or draws an arrow or the close button is
  // assigned: a render may then draw anywhere and its picture depends on
  // more than the control's state.
  bool DrawingHandlersAssigned() const {
    return FOnDrawArrow.Assigned() || FOnDrawCloseButton.Assigned() || FOnMeasureCloseButton.Assigned() ||
           FOnMeasureArrow.Assigned();
  }
  // A render was asked for while alignment was disabled or the control was
  // loading; the next alignment does it.
  bool FRenderPending = false;
  // What renders keep from one to the next (RenderCache.h).
  std::unique_ptr<TOrvekTabRenderCache> FRenderCache = std::make_unique<TOrvekTabRenderCache>();
};

// An exact sheet is recognised without a full cast.
inline const TOrvekTabSheet* TOrvekTabControl::TPrivate::ChildSheet(Integer Index) const {
  TControl* c = FControl->Controls(Index);
  return typeid(*c) == typeid(TOrvekTabSheet) ? static_cast<TOrvekTabSheet*>(c) : c->As<TOrvekTabSheet>();
}
