// TGroupBox: a captioned, etched frame around other controls.
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Text.h"
#include "platform/stdctrls/Draw3D.h"
#include "platform/stdctrls/StdCtrls.h"

using namespace orv_stdctrls;

namespace {
// The caption's distance from the frame's end, and the blank around it.
constexpr Integer CaptionIndent = 8;
constexpr Integer CaptionPad = 1;
}  // namespace

// The style set is assigned whole, so flags set by the base constructor are replaced, not added
// to. csAcceptsControls is what lets the box act as a container.
TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetBounds(0, 0, 185, 105);
}

// Measures a fixed "0" instead of the caption, so an empty caption reserves the same height and
// aligned children do not move when the text is cleared. It leaves the control's font selected in
// the canvas.
Integer TGroupBox::CaptionHeight() {
  Canvas()->SetFont(Font());
  return Canvas()->TextHeight("0");
}

void TGroupBox::AdjustClientRect(TRect& Rect) {
  inherited::AdjustClientRect(Rect);
  // With a 13-pixel caption and Ctl3D on, a rectangle of (0, 0, 185, 105) becomes (2, 15, 183,
  // 103): first the caption's height comes off the top, then the two-pixel etched frame off each
  // side.
  Rect.Top += CaptionHeight();
  Rect = Inset(Rect, Ctl3D() ? 2 : 1);
}

void TGroupBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      // A frame: it shows no focus, so dialog keys pass it by.
      Message.Result = DLGC_STATIC;
      return;
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<Char>(Message.WParam), Caption()) && CanFocus()) {
        SelectFirst();
        Message.Result = 1;
        return;
      }
      inherited::WndProc(Message);
      return;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      inherited::WndProc(Message);
      Realign();  // the caption's height sets where aligned children start
      Invalidate();
      return;
    case CM_ENABLEDCHANGED:
    case CM_BIDIMODECHANGED:
      inherited::WndProc(Message);
      Invalidate();
      return;
    default:
      inherited::WndProc(Message);
  }
}

void TGroupBox::Paint() {
  TCanvas* c = Canvas();
  Integer h = CaptionHeight();
  // The frame's top edge runs through the middle of the caption: a height of 13 puts it at y = 6.
  TRect frame = Rect(0, h / 2, Width(), Height());
  if (Ctl3D()) {
    // Etched: a shadow ring with a highlight ring one pixel down and right.
    Frame3D(c, Rect(frame.Left + 1, frame.Top + 1, frame.Right, frame.Bottom), clBtnHighlight, clBtnHighlight);
    Frame3D(c, Rect(frame.Left, frame.Top, frame.Right - 1, frame.Bottom - 1), clBtnShadow, clBtnShadow);
  } else {
    Frame3D(c, frame, clWindowFrame, clWindowFrame);
  }
  if (Caption().empty()) return;
  Cardinal flags = DT_SINGLELINE;
  if (UseRightToLeftReading()) flags |= DT_RTLREADING;
  TRect calc = Rect(0, 0, 0, 0);
  c->SetFont(Font());
  DrawText(c, Caption(), calc, flags | DT_CALCRECT);
  Integer w = calc.Right + 2 * CaptionPad;
  TRect text = UseRightToLeftAlignment() ? Rect(Width() - CaptionIndent - w, 0, Width() - CaptionIndent, h)
                                         : Rect(CaptionIndent, 0, CaptionIndent + w, h);
  // Filling with Color wipes out the piece of frame behind the caption, so this has to come after
  // the frame and before the text. In a box 185 wide, a 40-pixel caption gives w = 42 and a gap
  // from 8 to 50, or from 135 to 177 when right-aligned.
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Color());
  c->FillRect(text);
  text.Left += CaptionPad;
  DrawControlText(c, Caption(), text, flags, Enabled());
}
