/*
 * Keeps a font's attributes and reports every write through Changed, even when the new value
 * equals the old one. Only the pixel height is stored; the point size is converted on the way in
 * and out with its sign flipped. Assign writes the fields directly rather than through the
 * setters, so listeners get a single event.
 */
#include "platform/graphics/Font.h"

namespace {

// a * b / c rounded half away from zero, computed without overflow.
Integer MulDivRound(Integer a, Integer b, Integer c) {
  Int64 n = Int64(a) * Int64(b);
  Int64 half = c / 2;
  // Integer division truncates toward zero, so the half takes the sign of n: height -11 gives
  // (-792 - 48) / 96 = -8, hence size 8.
  Int64 q = n >= 0 ? (n + half) / c : (n - half) / c;
  return static_cast<Integer>(q);
}

}  // namespace

TFont::TFont() : FName("Tahoma"), FHeight(-11), FColor(clWindowText), FCharset(DEFAULT_CHARSET) {}

void TFont::Changed() { OnChange(this); }

void TFont::SetName(const String& Value) {
  FName = Value;
  Changed();
}

void TFont::SetHeight(Integer Value) {
  FHeight = Value;
  Changed();
}

Integer TFont::Size() const { return WrapSub(0, MulDivRound(FHeight, 72, PixelsPerInch())); }

void TFont::SetSize(Integer Value) { SetHeight(WrapSub(0, MulDivRound(Value, PixelsPerInch(), 72))); }

void TFont::SetStyle(TFontStyles Value) {
  FStyle = Value;
  Changed();
}

void TFont::SetColor(TColor Value) {
  FColor = Value;
  Changed();
}

void TFont::SetCharset(TFontCharset Value) {
  FCharset = Value;
  Changed();
}

void TFont::SetPitch(TFontPitch Value) {
  FPitch = Value;
  Changed();
}

void TFont::Assign(TPersistent* Source) {
  if (auto* f = dynamic_cast<TFont*>(Source)) {
    if (f == this) {
      Changed();
      return;
    }
    FName = f->FName;
    FHeight = f->FHeight;
    FStyle = f->FStyle;
    FColor = f->FColor;
    FCharset = f->FCharset;
    FPitch = f->FPitch;
    Changed();
    return;
  }
  inherited::Assign(Source);
}
