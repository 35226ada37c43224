// Standard controls: the push button.
#pragma once

#include "platform/controls/Controls.h"

class TCanvas;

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
