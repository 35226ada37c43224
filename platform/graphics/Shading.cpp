// Colour mixing, gradients, quarter turns and darkening on bitmaps' scan
// lines: the same pixels that drawing line by line on a canvas gives.
#include "platform/graphics/Shading.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// x rounded to the nearest integer, ties to the even one, for 0 <= x <= 255:
// adding 1.5 * 2^52 leaves no fraction bits, so the addition itself rounds
// (in the default rounding mode, which nothing here changes).
inline double RoundHalfEven(double x) {
  constexpr double Magic = 6755399441055744.0;
  return (x + Magic) - Magic;
}

// Calls Span(y, x0, x1) for each run of row y that lies outside Keep and
// inside 0 to Width.
template <class TSpan>
void RowSpansOutside(const TRegion* Keep, Integer Height, Integer Width, TSpan Span) {
  static const std::vector<TRect> none;
  const std::vector<TRect>& rects = Keep ? Keep->Rects() : none;
  size_t band = 0;
  for (Integer y = 0; y < Height; ++y) {
    // Rects are sorted by band; the bands above y are done.
    while (band < rects.size() && rects[band].Bottom <= y) ++band;
    Integer x = 0;
    for (size_t j = band; j < rects.size() && rects[j].Top <= y; ++j) {
      if (rects[j].Bottom <= y) continue;
      const Integer left = std::clamp(rects[j].Left, x, Width);
      if (left > x) Span(y, x, left);
      x = std::max(x, std::clamp(rects[j].Right, 0, Width));
    }
    if (x < Width) Span(y, x, Width);
  }
}

inline void DarkenBytes(Byte* p, Integer Keep) {
  p[0] = static_cast<Byte>(p[0] * Keep / 255);
  p[1] = static_cast<Byte>(p[1] * Keep / 255);
  p[2] = static_cast<Byte>(p[2] * Keep / 255);
}

}  // namespace

// ------------------------------------------------------ colour arithmetic ---

Integer ClampChannel(double Value) {
  if (!(Value > 0)) return 0;  // also a NaN
  if (Value >= 255) return 255;
  return static_cast<Integer>(RoundHalfEven(Value));
}

TColor BlendColors(TColor Base, TColor Over, Byte Alpha) {
  if (Alpha == 0) return Base;
  if (Alpha == 255) return Over;
  const Integer a = Alpha, na = 255 - Alpha;
  auto mix = [&](Byte b, Byte o) { return static_cast<Byte>((a * o + na * b) / 255); };
  return RGB(mix(GetRValue(Base), GetRValue(Over)), mix(GetGValue(Base), GetGValue(Over)),
             mix(GetBValue(Base), GetBValue(Over)));
}

TColorGradient::TColorGradient(TColor Color1, TColor Color2, Integer Lines) {
  const Byte c1[3] = {GetRValue(Color1), GetGValue(Color1), GetBValue(Color1)};
  const Byte c2[3] = {GetRValue(Color2), GetGValue(Color2), GetBValue(Color2)};
  for (int k = 0; k < 3; ++k) {
    FFirst[k] = c1[k];
    // The step is rounded to a double before it is multiplied.
    FStep[k] = Lines > 0 ? double(Integer(c2[k]) - Integer(c1[k])) / double(Lines) : 0.0;
  }
}

TColor TColorGradient::Line(Integer Index) const {
  auto channel = [&](int k) { return static_cast<Byte>(ClampChannel(FStep[k] * double(Index) + FFirst[k])); };
  return RGB(channel(0), channel(1), channel(2));
}

void TColorGradient::Pixels(Integer From, Integer Count, uint32_t* Out) const {
  // The same arithmetic as Line, without branches, so that it runs on the
  // vector unit: clamping before rounding gives the same channel.
  for (Integer i = 0; i < Count; ++i) {
    const double at = double(From + i);
    uint32_t word = 0xFF000000u;
    for (int k = 0; k < 3; ++k) {
      const double v = std::min(std::max(FStep[k] * at + FFirst[k], 0.0), 255.0);
      word |= uint32_t(RoundHalfEven(v)) << (16 - 8 * k);  // red in bits 16 to 23
    }
    Out[i] = word;
  }
}

// --------------------------------------------------------------- gradient ---

void FillGradient(TBitmap* Bitmap, TColor Color1, TColor Color2, bool Horizontal, const TRegion* Keep) {
  if (!Bitmap) return;
  const Integer w = Bitmap->Width(), h = Bitmap->Height();
  const Integer n = Horizontal ? h : w;
  if (w <= 0 || h <= 0) return;
  const TColorGradient lines(Color1, Color2, n);
  // Every line's pixel; for vertical lines this is also one whole row.
  std::vector<uint32_t> words(static_cast<size_t>(n));
  lines.Pixels(0, n, words.data());
  const TBitmapView view(Bitmap);
  RowSpansOutside(Keep, h, w, [&](Integer y, Integer x0, Integer x1) {
    if (Horizontal) {
      const uint32_t word = words[static_cast<size_t>(y)];
      view.FillSpan(x0, y, x1 - x0, RGB(Byte(word >> 16), Byte(word >> 8), Byte(word)));
    } else {
      view.CopySpan(x0, y, x1 - x0, words.data() + x0);
    }
  });
  Bitmap->Canvas()->Pen()->SetColor(lines.Line(n - 1));
}

// --------------------------------------------------------------- rotation ---

void RotateQuarterTurn(TBitmap* Bitmap, bool Clockwise) {
  if (!Bitmap) return;
  const Integer w = Bitmap->Width(), h = Bitmap->Height();
  TOwnedPtr<TBitmap> turned(new TBitmap());
  turned->SetSize(h, w);
  if (w > 0 && h > 0) {
    const TBitmapView from = TBitmapView::Reading(Bitmap);
    TurnPixels(TBitmapView(turned.get()), {0, 0}, from, from.Bounds(), Clockwise);
  }
  Bitmap->Assign(turned.get());
}

// --------------------------------------------------------------- darkening ---

void DarkenPixel(const TBitmapView& View, Int64 X, Int64 Y, Byte Factor) {
  if (View.Inside(X, Y)) DarkenBytes(View.At(X, Y), 255 - Factor);
}

// The runs walk a pointer rather than asking for each pixel's address; a
// 32-bit row is darkened a word at a time, which the compiler can widen.
void DarkenColumn(const TBitmapView& View, Int64 X, Int64 FromY, Int64 ToY, Byte Factor) {
  if (X < 0 || X >= View.Width()) return;
  const Int64 y0 = std::max<Int64>(FromY, 0), y1 = std::min<Int64>(ToY, View.Height() - 1);
  if (y0 > y1) return;
  const Integer keep = 255 - Factor;
  Byte* p = View.At(X, y0);
  for (Int64 y = y0; y <= y1; ++y, p += View.Stride()) DarkenBytes(p, keep);
}

void DarkenRow(const TBitmapView& View, Int64 Y, Int64 FromX, Int64 ToX, Byte Factor) {
  if (Y < 0 || Y >= View.Height()) return;
  const Int64 x0 = std::max<Int64>(FromX, 0), x1 = std::min<Int64>(ToX, View.Width() - 1);
  if (x0 > x1) return;
  const uint32_t keep = 255u - Factor;
  Byte* p = View.At(x0, Y);
  if (View.BytesPerPixel() != 4) {
    for (Int64 x = x0; x <= x1; ++x, p += 3) DarkenBytes(p, Integer(keep));
    return;
  }
  uint32_t* w = reinterpret_cast<uint32_t*>(p);
  for (Int64 i = 0, n = x1 - x0 + 1; i < n; ++i) {
    const uint32_t v = w[i];
    w[i] = (v & 0xFF000000u) | (((v >> 16 & 0xFF) * keep / 255) << 16) | (((v >> 8 & 0xFF) * keep / 255) << 8) |
           ((v & 0xFF) * keep / 255);
  }
}

void HalfBlendPixel(const TBitmapView& View, Int64 X, Int64 Y, TColor With) {
  TColor c = clBlack;
  if (View.Get(X, Y, c)) View.Set(X, Y, BlendColors(c, With, 128));
}
