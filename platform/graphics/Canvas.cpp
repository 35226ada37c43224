// TCanvas: target and clip, pixels, lines, fills, rectangles, bitmap copies
// and coverage blending.
//
// Sections: pixel helpers; target and clip; pixels; spans and lines; fills
// and rectangles; copies; coverage.
//
// Every public call converts its coordinates from canvas to target space in
// 64-bit arithmetic and intersects them with the clip rectangles (which lie
// inside the target) before touching memory; the helpers below that take
// target coordinates rely on that ("callers clip").
#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/graphics/CanvasPixels.h"
#include "platform/graphics/Graphics.h"

using namespace canvaspx;

namespace canvaspx {

// --------------------------------------------------------- pixel helpers ---

void FillRow(const TBitmapView& px, Integer x, Integer y, Integer count, uint32_t word) {
  if (count <= 0) return;
  if (px.BytesPerPixel() == 4) {
    // The pixel view's span fill, which rectangles spend their time in.
    TBitmapView::FillWords(reinterpret_cast<uint32_t*>(px.At(x, y)), count, word);
    return;
  }
  Byte* p = px.At(x, y);
  const Byte b = Byte(word), g = Byte(word >> 8), r = Byte(word >> 16);
  for (Integer i = 0; i < count; ++i, p += 3) {
    p[0] = b;
    p[1] = g;
    p[2] = r;
  }
}

const TDash* DashOf(TPenStyle style) {
  static const uint8_t dash[] = {18, 6}, dot[] = {1, 1}, dashDot[] = {9, 6, 3, 6}, dashDotDot[] = {9, 3, 3, 3, 3, 3};
  static const TDash patterns[] = {{dash, 2, 24}, {dot, 2, 2}, {dashDot, 4, 24}, {dashDotDot, 6, 24}};
  switch (style) {
    case psDash: return &patterns[0];
    case psDot: return &patterns[1];
    case psDashDot: return &patterns[2];
    case psDashDotDot: return &patterns[3];
    default: return nullptr;
  }
}

const TDash* AlternateDash() { return DashOf(psDot); }

}  // namespace canvaspx

namespace {

void FillBox(const TBitmapView& px, const TRect& r, uint32_t word) {
  for (Integer y = r.Top; y < r.Bottom; ++y) FillRow(px, r.Left, y, r.Right - r.Left, word);
}

}  // namespace

// ------------------------------------------------------- target and clip ---

TCanvas::TCanvas() {
  FPen = new TPen();
  FBrush = new TBrush();
  FFont = new TFont();
}

void TCanvas::Destroy() {
  FreeAndNil(FPen);
  FreeAndNil(FBrush);
  FreeAndNil(FFont);
  inherited::Destroy();
}

void TCanvas::SetTarget(TBitmap* Bitmap, TPoint Origin, const TRect& Clip) {
  FTarget = Bitmap;
  FOrigin = Origin;
  FHasBaseClip = true;
  FBaseClip = Clip;
  InvalidateClip();
}

void TCanvas::SetTarget(TBitmap* Bitmap) {
  FTarget = Bitmap;
  FOrigin = {0, 0};
  FHasBaseClip = false;
  FBaseClip = TRect{};
  InvalidateClip();
}

const std::vector<TRect>& TCanvas::Clip() const {
  if (!FTarget) {
    FClipRects.clear();
    FClipBounds = TRect{};
    FClipValid = false;
    return FClipRects;
  }
  if (FClipValid && FClipTargetW == FTarget->Width() && FClipTargetH == FTarget->Height()) return FClipRects;
  FClipTargetW = FTarget->Width();
  FClipTargetH = FTarget->Height();
  FClipValid = true;
  FClipRects.clear();
  // The target in canvas coordinates, cut by the base clip and the region.
  const Int64 ox = FOrigin.X, oy = FOrigin.Y;
  TRect64 bounds{-ox, -oy, FClipTargetW - ox, FClipTargetH - oy};
  if (FHasBaseClip) bounds = bounds.Intersect(TRect64::From(FBaseClip));
  if (bounds.IsEmpty()) {
    FClipBounds = TRect{};
    return FClipRects;
  }
  // The target spans less than 2^31 in each direction, so clamping the canvas
  // bounds to the integer range loses nothing that could be drawn.
  TRect canvasBounds{SaturateToInteger(bounds.Left), SaturateToInteger(bounds.Top), SaturateToInteger(bounds.Right),
                     SaturateToInteger(bounds.Bottom)};
  std::vector<TRect> rects;
  if (FHasClipRegion) rects = FClipRegion.Intersect(TRegion(canvasBounds)).Rects();
  else if (!canvasBounds.IsEmpty()) rects.push_back(canvasBounds);
  TRect64 box{std::numeric_limits<Int64>::max(), std::numeric_limits<Int64>::max(), std::numeric_limits<Int64>::min(),
              std::numeric_limits<Int64>::min()};
  for (const TRect& r : rects) {
    TRect t{static_cast<Integer>(r.Left + ox), static_cast<Integer>(r.Top + oy), static_cast<Integer>(r.Right + ox),
            static_cast<Integer>(r.Bottom + oy)};
    FClipRects.push_back(t);
    box.Left = std::min<Int64>(box.Left, r.Left);
    box.Top = std::min<Int64>(box.Top, r.Top);
    box.Right = std::max<Int64>(box.Right, r.Right);
    box.Bottom = std::max<Int64>(box.Bottom, r.Bottom);
  }
  FClipBounds = FClipRects.empty() ? TRect{} : ToRect(box);
  return FClipRects;
}

TRect TCanvas::ClipRect() const {
  Clip();
  return FClipBounds;
}

Integer TCanvas::SelectClipRgn(HRGN Region) {
  if (!Region) return SelectClipRgn(static_cast<const TRegion*>(nullptr));
  const TRegion* r = RegionOf(Region);
  if (!r) return RGN_ERROR;
  TRegion copy = *r;  // the handle may be deleted right after selecting
  return SelectClipRgn(&copy);
}

Integer TCanvas::SelectClipRgn(const TRegion* Region) {
  if (Region) {
    FClipRegion = *Region;
    FHasClipRegion = true;
  } else {
    FClipRegion = TRegion();
    FHasClipRegion = false;
  }
  InvalidateClip();
  const std::vector<TRect>& c = Clip();
  if (c.empty()) return NULLREGION;
  return c.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// ---------------------------------------------------------------- pixels ---

namespace {

// True when target pixel (x, y) lies in the clip; rects are sorted by Top.
inline bool InClip(const std::vector<TRect>& clip, Int64 x, Int64 y) {
  for (const TRect& r : clip) {
    if (r.Top > y) break;
    if (x >= r.Left && x < r.Right && y < r.Bottom) return true;
  }
  return false;
}

}  // namespace

TColor TCanvas::Pixels(Integer X, Integer Y) const {
  const std::vector<TRect>& clip = Clip();
  const Int64 x = Int64(X) + FOrigin.X, y = Int64(Y) + FOrigin.Y;
  if (!InClip(clip, x, y)) return CLR_INVALID;
  const TBitmapView px = TBitmapAccess::Pixels(static_cast<const TBitmap*>(FTarget));
  return UnpackBytes(px.At(static_cast<Integer>(x), static_cast<Integer>(y)));
}

void TCanvas::SetPixels(Integer X, Integer Y, TColor Value) {
  const std::vector<TRect>& clip = Clip();
  const Int64 x = Int64(X) + FOrigin.X, y = Int64(Y) + FOrigin.Y;
  if (!InClip(clip, x, y)) return;
  PlotMode(TBitmapAccess::Pixels(FTarget), static_cast<Integer>(x), static_cast<Integer>(y), PackPixel(Value), pmCopy);
}

// ------------------------------------------------------- spans and lines ---

namespace canvaspx {

void DrawRun(const TBitmapView& px, const std::vector<TRect>& clip, const TRun& run, uint32_t word, TPenMode mode) {
  if (run.To < run.From) return;
  for (const TRect& r : clip) {
    Int64 lo, hi;
    if (!run.Vertical) {
      if (run.At < r.Top || run.At >= r.Bottom) continue;
      lo = std::max<Int64>(run.From, r.Left);
      hi = std::min<Int64>(run.To, Int64(r.Right) - 1);
    } else {
      if (run.At < r.Left || run.At >= r.Right) continue;
      lo = std::max<Int64>(run.From, r.Top);
      hi = std::min<Int64>(run.To, Int64(r.Bottom) - 1);
    }
    if (hi < lo) continue;
    const Integer at = static_cast<Integer>(run.At);
    if (!run.Vertical && !run.Dash && mode == pmCopy) {
      FillRow(px, static_cast<Integer>(lo), at, static_cast<Integer>(hi - lo + 1), word);
      continue;
    }
    for (Int64 v = lo; v <= hi; ++v) {
      if (run.Dash && !run.Dash->On(run.Dir > 0 ? v - run.Start : run.Start - v)) continue;
      if (run.Vertical) PlotMode(px, at, static_cast<Integer>(v), word, mode);
      else PlotMode(px, static_cast<Integer>(v), at, word, mode);
    }
  }
}

Int64 DrawSegment(const TBitmapView& px, const std::vector<TRect>& clip, Int64 x0, Int64 y0, Int64 x1, Int64 y1, const TDash* dash,
                Int64 pos, uint32_t word, TPenMode mode) {
  const Int64 dx = x1 - x0, dy = y1 - y0;
  const Int64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const Int64 steps = std::max(adx, ady);
  if (steps == 0 || clip.empty()) return steps;
  if (dy == 0) {
    // Pixel x has position pos + |x - x0|.
    if (dx > 0) DrawRun(px, clip, {false, y0, x0, x1 - 1, dash, x0 - pos, 1}, word, mode);
    else DrawRun(px, clip, {false, y0, x1 + 1, x0, dash, x0 + pos, -1}, word, mode);
    return steps;
  }
  if (dx == 0) {
    if (dy > 0) DrawRun(px, clip, {true, x0, y0, y1 - 1, dash, y0 - pos, 1}, word, mode);
    else DrawRun(px, clip, {true, x0, y1 + 1, y0, dash, y0 + pos, -1}, word, mode);
    return steps;
  }
  // Step s = 0 .. n - 1 along the major axis; the minor offset is
  // s * minor / major rounded with halves away from the start:
  // floor((2 s |minor| + |major|) / (2 |major|)).
  const bool xMajor = adx >= ady;
  const Int64 amaj = xMajor ? adx : ady, amin = xMajor ? ady : adx;
  const Int64 smaj = (xMajor ? dx : dy) < 0 ? -1 : 1, smin = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const Int64 maj0 = xMajor ? x0 : y0, min0 = xMajor ? y0 : x0;
  // Only steps whose major coordinate lies within the clip can draw.
  const TRect& first = clip.front();
  TRect64 box{first.Left, first.Top, first.Right, first.Bottom};
  for (const TRect& r : clip) {
    box.Left = std::min<Int64>(box.Left, r.Left);
    box.Right = std::max<Int64>(box.Right, r.Right);
    box.Bottom = std::max<Int64>(box.Bottom, r.Bottom);
  }
  const Int64 lo = xMajor ? box.Left : box.Top, hi = (xMajor ? box.Right : box.Bottom) - 1;
  Int64 s0, s1;
  if (smaj > 0) {
    s0 = lo - maj0;
    s1 = hi - maj0;
  } else {
    s0 = maj0 - hi;
    s1 = maj0 - lo;
  }
  s0 = std::max<Int64>(s0, 0);
  s1 = std::min<Int64>(s1, amaj - 1);
  if (s1 < s0) return steps;
  const Int64 den = 2 * amaj;
  const __int128 num0 = static_cast<__int128>(2) * s0 * amin + amaj;
  Int64 m = static_cast<Int64>(num0 / den);
  Int64 rem = static_cast<Int64>(num0 % den);
  const bool single = clip.size() == 1;
  for (Int64 s = s0; s <= s1; ++s) {
    if (!dash || dash->On(pos + s)) {
      const Int64 a = maj0 + smaj * s, b = min0 + smin * m;
      const Int64 x = xMajor ? a : b, y = xMajor ? b : a;
      const bool inside = single ? (x >= first.Left && x < first.Right && y >= first.Top && y < first.Bottom)
                                 : InClip(clip, x, y);
      if (inside) PlotMode(px, static_cast<Integer>(x), static_cast<Integer>(y), word, mode);
    }
    rem += 2 * amin;
    if (rem >= den) {
      rem -= den;
      ++m;
    }
  }
  return steps;
}

}  // namespace canvaspx

void TCanvas::LineTo(Integer X, Integer Y) {
  const TPoint from = FPenPos;
  FPenPos = {X, Y};
  if (FPen->Style() == psClear) return;
  if (FPen->Width() > 1) {
    const TPoint line[] = {from, {X, Y}};
    WidePath(line, 2, false);
    return;
  }
  const std::vector<TRect>& clip = Clip();
  if (clip.empty()) return;
  DrawSegment(TBitmapAccess::Pixels(FTarget), clip, Int64(from.X) + FOrigin.X, Int64(from.Y) + FOrigin.Y,
              Int64(X) + FOrigin.X, Int64(Y) + FOrigin.Y, DashOf(FPen->Style()), 0, PackPixel(FPen->Color()),
              FPen->Mode());
}

// --------------------------------------------------- fills and rectangles ---

namespace {

void FillClipped(const TBitmapView& px, const std::vector<TRect>& clip, const TRect64& r, uint32_t word) {
  if (r.IsEmpty()) return;
  for (const TRect& c : clip) {
    if (c.Top >= r.Bottom) break;
    TRect64 q = r.Intersect(TRect64::From(c));
    if (!q.IsEmpty()) FillBox(px, ToRect(q), word);
  }
}

// A fill through a hatch (aligned to target point (ox, oy)) and a raster
// mode; the plain copy of a solid colour is FillClipped.
void FillClippedInk(const TBitmapView& px, const std::vector<TRect>& clip, const TRect64& r, uint32_t word, TPenMode mode,
                    TBrushStyle hatch, Int64 ox, Int64 oy) {
  if (hatch == bsSolid && mode == pmCopy) {
    FillClipped(px, clip, r, word);
    return;
  }
  if (r.IsEmpty()) return;
  for (const TRect& c : clip) {
    if (c.Top >= r.Bottom) break;
    TRect64 q = r.Intersect(TRect64::From(c));
    for (Int64 y = q.Top; y < q.Bottom; ++y)
      for (Int64 x = q.Left; x < q.Right; ++x)
        if (HatchOn(hatch, x - ox, y - oy)) PlotMode(px, static_cast<Integer>(x), static_cast<Integer>(y), word, mode);
  }
}

}  // namespace

void TCanvas::FillRect(const TRect& Rect) {
  if (FBrush->Style() == bsClear) return;
  const std::vector<TRect>& clip = Clip();
  if (clip.empty()) return;
  const Int64 ox = FOrigin.X, oy = FOrigin.Y;
  TRect64 r{std::min(Rect.Left, Rect.Right) + ox, std::min(Rect.Top, Rect.Bottom) + oy,
            std::max(Rect.Left, Rect.Right) + ox, std::max(Rect.Top, Rect.Bottom) + oy};
  FillClippedInk(TBitmapAccess::Pixels(FTarget), clip, r, PackPixel(FBrush->Color()), pmCopy, FBrush->Style(), ox, oy);
}

void TCanvas::FrameRect(const TRect& Rect) {
  if (FBrush->Style() == bsClear || Rect.IsEmpty()) return;
  const std::vector<TRect>& clip = Clip();
  if (clip.empty()) return;
  const TBitmapView px = TBitmapAccess::Pixels(FTarget);
  const uint32_t word = PackPixel(FBrush->Color());
  const Int64 l = Int64(Rect.Left) + FOrigin.X, t = Int64(Rect.Top) + FOrigin.Y;
  const Int64 r = Int64(Rect.Right) + FOrigin.X, b = Int64(Rect.Bottom) + FOrigin.Y;
  FillClipped(px, clip, {l, t, r, t + 1}, word);
  if (b - t > 1) FillClipped(px, clip, {l, b - 1, r, b}, word);
  FillClipped(px, clip, {l, t + 1, l + 1, b - 1}, word);
  if (r - l > 1) FillClipped(px, clip, {r - 1, t + 1, r, b - 1}, word);
}

void TCanvas::Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  if (FPen->Width() > 1 && FPen->Style() != psClear) {
    DrawFigure(TShapeFigure{TShapeFigure::Rectangle, X1, Y1, X2, Y2});
    return;
  }
  const std::vector<TRect>& clip = Clip();
  if (clip.empty()) return;
  const TBitmapView px = TBitmapAccess::Pixels(FTarget);
  const Int64 l = Int64(std::min(X1, X2)) + FOrigin.X, r = Int64(std::max(X1, X2)) + FOrigin.X;
  const Int64 t = Int64(std::min(Y1, Y2)) + FOrigin.Y, b = Int64(std::max(Y1, Y2)) + FOrigin.Y;
  if (r <= l || b <= t) return;
  const bool pen = FPen->Style() != psClear;
  if (FBrush->Style() != bsClear) {
    const uint32_t fill = PackPixel(FBrush->Color());
    const TRect64 box = pen ? TRect64{l + 1, t + 1, r - 1, b - 1} : TRect64{l, t, r - 1, b - 1};
    FillClippedInk(px, clip, box, fill, FPen->Mode(), FBrush->Style(), FOrigin.X, FOrigin.Y);
  }
  if (!pen) return;
  // The outline runs as lines that each leave out their last pixel: a 1 x 1
  // rectangle's outline has no length and draws nothing.
  if (r - l == 1 && b - t == 1) return;
  const uint32_t word = PackPixel(FPen->Color());
  const TPenMode mode = FPen->Mode();
  const TDash* dash = DashOf(FPen->Style());
  // The outline clockwise from the top-left pixel; each side knows where its
  // pattern position starts so that a dashed outline runs on around the
  // corners.
  const Int64 w = r - l, h = b - t;
  DrawRun(px, clip, {false, t, l, r - 1, dash, l, 1}, word, mode);
  if (h > 1) DrawRun(px, clip, {true, r - 1, t + 1, b - 1, dash, t - (w - 1), 1}, word, mode);
  if (h > 1) DrawRun(px, clip, {false, b - 1, l, r - 2, dash, (r - 1) + (w - 1) + (h - 1), -1}, word, mode);
  if (w > 1 && h > 2)
    DrawRun(px, clip, {true, l, t + 1, b - 2, dash, (b - 1) + 2 * (w - 1) + (h - 1), -1}, word, mode);
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
  if (Rect.IsEmpty()) return;
  const std::vector<TRect>& clip = Clip();
  if (clip.empty()) return;
  const TBitmapView px = TBitmapAccess::Pixels(FTarget);
  const Int64 l = Int64(Rect.Left) + FOrigin.X, t = Int64(Rect.Top) + FOrigin.Y;
  const Int64 r = Int64(Rect.Right) + FOrigin.X, b = Int64(Rect.Bottom) + FOrigin.Y;
  // Every pixel whose canvas x + y is even, so the sides meet in one pattern;
  // each pixel is inverted once, so a second call restores the picture. For
  // a row at target y that means target x at an even distance from
  // cx - (y - cy), and likewise for a column.
  const Int64 cx = FOrigin.X, cy = FOrigin.Y;
  auto rowPhase = [&](Int64 y) { return cx - (y - cy); };
  auto colPhase = [&](Int64 x) { return cy - (x - cx); };
  const TDash* dots = AlternateDash();
  DrawRun(px, clip, {false, t, l, r - 1, dots, rowPhase(t), 1}, 0, pmNot);
  if (b - t > 1) DrawRun(px, clip, {false, b - 1, l, r - 1, dots, rowPhase(b - 1), 1}, 0, pmNot);
  DrawRun(px, clip, {true, l, t + 1, b - 2, dots, colPhase(l), 1}, 0, pmNot);
  if (r - l > 1) DrawRun(px, clip, {true, r - 1, t + 1, b - 2, dots, colPhase(r - 1), 1}, 0, pmNot);
}

// ----------------------------------------------------------------- copies ---

namespace {

// Source pixels for a copy: target pixel (x, y) of the source is pixel
// (x - Left, y - Top) of Pixels (a snapshot of part of it, or all of it).
struct TSource {
  TBitmapView Pixels;
  Integer Left = 0, Top = 0;
  const Byte* At(Int64 x, Int64 y) const { return Pixels.At(x - Left, y - Top); }
};

// Copies row segments: destination rectangle d (target coordinates, inside
// the target) takes the source pixels starting at (sx, sy), which callers
// have checked to lie inside the source bounds.
void CopyBlock(const TBitmapView& dst, const TRect& d, const TSource& src, Int64 sx, Int64 sy, bool transparent,
               TColor transparentColor) {
  if (!transparent) {
    CopyPixels(dst, d.TopLeft(), src.Pixels, TRect64::At(sx - src.Left, sy - src.Top, d.Width(), d.Height()));
    return;
  }
  const Integer w = d.Right - d.Left;
  const Integer db = dst.BytesPerPixel(), sb = src.Pixels.BytesPerPixel();
  for (Integer y = d.Top; y < d.Bottom; ++y) {
    Byte* dp = dst.At(d.Left, y);
    const Byte* sp = src.At(sx, sy + (y - d.Top));
    for (Integer i = 0; i < w; ++i, dp += db, sp += sb) {
      if (UnpackBytes(sp) == transparentColor) continue;
      dp[0] = sp[0];
      dp[1] = sp[1];
      dp[2] = sp[2];
      if (db == 4) dp[3] = sb == 4 ? sp[3] : 0xFF;
    }
  }
}

// A private copy of the pixels of `area` (clipped to the bitmap) so that a
// copy within one bitmap reads what was there before it started.
TSource Snapshot(const TBitmap* bmp, const TRect& area, std::vector<Byte>& store) {
  const TBitmapView px = TBitmapAccess::Pixels(bmp);
  const Integer bpp = px.BytesPerPixel();
  const size_t rowBytes = static_cast<size_t>(area.Width()) * static_cast<size_t>(bpp);
  store.resize(rowBytes * static_cast<size_t>(area.Height()));
  const TBitmapView copy(store.data(), area.Width(), area.Height(), rowBytes, bpp);
  CopyPixels(copy, {0, 0}, px, TRect64::From(area));
  return {copy, area.Left, area.Top};
}

}  // namespace

void TCanvas::Draw(Integer X, Integer Y, const TBitmap* Bitmap) {
  if (!Bitmap || Bitmap->Empty()) return;
  const std::vector<TRect>& clip = Clip();
  if (clip.empty()) return;
  const Int64 x0 = Int64(X) + FOrigin.X, y0 = Int64(Y) + FOrigin.Y;
  const TRect64 dest{x0, y0, x0 + Bitmap->Width(), y0 + Bitmap->Height()};
  const TRect whole{0, 0, Bitmap->Width(), Bitmap->Height()};
  const bool transparent = Bitmap->Transparent();
  // A picture that replaces every pixel of the target, pixel for pixel,
  // becomes the target's pixels, shared until either is written: showing a
  // page then costs no copy of its background.
  if (!transparent && Bitmap != FTarget && x0 == 0 && y0 == 0 && Bitmap->Width() == FTarget->Width() &&
      Bitmap->Height() == FTarget->Height() && Bitmap->BytesPerPixel() == FTarget->BytesPerPixel() &&
      clip.size() == 1 && clip.front() == whole && Bitmap->FData) {
    FTarget->FData = Bitmap->FData;
    FTarget->FOffset = Bitmap->FOffset;
    FTarget->FStride = Bitmap->FStride;
    FTarget->Touch();
    return;
  }
  std::vector<Byte> store;
  const TBitmapView sp = TBitmapAccess::Pixels(Bitmap);
  TSource src = Bitmap == FTarget ? Snapshot(Bitmap, whole, store) : TSource{sp};
  const TBitmapView dst = TBitmapAccess::Pixels(FTarget);
  const TColor tc = transparent ? ColorToRGB(Bitmap->TransparentColor()) & 0xFFFFFF : 0;
  for (const TRect& c : clip) {
    if (c.Top >= dest.Bottom) break;
    TRect64 q = dest.Intersect(TRect64::From(c));
    if (q.IsEmpty()) continue;
    CopyBlock(dst, ToRect(q), src, q.Left - x0, q.Top - y0, transparent, tc);
  }
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& Src) {
  if (!Source || !Source->FTarget || Dest.IsEmpty() || Src.IsEmpty()) return;
  const std::vector<TRect>& clip = Clip();
  if (clip.empty()) return;
  const TBitmap* sb = Source->FTarget;
  // Source rectangle in source target coordinates, and the part that exists.
  const TRect64 s{Int64(Src.Left) + Source->FOrigin.X, Int64(Src.Top) + Source->FOrigin.Y,
                  Int64(Src.Right) + Source->FOrigin.X, Int64(Src.Bottom) + Source->FOrigin.Y};
  const TRect64 sAvail = s.Intersect(TRect64::From(TRect{0, 0, sb->Width(), sb->Height()}));
  if (sAvail.IsEmpty()) return;
  const TRect64 d{Int64(Dest.Left) + FOrigin.X, Int64(Dest.Top) + FOrigin.Y, Int64(Dest.Right) + FOrigin.X,
                  Int64(Dest.Bottom) + FOrigin.Y};
  const Int64 dw = d.Right - d.Left, dh = d.Bottom - d.Top;
  const Int64 sw = s.Right - s.Left, sh = s.Bottom - s.Top;
  std::vector<Byte> store;
  const TBitmapView sp = TBitmapAccess::Pixels(sb);
  const TRect availRect = ToRect(sAvail);
  TSource src = sb == FTarget ? Snapshot(sb, availRect, store) : TSource{sp};
  const TBitmapView dst = TBitmapAccess::Pixels(FTarget);
  if (dw == sw && dh == sh) {
    // Pixel for pixel: the destination part whose source exists.
    const TRect64 dAvail{sAvail.Left - s.Left + d.Left, sAvail.Top - s.Top + d.Top, sAvail.Right - s.Left + d.Left,
                         sAvail.Bottom - s.Top + d.Top};
    for (const TRect& c : clip) {
      if (c.Top >= dAvail.Bottom) break;
      TRect64 q = dAvail.Intersect(TRect64::From(c));
      if (q.IsEmpty()) continue;
      CopyBlock(dst, ToRect(q), src, q.Left - d.Left + s.Left, q.Top - d.Top + s.Top, false, 0);
    }
    return;
  }
  // Stretch: destination pixel i of dw takes source pixel floor((2i + 1) sw / 2 dw).
  for (const TRect& c : clip) {
    if (c.Top >= d.Bottom) break;
    TRect64 q = d.Intersect(TRect64::From(c));
    if (q.IsEmpty()) continue;
    for (Int64 y = q.Top; y < q.Bottom; ++y) {
      const Int64 syy = s.Top + static_cast<Int64>((static_cast<__int128>(2 * (y - d.Top) + 1) * sh) / (2 * dh));
      if (syy < sAvail.Top || syy >= sAvail.Bottom) continue;
      for (Int64 x = q.Left; x < q.Right; ++x) {
        const Int64 sxx = s.Left + static_cast<Int64>((static_cast<__int128>(2 * (x - d.Left) + 1) * sw) / (2 * dw));
        if (sxx < sAvail.Left || sxx >= sAvail.Right) continue;
        const Byte* p = src.At(sxx, syy);
        Byte* o = dst.At(static_cast<Integer>(x), static_cast<Integer>(y));
        o[0] = p[0];
        o[1] = p[1];
        o[2] = p[2];
        if (dst.BytesPerPixel() == 4) o[3] = src.Pixels.BytesPerPixel() == 4 ? p[3] : 0xFF;
      }
    }
  }
}

// --------------------------------------------------------------- coverage ---

namespace {

// One pixel of coverage A in colour (Cb, Cg, Cr): the colour's share A/255
// over what lies there, rounded to the nearest level; a pixel touched at all
// becomes opaque, one not touched keeps its alpha.
inline void BlendPixel(Byte* P, uint32_t A, uint32_t Cb, uint32_t Cg, uint32_t Cr, bool Alpha) {
  if (A == 0) return;
  const uint32_t na = 255 - A;
  P[0] = Byte((Cb * A + P[0] * na + 127) / 255);
  P[1] = Byte((Cg * A + P[1] * na + 127) / 255);
  P[2] = Byte((Cr * A + P[2] * na + 127) / 255);
  if (Alpha) P[3] = 0xFF;
}

// A row of Count 32-bit pixels, as BlendPixel leaves each. Glyph masks are
// mostly edges, partly covered pixels next to blank ones, so a branch per
// pixel mispredicts often: four pixels at a time take the same arithmetic
// in 16-bit lanes instead, with the division by 255 done exactly as
// ((x + 1) * 257) >> 16, which equals x / 255 for every x up to
// 255 * 255 + 127.
void BlendRow32(Byte* P, const uint8_t* M, Integer Count, uint32_t Word) {
  Integer x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(Word)), zero);
  const __m128i full = _mm_set1_epi16(255), one = _mm_set1_epi16(1), scale = _mm_set1_epi16(257);
  const __m128i round = _mm_set1_epi16(127), opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  auto half = [&](__m128i Pixels, __m128i Cover) {
    const __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(colour, Cover),
                                                  _mm_mullo_epi16(Pixels, _mm_sub_epi16(full, Cover))),
                                    round);
    return _mm_mulhi_epu16(_mm_add_epi16(x, one), scale);
  };
  for (; x + 4 <= Count; x += 4) {
    uint32_t four;
    std::memcpy(&four, M + x, 4);
    if (four == 0) continue;
    Byte* p = P + size_t(x) * 4;
    const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Each pixel's coverage in the four bytes of its lane.
    __m128i a = _mm_cvtsi32_si128(static_cast<int>(four));
    a = _mm_unpacklo_epi8(a, a);
    a = _mm_unpacklo_epi16(a, a);
    const __m128i lo = half(_mm_unpacklo_epi8(px, zero), _mm_unpacklo_epi8(a, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(px, zero), _mm_unpackhi_epi8(a, zero));
    const __m128i blended = _mm_or_si128(_mm_packus_epi16(lo, hi), opaque);
    const __m128i untouched = _mm_cmpeq_epi32(a, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                     _mm_or_si128(_mm_and_si128(untouched, px), _mm_andnot_si128(untouched, blended)));
  }
#endif
  for (; x < Count; ++x) BlendPixel(P + size_t(x) * 4, M[x], Word & 0xFF, (Word >> 8) & 0xFF, (Word >> 16) & 0xFF, true);
}

}  // namespace

void TCanvas::BlendCoverage(Integer X, Integer Y, const uint8_t* Mask, Integer Width, Integer Height,
                            Integer Stride, TColor Color, const TRect* ClipR) {
  if (!Mask || Width <= 0 || Height <= 0) return;
  const std::vector<TRect>& clip = Clip();
  if (clip.empty()) return;
  const Int64 x0 = Int64(X) + FOrigin.X, y0 = Int64(Y) + FOrigin.Y;
  TRect64 area{x0, y0, x0 + Width, y0 + Height};
  if (ClipR) {
    area.Left = std::max<Int64>(area.Left, Int64(ClipR->Left) + FOrigin.X);
    area.Top = std::max<Int64>(area.Top, Int64(ClipR->Top) + FOrigin.Y);
    area.Right = std::min<Int64>(area.Right, Int64(ClipR->Right) + FOrigin.X);
    area.Bottom = std::min<Int64>(area.Bottom, Int64(ClipR->Bottom) + FOrigin.Y);
  }
  if (area.IsEmpty()) return;
  const TBitmapView px = TBitmapAccess::Pixels(FTarget);
  const uint32_t word = PackPixel(Color);
  const uint32_t cb = word & 0xFF, cg = (word >> 8) & 0xFF, cr = (word >> 16) & 0xFF;
  for (const TRect& c : clip) {
    if (c.Top >= area.Bottom) break;
    const TRect q = [&] {
      TRect64 r = area.Intersect(TRect64::From(c));
      return r.IsEmpty() ? TRect{} : ToRect(r);
    }();
    if (q.IsEmpty()) continue;
    const bool wide = px.BytesPerPixel() == 4;
    for (Integer y = q.Top; y < q.Bottom; ++y) {
      const uint8_t* m = Mask + static_cast<ptrdiff_t>(y - y0) * Stride + (q.Left - x0);
      Byte* p = px.At(q.Left, y);
      if (wide) {
        BlendRow32(p, m, q.Right - q.Left, word);
        continue;
      }
      for (Integer x = q.Left; x < q.Right; ++x, ++m, p += px.BytesPerPixel()) BlendPixel(p, *m, cb, cg, cr, false);
    }
  }
}
