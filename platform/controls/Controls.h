// Controls of the class library: TControl, TWinControl, TCustomControl,
// TGraphicControl, and the window-level services beneath them (handles and
// SendMessage, the keyboard focus, the keyboard state, mouse capture, the
// queue of windows waiting to be painted).
//
// Sections: enumerations and sets; event types; TControl; TWinControl;
// TCustomControl and TGraphicControl; window handles and messages; focus,
// capture and keyboard state; painting queue; accelerators and shift state.
//
// How the pieces behave (the rules other code relies on):
// - Windows. A windowed control has no window until it first gets a parent
//   or its Handle() is asked for. Creating the window gives it a handle and a
//   window surface (a bitmap the size of the control). Before the window
//   exists, a change of size does none of Resize's work; afterwards every
//   change of size sends WM_SIZE, whose handling re-places the children and
//   runs Resize (also for a change made inside Resize: it recurses once and
//   settles when the size stops changing). Graphic controls never have a
//   window; each change of their size runs Resize.
// - Children. A windowed control's children are one ordered list, which is
//   also the z-order (first = bottom). BringToFront/SendToBack only move a
//   control within that list (and repaint); a move that changes nothing does
//   nothing. Windowed children are drawn above graphic children.
// - Alignment. Aligned children fill the rectangle that AdjustClientRect
//   gives (ClientRect by default): alTop, alBottom, alLeft, alRight in
//   turn, then alClient takes what is left. They are placed again whenever
//   the parent's size changes, a visible child is inserted or removed, a
//   child is shown, hidden or realigned, and whenever SetBounds is called on
//   a visible aligned child (also with unchanged values: that is how a parent
//   whose AdjustClientRect answer changed gets its children re-placed). A
//   hidden child plays no part in the layout, so inserting, removing or
//   sizing it does not realign (showing it does). Between DisableAlign and
//   the matching EnableAlign nothing is placed; EnableAlign places once what
//   was asked for meanwhile. Anchored (alNone) children keep
//   their distances to the anchored edges of the parent's client area.
// - Visible. A change of Visible sends CM_VISIBLECHANGED to the control
//   itself after the change (WParam = the new value).
// - Freeing. Free() marks the control as being destroyed (with what it owns),
//   a windowed control frees its remaining children (last first), the
//   control leaves its parent's children, and only then are its owner's
//   components (and those that asked for free notification) told, while the
//   object is still whole.
// - Focus. CanFocus is false unless the control and all its parents are
//   visible and enabled and the top-level parent is a showing form. SetFocus
//   on a control that cannot take the focus raises EInvalidOperation
//   "Cannot focus a disabled or invisible window". A focus change sends
//   WM_KILLFOCUS to the old control (which already reads Focused() false)
//   before WM_SETFOCUS to the new one (which already reads Focused() true);
//   the form's bookkeeping inside the new control's WM_SETFOCUS handling
//   sends CM_EXIT (OnExit) to the controls left and CM_ENTER (OnEnter) to the
//   controls entered. Hiding, disabling, removing or freeing a control that
//   holds the focus moves the focus to its form. The handlers that move runs
//   may free the control being changed, its parent or its form: the change
//   then stops where it is, touching nothing that died (TControlGuard).
// - Fonts. A font change sends CM_FONTCHANGED to the control; a windowed
//   control's handling passes the font on to children whose ParentFont is
//   true. Writing a control's font clears its ParentFont.
// - Messages. Perform(msg, w, l) dispatches through the virtual WndProc and
//   answers Result. A class handles the numbers it knows in its WndProc and
//   passes everything else to inherited::WndProc; DefaultHandler is at the
//   bottom and answers 0. Exceptions thrown by a handler reach the caller.
// - Keys (delivered by the application, see Forms.h): the focused control
//   gets CN_KEYDOWN first. TWinControl's own CN_KEYDOWN handling offers Tab,
//   the arrow keys, Enter, Escape, Ctrl+PageUp and Ctrl+PageDown (unless
//   the control wants them: WM_GETDLGCODE, CM_WANTSPECIALKEY) to its form as
//   CM_DIALOGKEY and answers 1 when the form (or a control it offered the
//   key to) used it; an answer of 0 lets the key go on as WM_KEYDOWN
//   (KeyDown, OnKeyDown). WM_CHAR becomes KeyPress (OnKeyPress), WM_KEYUP
//   KeyUp (OnKeyUp). TWinControl's CM_DIALOGCHAR and CM_DIALOGKEY handling
//   offers the message to its children in order until one answers non-zero.
// - Mouse (routed by the application): WM_xBUTTONDOWN/UP/DBLCLK and
//   WM_MOUSEMOVE become MouseDown/MouseUp/MouseMove in client coordinates,
//   whose base versions fire OnMouseDown/OnMouseUp/OnMouseMove. Without
//   csDoubleClicks a double click arrives as a plain press; with it, as a
//   press with ssDouble in Shift (and DblClick). csClickEvents controls get
//   Click() when the left button is released over them after a press.
// - Painting. Invalidate() queues a windowed control (a graphic control
//   queues its parent) for painting; the queue is worked off when the
//   application is idle or ProcessMessages runs. Painting a windowed control
//   fills its surface with Color (unless csOpaque or FPaintCoversSurface),
//   calls Paint for custom controls, then paints its showing graphic
//   children in z-order onto the same surface, each through a canvas offset
//   to its position and clipped to its bounds. A graphic child with csOpaque
//   promises to paint every pixel of its bounds, which the fill then leaves
//   out. TCustomControl::Canvas() draws on and reads from the window surface
//   at any time, so Paint may also be called directly.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Classes.h"
#include "platform/controls/Messages.h"
#include "platform/graphics/Color.h"

// <X11/X.h> defines KeyPress and FontChange as numbers, which would turn the
// members of those names into syntax errors in a program that includes it
// first; they are put aside for the declarations here and given back at the
// end, so the headers compile whichever comes first.
#pragma push_macro("KeyPress")
#pragma push_macro("FontChange")
#undef KeyPress
#undef FontChange

class TFont;
class TBitmap;
class TCanvas;
class TControl;
class TWinControl;
class TAccessible;

// ------------------------------------------------ enumerations and sets ---

// Where a parent places a child (Align): at one of its client area's edges,
// across the full width or height, or over what is left (alClient); alNone
// keeps the child's bounds and anchors; alCustom leaves the child where it
// is.
enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

// An edge of the parent's client area whose distance an anchored (alNone)
// child keeps when the parent changes size.
enum TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
// The edges a child keeps its distance to; both of a pair set: the child
// stretches.
using TAnchors = TSet<TAnchorKind>;

// The reading direction of a control's text and whether its layout mirrors:
// only bdRightToLeft mirrors (UseRightToLeftAlignment); every mode but
// bdLeftToRight reads right to left (UseRightToLeftReading).
enum TBiDiMode : uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

// A mouse button, as mouse events report it.
enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// A modifier key or mouse button held during an input event; ssDouble marks
// the second press of a double click.
enum TShiftStateFlag : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
// The modifier keys and buttons held during an input event.
using TShiftState = TSet<TShiftStateFlag>;

// What a control class is, set in its constructor: csCaptureMouse captures
// the mouse while a button is held, csClickEvents gets Click, csDoubleClicks
// gets double clicks (else plain presses), csOpaque paints every pixel of its
// bounds, csAcceptsControls takes children at design time, csNoStdEvents
// fires no mouse and key events, csNoDesignVisible hides it at design time.
// The other flags are kept for ported code and change nothing here.
enum TControlStyleFlag : uint8_t {
  csAcceptsControls,
  csCaptureMouse,
  csDesignInteractive,
  csClickEvents,
  csFramed,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,
  csDisplayDragImage,
  csReflector,
  csActionClient,
  csMenuEvents,
  csNeedsBorderPaint,
  csParentBackground,
};
// The set of style flags a control class has (ControlStyle).
using TControlStyle = TSet<TControlStyleFlag>;

// A passing state of a control: csLButtonDown while the left button is held
// on it, csClicked while a press may still become a Click. The other flags
// are kept for ported code and are never set here.
enum TControlStateFlag : uint8_t {
  csLButtonDown,
  csClicked,
  csPalette,
  csReadingState,
  csAlignmentNeeded,
  csFocusing,
  csCreating,
  csPaintCopy,
  csCustomPaint,
  csDestroyingHandle,
  csDocking,
};
// The set of passing states a control is in (ControlState).
using TControlState = TSet<TControlStateFlag>;

// A pointer shape: one of the cr* values (0 or negative); a screen shows the
// nearest it has and the arrow for the rest.
using TCursor = Integer;
constexpr TCursor crDefault = 0;  // the kind's own cursor, else the parent's (the arrow at the top)
constexpr TCursor crNone = -1;  // no pointer shown
constexpr TCursor crArrow = -2;  // the arrow
constexpr TCursor crCross = -3;  // a cross hair
constexpr TCursor crIBeam = -4;  // the text I-beam (edits)
constexpr TCursor crSizeNESW = -6;  // a two-headed arrow from bottom left to top right
constexpr TCursor crSizeNS = -7;  // a vertical two-headed arrow
constexpr TCursor crSizeNWSE = -8;  // a two-headed arrow from top left to bottom right
constexpr TCursor crSizeWE = -9;  // a horizontal two-headed arrow
constexpr TCursor crUpArrow = -10;  // an upward arrow
constexpr TCursor crHourGlass = -11;  // busy: the wait cursor
constexpr TCursor crDrag = -12;  // dragging one item
constexpr TCursor crNoDrop = -13;  // nothing may be dropped here (the "no" sign)
constexpr TCursor crHSplit = -14;  // a splitter dragged sideways
constexpr TCursor crVSplit = -15;  // a splitter dragged up and down
constexpr TCursor crMultiDrag = -16;  // dragging several items
constexpr TCursor crSQLWait = -17;  // waiting on a query
constexpr TCursor crNo = -18;  // not allowed: the "no" sign
constexpr TCursor crAppStart = -19;  // working in the background: the arrow with the wait sign
constexpr TCursor crHelp = -20;  // help mode (a question mark)
constexpr TCursor crHandPoint = -21;  // the pointing hand (links)
constexpr TCursor crSizeAll = -22;  // a four-headed arrow (moving)

// A typed character: a Unicode code point.
using Char = char32_t;

// The largest width or height a control can have, as a window manager
// limits window sizes: every control has a surface (or its parent's) of its
// size, and a side past this would ask for more memory than a picture on any
// screen needs. SetBounds limits sizes to it before storing anything, so a
// size change never leaves a control with bounds its surface cannot have;
// form descriptions refuse larger values.
constexpr Integer MaxControlSide = 8192;

// Releases the sub-objects a control holds (with Free(), after the control's
// own Destroy chain has run, so they stay valid while it is torn down).
struct TSubObjectFreer {
  void operator()(TFont* Object) const;  // frees a font sub-object
  void operator()(TBitmap* Object) const;  // frees a bitmap sub-object
  void operator()(TCanvas* Object) const;  // frees a canvas sub-object
};

// ----------------------------------------------------------- event types ---

// A button event (OnMouseDown, OnMouseUp): which button, the keys and buttons
// held, and the position in the control's client coordinates.
using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
// A pointer move (OnMouseMove): the keys and buttons held and the position in
// the control's client coordinates.
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, Integer X, Integer Y)>;
// A wheel turn (OnMouseWheel): the keys held, the signed distance
// (WHEEL_DELTA = 120 per notch, positive away from the user), the pointer in
// form client coordinates; set Handled to keep the turn from the parents.
using TMouseWheelEvent =
    TEvent<void(TObject* Sender, TShiftState Shift, Integer WheelDelta, TPoint MousePos, bool& Handled)>;
// A key down or up (OnKeyDown, OnKeyUp): the virtual key (VK_*), which a
// handler may set to 0 to swallow the key, and the modifiers held.
using TKeyEvent = TEvent<void(TObject* Sender, Word& Key, TShiftState Shift)>;
// A typed character (OnKeyPress): a code point, which a handler may change,
// or set to 0 to swallow it.
using TKeyPressEvent = TEvent<void(TObject* Sender, Char& Key)>;

// -------------------------------------------------------------- TControl ---

// What a new control's published properties hold, which a form description
// leaves out: the fields start with these and the streaming registration
// names them as the defaults.
struct TControlDefaults {
  static constexpr bool Visible = true;  // Shown.
  static constexpr bool Enabled = true;  // Takes input.
  static constexpr TAlign Align = alNone;  // Placed by its bounds.
  static constexpr TAnchors Anchors{akLeft, akTop};  // Keeps its distance to the parent's left and top.
  static constexpr TBiDiMode BiDiMode = bdLeftToRight;  // Left-to-right reading.
  static constexpr bool ParentBiDiMode = true;  // Takes the parent's BiDiMode.
  static constexpr bool ParentFont = true;  // Takes the parent's font.
  static constexpr TColor Color = clWindow;  // The window colour.
  static constexpr bool ParentColor = true;  // Takes the parent's colour.
  static constexpr TCursor Cursor = crDefault;  // The cursor of its kind or its parent.
  static constexpr bool ShowHint = false;  // No hint shown.
  static constexpr bool ParentShowHint = true;  // Takes the parent's ShowHint.
};

// A control hears of the removal of the components it refers to through
// FreeNotification, not of everything its owner takes and frees: its owner's
// notices are off (see TComponent::SetOwnerNotices), so that a form with many
// controls fills and empties in linear time. A control class that wants them
// turns them on in its constructor.
class TControl : public TComponent {
  DECLARE_CLASS(TControl, TComponent)

  // A visible, enabled control at (0, 0) of size 0 x 0, without parent, with
  // style csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, Color
  // clWindow, ParentColor, ParentFont, ParentBiDiMode and ParentShowHint on.
  explicit TControl(TComponent* AOwner);

  // --- parent and position
  TWinControl* Parent() const { return FParent; }
  // Moves the control into AParent's children (on top of them), or out of
  // any parent with null. The first parent creates a windowed control's
  // window. A control cannot be its own parent or an ancestor's
  // (EInvalidOperation "A control cannot have itself as its parent").
  virtual void SetParent(TWinControl* AParent);

  Integer Left() const { return FLeft; }  // x of the left edge in the parent's client coordinates
  Integer Top() const { return FTop; }  // y of the top edge in the parent's client coordinates
  Integer Width() const { return FWidth; }  // the width in pixels, 0 to MaxControlSide
  Integer Height() const { return FHeight; }  // the height in pixels, 0 to MaxControlSide
  void SetLeft(Integer Value);  // SetBounds with only Left changed
  void SetTop(Integer Value);  // SetBounds with only Top changed
  // SetBounds with only Width changed (limited to 0 .. MaxControlSide).
  void SetWidth(Integer Value);
  // SetBounds with only Height changed (limited to 0 .. MaxControlSide).
  void SetHeight(Integer Value);
  // Sets position and size at once; see the file comment for what follows.
  // Sizes are limited to 0 .. MaxControlSide.
  virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  // The bounds in the parent's client coordinates (Right and Bottom left out).
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  // SetBounds from a rectangle.
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }

  // The client area in the control's own coordinates: (0, 0, Width, Height)
  // (controls here have no non-client area).
  virtual TRect ClientRect() const;
  Integer ClientWidth() const { return ClientRect().Width(); }  // the width of ClientRect
  Integer ClientHeight() const { return ClientRect().Height(); }  // the height of ClientRect
  void SetClientWidth(Integer Value);  // sizes the control so that ClientWidth becomes Value
  void SetClientHeight(Integer Value);  // sizes the control so that ClientHeight becomes Value
  // The top-left of the client area in the coordinates of the top-level
  // parent's client area (the form's client coordinates).
  TPoint ClientOrigin() const;
  // A client point in the form's client coordinates (the "screen" here).
  TPoint ClientToScreen(TPoint P) const;
  // A point in the form's client coordinates in this control's.
  TPoint ScreenToClient(TPoint P) const;
  // Client coordinates of this control to those of AParent, an ancestor.
  TPoint ClientToParent(TPoint P, const TWinControl* AParent) const;

  // --- appearance and state
  bool Visible() const { return FVisible; }
  // Shows or hides the control; sends CM_VISIBLECHANGED (WParam: the new
  // value) and realigns the parent when the control is aligned. Hiding one
  // that holds the focus moves the focus to its form.
  void SetVisible(bool Value);
  void Show();  // SetVisible(true)
  void Hide();  // SetVisible(false)
  // Visible (or shown by the designer) and, up the chain, every parent too;
  // a top-level windowed control is showing when Visible.
  bool Showing() const;
  // Whether the control takes input (and, windowed, the focus).
  bool Enabled() const { return FEnabled; }
  // Enables or disables the control and sends CM_ENABLEDCHANGED; disabling
  // one that holds the focus moves the focus to its form.
  virtual void SetEnabled(bool Value);

  // Where the parent places the control (alNone: by its bounds and anchors).
  TAlign Align() const { return FAlign; }
  // Sets Align (and the anchors that go with it) and realigns the parent.
  void SetAlign(TAlign Value);
  // The parent's edges an alNone control keeps its distances to.
  TAnchors Anchors() const { return FAnchors; }
  // Sets the anchors, measuring their distances from the current bounds.
  void SetAnchors(TAnchors Value);

  // The reading direction and mirroring of the control's text.
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  // Sets BiDiMode, clears ParentBiDiMode and sends CM_BIDIMODECHANGED.
  void SetBiDiMode(TBiDiMode Value);
  // Whether the control follows its parent's BiDiMode.
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool Value);  // turning it on takes the parent's BiDiMode at once
  // True when the layout mirrors (bdRightToLeft only).
  bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }
  // True when the text reads right to left (every mode but bdLeftToRight).
  bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }

  // The control's own font (never null). SetFont copies Value into it. It
  // is made on first use (as the parent's while ParentFont): most controls
  // of a page that is never shown never ask for it.
  TFont* Font() const;
  // Copies Value into the control's font (clears ParentFont); null does
  // nothing.
  void SetFont(TFont* Value);
  bool ParentFont() const { return FParentFont; }  // whether the control follows its parent's font
  void SetParentFont(bool Value);  // turning it on takes the parent's font at once

  // The background colour a windowed control fills with (clWindow at first).
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);  // sets Color, clears ParentColor and sends CM_COLORCHANGED
  // Whether the control follows its parent's Color.
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);  // turning it on takes the parent's Color at once

  // The pointer shape over the control; crDefault: see ShownCursor.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);  // sets Cursor and sends CM_CURSORCHANGED
  // The cursor the screen shows over the control: its Cursor; while that is
  // crDefault, the one its kind shows (an edit's I-beam), else its parent's,
  // up the chain; crDefault when no one names one (the screen's arrow).
  TCursor ShownCursor() const;
  // The help text kept for a hint; the library shows no hint window.
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }  // sets Hint; nothing else changes
  // Whether a hint should show over the control (kept; no hint window is
  // shown).
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);  // sets ShowHint, clears ParentShowHint and sends CM_SHOWHINTCHANGED
  // Whether the control follows its parent's ShowHint.
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);  // turning it on takes the parent's ShowHint at once

  // The control's text (a button's or a form's caption); sends CM_TEXTCHANGED.
  const String& Caption() const { return FText; }
  void SetCaption(const String& Value);  // sets the text and sends CM_TEXTCHANGED when it changed
  const String& Text() const { return FText; }  // the same string as Caption (an edit's contents)
  void SetText(const String& Value) { SetCaption(Value); }  // the same as SetCaption

  // What the control class is (see TControlStyleFlag).
  TControlStyle ControlStyle() const { return FControlStyle; }
  // Replaces the style flags; a class does this in its constructor.
  void SetControlStyle(TControlStyle Value);
  // The passing states the control is in.
  TControlState ControlState() const { return FControlState; }
  // Replaces the state flags; nothing else happens.
  void SetControlState(TControlState Value) { FControlState = Value; }

  // --- order and painting
  // Moves the control to the end (top) / the start (bottom) of its parent's
  // children, and repaints; nothing at all when it is already there.
  void BringToFront();
  void SendToBack();  // see BringToFront
  // Queues the control for painting (a graphic control: its parent).
  virtual void Invalidate();
  // Paints the control now if it is showing (a graphic control: its parent).
  virtual void Repaint();
  void Refresh() { Repaint(); }  // the same as Repaint
  // Paints the control now if it is queued.
  virtual void Update();

  // --- accessibility
  // Makes the control's node in the accessible model (platform/controls/
  // Accessible.h), which the model then owns; called while the model runs,
  // once per control. The base answers a panel (a windowed control) or a
  // filler, named by the caption.
  virtual TAccessible* CreateAccessible();

  // --- messages
  // Dispatches the message through WndProc and answers its Result.
  LRESULT Perform(Cardinal Msg, WPARAM WParam = 0, LPARAM LParam = 0);
  // Dispatches a whole message record through WndProc; its Result holds the
  // answer.
  void Perform(TMessage& Message) { WndProc(Message); }

  // --- streaming hooks
  bool HasParent() const override { return true; }
  // The parent (the component a form description nests it in).
  TComponent* GetParentComponent() const override;
  // Value must be a windowed control (EInvalidCast otherwise) or null.
  void SetParentComponent(TComponent* Value) override;
  void Loaded() override;

  // The application calls these to deliver input; code normally uses Perform.
  bool MouseCapture() const;
  // True: the control gets every mouse message until the buttons are up;
  // false releases it if held.
  void SetMouseCapture(bool Value);

  TNotifyEvent OnResize;  // after every change of size (see Resize)
  // The left button released over the control after a press on it
  // (csClickEvents), or a key that clicks it.
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;  // a double click (csDoubleClicks)
  TMouseEvent OnMouseDown;  // a button pressed over the control (or while it holds the capture)
  TMouseMoveEvent OnMouseMove;  // the pointer moved over the control (or while it holds the capture)
  TMouseEvent OnMouseUp;  // a button released over the control (or while it holds the capture)
  TMouseWheelEvent OnMouseWheel;  // the wheel turned while the control or a child had the focus

 protected:
  // Message dispatch; see the file comment.
  virtual void WndProc(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message);  // the last stop of WndProc: answers 0

  // Runs after every change of size (see the file comment); fires OnResize.
  virtual void Resize();
  // The dynamic mouse methods; the base versions fire the events.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // A pointer move in client coordinates; fires OnMouseMove.
  virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
  // A button released in client coordinates; fires OnMouseUp.
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // Fires OnMouseWheel; answers whether the wheel was handled.
  virtual bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos);
  virtual void Click();  // fires OnClick
  virtual void DblClick();  // fires OnDblClick
  // The control's own font changed (or was passed on by the parent).
  virtual void FontChanged();
  // The cursor this kind of control shows while its Cursor is crDefault
  // (crDefault: the parent's).
  virtual TCursor ClassCursor() const { return crDefault; }
  // Position or size changed; windowed controls send WM_SIZE from here.
  virtual void BoundsChanged(bool SizeChanged);
  // Asks the parent to place its aligned and anchored children again.
  void RequestAlign();
  // Tells the parent that what its alignment does with this child changed.
  void AlignMembersChanged();
  // Records the distances used by the anchors from the current bounds.
  void UpdateAnchorRules();
  // Aligned, or anchored beyond the top-left corner: the parent's alignment
  // may move it.
  bool MovedByAlignment() const;
  // Visible or shown by the designer (the control alone, parents ignored).
  bool IsVisibleHere() const { return FVisible || IsShownByDesigner(); }
  bool IsShownByDesigner() const;  // true while designing, unless the style has csNoDesignVisible

  void Destroy() override;

  TWinControl* FParent = nullptr;  // the parent, or null; SetParent changes it
  Integer FLeft = 0;  // Left; SetBounds changes it
  Integer FTop = 0;  // Top; SetBounds changes it
  Integer FWidth = 0;  // Width; SetBounds changes it (within 0 .. MaxControlSide)
  Integer FHeight = 0;  // Height; SetBounds changes it (within 0 .. MaxControlSide)
  bool FVisible = TControlDefaults::Visible;  // Visible; writing it here sends no CM_VISIBLECHANGED
  bool FEnabled = TControlDefaults::Enabled;  // Enabled; writing it here sends no CM_ENABLEDCHANGED
  TAlign FAlign = TControlDefaults::Align;  // Align; writing it here does not realign
  TAnchors FAnchors = TControlDefaults::Anchors;  // Anchors; writing it here takes no new distances
  TBiDiMode FBiDiMode = TControlDefaults::BiDiMode;  // BiDiMode; writing it here tells no one
  bool FParentBiDiMode = TControlDefaults::ParentBiDiMode;  // ParentBiDiMode
  bool FParentFont = TControlDefaults::ParentFont;  // ParentFont
  TColor FColor = TControlDefaults::Color;  // Color; writing it here tells no one
  bool FParentColor = TControlDefaults::ParentColor;  // ParentColor
  TCursor FCursor = TControlDefaults::Cursor;  // Cursor
  String FHint;  // Hint
  bool FShowHint = TControlDefaults::ShowHint;  // ShowHint
  bool FParentShowHint = TControlDefaults::ParentShowHint;  // ParentShowHint
  String FText;  // Caption and Text; writing it here sends no CM_TEXTCHANGED
  TControlStyle FControlStyle;  // ControlStyle, set by constructors
  TControlState FControlState;  // ControlState

 private:
  void FontChange(TObject* Sender);
  void HandleMouseMessage(TMessage& Message);
  void HandleMouseWheel(TMessage& Message);
  void ParentFontChanged();
  void ParentColorChanged();
  void ParentBiDiModeChanged();

  mutable std::unique_ptr<TFont, TSubObjectFreer> FFont;
  bool FFontPassing = false;
  // Some TControlGuard watches the control (its destructor then tells them).
  bool FWatched = false;
  // Anchor rules: distances to the parent's client edges when last placed.
  TRect FAnchorDistances;
  TPoint FAnchorParentSize;
  bool FAnchorRulesValid = false;

  friend class TWinControl;
  friend class TGraphicControl;
  friend class TControlAccess;
  friend struct TControlWatch;
  friend class TControlGuard;

 protected:
  ~TControl() override;
};

// A weak reference to a control, taken before a call that can run event
// handlers (a focus move runs OnExit and OnEnter, a render the drawing
// events): when Alive() answers false afterwards, a handler freed the
// control and the caller stops without touching it. A control is alive until
// its storage is freed, so also while its own teardown runs (a second Free
// then does nothing). A guard of null is never alive.
// A control costs nothing for this until a guard watches it; the guards of
// one control share one small record while any of them lives.
struct TControlWatch;
// Watches one control: Alive() stays true until the control's storage is
// freed (a guard made empty or of null is never alive).
class TControlGuard {
 public:
  TControlGuard() = default;
  explicit TControlGuard(const TControl* Control);  // watches Control (null: never alive)
  TControlGuard(const TControlGuard& Other);  // watches the same control as Other
  // Watches the same control as Other from now on.
  TControlGuard& operator=(const TControlGuard& Other);
  ~TControlGuard();
  bool Alive() const;  // false once the watched control was freed (or for none)

 private:
  TControlWatch* FWatch = nullptr;
};

// ----------------------------------------------------------- TWinControl ---

// What a new windowed control's own published properties hold (see
// TControlDefaults).
struct TWinControlDefaults {
  static constexpr bool TabStop = false;  // Not a keyboard stop.
  static constexpr bool Ctl3D = true;  // Drawn with a sunken 3D look.
  static constexpr bool ParentCtl3D = true;  // Takes the parent's Ctl3D.
};

// A control with a window: it has children, a window surface that it and its
// graphic children paint on, and can take the keyboard focus.
class TWinControl : public TControl {
  DECLARE_CLASS(TWinControl, TControl)

  // Makes a visible, enabled windowed control without window yet (it gets one
  // with its first parent), with TControl's defaults, TabStop off, Ctl3D and
  // ParentCtl3D on.
  explicit TWinControl(TComponent* AOwner);

  // --- children (the z-order: first is the bottom)
  Integer ControlCount() const { return static_cast<Integer>(FControls.size()); }
  // The Index-th child; EListError outside 0 to ControlCount - 1.
  TControl* Controls(Integer Index) const {
    if (Index < 0 || Index >= ControlCount()) ThrowControlIndexError(Index);
    return FControls[static_cast<size_t>(Index)];
  }
  // Adds / removes a child; SetParent is the usual way.
  void InsertControl(TControl* AControl);
  // Takes a child out of the children (after moving the focus out of it and
  // sending CM_CONTROLCHANGE with LParam 0); SetParent(nullptr) is the usual
  // way.
  void RemoveControl(TControl* AControl);
  // True when Control is this control or one of its descendants.
  bool ContainsControl(const TControl* Control) const;
  // The topmost showing child whose bounds hold Pos (client coordinates);
  // windowed children before graphic ones. Disabled children only when
  // AllowDisabled; windowed children only when AllowWinControls.
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false) const;

  // --- window
  // The window handle, creating the window on demand (0 while the control is
  // being destroyed).
  HWND Handle();
  // Whether the window exists yet (Handle would not have to create it).
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded() { Handle(); }  // creates the window now if it does not exist
  // The window surface (null until the window exists), the control's size.
  // A control that only paints in WM_PAINT gives it no pixels while it is
  // hidden (not Visible, nor visible at design time): a hidden window is
  // neither painted nor composed, and many hidden pages would otherwise hold
  // many full surfaces. Showing sizes it again and queues a paint. A custom
  // control keeps its surface, since its Canvas may be drawn on at any time.
  TBitmap* Surface() const { return FSurface.get(); }

  // What changed on the surface, for screens that bring only that up to
  // date. A control that draws on its surface outside WM_PAINT and knows
  // where calls SurfaceUpdated(Since, Area) afterwards: every write since the
  // surface's change stamp was Since lies within Area (its coordinates).
  // SurfaceChangedSince answers true with the area (empty when nothing
  // changed) when every write after the stamp Stamp is known to lie in it,
  // false when the whole surface may have changed.
  void SurfaceUpdated(uint64_t Since, const TRect& Area);
  // See SurfaceUpdated above: Area holds what changed after Stamp, or false
  // when all may have.
  bool SurfaceChangedSince(uint64_t Stamp, TRect& Area) const;

  // Queues the window for painting / paints it now (if showing) / paints it
  // now if it is queued.
  void Invalidate() override;
  void Repaint() override;
  void Update() override;

  // --- alignment
  // The rectangle that aligned children fill, given the client rectangle.
  // The base version leaves Rect as it is.
  virtual void AdjustClientRect(TRect& Rect);
  // Places aligned and anchored children now.
  void Realign();
  void DisableAlign();  // stops placing children until the matching EnableAlign (calls nest)
  void EnableAlign();  // places the children when the last DisableAlign ends
  // True between DisableAlign and the matching EnableAlign (controls that
  // would redo work for every change of a batch may wait for its end).
  bool AlignDisabled() const { return FAlignLevel > 0; }

  // --- look
  // The classic 3-D look (sunken borders) rather than a flat one. Writing it
  // clears ParentCtl3D; a control with ParentCtl3D takes its parent's value
  // (CM_CTL3DCHANGED tells the control, which passes it on to its children).
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);  // sets Ctl3D, clears ParentCtl3D and sends CM_CTL3DCHANGED
  // Whether the control follows its parent's Ctl3D.
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool Value);  // turning it on takes the parent's Ctl3D at once

  // --- focus
  bool TabStop() const { return FTabStop; }
  // Sets TabStop (whether Tab stops on the control) and sends
  // CM_TABSTOPCHANGED.
  void SetTabStop(bool Value);
  // The position in the parent's tab order; -1 without parent. Writing moves
  // the control there (clamped to the list).
  Integer TabOrder() const;
  // Moves the control to position Value of its parent's tab order (clamped);
  // nothing without parent.
  void SetTabOrder(Integer Value);
  // True when the control and its parents up to a showing form are visible
  // and enabled.
  virtual bool CanFocus() const;
  // Gives the control the focus (through its form). EInvalidOperation
  // "Cannot focus a disabled or invisible window" when CanFocus is false.
  virtual void SetFocus();
  // True while this control holds the keyboard focus.
  bool Focused() const;
  // Windowed descendants in tab order, depth first (a parent before its
  // children), each parent's children in TabOrder.
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  // The next (or previous) control after CurControl in GetTabOrderList that
  // can focus and shows it (and is a tab stop when CheckTabStop; a direct
  // child when CheckParent), wrapping around; null when none qualifies. A
  // control whose WM_GETDLGCODE answer has DLGC_STATIC (a group box: a frame
  // with nothing to type into and no focus look) is passed over, so a dialog
  // key never leaves the focus where nothing shows it.
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const;
  // Focuses FindNextControl(CurControl, GoForward, CheckTabStop,
  // !CheckTabStop) if there is one: without the tab-stop check only direct
  // children take part (as arrow keys move among siblings).
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
  // Makes the first tab stop that can focus (else the first control that
  // can) the active control of the form.
  void SelectFirst();

  // --- streaming
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  // Places the children once loading is over.
  void Loaded() override;

  TNotifyEvent OnEnter;  // the focus came into the control or a descendant (from outside it)
  TNotifyEvent OnExit;  // the focus left the control and its descendants
  // A key went down while the control had the focus (not one used for focus
  // movement).
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;  // a character was typed while the control had the focus
  TKeyEvent OnKeyUp;  // a key went up while the control had the focus

 protected:
  void WndProc(TMessage& Message) override;
  void BoundsChanged(bool SizeChanged) override;

  // Lays out aligned and anchored children inside Rect (already adjusted).
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  // Called after the child list changed order or grew: AControl was moved
  // (BringToFront, SendToBack) or added at the end. The base does nothing;
  // a control that keeps a child in a fixed place puts it back here.
  virtual void ControlListChanged(TControl* AControl) { (void)AControl; }
  // Creates the handle and the window surface; called once, on demand.
  virtual void CreateHandle();
  // Unregisters the window and drops its surface (the control lives on
  // without window).
  void DestroyHandle();
  // WM_PAINT: erase, PaintWindow, then the graphic children.
  virtual void PaintHandler();
  // Paints the control itself onto its surface; nothing here.
  virtual void PaintWindow() {}
  void PaintControls();  // paints the showing graphic children onto the surface, bottom first

  virtual void KeyDown(Word& Key, TShiftState Shift);  // fires OnKeyDown
  virtual void KeyPress(Char& Key);                    // fires OnKeyPress
  virtual void KeyUp(Word& Key, TShiftState Shift);    // fires OnKeyUp
  virtual void DoEnter();                              // fires OnEnter
  virtual void DoExit();                               // fires OnExit

  // Moves the focus out of this control's subtree (to its form). Removing:
  // the subtree is leaving its parent or being destroyed.
  void RemoveFocus(bool Removing);
  // RemoveFocus(false); answers false when its handlers freed this control.
  bool RemoveFocusAndLive();
  // Offers the message to the children in order until one answers non-zero.
  void Broadcast(TMessage& Message);
  // Sends a message to every child.
  void NotifyControls(Cardinal Msg);

  // Top-level focus hooks, implemented by forms. A focus root keeps the
  // focused control of its tree; a plain windowed control is none.
  virtual bool IsFocusRoot() const { return false; }
  // Makes Control (a descendant or the root itself) the focused control.
  virtual void FocusControl(TWinControl* Control);
  // Bookkeeping when Control receives the focus (CM_EXIT / CM_ENTER).
  virtual void SetFocusedControl(TWinControl* Control);
  // Moves the focus away from Control's subtree.
  virtual void DefocusControl(TWinControl* Control, bool Removing);
  // True when the root wants to see key messages before its controls do.
  virtual bool WantsKeyPreview() const { return false; }

  void Destroy() override;

  bool FTabStop = TWinControlDefaults::TabStop;  // TabStop; writing it here sends no CM_TABSTOPCHANGED
  bool FCtl3D = TWinControlDefaults::Ctl3D;  // Ctl3D; writing it here tells no one
  bool FParentCtl3D = TWinControlDefaults::ParentCtl3D;  // ParentCtl3D
  // Keeps a full surface also while hidden (set by controls whose surface is
  // drawn on outside WM_PAINT).
  bool FSurfaceWhileHidden = false;
  // Paint writes every pixel of the surface (set by controls that keep their
  // picture in the surface itself): painting then does not fill it with
  // Color first, which would only destroy that picture.
  bool FPaintCoversSurface = false;

 private:
  // The children alignment places (aligned and shown here) and those it
  // moves by their anchors, as of FAlignMembersVersion Version.
  struct TAlignMembers {
    std::vector<TControl*> Aligned, Anchored;
    uint64_t Version = 0;
  };
  void CollectAlignMembers(TAlignMembers& Members) const;
  // The last walk's members, with each aligned one's index among the
  // children, kept while the version and the design states are those it
  // saw: showing or hiding one child then costs no walk over the others (a
  // control with many hidden pages shows one of them at a time).
  struct TAlignCache {
    bool Valid = false;
    TAlignMembers Members;
    std::vector<size_t> AlignedAt;
    uint64_t Designing = 0;
  };
  bool AlignCacheCurrent() const;
  // Called by a child whose visibility changed, in place of
  // AlignMembersChanged.
  void AlignMemberVisibilityChanged(TControl* Child);
  [[noreturn]] static void ThrowControlIndexError(Integer Index);
  void DoAlign(TAlign AAlign, TRect& Rect, const std::vector<TControl*>& Members);
  void DoAnchors(const std::vector<TControl*>& Members);
  void PlaceChild(TControl* Control, TRect R);
  // Gives the surface the control's size while it is shown here, else none.
  void SizeSurface();
  void ParentCtl3DChanged();
  void HandleKeyMessage(TMessage& Message);
  void HandleCNKeyDown(TMessage& Message);
  void HandleCNChar(TMessage& Message);
  bool DoKeyDown(TMessage& Message);
  bool DoKeyPress(TMessage& Message);
  bool DoKeyUp(TMessage& Message);
  TWinControl* FocusRoot() const;
  void MoveChild(TControl* AControl, size_t NewIndex);

  std::vector<TControl*> FControls;
  // Moves on whenever a child comes or goes, or its Visible, Align, Anchors
  // or anchor rules change what alignment does with it.
  uint64_t FAlignMembersVersion = 0;
  // Made by a walk over enough children to be worth keeping.
  mutable std::unique_ptr<TAlignCache> FAlignCache;
  std::vector<TWinControl*> FTabList;
  HWND FHandle = nullptr;
  std::unique_ptr<TBitmap, TSubObjectFreer> FSurface;
  // SurfaceUpdated's latest reports, oldest first, each following on from
  // the one before: the writes after stamp From up to stamp To lie in Area.
  struct TSurfaceUpdate {
    uint64_t From, To;
    TRect Area;
  };
  std::vector<TSurfaceUpdate> FUpdates;
  Integer FAlignLevel = 0;
  bool FAligning = false;
  bool FAlignNeeded = false;

  friend class TControl;
  friend class TControlAccess;
};

// ------------------------------------------- TCustomControl, TGraphicControl ---

// A windowed control that paints itself: Paint draws on Canvas(), which
// draws on and reads from the window surface.
class TCustomControl : public TWinControl {
  DECLARE_CLASS(TCustomControl, TWinControl)

  // Makes a custom control with TWinControl's defaults; its surface stays
  // also while it is hidden, since Canvas may be drawn on at any time.
  explicit TCustomControl(TComponent* AOwner);
  // The canvas on the window surface (a canvas without target, where drawing
  // does nothing, until the window exists). Never null.
  TCanvas* Canvas();

 protected:
  // Paints the control; the base version does nothing.
  virtual void Paint() {}
  void PaintWindow() override;
  void CreateHandle() override;
  void Destroy() override;

 private:
  std::unique_ptr<TCanvas, TSubObjectFreer> FCanvas;
};

// A control without a window that paints onto its parent's surface.
class TGraphicControl : public TControl {
  DECLARE_CLASS(TGraphicControl, TControl)

  // Makes a graphic control with TControl's defaults; it draws on its
  // parent's surface.
  explicit TGraphicControl(TComponent* AOwner);
  // A canvas on the parent's surface in this control's coordinates, clipped
  // to its bounds and the parent's client area (without target, drawing
  // nothing, while the parent has no window). Never null.
  TCanvas* Canvas();

 protected:
  // Paints the control; the base version does nothing.
  virtual void Paint() {}
  void WndProc(TMessage& Message) override;
  void Destroy() override;

 private:
  void AimCanvas();
  std::unique_ptr<TCanvas, TSubObjectFreer> FCanvas;

  friend class TWinControl;
};

// --------------------------------------------- window handles and messages ---

// Sends a message to the window's control and answers the Result; 0 for a
// null or unknown handle.
LRESULT SendMessage(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam);
// Queues a message for the window; ProcessPostedMessages delivers it. False
// for an unknown handle.
bool PostMessage(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam);
// Delivers the queued messages (also those queued meanwhile); answers
// whether any was delivered. Messages for windows that died are dropped.
bool ProcessPostedMessages();
// True while some posted message waits to be delivered.
bool HasPostedMessages();
// The control of a window handle, or null.
TWinControl* FindControl(HWND Wnd);
bool IsWindow(HWND Wnd);  // whether Wnd is the handle of a living window

// -------------------------------------- focus, capture and keyboard state ---

// The control holding the keyboard focus, or null.
TWinControl* FocusedWindow();
HWND GetFocus();  // the handle of the focused control, or null
// Moves the keyboard focus (the low-level step of SetFocus): WM_KILLFOCUS to
// the old control, WM_SETFOCUS to the new one. Null removes the focus.
void SetWindowFocus(TWinControl* Control);
// The control that captures the mouse, or null.
TControl* GetCaptureControl();
// Sends every mouse message to Control until the buttons are all up; null
// releases the capture.
void SetCaptureControl(TControl* Control);

// Win32-style keyboard state: GetKeyState is negative while the key is held.
SHORT GetKeyState(Integer VirtualKey);
// Kept by the screen as keys go down and up (VK_SHIFT, VK_CONTROL, VK_MENU...).
void SetKeyState(Integer VirtualKey, bool Down);
// The modifier state now: Shift, Ctrl, Alt from the keyboard state.
TShiftState KeyboardShiftState();

// Called when a control dies, so that the routing state forgets it; the
// application installs it (the library calls it for every control).
using TControlDestroyedHook = std::function<void(TControl*)>;
// Installs the one hook (replacing any before it); null removes it.
void SetControlDestroyedHook(TControlDestroyedHook Hook);

// ------------------------------------------------------- painting queue ---

// Paints every queued window that is showing, parents before children;
// answers whether anything was painted.
bool PaintQueuedWindows();
// True while some window waits to be painted.
bool HasQueuedPaints();

// --------------------------------------- accelerators and shift state ---

// True when Caption has an accelerator (a single '&' before a character;
// "&&" stands for a plain '&') and it is VK, compared without case (ASCII
// and Latin-1 letters).
bool IsAccel(Char VK, const String& Caption);
// The accelerator character of Caption, or 0 when it has none.
Char GetHotkey(const String& Caption);
// The shift state of a key message: Shift and Ctrl from the keyboard state,
// Alt from bit 29 of KeyData.
TShiftState KeyDataToShiftState(LPARAM KeyData);
// The shift state of a mouse message's WParam (MK_* flags), Alt from the
// keyboard state.
TShiftState KeysToShiftState(WPARAM Keys);
// MK_* flags for a shift state.
WPARAM ShiftStateToKeys(TShiftState Shift);

// Lets library code outside a control's family reach protected members
// (the application's routing, the screen, tests).
class TControlAccess {
 public:
  static void WndProc(TControl* c, TMessage& m) { c->WndProc(m); }  // calls c's WndProc
  // Whether c keeps the focused control of its tree (a form).
  static bool IsFocusRoot(const TWinControl* c) { return c->IsFocusRoot(); }
  // Makes c the focused control of root's tree.
  static void FocusControl(TWinControl* root, TWinControl* c) { root->FocusControl(c); }
};

// Registers the controls layer's classes for form descriptions, after
// those of the layers beneath (see RegisterPlatformClasses,
// platform/streaming/TypInfo.h); repeated calls do nothing.
void RegisterControlClasses();

#pragma pop_macro("FontChange")
#pragma pop_macro("KeyPress")
