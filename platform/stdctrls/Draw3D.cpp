/*
 * Paints borders and text by setting the canvas brush or font colour before each fill or draw, so
 * calls leave the brush changed. SunkenBorder nests two Frame3D rings and hands back the space
 * left. CharOffsets is separate and touches no canvas.
 */
#include "platform/stdctrls/Draw3D.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/Text.h"

namespace orv_stdctrls {

void Frame3D(TCanvas* Canvas, const TRect& R, TColor TopLeft, TColor BottomRight) {
  if (R.Right - R.Left <= 0 || R.Bottom - R.Top <= 0) return;
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(TopLeft);
  // The top and left strips stop one pixel short, so the top-right and bottom-left corners belong
  // to BottomRight.
  Canvas->FillRect(Rect(R.Left, R.Top, R.Right - 1, R.Top + 1));
  Canvas->FillRect(Rect(R.Left, R.Top, R.Left + 1, R.Bottom - 1));
  Canvas->Brush()->SetColor(BottomRight);
  Canvas->FillRect(Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom));
  Canvas->FillRect(Rect(R.Right - 1, R.Top, R.Right, R.Bottom));
}

TRect SunkenBorder(TCanvas* Canvas, const TRect& R, bool Ctl3D) {
  if (Ctl3D) {
    Frame3D(Canvas, R, clBtnShadow, clBtnHighlight);
    Frame3D(Canvas, Inset(R, 1), cl3DDkShadow, cl3DLight);
  } else {
    Frame3D(Canvas, R, clWindowFrame, clWindowFrame);
    Frame3D(Canvas, Inset(R, 1), clWindow, clWindow);
  }
  return Inset(R, 2);
}

void DrawControlText(TCanvas* Canvas, const String& Text, TRect R, Cardinal Format, bool Enabled) {
  Canvas->Brush()->SetStyle(bsClear);
  if (Enabled) {
    DrawText(Canvas, Text, R, Format);
    return;
  }
  TColor own = Canvas->Font()->Color();
  TRect lit = OffsetRect(R, 1, 1);
  Canvas->Font()->SetColor(clBtnHighlight);
  DrawText(Canvas, Text, lit, Format);
  Canvas->Font()->SetColor(clBtnShadow);
  DrawText(Canvas, Text, R, Format);
  Canvas->Font()->SetColor(own);
}

}  // namespace orv_stdctrls

namespace orv_stdctrls {

// The closing size entry lets character i span out[i] to out[i + 1], and an empty text gives {0}.
// An "a" followed by a two-byte character gives 0, 1, 3.
std::vector<size_t> CharOffsets(const String& Text) {
  std::vector<size_t> out;
  out.reserve(Text.size() + 1);
  for (size_t i = 0; i < Text.size();) {
    out.push_back(i);
    const TUtf8Char c = DecodeUtf8At(Text, i);
    i += c.CutShort ? 1 : c.Length;
  }
  out.push_back(Text.size());
  return out;
}

}  // namespace orv_stdctrls
