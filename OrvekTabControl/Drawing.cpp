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

// A plain colour as the bytes of a 32-bit pixel: B, G, R, A = 255.
inline uint32_t PixelWord(TColor c) {
  return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | uint32_t(GetBValue(c));
}

inline void PutPixel(Byte* p, Integer Bpp, TColor c) {
  p[0] = GetBValue(c);
  p[1] = GetGValue(c);
  p[2] = GetRValue(c);
  if (Bpp == 4) p[3] = 0xFF;
}

struct TBitmapFree {
  void operator()(TBitmap* b) const { b->Free(); }
};

}  // namespace

// ------------------------------------------------------ colour arithmetic ---

Integer TOrvekTabControl::ClampColorChannel(double Value) {
  if (!(Value > 0)) return 0;  // also a NaN
  if (Value >= 255) return 255;
  double whole = std::floor(Value);
  double frac = Value - whole;
  Integer n = static_cast<Integer>(whole);
  if (frac > 0.5 || (frac == 0.5 && (n & 1) != 0)) ++n;
  return n;
}

TColor TOrvekTabControl::BlendColor(TColor Base, TColor Over, Byte Alpha) {
  if (Alpha == 0) return Base;
  if (Alpha == 255) return Over;
  const Integer a = Alpha, na = 255 - Alpha;
  auto mix = [&](Byte b, Byte o) { return static_cast<Byte>((a * o + na * b) / 255); };
  return RGB(mix(GetRValue(Base), GetRValue(Over)), mix(GetGValue(Base), GetGValue(Over)),
             mix(GetBValue(Base), GetBValue(Over)));
}

TColor TOrvekTabControl::GradientColor(TColor Color1, TColor Color2, Integer Lines, Integer Line) {
  if (Lines <= 0) return RGB(GetRValue(Color1), GetGValue(Color1), GetBValue(Color1));
  auto channel = [&](Byte c1, Byte c2) {
    // The step is rounded to a double before it is multiplied.
    const double step = double(Integer(c2) - Integer(c1)) / double(Lines);
    const double value = step * double(Line) + double(c1);
    return static_cast<Byte>(ClampColorChannel(value));
  };
  return RGB(channel(GetRValue(Color1), GetRValue(Color2)), channel(GetGValue(Color1), GetGValue(Color2)),
             channel(GetBValue(Color1), GetBValue(Color2)));
}

// --------------------------------------------------------------- gradient ---

void TOrvekTabControl::FillGradient(TColor Color1, TColor Color2, bool Horizontal, TBitmap* Bitmap) {
  if (!Bitmap) return;
  const Integer w = Bitmap->Width(), h = Bitmap->Height();
  const Integer n = Horizontal ? h : w;
  if (w <= 0 || h <= 0) return;
  const Integer bpp = Bitmap->BytesPerPixel();
  if (Horizontal) {
    for (Integer y = 0; y < h; ++y) {
      const TColor c = GradientColor(Color1, Color2, n, y);
      Byte* row = Bitmap->ScanLine(y);
      if (bpp == 4) {
        uint32_t* p = reinterpret_cast<uint32_t*>(row);
        std::fill(p, p + w, PixelWord(c));
      } else {
        for (Integer x = 0; x < w; ++x) PutPixel(row + 3 * x, 3, c);
      }
    }
  } else {
    // One row holds every line once; the other rows are copies of it.
    Byte* first = Bitmap->ScanLine(0);
    for (Integer x = 0; x < w; ++x) PutPixel(first + bpp * x, bpp, GradientColor(Color1, Color2, n, x));
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(bpp);
    for (Integer y = 1; y < h; ++y) std::memcpy(Bitmap->ScanLine(y), first, bytes);
  }
  Bitmap->Canvas()->Pen()->SetColor(GradientColor(Color1, Color2, n, n - 1));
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
