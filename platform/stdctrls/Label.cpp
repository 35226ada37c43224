// TLabel: a graphic control that shows a caption.
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Text.h"
#include "platform/stdctrls/Draw3D.h"
#include "platform/stdctrls/StdCtrls.h"

using namespace orv_stdctrls;

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle.Include(csOpaque);
  FControlStyle.Include(csReplicatable);
  SetBounds(0, 0, 65, 17);
}

void TLabel::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  // Switching AutoSize off leaves the present size, as AdjustBounds then returns at once.
  AdjustBounds();
}

void TLabel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  // No resizing is needed, because AdjustBounds measures without the alignment flags.
  Invalidate();
}

void TLabel::SetLayout(TTextLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TLabel::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  // A transparent label relies on what lies behind it being painted, so it must not claim to be
  // opaque.
  if (Value) FControlStyle.Exclude(csOpaque);
  else FControlStyle.Include(csOpaque);
  Invalidate();
}

void TLabel::SetShowAccelChar(bool Value) {
  if (FShowAccelChar == Value) return;
  FShowAccelChar = Value;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetFocusControl(TWinControl* Value) {
  if (FFocusControl == Value) return;
  // Notification is withdrawn from the old control before the new one is stored, so the label
  // stays registered only with the control it points to.
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Clears the pointer when the control is removed, so that a later accelerator does not reach a
  // freed object.
  if (Operation == TOperation::opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

TAlignment TLabel::DrawnAlignment() const {
  if (!UseRightToLeftAlignment() || FAlignment == taCenter) return FAlignment;
  return FAlignment == taLeftJustify ? taRightJustify : taLeftJustify;
}

// Shared by measuring and drawing, so both wrap, expand tabs and treat '&' alike. Vertical
// placement is absent because DrawText honours its own flags for that only on single lines; Paint
// shifts the rectangle instead.
Cardinal TLabel::TextFlags() const {
  Cardinal f = DT_EXPANDTABS;
  if (FWordWrap) f |= DT_WORDBREAK;
  if (!FShowAccelChar) f |= DT_NOPREFIX;
  if (UseRightToLeftReading()) f |= DT_RTLREADING;
  switch (DrawnAlignment()) {
    case taRightJustify: f |= DT_RIGHT; break;
    case taCenter: f |= DT_CENTER; break;
    default: break;
  }
  return f;
}

void TLabel::Loaded() {
  inherited::Loaded();
  // Changes made during loading were not measured, since AdjustBounds returns early then; this
  // catches up once.
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  if (!FAutoSize || IsLoading() || IsDestroying()) return;
  TCanvas* c = Canvas();
  c->SetFont(Font());
  // Wrapped text is measured against the present width; unwrapped text starts from 0 and
  // DT_CALCRECT widens the rectangle to fit.
  TRect r = Rect(0, 0, FWordWrap ? Width() : 0, 0);
  // An empty caption still takes one line's height, as the text " " would.
  const String& text = Caption().empty() ? String(" ") : Caption();
  DrawText(c, text, r, (TextFlags() & ~Cardinal(DT_CENTER | DT_RIGHT)) | DT_CALCRECT);
  Integer left = Left();
  // Keeps the right edge in place: with Left 10, Width 65 and a new text width of 40, left becomes
  // 10 + 65 - 40 = 35, and the edge stays at 75.
  if (DrawnAlignment() == taRightJustify) left = Left() + Width() - r.Right;
  SetBounds(left, Top(), r.Right, r.Bottom);
}

void TLabel::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      AdjustBounds();
      Invalidate();
      return;
    case CM_BIDIMODECHANGED:
      Invalidate();
      return;
    case CM_DIALOGCHAR:
      // The label cannot take the focus itself, so the character counts as handled only if the
      // linked control can. With ShowAccelChar off, '&' is plain text and marks no accelerator.
      if (FFocusControl && Enabled() && FShowAccelChar && IsAccel(static_cast<Char>(Message.WParam), Caption()) &&
          FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        Message.Result = 1;
        return;
      }
      inherited::WndProc(Message);
      return;
    default:
      inherited::WndProc(Message);
  }
}

void TLabel::Paint() {
  TCanvas* c = Canvas();
  TRect r = ClientRect();
  if (!FTransparent) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(r);
  }
  c->SetFont(Font());
  Cardinal flags = TextFlags();
  if (FLayout != tlTop) {
    // Measuring at the label's full width makes the lines break where the final drawing breaks
    // them.
    TRect calc = Rect(0, 0, r.Width(), 0);
    DrawText(c, Caption().empty() ? String(" ") : Caption(), calc, flags | DT_CALCRECT);
    Integer room = r.Height() - calc.Height();
    // In a label 50 tall, text 13 high leaves room = 37, so it starts at 37 for tlBottom and at 18
    // for tlCenter. Text taller than the label makes room negative and starts above the top edge,
    // which keeps its bottom or middle in view.
    r.Top += FLayout == tlBottom ? room : room / 2;
  }
  DrawControlText(c, Caption(), r, flags, Enabled());
}
