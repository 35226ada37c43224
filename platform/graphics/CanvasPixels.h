// The canvas's pixel layer, shared by Canvas.cpp (lines, fills, copies) and
// Shapes.cpp (the shape calls). Internal to platform/graphics.
//
// Everything here takes target coordinates that the caller has clipped to
// the canvas's clip rectangles, which lie inside the target ("callers clip").
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/PixelView.h"

namespace canvaspx {


// A plain colour as a 32-bit pixel word: B, G, R, A = 255 in memory order.
inline uint32_t PackPixel(TColor c) {
  c = ColorToRGB(c);
  return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | uint32_t(GetBValue(c));
}

inline TColor UnpackBytes(const Byte* p) { return RGB(p[2], p[1], p[0]); }

// Rectangles between canvas and target space are the graphics layer's own
// 64-bit ones, and pixels are reached through its one view.
using ::TRect64;

// Narrowing of a rectangle known to lie inside a clip rectangle.
inline TRect ToRect(const TRect64& r) { return r.ToRect(); }

// The 24 colour bits of a raster mode: P the pen, D the pixel.
inline uint32_t Mix(TPenMode mode, uint32_t p, uint32_t d) {
  switch (mode) {
    case pmBlack: return 0;
    case pmWhite: return 0xFFFFFF;
    case pmNop: return d;
    case pmNot: return ~d;
    case pmCopy: return p;
    case pmNotCopy: return ~p;
    case pmMergePenNot: return p | ~d;
    case pmMaskPenNot: return p & ~d;
    case pmMergeNotPen: return ~p | d;
    case pmMaskNotPen: return ~p & d;
    case pmMerge: return p | d;
    case pmNotMerge: return ~(p | d);
    case pmMask: return p & d;
    case pmNotMask: return ~(p & d);
    case pmXor: return p ^ d;
    case pmNotXor: return ~(p ^ d);
  }
  return p;
}

// One pixel with a raster mode.
inline void PlotMode(const TBitmapView& px, Integer x, Integer y, uint32_t word, TPenMode mode) {
  Byte* p = px.At(x, y);
  if (mode == pmCopy) {
    p[0] = Byte(word);
    p[1] = Byte(word >> 8);
    p[2] = Byte(word >> 16);
  } else {
    const uint32_t d = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    const uint32_t v = Mix(mode, word, d);
    p[0] = Byte(v);
    p[1] = Byte(v >> 8);
    p[2] = Byte(v >> 16);
  }
  if (px.BytesPerPixel() == 4) p[3] = 0xFF;
}

// Whether a hatched brush paints canvas pixel (x, y); true for bsSolid.
inline bool HatchOn(TBrushStyle h, Int64 x, Int64 y) {
  const int cx = int(x & 7), cy = int(y & 7);
  switch (h) {
    case bsHorizontal: return cy == 3;
    case bsVertical: return cx == 4;
    case bsFDiagonal: return cx == cy;
    case bsBDiagonal: return cx == 7 - cy;
    case bsCross: return cy == 3 || cx == 4;
    case bsDiagCross: return cx == cy || cx == 7 - cy;
    default: return true;
  }
}

// Writes `count` pixels of row y from x on.
void FillRow(const TBitmapView& px, Integer x, Integer y, Integer count, uint32_t word);

// A one-pixel pen's on/off pattern; null means solid.
struct TDash {
  const uint8_t* Lengths;  // on, off, on, off...
  int Count;
  int Period;
  bool On(Int64 pos) const {
    Int64 m = pos % Period;
    if (m < 0) m += Period;
    for (int i = 0; i < Count; ++i) {
      if (m < Lengths[i]) return (i & 1) == 0;
      m -= Lengths[i];
    }
    return false;
  }
};

// The pattern of a pen style drawn one pixel wide, null for a solid one.
const TDash* DashOf(TPenStyle style);
// The alternate-pixel pattern (focus rectangles).
const TDash* AlternateDash();

// A run of pixels along a row (Vertical false) or a column, in target
// coordinates: `At` is the row (column), from `From` to `To` inclusive. With a
// dash, pixel v has pattern position v - Start (Dir > 0) or Start - v.
struct TRun {
  bool Vertical;
  Int64 At, From, To;
  const TDash* Dash = nullptr;
  Int64 Start = 0;
  int Dir = 1;
};

void DrawRun(const TBitmapView& px, const std::vector<TRect>& clip, const TRun& run, uint32_t word, TPenMode mode);

// A one-pixel line from (x0, y0) to (x1, y1) in target coordinates, start
// in, end out; the pixel s steps from the start has pattern position Pos +
// s. Answers the number of steps (the pattern position the next side of a
// figure continues from).
Int64 DrawSegment(const TBitmapView& px, const std::vector<TRect>& clip, Int64 x0, Int64 y0, Int64 x1, Int64 y1, const TDash* dash,
                Int64 pos, uint32_t word, TPenMode mode);

}  // namespace canvaspx

// A figure given by a box: Ellipse, RoundRect, Rectangle (wide pens only),
// Arc, Chord, Pie.
struct TShapeFigure {
  enum TKind { Ellipse, RoundRect, Rectangle, Arc, Chord, Pie } Kind;
  Integer X1, Y1, X2, Y2;
  Integer X3 = 0, Y3 = 0, X4 = 0, Y4 = 0;  // corner size, or the two rays' points
};

// Access to a bitmap's storage for the drawing code. A bitmap drawn on gets
// pixels of its own first (copies share theirs until written); one only read
// from keeps what it shares, and its view must not be written through.
struct TBitmapAccess {
  // Bytes from one row to the next: a row of Width pixels padded to four.
  static Int64 StrideFor(Int64 Width, Integer Bpp) { return (Width * Bpp + 3) / 4 * 4; }
  // Replaces a bitmap's picture by decoded rows (Stride from StrideFor).
  static void TakePicture(TBitmap* b, std::vector<uint32_t>&& Pixels, Integer Width, Integer Height, Integer Stride,
                          TPixelFormat Format) {
    b->TakePixels(std::move(Pixels));
    b->FWidth = Width;
    b->FHeight = Height;
    b->FStride = Stride;
    b->FPixelFormat = Format;
    b->Changed();
  }
  static TBitmapView Pixels(TBitmap* b) {
    return {reinterpret_cast<Byte*>(b->WritePixels()), b->FWidth, b->FHeight, static_cast<size_t>(b->FStride),
            b->BytesPerPixel()};
  }
  static TBitmapView Pixels(const TBitmap* b) {
    return {const_cast<Byte*>(reinterpret_cast<const Byte*>(b->ReadPixels())), b->FWidth, b->FHeight,
            static_cast<size_t>(b->FStride), b->BytesPerPixel()};
  }
};
