// TCheckBox: a box with a check mark and a caption.
#include <algorithm>

#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Text.h"
#include "platform/stdctrls/Draw3D.h"
#include "platform/stdctrls/StdCtrls.h"

using namespace orv_stdctrls;

namespace {

constexpr Integer BoxSize = 13;
// The gap between the box and the caption.
constexpr Integer CaptionGap = 4;

// The classic check mark: a 7 x 7 tick, three pixels thick, its rows given as
// (first column, last column) from the top.
void DrawCheckMark(TCanvas* c, Integer x, Integer y, TColor color) {
  // Each column is a bar one pixel wide and three high. Column 0 covers rows 2 to 4, column 2 is
  // the low point at rows 4 to 6, and column 6 ends at rows 0 to 2. The caller must have set a
  // solid brush style.
  static const Integer column[7] = {0, 1, 2, 3, 4, 5, 6};
  static const Integer top[7] = {2, 3, 4, 3, 2, 1, 0};
  c->Brush()->SetColor(color);
  for (int i = 0; i < 7; ++i) c->FillRect(Rect(x + column[i], y + top[i], x + column[i] + 1, y + top[i] + 3));
}

}  // namespace

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  FParentColor = true;
  SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetState(TCheckBoxState Value) {
  if (FState == Value) return;
  FState = Value;
  Invalidate();
  // Fires for any change of state, from code as well as from the user, and comes last because the
  // handler may do anything to the control.
  OnClick(this);
}

void TCheckBox::SetAlignment(TLeftRight Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCheckBox::Toggle() {
  switch (FState) {
    case cbUnchecked: SetState(cbChecked); break;
    // With FAllowGrayed the cycle is unchecked, checked, grayed, unchecked; without it, grayed is
    // skipped. A grayed box still leads to unchecked in both cases.
    case cbChecked: SetState(FAllowGrayed ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
  }
}

// The inherited Click is not called: Toggle always changes the state, and SetState then fires
// OnClick.
void TCheckBox::Click() { Toggle(); }

// taLeftJustify puts the caption left and the box right; a right-to-left layout swaps the sides
// for both alignments.
bool TCheckBox::BoxOnRight() const { return (FAlignment == taLeftJustify) != UseRightToLeftAlignment(); }

TRect TCheckBox::BoxRect() const {
  Integer top = (Height() - BoxSize) / 2;
  Integer left = BoxOnRight() ? Width() - BoxSize : 0;
  return Bounds(left, top, BoxSize, BoxSize);
}

TRect TCheckBox::CaptionRect() {
  TCanvas* c = SurfaceCanvas();
  c->SetFont(Font());
  TRect calc = Rect(0, 0, 0, 0);
  // An empty caption is measured as one space, so the rectangle keeps the height of a text line.
  DrawText(c, Caption().empty() ? String(" ") : Caption(), calc, DT_SINGLELINE | DT_CALCRECT);
  // Limits the text to the room beside the box: at width 97 that is 97 - 13 - 4 - 1 = 79.
  Integer w = std::min(calc.Right, std::max(0, Width() - BoxSize - CaptionGap - 1));
  Integer top = (Height() - calc.Bottom) / 2;
  // With the box on the right, width 97 and text 40 wide, left is 39 and the rectangle ends at 80,
  // four pixels before the box at 84.
  Integer left = BoxOnRight() ? Width() - BoxSize - CaptionGap - w - 1 : BoxSize + CaptionGap;
  return Bounds(left, top, w + 1, calc.Bottom);
}

void TCheckBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      Message.Result = DLGC_BUTTON;
      return;
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<Char>(Message.WParam), Caption()) && CanFocus()) {
        Message.Result = 1;
        // SetFocus can run handlers that free the control, so the window handle is kept in a local
        // and tested before any member is used again.
        HWND self = Handle();
        if (!Focused()) SetFocus();
        if (IsWindow(self)) Toggle();
        return;
      }
      inherited::WndProc(Message);
      return;
    default:
      inherited::WndProc(Message);
  }
}

void TCheckBox::PaintWindow() {
  if (!Surface()) return;
  TCanvas* c = SurfaceCanvas();
  TRect box = BoxRect();
  TRect inner = SunkenBorder(c, box, Ctl3D());
  // A pressed, disabled or grayed box gets the button-face colour instead of the window colour.
  bool lit = Enabled() && !Pressed() && FState != cbGrayed;
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(lit ? clWindow : clBtnFace);
  c->FillRect(inner);
  if (FState != cbUnchecked)
    DrawCheckMark(c, inner.Left + 1, inner.Top + 1, Enabled() && FState == cbChecked ? clWindowText : clBtnShadow);

  TRect text = CaptionRect();
  Cardinal flags = DT_SINGLELINE | (BoxOnRight() ? DT_RIGHT : DT_LEFT);
  if (UseRightToLeftReading()) flags |= DT_RTLREADING;
  c->SetFont(Font());
  DrawControlText(c, Caption(), text, flags, Enabled());
  if (Focused()) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->DrawFocusRect(Rect(text.Left - 1, text.Top - 1, text.Right + 1, text.Bottom + 1));
  }
}
