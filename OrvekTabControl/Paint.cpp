// The parts the renderer composes: page box shadow, tab boxes and their
// shading, the focus line and the built-in glyphs.
#include "OrvekTabControl/Paint.h"

#include <algorithm>
#include <cstdint>

#include "platform/graphics/CanvasState.h"
#include "platform/graphics/PixelView.h"
#include "platform/graphics/Shading.h"

namespace {

// The soft shadow along one edge, in a column (Column) or a row Across
// pixels from the origin: line k lies k further out, with its first pixel at
// Start + k and its run up to End[k]. In the butt form line 0 has no first
// pixel (its run starts at Start) and line 1 starts at Start. Only pixels in
// Clip are darkened.
constexpr TRect64 Everywhere{INT64_MIN / 4, INT64_MIN / 4, INT64_MAX / 4, INT64_MAX / 4};

void ClippedDarken(const TBitmapView& View, Int64 X, Int64 Y, Byte Factor, const TRect64& Clip) {
  if (X >= Clip.Left && X < Clip.Right && Y >= Clip.Top && Y < Clip.Bottom) DarkenPixel(View, X, Y, Factor);
}

void SoftShadow(const TBitmapView& View, bool Column, Int64 Across, Int64 Start, Int64 End0, Int64 End1,
                bool Butt = false, const TRect64& Clip = Everywhere) {
  const Int64 ends[2] = {End0, End1};
  for (int k = 0; k < 2; ++k) {
    const TOrvekTabShadowLine& line = OrvekTabShadowLines[k];
    const Int64 at = Across + k;
    auto run = [&](Int64 From, Byte Factor) {
      if (Column) {
        if (at >= Clip.Left && at < Clip.Right)
          DarkenColumn(View, at, std::max(From, Clip.Top), std::min(ends[k], Clip.Bottom - 1), Factor);
      } else if (at >= Clip.Top && at < Clip.Bottom) {
        DarkenRow(View, at, std::max(From, Clip.Left), std::min(ends[k], Clip.Right - 1), Factor);
      }
    };
    if (Butt && k == 0) {
      run(Start, line.Run);
      continue;
    }
    const Int64 first = Butt ? Start : Start + k;
    if (Column) ClippedDarken(View, at, first, line.First, Clip);
    else ClippedDarken(View, first, at, line.First, Clip);
    run(first + 1, line.Run);
  }
}

void CornerShadow(const TBitmapView& View, Int64 X, Int64 Y, const TRect64& Clip = Everywhere) {
  for (const TOrvekTabShadowDot& d : OrvekTabCornerShadow) ClippedDarken(View, X + d.DX, Y + d.DY, d.Factor, Clip);
}

}  // namespace

void TOrvekTabPainter::PageBoxShadow(TBitmap* Target, const TOrvekTabBox& Box, const TRect* Clip) {
  const TBitmapView v(Target);
  const Integer BX = Box.X, BY = Box.Y, BW = Box.Width, BH = Box.Height;
  const TRect64 clip = Clip ? TRect64::From(*Clip) : Everywhere;
  SoftShadow(v, true, BX + BW - 1, BY + 2, BY + BH - 2, BY + BH - 2, false, clip);
  SoftShadow(v, false, BY + BH - 1, BX + 2, BX + BW - 2, BX + BW - 2, false, clip);
  CornerShadow(v, BX + BW - 2, BY + BH - 2, clip);
}

void TOrvekTabPainter::TabBox(TCanvas* Canvas, const TRect& Box, TColor Fill, const TOrvekTabPaintState& State) {
  Canvas->Brush()->SetColor(Fill);
  Canvas->FillRect(Box);

  const Integer L = Box.Left, Top = Box.Top, R = Box.Right, B = Box.Bottom;
  const TOrvekTabButtonsPosition pos = State.Position;
  // The samples lie on the same background gradient line as the corner.
  const bool sideways = State.HorizontalBackground;
  const TBitmapView v(Canvas->Target());
  auto corner = [&](Integer cx, Integer cy, Integer nx, Integer ny, bool left, bool top) {
    const Int64 dx = sideways ? (left ? -1 : 1) : 0;
    const Int64 dy = sideways ? 0 : (top ? -1 : 1);
    TColor c = clBlack;
    if (v.Get(cx + dx, cy + dy, c)) v.Set(cx, cy, c);
    if (v.Get(cx + dx, ny + dy, c)) v.Set(cx, ny, BlendColors(c, Fill, 128));
    if (v.Get(nx + dx, cy + dy, c)) v.Set(nx, cy, BlendColors(c, Fill, 128));
  };
  // The two corners away from the page box, top-left to bottom-right.
  if (pos == bpAbove || pos == bpLeft) corner(L, Top, L + 1, Top + 1, true, true);
  if (pos == bpAbove || pos == bpRight) corner(R - 1, Top, R - 2, Top + 1, false, true);
  if (pos == bpBelow || pos == bpLeft) corner(L, B - 1, L + 1, B - 2, true, false);
  if (pos == bpBelow || pos == bpRight) corner(R - 1, B - 1, R - 2, B - 2, false, false);

  // The junction pixels on the line where the tab meets the page box.
  switch (pos) {
    case bpAbove:
      HalfBlendPixel(v, Int64(L) - 1, Int64(B) - 1, Fill);
      HalfBlendPixel(v, R, Int64(B) - 1, Fill);
      break;
    case bpBelow:
      HalfBlendPixel(v, Int64(L) - 1, Top, Fill);
      HalfBlendPixel(v, R, Top, Fill);
      break;
    case bpLeft:
      HalfBlendPixel(v, Int64(R) - 1, Int64(Top) - 1, Fill);
      HalfBlendPixel(v, Int64(R) - 1, B, Fill);
      break;
    case bpRight:
      HalfBlendPixel(v, L, Int64(Top) - 1, Fill);
      HalfBlendPixel(v, L, B, Fill);
      break;
  }
}

void TOrvekTabPainter::TabShading(TBitmap* Target, const TRect& Box, TOrvekTabButtonsPosition Position) {
  const TBitmapView v(Target);
  const Int64 L = Box.Left, Top = Box.Top, R = Box.Right, B = Box.Bottom;
  // Where a shadow line would cross the junction pixel, it stops short of it.
  switch (Position) {
    case bpAbove: SoftShadow(v, true, R, Top + 2, B - 2, B - 1); break;
    case bpRight: SoftShadow(v, true, R, Top + 2, B - 1, B - 1); break;
    case bpBelow: SoftShadow(v, true, R, Top + 1, B - 1, B - 1, true); break;
    case bpLeft: break;
  }
  switch (Position) {
    case bpBelow: SoftShadow(v, false, B, L + 2, R - 1, R - 1); break;
    case bpLeft: SoftShadow(v, false, B, L + 2, R - 2, R - 1); break;
    case bpRight: SoftShadow(v, false, B, L + 1, R - 1, R - 1, true); break;
    case bpAbove: break;
  }
  if (Position == bpBelow || Position == bpRight) CornerShadow(v, R - 1, B - 1);
}

void TOrvekTabPainter::FocusLine(TCanvas* Canvas, TPoint From, TPoint To, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  Canvas->MoveTo(From.X, From.Y);
  Canvas->LineTo(To.X, To.Y);
}

void TOrvekTabPainter::ArrowGlyph(TCanvas* Canvas, Integer X, Integer Y, TOrvekTabArrowDirection Direction,
                                  TColor Color) {
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetColor(Color);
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
      case adLeft: x0 = X + s.a0, y0 = Y + s.c0, x1 = X + s.a1, y1 = Y + s.c1; break;
      case adRight: x0 = X - s.a0, y0 = Y + s.c0, x1 = X - s.a1, y1 = Y + s.c1; break;
      case adUp: x0 = X + s.c0, y0 = Y + s.a0, x1 = X + s.c1, y1 = Y + s.a1; break;
      default: x0 = X + s.c0, y0 = Y - s.a0, x1 = X + s.c1, y1 = Y - s.a1; break;  // adDown
    }
    Canvas->MoveTo(x0, y0);
    Canvas->LineTo(x1, y1);
  }
}

void TOrvekTabPainter::CloseGlyph(TCanvas* Canvas, Integer X, Integer Y, TColor Color, bool Focused) {
  Canvas->Pen()->SetColor(Color);
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->MoveTo(X, Y);
  Canvas->LineTo(X + 7, Y + 7);
  Canvas->MoveTo(X + 1, Y);
  Canvas->LineTo(X + 8, Y + 7);
  Canvas->MoveTo(X + 6, Y);
  Canvas->LineTo(X - 1, Y + 7);
  Canvas->MoveTo(X + 7, Y);
  Canvas->LineTo(X, Y + 7);
  if (Focused) {
    TCanvasStateSaver keep(Canvas);
    Canvas->Pen()->SetStyle(psDot);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Rectangle(X - 2, Y - 2, X + 10, Y + 9);
  }
}

TRect64 TOrvekTabPainter::TabBoxReach(const TRect& Box, TOrvekTabButtonsPosition Position) {
  TRect64 a = TRect64::From(Box);
  a = {a.Left - 1, a.Top - 1, a.Right + 1, a.Bottom + 1};
  switch (Position) {
    case bpAbove: a.Bottom -= 1; break;
    case bpBelow: a.Top += 1; break;
    case bpLeft: a.Right -= 1; break;
    case bpRight: a.Left += 1; break;
  }
  if (Int64(Box.Right) - Box.Left < 4 || Int64(Box.Bottom) - Box.Top < 4)
    a = a.Union({Int64(Box.Left) - 3, Int64(Box.Top) - 3, Int64(Box.Right) + 3, Int64(Box.Bottom) + 3});
  return a;
}

TRect64 TOrvekTabPainter::TabShadingReach(const TRect& Box, TOrvekTabButtonsPosition Position) {
  const Int64 L = Box.Left, Top = Box.Top, R = Box.Right, B = Box.Bottom;
  const TRect64 column{R, Top + 1, R + 2, std::max(Top + 4, B)};
  const TRect64 row{L + 1, B, std::max(L + 4, R), B + 2};
  const TRect64 corner{R - 1, B - 1, R + 2, B + 2};
  switch (Position) {
    case bpAbove: return column;
    case bpLeft: return row;
    default: return column.Union(row).Union(corner);
  }
}

TRect64 TOrvekTabPainter::FocusLineReach(TPoint From, TPoint To) {
  return {std::min<Int64>(From.X, To.X), std::min<Int64>(From.Y, To.Y), std::max<Int64>(From.X, To.X) + 1,
          std::max<Int64>(From.Y, To.Y) + 1};
}
