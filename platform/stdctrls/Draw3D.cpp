/*
 * Draws the classic 3-D frames and control text on a canvas, and converts between characters and
 * UTF-8 bytes. SunkenBorder nests two Frame3D rings and answers the room inside them, while
 * DrawControlText makes one or two DrawText passes. The drawing functions leave the canvas brush
 * changed, so a caller sets its own style and colour before it fills again.
 */
#include "platform/stdctrls/Draw3D.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/Text.h"

namespace orv_stdctrls {

void Frame3D(TCanvas* Canvas, const TRect& R, TColor TopLeft, TColor BottomRight) {
  if (R.Right - R.Left <= 0 || R.Bottom - R.Top <= 0) return;
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(TopLeft);
  // The first two strips stop one pixel short, so the top right and bottom left corners take the
  // BottomRight colour.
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
  // The font's colour is put back at the end, so the caller's canvas font comes out unchanged.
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

std::vector<size_t> CharOffsets(const String& Text) {
  std::vector<size_t> out;
  out.reserve(Text.size() + 1);
  const size_t n = Text.size();
  for (size_t i = 0; i < n;) {
    out.push_back(i);
    unsigned char c = static_cast<unsigned char>(Text[i]);
    // The first byte gives the length. Bytes that cannot start a sequence, such as a stray
    // continuation byte, count as one character.
    size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 1;
    if (len > 1) {
      // A sequence cut off by the end of the text falls back to single bytes, which also keeps the
      // loop below inside Text.
      if (i + len > n) len = 1;
      for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(Text[i + k]) & 0xC0) != 0x80) {
          len = 1;
          break;
        }
    }
    i += len;
  }
  // The closing entry makes the character count size() - 1 and gives the last character an end;
  // empty text yields just 0.
  out.push_back(n);
  return out;
}

String EncodeUtf8(Char Ch) {
  uint32_t c = Ch;
  String s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // For example, U+20AC becomes E2 82 AC.
    if (c >= 0xD800 && c <= 0xDFFF) return s;
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c <= 0x10FFFF) {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

}  // namespace orv_stdctrls
