// Standard controls: the push button, the label, the check box and the
// group box (the edit and the combo box are in their own sections below).
//
// Sections: shared enumerations; TButton; TLabel; TCheckBox; TGroupBox.
//
// Every control here is drawn in the classic 3-D look with the system colours
// (clBtnFace, clWindow, clWindowText, clHighlight, clGrayText...), greyed
// while disabled, mirrored under bdRightToLeft, and reached by the keyboard
// and the mouse through the application's routing (see Forms.h).
#pragma once

#include "platform/controls/Controls.h"

class TCanvas;

// ------------------------------------------------ shared enumerations ---

// Horizontal placement of a text (for a check box: the side of the caption,
// taRightJustify putting it right of the box).
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
using TLeftRight = TAlignment;
// Vertical placement of a label's text.
enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

using TModalResult = Integer;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

// Sent by a clicked button whose ModalResult is set to the top of its
// parent chain (WParam: the modal result); a form takes it as its own
// ModalResult.
constexpr Cardinal CM_BUTTONMODALRESULT = CM_BASE + 0x200;

// A push button: a tab stop of 75 x 25 that shows its Caption (with the
// accelerator underlined) and fires OnClick when clicked by the mouse
// (pressed and released over it), by Space (on release) or Enter while it
// has the focus, by Enter anywhere in the form while it is the Default
// button and no other button has the focus, by Escape while it is the
// Cancel button, and by its accelerator (Alt+key, or the key alone when the
// focused control does not take characters). A press of the mouse focuses
// it.
class TButton : public TWinControl {
  DECLARE_CLASS(TButton, TWinControl)

  explicit TButton(TComponent* AOwner);

  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  // True while held down by the mouse or the Space key.
  bool Pressed() const { return FPressed; }

  // Hands a set ModalResult to the form, then fires OnClick.
  void Click() override;

 protected:
  void WndProc(TMessage& Message) override;
  // The button's own handling of keys (Space presses and clicks it).
  void DefaultHandler(TMessage& Message) override;
  void PaintWindow() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Destroy() override;

 private:
  void SetPressed(bool Value);
  bool FDefault = false;
  bool FCancel = false;
  bool FPressed = false;
  bool FSpaceDown = false;
  TModalResult FModalResult = mrNone;
  TCanvas* FCanvas = nullptr;
};

// ---------------------------------------------------------------- TLabel ---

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

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  // The control its accelerator focuses (told when it goes away).
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);

  // The alignment as drawn: taLeftJustify and taRightJustify swap under
  // bdRightToLeft.
  TAlignment DrawnAlignment() const;

  void Loaded() override;

 protected:
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Sizes the label to its text when AutoSize is on (not while loading).
  void AdjustBounds();

 private:
  Cardinal TextFlags() const;
  bool FAutoSize = true;
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FWordWrap = false;
  bool FTransparent = false;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
};

// ------------------------------------------------------------- TCheckBox ---

enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };

// A check box: a 13 x 13 sunken box with a check mark, and its Caption beside
// it (right of the box with Alignment taRightJustify, the default; left of it
// with taLeftJustify; both mirrored under bdRightToLeft). A tab stop. It is
// toggled by a mouse click (pressed and released over it), by Space (on
// release) and by its accelerator (which also focuses it): unchecked ->
// checked -> grayed (only with AllowGrayed) -> unchecked. OnClick fires on
// every change of State, also one made by code, and never without one. A
// grayed box shows its mark in grey on the button face; the focused box draws
// a focus rectangle around its caption.
class TCheckBox : public TWinControl {
  DECLARE_CLASS(TCheckBox, TWinControl)

  // A 97 x 17 unchecked check box.
  explicit TCheckBox(TComponent* AOwner);

  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  bool Checked() const { return FState == cbChecked; }
  // True checks the box, false unchecks it (also a grayed one).
  void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  TLeftRight Alignment() const { return FAlignment; }
  void SetAlignment(TLeftRight Value);
  // True while held down by the mouse or Space.
  bool Pressed() const { return FPressed; }

  // Moves to the next state, as a click does.
  virtual void Toggle();
  // The box and the caption's rectangles, in client coordinates.
  TRect BoxRect() const;
  TRect CaptionRect();

 protected:
  void Click() override;  // toggles
  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  void PaintWindow() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Destroy() override;

 private:
  bool BoxOnRight() const;
  void SetPressed(bool Value);
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  TLeftRight FAlignment = taRightJustify;
  bool FPressed = false;
  bool FSpaceDown = false;
  TCanvas* FCanvas = nullptr;
};

// ------------------------------------------------------------- TGroupBox ---

// A container with an etched frame and its Caption in the top border (at the
// left, at the right under bdRightToLeft; greyed while disabled). Its
// children are clipped to it and keep their own tab order inside it; its
// accelerator focuses its first child that can take the focus. Aligned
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
