// Standard controls: the push button, the label, the check box, the group
// box, the edit and the combo box.
//
// Sections: shared enumerations; TButtonControl and TButton; TLabel;
// TCheckBox; TGroupBox; TEdit; TComboBox.
//
// Every control here is drawn in the classic 3-D look with the system colours
// (clBtnFace, clWindow, clWindowText, clHighlight, clGrayText...), greyed
// while disabled, mirrored under bdRightToLeft, and reached by the keyboard
// and the mouse through the application's routing (see Forms.h).
#pragma once

#include <algorithm>
#include <functional>

#include "platform/controls/Controls.h"

class TCanvas;

// ------------------------------------------------ shared enumerations ---

// Horizontal placement of a text (for a check box: the side of the caption,
// taRightJustify putting it right of the box).
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
using TLeftRight = TAlignment;  // The side of a check box's caption; taCenter counts as taRightJustify.
// Vertical placement of a label's text.
enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

// What a new push button or check box holds (see TControlDefaults).
struct TButtonControlDefaults : TWinControlDefaults {
  static constexpr bool TabStop = true;  // A keyboard stop.
};

// The common ground of push buttons and check boxes: a tab stop that a
// press of the left button focuses and holds down until the release, and
// that Space holds down until it goes up again (SpaceReleased runs then);
// leaving the focus lets it up. It repaints as it goes down and up, and
// draws with SurfaceCanvas.
class TButtonControl : public TWinControl {
  DECLARE_CLASS(TButtonControl, TWinControl)

  explicit TButtonControl(TComponent* AOwner);  // A tab stop that captures the mouse while a button is held down.

  // True while held down by the mouse or the Space key.
  bool Pressed() const { return FPressed; }

 protected:
  // Space went up after going down on the control.
  virtual void SpaceReleased() {}
  // A canvas on the window surface, never null (drawing nothing while there
  // is no surface; it measures text all the same).
  TCanvas* SurfaceCanvas();
  void SetPressed(bool Value);  // Repaints when the state changes.
  void WndProc(TMessage& Message) override;
  // The control's own handling of keys: Space.
  void DefaultHandler(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Destroy() override;

 private:
  bool FPressed = false;
  bool FSpaceDown = false;
  TCanvas* FCanvas = nullptr;
};

// What a new push button's published properties hold (see TControlDefaults).
struct TButtonDefaults : TButtonControlDefaults {
  static constexpr TColor Color = clBtnFace;  // The button face colour.
  static constexpr bool ParentColor = false;  // Its own colour.
  static constexpr bool Cancel = false;  // Not the Escape button.
  static constexpr bool Default = false;  // Not the Enter button.
  static constexpr TModalResult ModalResult = mrNone;  // Closes no modal form.
};

// A push button: a tab stop of 75 x 25 that shows its Caption (with the
// accelerator underlined) and fires OnClick when clicked by the mouse
// (pressed and released over it), by Space (on release) or Enter while it
// has the focus, by Enter anywhere in the form while it is the Default
// button and no other button has the focus, by Escape while it is the
// Cancel button, and by its accelerator (Alt+key, or the key alone when the
// focused control does not take characters). A press of the mouse focuses
// it.
class TButton : public TButtonControl {
  DECLARE_CLASS(TButton, TButtonControl)

  explicit TButton(TComponent* AOwner);  // A 75 x 25 button on the button face colour (not ParentColor).

  // True for the button that Enter clicks while no other button has the focus.
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);  // Repaints: a default button carries a dark outer frame.
  bool Cancel() const { return FCancel; }  // True for the button that Escape clicks.
  void SetCancel(bool Value) { FCancel = Value; }  // Looks the same either way, so nothing is repainted.
  // What a click hands to the form as its ModalResult; mrNone hands nothing.
  TModalResult ModalResult() const { return FModalResult; }
  // A value other than mrNone closes a modal form when the button is clicked.
  void SetModalResult(TModalResult Value) { FModalResult = Value; }

  // Hands a set ModalResult to the form, then fires OnClick.
  void Click() override;
  // Its node in the accessible model (see platform/controls/Accessible.h).
  TAccessible* CreateAccessible() override;

 protected:
  void WndProc(TMessage& Message) override;
  void SpaceReleased() override { Click(); }
  void PaintWindow() override;

 private:
  bool FDefault = TButtonDefaults::Default;
  bool FCancel = TButtonDefaults::Cancel;
  TModalResult FModalResult = TButtonDefaults::ModalResult;
};

// ---------------------------------------------------------------- TLabel ---

// What a new label's published properties hold (see TControlDefaults).
struct TLabelDefaults : TControlDefaults {
  static constexpr TAlignment Alignment = taLeftJustify;  // Text at the left.
  static constexpr bool AutoSize = true;  // Sized to its caption.
  static constexpr TTextLayout Layout = tlTop;  // Text at the top.
  static constexpr bool ShowAccelChar = true;  // An '&' underlines the next character.
  static constexpr bool Transparent = false;  // Fills its bounds with Color.
  static constexpr bool WordWrap = false;  // One line per line of the caption.
};

// A graphic control that shows its Caption; it takes no focus. An '&' in the
// caption underlines the next character (unless ShowAccelChar is off), and
// that character typed (with Alt, or alone when the focused control does not
// take characters) focuses FocusControl. With AutoSize (the default) the
// label takes the extent of its caption in its font after every change of
// caption, font, WordWrap or ShowAccelChar (with WordWrap only its height
// follows); when the text is right-aligned (taRightJustify, or taLeftJustify
// mirrored under bdRightToLeft) the right edge stays where it was. A
// Transparent label draws only its text, so what its parent painted shows
// through; otherwise it first fills its bounds with Color. A disabled label
// draws its text embossed in the button highlight and shadow colours.
class TLabel : public TGraphicControl {
  DECLARE_CLASS(TLabel, TGraphicControl)

  // A 65 x 17 label, AutoSize and ShowAccelChar on, left and top aligned,
  // opaque, without word wrap.
  explicit TLabel(TComponent* AOwner);

  bool AutoSize() const { return FAutoSize; }  // On by default: the label takes its caption's extent (see the class).
  void SetAutoSize(bool Value);  // Switched on, sizes the label to its text at once.
  // The text's horizontal place in the label; taLeftJustify by default.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);  // Repaints the text in its new place.
  TTextLayout Layout() const { return FLayout; }  // The text's vertical place in the label; tlTop by default.
  void SetLayout(TTextLayout Value);  // Repaints the text in its new place.
  bool WordWrap() const { return FWordWrap; }  // Breaks the caption into lines at the label's width; off by default.
  void SetWordWrap(bool Value);  // Sizes the label again (with AutoSize) and repaints.
  // On: only the text is drawn, over what the parent painted; off (the default)
  // fills the bounds with Color first.
  bool Transparent() const { return FTransparent; }
  // Repaints; the parent paints beneath a transparent label, not beneath an
  // opaque one.
  void SetTransparent(bool Value);
  // On by default: an '&' underlines the next character and makes it the
  // accelerator; off shows '&' as written.
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);  // Sizes the label to the changed text (with AutoSize) and repaints.
  // The control its accelerator focuses (told when it goes away).
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);  // Null for none; the label is told when that control goes, and forgets it.

  // The alignment as drawn: taLeftJustify and taRightJustify swap under
  // bdRightToLeft.
  TAlignment DrawnAlignment() const;

  void Loaded() override;
  // Its node in the accessible model (see platform/controls/Accessible.h).
  TAccessible* CreateAccessible() override;

 protected:
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Sizes the label to its text when AutoSize is on (not while loading).
  void AdjustBounds();

 private:
  Cardinal TextFlags() const;
  bool FAutoSize = TLabelDefaults::AutoSize;
  TAlignment FAlignment = TLabelDefaults::Alignment;
  TTextLayout FLayout = TLabelDefaults::Layout;
  bool FWordWrap = TLabelDefaults::WordWrap;
  bool FTransparent = TLabelDefaults::Transparent;
  bool FShowAccelChar = TLabelDefaults::ShowAccelChar;
  TWinControl* FFocusControl = nullptr;
};

// ------------------------------------------------------------- TCheckBox ---

// The three states of a check box: clear, checked, and grayed (neither, as for
// a mixed selection).
enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };

// What a new check box's published properties hold (see TControlDefaults).
struct TCheckBoxDefaults : TButtonControlDefaults {
  static constexpr TLeftRight Alignment = taRightJustify;  // Caption right of the box.
  static constexpr bool AllowGrayed = false;  // Clicks toggle between checked and unchecked only.
  static constexpr TCheckBoxState State = cbUnchecked;  // Not checked.
};

// A check box: a 13 x 13 sunken box with a check mark, and its Caption beside
// it (right of the box with Alignment taRightJustify, the default; left of it
// with taLeftJustify; both mirrored under bdRightToLeft). A tab stop. It is
// toggled by a mouse click (pressed and released over it), by Space (on
// release) and by its accelerator (which also focuses it): unchecked ->
// checked -> grayed (only with AllowGrayed) -> unchecked. OnClick fires on
// every change of State, also one made by code, and never without one. A
// grayed box shows its mark in grey on the button face; the focused box draws
// a focus rectangle around its caption.
class TCheckBox : public TButtonControl {
  DECLARE_CLASS(TCheckBox, TButtonControl)

  // A 97 x 17 unchecked check box.
  explicit TCheckBox(TComponent* AOwner);

  TCheckBoxState State() const { return FState; }  // cbUnchecked by default.
  // Repaints and fires OnClick when the state changes; cbGrayed is taken even
  // without AllowGrayed.
  void SetState(TCheckBoxState Value);
  bool Checked() const { return FState == cbChecked; }  // True only for cbChecked; a grayed box answers false.
  // True checks the box, false unchecks it (also a grayed one).
  void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
  bool AllowGrayed() const { return FAllowGrayed; }  // On: a click goes on from checked to grayed; off by default.
  // Changes only where the next click goes; the current state stays.
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  // The caption's side: taRightJustify (the default) right of the box,
  // taLeftJustify left of it.
  TLeftRight Alignment() const { return FAlignment; }
  void SetAlignment(TLeftRight Value);  // Repaints with the box and the caption on their new sides.

  // Moves to the next state, as a click does.
  virtual void Toggle();
  // The box and the caption's rectangles, in client coordinates.
  TRect BoxRect() const;
  // The caption's rectangle, measured in the current font (the focus rectangle
  // goes around it).
  TRect CaptionRect();
  // Its node in the accessible model (see platform/controls/Accessible.h).
  TAccessible* CreateAccessible() override;

 protected:
  void Click() override;  // toggles
  void SpaceReleased() override { Toggle(); }
  void WndProc(TMessage& Message) override;
  void PaintWindow() override;

 private:
  bool BoxOnRight() const;
  TCheckBoxState FState = TCheckBoxDefaults::State;
  bool FAllowGrayed = TCheckBoxDefaults::AllowGrayed;
  TLeftRight FAlignment = TCheckBoxDefaults::Alignment;
};

// ------------------------------------------------------------- TGroupBox ---

// A container with an etched frame and its Caption in the top border (at the
// left, at the right under bdRightToLeft; greyed while disabled). Its
// children are clipped to it and keep their own tab order inside it; its
// accelerator focuses its first child that can take the focus. It never
// takes the focus by a dialog key (it answers DLGC_STATIC). Aligned
// children fill the area inside the frame and below the caption.
class TGroupBox : public TCustomControl {
  DECLARE_CLASS(TGroupBox, TCustomControl)

  // A 185 x 105 group box, not a tab stop.
  explicit TGroupBox(TComponent* AOwner);

  void AdjustClientRect(TRect& Rect) override;

 protected:
  void Paint() override;
  void WndProc(TMessage& Message) override;

 private:
  Integer CaptionHeight();
};

// ----------------------------------------------------------------- TEdit ---

// What a new edit's published properties hold (see TControlDefaults).
struct TEditDefaults : TWinControlDefaults {
  static constexpr bool TabStop = true;  // A keyboard stop.
  static constexpr TColor Color = clWindow;  // The window colour.
  static constexpr bool ParentColor = false;  // Its own colour.
  static constexpr bool AutoSelect = true;  // Selects all of its text when focused.
  static constexpr bool AutoSize = true;  // Its height follows the font.
  static constexpr Integer MaxLength = 0;  // No limit on the text's length.
  static constexpr bool ReadOnly = false;  // The text can be edited.
};

// A single-line text box: a tab stop with a sunken 3-D border (flat with
// Ctl3D off), its Text, a caret and a selection. Positions (SelStart,
// SelLength, MaxLength) count Unicode code points; the text is kept as UTF-8
// and never split inside a character (bytes that are not valid UTF-8 count as
// one character each).
//
// The user edits it with typed characters (any code point from U+0020 up,
// replacing the selection), Backspace and Delete, moves the caret with
// Left/Right (Up/Down alike), Home/End, Ctrl+Left/Right by words, extends the
// selection with Shift, selects everything with Ctrl+A, a word with a double
// click and a range by pressing and dragging; Ctrl+C / Ctrl+Insert copy,
// Ctrl+X / Shift+Delete cut, Ctrl+V / Shift+Insert paste (the first line of
// the clipboard's text, as far as MaxLength leaves room) through Clipboard().
// A ReadOnly edit lets the user move, select and copy but not change the
// text. The text scrolls sideways to keep the caret in view. Entering the edit
// by the keyboard selects all of it (AutoSelect).
//
// OnChange fires on every change of Text, by the user or by code; SetText
// with the text it already holds changes nothing and fires nothing. Setting
// the text from code puts the caret at the start. A handler may set the text
// again or free the edit.
//
// Under bdRightToLeft the text is right-aligned; with any right-to-left mode
// it is drawn in right-to-left reading order. Disabled, it shows grey text on
// the button face; the selection shows in the highlight colours while the
// edit has the focus.
//
// With AutoSize (the default) the height follows the font: its line height
// plus the room of the border and the margins above and below the text (21
// pixels for an 8-point "MS Sans Serif"), set on creation, after loading, on
// a change of the font or of Ctl3D and when AutoSize is switched on; the
// width is kept, and bounds set later by code stay until the next of those.
// An edit too short for its font shows the middle of its line, clipped.
class TEdit : public TWinControl {
  DECLARE_CLASS(TEdit, TWinControl)

  // An empty edit 121 wide and as tall as its font asks, white (clWindow),
  // AutoSelect and AutoSize on.
  explicit TEdit(TComponent* AOwner);

  // 0: no limit. Limits what the user types or pastes, not SetText.
  Integer MaxLength() const { return FMaxLength; }
  void SetMaxLength(Integer Value);  // Negative values count as 0; a text already longer is kept.
  // On: the user may move the caret, select and copy, but not change the text.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }  // Code still changes a read-only edit (SetText, SetSelText).
  // On by default: entering the edit by the keyboard selects all its text.
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }  // Takes effect the next time the edit is entered.
  bool AutoSize() const { return FAutoSize; }  // On by default: the height follows the font (see the class).
  void SetAutoSize(bool Value);  // Switched on, sets the height from the font at once.

  // The selection, in code points; the caret is at its end (or where the
  // last move put it). Values are clamped to the text.
  Integer SelStart() const;
  void SetSelStart(Integer Value);  // Puts the caret there with nothing selected, scrolled into view.
  Integer SelLength() const;  // The number of code points selected; 0 when nothing is.
  // Selects from SelStart to SelStart + Value (clamped to the text), the caret
  // at that end; negative selects backwards.
  void SetSelLength(Integer Value);
  String SelText() const;  // The selected text as UTF-8; empty when nothing is selected.
  // Replaces the selection with Value (fires OnChange when the text changes)
  // and puts the caret after it.
  void SetSelText(const String& Value);
  void SelectAll();  // Selects the whole text, the caret at its end.
  // Deletes the selected text; OnChange fires only when there was some.
  void ClearSelection() { SetSelText(String()); }
  // The caret's position, in code points.
  Integer CaretPos() const { return FCaret; }
  // The number of code points in Text.
  Integer TextLength() const;

  // Puts the selected text on the clipboard; with nothing selected the
  // clipboard keeps its text.
  void CopyToClipboard();
  void CutToClipboard();  // Copies the selection, then deletes it; nothing happens in a read-only or disabled edit.
  // Replaces the selection with the first line of the clipboard's text, cut to
  // the room MaxLength leaves; nothing happens in a read-only or disabled edit.
  void PasteFromClipboard();

  // The pixel offset by which the text is scrolled to the left.
  Integer ScrollOffset() const { return FScroll; }
  // The rectangle the text is drawn in (inside the border and margin).
  TRect TextRect() const;
  // Its node in the accessible model (see platform/controls/Accessible.h).
  TAccessible* CreateAccessible() override;

  // Fired after every change of Text, by the user or by code (SetText with a
  // different text). Text set by code puts the caret at the start, except
  // during the edit's own OnChange: there a handler that rewrites the text (a
  // value normalised as it is typed) leaves the caret as far from the end as
  // it was, so after the text when the person was typing at its end.
  TNotifyEvent OnChange;

 protected:
  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  void PaintWindow() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  TCursor ClassCursor() const override { return crIBeam; }
  virtual void Change();  // fires OnChange
  void Destroy() override;
  void Loaded() override;

  // Drawn without its border (the editor inside a combo box, which places
  // it and turns AutoSize off).
  bool FBorderless = false;

 private:
  bool HandleKey(Word Key, TShiftState Shift);
  void InsertChar(Char Ch);
  // Replaces the selection with Text (already cut to the room MaxLength
  // leaves) as the user does; answers false when the edit was freed.
  bool ReplaceSelection(const String& Text);
  void MoveCaret(Integer Pos, bool Extend);
  Integer WordLeft(Integer Pos) const;
  Integer WordRight(Integer Pos) const;
  Integer CharAtX(Integer X);
  // The x of the boundary before character Index (0 to TextLength), from
  // the text's left, unscrolled: the width of the text before it, measured
  // when first asked for (so a long text costs only the boundaries used).
  Integer XOf(Integer Index);
  void ValidateMeasures();
  Integer TextOriginX();
  void ScrollCaretIntoView();
  bool Editable() const { return !FReadOnly && Enabled(); }
  Integer BorderWidth() const;
  Integer LineHeight();
  // Sets the height from the font when AutoSize is on (not while loading).
  void AdjustHeight();

  Integer FMaxLength = TEditDefaults::MaxLength;
  bool FAutoSize = TEditDefaults::AutoSize;
  bool FReadOnly = TEditDefaults::ReadOnly;
  bool FAutoSelect = TEditDefaults::AutoSelect;
  Integer FAnchor = 0;
  Integer FCaret = 0;
  Integer FScroll = 0;
  bool FEditing = false;
  bool FInChange = false;  // inside Change, fired by a change of the text
  Integer FLength = 0;      // TextLength() as of the last change
  bool FMouseSelecting = false;
  bool FMousePress = false;
  std::vector<size_t> FOffsets;      // CharOffsets(Text())
  std::vector<Integer> FBoundaries;  // -1: not measured yet
  bool FBoundariesValid = false;
  TCanvas* FCanvas = nullptr;
};

// ------------------------------------------------------------- TComboBox ---

class TComboBox;

// The window a combo box's list drops down in. The forms layer makes it (a
// borderless top-level form that never takes the focus, see Forms.h) and
// installs the maker with SetDropDownWindowFactory; the combo box draws the
// list into it and answers its pointer input (TComboBox::PaintList and the
// List... calls).
class TDropDownWindow {
 public:
  virtual ~TDropDownWindow() = default;
  // Shows the window Height pixels tall and as wide as Owner, below
  // OwnerBounds (Owner's bounds in screen coordinates), or above them when
  // the screen has no room below.
  virtual void Open(const TRect& OwnerBounds, Integer Height) = 0;
  virtual void Invalidate() = 0;  // Asks for the list to be drawn again (TComboBox::PaintList) at the next paint.
  // Hides the window and frees it once the messages queued now are handled
  // (the call may come from inside its own input). The window calls back
  // into nothing afterwards.
  virtual void Dismiss() = 0;
  // The window itself (a form).
  virtual TWinControl* Window() = 0;
};
// Makes the drop-down window for Owner's list, or answers null when it cannot
// (the list then stays closed).
using TDropDownWindowFactory = std::function<TDropDownWindow*(TComboBox* Owner)>;
// Installs the maker of every combo box's drop-down window (the forms layer
// does); without one, lists do not open.
void SetDropDownWindowFactory(TDropDownWindowFactory Factory);

// How a combo box shows its text: csDropDown an editable text, csDropDownList
// only the selected item. csSimple and the owner-drawn styles act as
// csDropDown; the owner-drawn ones take their height from ItemHeight instead of
// the font.
enum TComboBoxStyle : uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// A combo box's items: a string list whose changes the combo box follows
// (deleting or inserting before the selected item keeps that item selected,
// deleting it leaves none selected, clearing leaves none). Delete ignores -1
// and indices outside the list, as the platform's list does.
class TComboBoxStrings : public TStrings {
  DECLARE_CLASS(TComboBoxStrings, TStrings)
  // The items of Combo, which owns the list and outlives it.
  explicit TComboBoxStrings(TComboBox* Combo) : FCombo(Combo) {}

  void Insert(Integer Index, const String& S) override;
  void Delete(Integer Index) override;  // Removes one item; -1 and indices outside the list are ignored.
  void Clear() override;  // Removes every item; none is selected afterwards.

 protected:
  void Changed() override;

 private:
  TComboBox* FCombo;
};

// What a new combo box's published properties hold (see TControlDefaults).
struct TComboBoxDefaults : TWinControlDefaults {
  static constexpr bool TabStop = true;  // A keyboard stop.
  static constexpr TColor Color = clWindow;  // The window colour.
  static constexpr bool ParentColor = false;  // Its own colour.
  static constexpr TComboBoxStyle Style = csDropDown;  // An editable box with a drop-down list.
  static constexpr Integer ItemHeight = 13;  // Until the font gives the height.
  static constexpr Integer DropDownCount = 8;  // The most rows the open list shows.
  static constexpr Integer ItemIndex = -1;  // No item selected.
};

// A combo box: a box showing the selected item (csDropDownList) or an
// editable text (csDropDown, edited as a TEdit is; the other styles act as
// csDropDown), with a button that drops down the list of Items in a popup
// window above everything: a borderless top-level form (NoActivate, see
// Forms.h) placed under the combo box (above it when the screen's work area
// has no room below), showing up to DropDownCount items of ItemHeight pixels
// and scrolling to the highlighted one. A list with more items than it shows
// has a vertical scroll bar at its right (at its left under bdRightToLeft):
// a press on an arrow scrolls one row, on the track a page (the rows shown),
// and dragging the thumb scrolls with it; none of these picks an item.
//
// Mouse: a press on the combo box opens the list (a press while it is open
// closes it); the pointer moving over the list highlights the item under it;
// a click on an item picks it; a press anywhere else closes the list.
// Keys (while the combo box has the focus): Alt+Down, Alt+Up and F4 open and
// close the list; Up, Down, Home, End, PageUp and PageDown move the selection
// (while closed, at once, firing OnChange; while open, the highlight); Enter
// picks the highlighted item and Escape closes the list without a change;
// typed characters select the next item that starts with them (type-ahead).
//
// OnChange fires only when the user picks an item other than the selected
// one (or edits the text of a csDropDown box); setting ItemIndex or Items from
// code fires nothing. OnDropDown fires before the list opens, OnCloseUp after
// it closes. Changing Style keeps the items and the selection. Under
// bdRightToLeft the button sits at the left and the text is right-aligned.
//
// The height follows the font, as an edit's does (21 pixels for an 8-point
// "MS Sans Serif"): on creation, after loading, and on a change of the font
// or of Style, the items of the styles that the box draws itself (all but
// the owner-drawn ones) take the font's line height as ItemHeight, and the
// box becomes ItemHeight plus its border and margins tall, with or without
// Ctl3D. The width is kept, and bounds set later by code stay until the next
// of those.
class TComboBox : public TWinControl {
  DECLARE_CLASS(TComboBox, TWinControl)

  // A csDropDown combo box without items, 145 wide and as tall as its font
  // asks (ItemHeight from the font); DropDownCount 8.
  explicit TComboBox(TComponent* AOwner);

  TStrings* Items() const { return FItems; }  // The items, owned by the combo box, never null.
  // Copies Value's strings into the items (as Items()->Assign(Value)).
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  // -1 for none. A value outside the items selects none. Fires nothing.
  Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer Value);  // Shows the item in the editor (all selected) and highlights it in an open list.
  TComboBoxStyle Style() const { return FStyle; }  // csDropDown by default.
  // Closes an open list, makes or frees the editor, and sets the height again;
  // the items and the selection stay.
  void SetStyle(TComboBoxStyle Value);
  // At least 1. Sizes the box of an owner-drawn style; the other styles
  // take it from the font at the next change of the font.
  Integer ItemHeight() const { return FItemHeight; }
  void SetItemHeight(Integer Value);  // Values below 1 count as 1; an owner-drawn box also takes its new height.
  // At least 1.
  Integer DropDownCount() const { return FDropDownCount; }
  // Values below 1 count as 1; takes effect when the list next opens.
  void SetDropDownCount(Integer Value) { FDropDownCount = std::max<Integer>(1, Value); }

  // The text shown: the selected item (csDropDownList), or the edited text.
  // SetText on a csDropDown box sets the text (selecting the item it names,
  // if any); on a list it selects the item it names (none if none does).
  String Text() const;
  void SetText(const String& Value);  // Fires nothing; see Text for what it selects.

  bool DroppedDown() const { return FPopup != nullptr; }  // True while the list is open.
  // True opens the list (OnDropDown first) unless the box is hidden or disabled
  // or no drop-down window maker is installed; false closes it without a
  // change.
  void SetDroppedDown(bool Value);
  // The item highlighted in the open list (-1 while closed).
  Integer HighlightIndex() const { return FHighlight; }
  // The popup window (a form) while the list is open, else null.
  TWinControl* PopupForm() const { return FPopup ? FPopup->Window() : nullptr; }
  // The first item shown in the open list.
  Integer TopIndex() const { return FTopIndex; }

  // For the drop-down window: the number of rows it shows, its drawing, and
  // its pointer input (in its client coordinates; ListClick picks the item
  // under the point, if any, and closes the list).
  Integer ListRows() const;
  // Draws the open list (items, highlight, scroll bar) on Canvas, Width x
  // Height pixels.
  void PaintList(TCanvas* Canvas, Integer Width, Integer Height);
  // A press in the list: on the scroll bar it scrolls a row or a page, or grabs
  // the thumb; on an item nothing happens until the release.
  void ListMouseDown(Integer X, Integer Y);
  void ListMouseMove(Integer X, Integer Y);  // Highlights the item under the pointer, or drags the grabbed thumb.
  // A release in the list: picks the item under it and closes the list, unless
  // the press was on the scroll bar.
  void ListClick(Integer X, Integer Y);
  void ListWheel(Integer Notches);  // Scrolls the list by Notches rows (positive: toward the top), within its ends.
  // Closes the list; Accept picks the highlighted item (OnChange when it
  // differs from the selection), then OnCloseUp fires.
  void CloseUp(bool Accept);
  // The editor of a csDropDown box (null for a list).
  TEdit* EditControl() const { return FEdit; }
  // Its node in the accessible model (see platform/controls/Accessible.h).
  TAccessible* CreateAccessible() override;

  TNotifyEvent OnChange;  // Fired when the user picks another item or edits the text, never by code.
  TNotifyEvent OnDropDown;  // Fired before the list opens; a handler that frees or hides the box keeps it closed.
  TNotifyEvent OnCloseUp;  // Fired after the list closed, whether or not an item was picked.

 protected:
  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  void PaintWindow() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void BoundsChanged(bool SizeChanged) override;
  virtual void Change();  // fires OnChange
  void Destroy() override;
  void Loaded() override;

 private:
  friend class TComboBoxStrings;
  // Sets ItemHeight (styles drawn by the box) and the height from the font
  // (not while loading).
  void AdjustHeight();
  friend class TComboEdit;
  void ItemsChanged();
  void ItemInserted(Integer Index);
  void ItemDeleted(Integer Index);
  // Makes Index the selection as the user does (OnChange when it differs);
  // answers false when a handler freed the combo box.
  bool Pick(Integer Index);
  // Moves the selection (closed) or the highlight (open) by the key.
  void MoveSelection(Word Key);
  void TypeAhead(Char Ch);
  void Highlight(Integer Index);
  Integer ListItemAt(Integer X, Integer Y) const;
  // The parts of the open list's scroll bar (all empty when it has none).
  struct TListScrollBar {
    TRect Bar, Up, Down, Track, Thumb;
  };
  TListScrollBar ListScrollBar() const;
  // The rectangle the items are drawn in, beside the scroll bar.
  TRect ListItemsRect() const;
  Integer ListMaxTop() const;
  void ScrollList(Integer Rows);
  void PaintListScrollBar(TCanvas* Canvas);
  void PlaceEdit();
  void EditChanged();
  TRect ButtonRect() const;
  bool HandleListKey(Word Key, TShiftState Shift);

  TComboBoxStrings* FItems = nullptr;
  Integer FItemIndex = TComboBoxDefaults::ItemIndex;
  TComboBoxStyle FStyle = TComboBoxDefaults::Style;
  Integer FItemHeight = TComboBoxDefaults::ItemHeight;
  Integer FDropDownCount = TComboBoxDefaults::DropDownCount;
  Integer FHighlight = -1;
  Integer FTopIndex = 0;
  Integer FListWidth = 0;
  Integer FListHeight = 0;
  // What a press on the list's scroll bar holds until the release.
  enum TListPress : uint8_t { lpNone, lpUp, lpDown, lpTrack, lpThumb };
  TListPress FListPress = lpNone;
  Integer FThumbGrab = 0;  // the pointer's offset into the dragged thumb
  String FPrefix;
  TDropDownWindow* FPopup = nullptr;
  TEdit* FEdit = nullptr;
  bool FSyncing = false;
  TCanvas* FCanvas = nullptr;
};

// Registers the standard controls (also TImage) for form descriptions, after
// those of the layers beneath (see RegisterPlatformClasses,
// platform/streaming/TypInfo.h); repeated calls do nothing.
void RegisterStdCtrlsClasses();
