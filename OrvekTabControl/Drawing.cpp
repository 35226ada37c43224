// The drawing routines every render step relies on: colour arithmetic,
// gradients, the quarter turn of caption bitmaps, and the built-in glyphs of
// the scroll arrows and the close button.
//
// Gradients and rotations work on the bitmaps' scan lines directly; the
// result is the same pixels that drawing line by line on the canvas gives.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "OrvekTabControl/OrvekTabControl.h"

namespace {

struct TBitmapFree {
  void operator()(TBitmap* b) const { b->Free(); }
};

}  // namespace

// ------------------------------------------------------ colour arithmetic ---

namespace {

// x rounded to the nearest integer, ties to the even one, for 0 <= x <= 255:
// adding 1.5 * 2^52 leaves no fraction bits, so the addition itself rounds
// (in the default rounding mode, which nothing here changes).
inline double RoundHalfEven(double x) {
  constexpr double Magic = 6755399441055744.0;
  return (x + Magic) - Magic;
}

}  // namespace

Integer TOrvekTabControl::ClampColorChannel(double Value) {
  if (!(Value > 0)) return 0;  // also a NaN
  if (Value >= 255) return 255;
  return static_cast<Integer>(RoundHalfEven(Value));
}

TColor TOrvekTabControl::BlendColor(TColor Base, TColor Over, Byte Alpha) {
  if (Alpha == 0) return Base;
  if (Alpha == 255) return Over;
  const Integer a = Alpha, na = 255 - Alpha;
  auto mix = [&](Byte b, Byte o) { return static_cast<Byte>((a * o + na * b) / 255); };
  return RGB(mix(GetRValue(Base), GetRValue(Over)), mix(GetGValue(Base), GetGValue(Over)),
             mix(GetBValue(Base), GetBValue(Over)));
}

TOrvekTabControl::TGradient::TGradient(TColor Color1, TColor Color2, Integer Lines) {
  const Byte c1[3] = {GetRValue(Color1), GetGValue(Color1), GetBValue(Color1)};
  const Byte c2[3] = {GetRValue(Color2), GetGValue(Color2), GetBValue(Color2)};
  for (int k = 0; k < 3; ++k) {
    First[k] = c1[k];
    // The step is rounded to a double before it is multiplied.
    Step[k] = Lines > 0 ? double(Integer(c2[k]) - Integer(c1[k])) / double(Lines) : 0.0;
  }
}

TColor TOrvekTabControl::TGradient::Line(Integer Index) const {
  auto channel = [&](int k) { return static_cast<Byte>(ClampColorChannel(Step[k] * double(Index) + First[k])); };
  return RGB(channel(0), channel(1), channel(2));
}

void TOrvekTabControl::TGradient::Pixels(Integer From, Integer Count, uint32_t* Out) const {
  // The same arithmetic as Line, without branches, so that it runs on the
  // vector unit: clamping before rounding gives the same channel.
  for (Integer i = 0; i < Count; ++i) {
    const double at = double(From + i);
    uint32_t word = 0xFF000000u;
    for (int k = 0; k < 3; ++k) {
      const double v = std::min(std::max(Step[k] * at + First[k], 0.0), 255.0);
      word |= uint32_t(RoundHalfEven(v)) << (16 - 8 * k);  // red in bits 16 to 23
    }
    Out[i] = word;
  }
}

TColor TOrvekTabControl::GradientColor(TColor Color1, TColor Color2, Integer Lines, Integer Line) {
  return TGradient(Color1, Color2, Lines).Line(Line);
}

// --------------------------------------------------------------- gradient ---

namespace {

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

}  // namespace

void TOrvekTabControl::FillGradient(TColor Color1, TColor Color2, bool Horizontal, TBitmap* Bitmap,
                                    const TRegion* Keep) {
  if (!Bitmap) return;
  const Integer w = Bitmap->Width(), h = Bitmap->Height();
  const Integer n = Horizontal ? h : w;
  if (w <= 0 || h <= 0) return;
  const Integer bpp = Bitmap->BytesPerPixel();
  const TGradient lines(Color1, Color2, n);
  // Every line's pixel; for vertical lines this is also one whole row.
  std::vector<uint32_t> words(static_cast<size_t>(n));
  lines.Pixels(0, n, words.data());
  RowSpansOutside(Keep, h, w, [&](Integer y, Integer x0, Integer x1) {
    Byte* row = Bitmap->ScanLine(y);
    if (bpp == 4) {
      uint32_t* p = reinterpret_cast<uint32_t*>(row);
      if (Horizontal) std::fill(p + x0, p + x1, words[static_cast<size_t>(y)]);
      else std::memcpy(p + x0, words.data() + x0, static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
      return;
    }
    for (Integer x = x0; x < x1; ++x) {
      const uint32_t word = words[static_cast<size_t>(Horizontal ? y : x)];
      Byte* p = row + 3 * x;
      p[0] = Byte(word);
      p[1] = Byte(word >> 8);
      p[2] = Byte(word >> 16);
    }
  });
  Bitmap->Canvas()->Pen()->SetColor(lines.Line(n - 1));
}

// --------------------------------------------------------------- rotation ---

void TOrvekTabControl::RotateBitmap(bool Clockwise, TBitmap* Bitmap) {
  if (!Bitmap) return;
  const Integer w = Bitmap->Width(), h = Bitmap->Height();
  std::unique_ptr<TBitmap, TBitmapFree> turned(new TBitmap());
  turned->SetSize(h, w);
  Bitmap->SetPixelFormat(pf24bit);
  if (w > 0 && h > 0) {
    Byte* base = turned->ScanLine(0);
    const size_t stride = static_cast<size_t>(turned->ScanLineSize());
    const Integer bpp = turned->BytesPerPixel();
    for (Integer y = 0; y < h; ++y) {
      const Byte* s = Bitmap->ScanLine(y);
      for (Integer x = 0; x < w; ++x, s += 3) {
        const Integer nx = Clockwise ? h - 1 - y : y;
        const Integer ny = Clockwise ? x : w - 1 - x;
        Byte* d = base + static_cast<size_t>(ny) * stride + static_cast<size_t>(nx) * static_cast<size_t>(bpp);
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        if (bpp == 4) d[3] = 0xFF;
      }
    }
  }
  Bitmap->Assign(turned.get());
}

// ----------------------------------------------------------------- glyphs ---

void TOrvekTabControl::DrawArrowGlyph(Integer X, Integer Y, TOrvekTabArrowDirection Direction) {
  TCanvas* c = FBuffer->Canvas();
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetColor(FArrowColor & 0xFFFFFF);
  // Two chevrons, each two pixels thick, the second 4 pixels behind the
  // first: (from along, from across) to (to along, to across), along the
  // arrow's axis pointing backwards from the tip.
  struct TSeg {
    Integer a0, c0, a1, c1;
  };
  static constexpr TSeg Segs[8] = {{0, 0, 4, -4}, {0, 0, 4, 4}, {1, 0, 4, -3}, {1, 0, 4, 3},
                                   {4, 0, 8, -4}, {4, 0, 8, 4}, {5, 0, 8, -3}, {5, 0, 8, 3}};
  for (const TSeg& s : Segs) {
    Integer x0, y0, x1, y1;
    switch (Direction) {
      case adLeft:
        x0 = X + s.a0, y0 = Y + s.c0, x1 = X + s.a1, y1 = Y + s.c1;
        break;
      case adRight:
        x0 = X - s.a0, y0 = Y + s.c0, x1 = X - s.a1, y1 = Y + s.c1;
        break;
      case adUp:
        x0 = X + s.c0, y0 = Y + s.a0, x1 = X + s.c1, y1 = Y + s.a1;
        break;
      default:  // adDown
        x0 = X + s.c0, y0 = Y - s.a0, x1 = X + s.c1, y1 = Y - s.a1;
        break;
    }
    c->MoveTo(x0, y0);
    c->LineTo(x1, y1);
  }
}

void TOrvekTabControl::DrawCloseGlyph(Integer X, Integer Y) {
  TCanvas* c = FBuffer->Canvas();
  c->Pen()->SetColor(FCloseButtonColor & 0xFFFFFF);
  c->Pen()->SetStyle(psSolid);
  c->MoveTo(X, Y);
  c->LineTo(X + 7, Y + 7);
  c->MoveTo(X + 1, Y);
  c->LineTo(X + 8, Y + 7);
  c->MoveTo(X + 6, Y);
  c->LineTo(X - 1, Y + 7);
  c->MoveTo(X + 7, Y);
  c->LineTo(X, Y + 7);
  if (FCloseFocused) {
    c->Pen()->SetStyle(psDot);
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(X - 2, Y - 2, X + 10, Y + 9);
    c->Pen()->SetStyle(psSolid);
    c->Brush()->SetStyle(bsSolid);
  }
}

TOrvekTabButtonState TOrvekTabControl::ButtonState(Integer Code) const {
  if (FHotItem != Code) return bsNormal;
  return FLeftButtonDown ? bsPressed : bsOver;
}
