// TButtonControl, the ground of buttons and check boxes; TButton, a push
// button drawn in the classic raised look.
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Text.h"
#include "platform/stdctrls/StdCtrls.h"

// ------------------------------------------------------- TButtonControl ---

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
  // Assigns the whole set, so styles set by the base constructor do not carry over unless listed
  // here.
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FTabStop = TButtonControlDefaults::TabStop;
  FCanvas = new TCanvas();
}

void TButtonControl::Destroy() {
  // The canvas is made in the constructor and belongs to this class, so it is freed here, before
  // the inherited part runs.
  FreeAndNil(FCanvas);
  inherited::Destroy();
}

TCanvas* TButtonControl::SurfaceCanvas() {
  // Set at each call, so that the canvas draws on the surface in use now and not on one from an
  // earlier paint.
  FCanvas->SetTarget(Surface());
  return FCanvas;
}

void TButtonControl::SetPressed(bool Value) {
  // Callers may pass the present state, as WM_KILLFOCUS and a repeating Space key do, without
  // causing a repaint.
  if (FPressed == Value) return;
  FPressed = Value;
  Invalidate();
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    TControlGuard self(this);
    // The focus moves before the button goes down. A button that cannot take the focus is still
    // pressed.
    if (CanFocus() && !Focused()) SetFocus();
    if (!self.Alive()) return;  // freed by the OnExit or OnEnter handlers of the focus change
    SetPressed(true);
  }
  inherited::MouseDown(Button, Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // Released first, so code run by the inherited handler already finds the button up.
  if (Button == mbLeft) SetPressed(false);
  inherited::MouseUp(Button, Shift, X, Y);
}

void TButtonControl::DefaultHandler(TMessage& Message) {
  if (Message.Msg == WM_KEYDOWN && Message.WParam == VK_SPACE) {
    // Remembers that the press began on this button. Key repeat comes through here again and
    // changes nothing.
    FSpaceDown = true;
    SetPressed(true);
    Message.Result = 0;
    return;
  }
  // A Space released here but pressed while another control had the focus is no click and goes on
  // to the inherited handler.
  if (Message.Msg == WM_KEYUP && Message.WParam == VK_SPACE && FSpaceDown) {
    FSpaceDown = false;
    SetPressed(false);
    Message.Result = 0;
    // Comes last, with the state and the result already set, because what it runs may free the
    // button.
    SpaceReleased();
    return;
  }
  inherited::DefaultHandler(Message);
}

void TButtonControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS: {
      // Entering the control runs the OnExit and OnEnter handlers, which may
      // free it.
      TControlGuard self(this);
      inherited::WndProc(Message);
      if (self.Alive()) Invalidate();
      return;
    }
    case WM_KILLFOCUS:
      // Losing the focus cancels a press under way: the Space release that follows finds the flag
      // cleared and does not click.
      FSpaceDown = false;
      SetPressed(false);
      inherited::WndProc(Message);
      // Needed besides SetPressed, which repaints only a pressed button; the focus frame must go
      // in either case.
      Invalidate();
      return;
    default:
      inherited::WndProc(Message);
  }
}

// -------------------------------------------------------------- TButton ---

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  FColor = TButtonDefaults::Color;
  FParentColor = TButtonDefaults::ParentColor;
  SetBounds(0, 0, 75, 25);
}

void TButton::SetDefault(bool Value) {
  if (FDefault == Value) return;
  FDefault = Value;
  Invalidate();
}

void TButton::Click() {
  if (FModalResult != mrNone) {
    // The modal result goes to the topmost parent, however deeply the button is nested, and before
    // inherited::Click runs. A button without a parent sends nothing.
    TWinControl* top = this;
    while (top->Parent()) top = top->Parent();
    if (top != this) top->Perform(CM_BUTTONMODALRESULT, static_cast<WPARAM>(FModalResult), 0);
  }
  inherited::Click();
}

void TButton::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE: {
      // The default button holds its role until another TButton has the focus. With the focus on
      // another kind of control, or nowhere, the cast gives null and FDefault decides.
      bool isDefault = Focused() || (FDefault && !dynamic_cast<TButton*>(FocusedWindow()));
      Message.Result = DLGC_BUTTON | (isDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
      return;
    }
    case CM_DIALOGKEY: {
      Word vk = static_cast<Word>(Message.WParam);
      // Enter clicks the focused button, or the default one while no other
      // button has the focus; Escape clicks the cancel button.
      bool active = Focused() || (FDefault && !dynamic_cast<TButton*>(FocusedWindow()));
      // Escape needs no focus on the cancel button. With a shift key held, as in Ctrl+Enter, the
      // key goes on to the inherited handler, as it does when the button cannot take the focus.
      if (((vk == VK_RETURN && active) || (vk == VK_ESCAPE && FCancel)) && KeyDataToShiftState(Message.LParam).Empty() &&
          CanFocus()) {
        Message.Result = 1;
        Click();
        return;
      }
      inherited::WndProc(Message);
      return;
    }
    case CM_DIALOGCHAR:
      // A button that cannot take the focus leaves its accelerator to the inherited handler.
      if (IsAccel(static_cast<Char>(Message.WParam), Caption()) && CanFocus()) {
        Message.Result = 1;
        Click();
        return;
      }
      inherited::WndProc(Message);
      return;
    default:
      inherited::WndProc(Message);
  }
}

void TButton::PaintWindow() {
  if (!Surface()) return;
  TCanvas* c = SurfaceCanvas();
  const Integer w = Width(), h = Height();
  auto hline = [c](Integer x0, Integer x1, Integer y, TColor col) {
    c->Pen()->SetColor(col);
    c->MoveTo(x0, y);
    c->LineTo(x1, y);
  };
  auto vline = [c](Integer x, Integer y0, Integer y1, TColor col) {
    c->Pen()->SetColor(col);
    c->MoveTo(x, y0);
    c->LineTo(x, y1);
  };
  c->Pen()->SetStyle(psSolid);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clBtnFace);
  c->FillRect(Rect(0, 0, w, h));
  TRect r = Rect(0, 0, w, h);
  bool focused = Focused();
  if (focused || FDefault) {
    // The default (or focused) button carries a dark outer frame.
    c->Brush()->SetColor(cl3DDkShadow);
    c->FrameRect(r);
    // The edges below are drawn inside the dark frame: a 75 by 25 button leaves 1, 1, 74, 24.
    r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
  }
  if (Pressed()) {
    c->Brush()->SetColor(clBtnShadow);
    c->FrameRect(r);
  } else {
    // The light edges come first and the dark ones after. In a rectangle from 0, 0 to 75, 25 the
    // outer dark lines lie at y 24 and x 74, the softer shadow just inside at y 23 and x 73.
    hline(r.Left, r.Right - 1, r.Top, clBtnHighlight);
    vline(r.Left, r.Top, r.Bottom - 1, clBtnHighlight);
    hline(r.Left, r.Right, r.Bottom - 1, cl3DDkShadow);
    vline(r.Right - 1, r.Top, r.Bottom, cl3DDkShadow);
    hline(r.Left + 1, r.Right - 1, r.Bottom - 2, clBtnShadow);
    vline(r.Right - 2, r.Top + 1, r.Bottom - 1, clBtnShadow);
  }
  // Centred in the whole button and not in r, so the caption stays put when the dark frame comes
  // or goes. Only a press shifts it, by one pixel right and down.
  TRect text = Rect(0, 0, w, h);
  if (Pressed()) text = OffsetRect(text, 1, 1);
  c->SetFont(Font());
  // Set after SetFont, which would bring back the font's own colour.
  c->Font()->SetColor(Enabled() ? clBtnText : clGrayText);
  // A clear brush leaves the painted face showing behind the caption.
  c->Brush()->SetStyle(bsClear);
  DrawText(c, Caption(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (focused) {
    c->Brush()->SetStyle(bsSolid);
    c->DrawFocusRect(Rect(4, 4, w - 4, h - 4));
  }
}
