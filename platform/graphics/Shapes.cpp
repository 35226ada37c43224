// TCanvas shape calls: ellipses, rounded rectangles, polygons, polylines and
// Bezier curves, arcs, chords and pies, wide pens, hatched brushes, regions,
// inversion and stretched bitmaps; and the polygon region.
//
// Sections: span sets; areas (a bounding box and the spans of each row);
// painting; round boxes, half-planes and wedges; dashed outlines; smooth
// edges; polygons; wide segments; Bezier curves; figures; the TCanvas calls;
// regions and inversion; stretched bitmaps; polygon regions.
//
// Every shape is an area in target coordinates that answers the spans of
// one row at a time, and painting asks only for the rows inside the clip,
// so the work follows the clipped area whatever the coordinates.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/graphics/CanvasPixels.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Raster.h"

using namespace canvaspx;
using raster::Int128;

namespace {

// ---------------------------------------------------------------- span sets ---

constexpr Int64 Far = Int64(1) << 62;  // beyond any target coordinate

// [Left, Right) on one row.
struct TSpan {
  Int64 Left, Right;
};
using TSpans = std::vector<TSpan>;

// Sorts and merges spans that overlap or touch; drops empty ones.
void Normalize(TSpans& s) {
  s.erase(std::remove_if(s.begin(), s.end(), [](const TSpan& a) { return a.Right <= a.Left; }), s.end());
  if (s.size() < 2) return;
  std::sort(s.begin(), s.end(), [](const TSpan& a, const TSpan& b) { return a.Left < b.Left; });
  size_t o = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i].Left <= s[o].Right) s[o].Right = std::max(s[o].Right, s[i].Right);
    else s[++o] = s[i];
  }
  s.resize(o + 1);
}

// out = a and b (both normalised).
void IntersectSpans(const TSpans& a, const TSpans& b, TSpans& out) {
  out.clear();
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const Int64 l = std::max(a[i].Left, b[j].Left), r = std::min(a[i].Right, b[j].Right);
    if (l < r) out.push_back({l, r});
    if (a[i].Right < b[j].Right) ++i;
    else ++j;
  }
}

// out = a less b (both normalised).
void SubtractSpans(const TSpans& a, const TSpans& b, TSpans& out) {
  out.clear();
  size_t j = 0;
  for (TSpan s : a) {
    while (j < b.size() && b[j].Right <= s.Left) ++j;
    size_t k = j;
    while (k < b.size() && b[k].Left < s.Right) {
      if (b[k].Left > s.Left) out.push_back({s.Left, b[k].Left});
      s.Left = std::max(s.Left, b[k].Right);
      ++k;
    }
    if (s.Left < s.Right) out.push_back(s);
  }
}

// ------------------------------------------------------------------- areas ---

// A set of pixels in target coordinates: nothing lies outside Bounds, and
// Row(y, out) sets out to the normalised spans of row y.
struct TArea {
  TRect64 Bounds;
  std::function<void(Int64, TSpans&)> Row;
};

TArea Empty() {
  return {TRect64{}, [](Int64, TSpans& out) { out.clear(); }};
}

TRect64 Meet(const TRect64& a, const TRect64& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

// Each combination keeps its row buffers between rows (the lambdas are
// mutable), so painting a shape allocates per shape, not per row.
TArea IntersectArea(TArea a, TArea b) {
  TRect64 box = Meet(a.Bounds, b.Bounds);
  return {box, [a = std::move(a), b = std::move(b), sa = TSpans(), sb = TSpans()](Int64 y, TSpans& out) mutable {
            a.Row(y, sa);
            b.Row(y, sb);
            IntersectSpans(sa, sb, out);
          }};
}

TArea SubtractArea(TArea a, TArea b) {
  TRect64 box = a.Bounds;
  return {box, [a = std::move(a), b = std::move(b), sa = TSpans(), sb = TSpans()](Int64 y, TSpans& out) mutable {
            a.Row(y, sa);
            b.Row(y, sb);
            SubtractSpans(sa, sb, out);
          }};
}

TArea UnionArea(TArea a, TArea b) {
  if (a.Bounds.IsEmpty()) return b;
  if (b.Bounds.IsEmpty()) return a;
  TRect64 box{std::min(a.Bounds.Left, b.Bounds.Left), std::min(a.Bounds.Top, b.Bounds.Top),
              std::max(a.Bounds.Right, b.Bounds.Right), std::max(a.Bounds.Bottom, b.Bounds.Bottom)};
  return {box, [a = std::move(a), b = std::move(b), sb = TSpans()](Int64 y, TSpans& out) mutable {
            a.Row(y, out);
            b.Row(y, sb);
            out.insert(out.end(), sb.begin(), sb.end());
            Normalize(out);
          }};
}

// The pixels of the area that keep all four neighbours in it (Inner), or
// those that do not (the one-pixel outline).
TArea Edge(TArea s, bool Inner) {
  TRect64 box = s.Bounds;
  struct TBuffers {
    TSpans Row, Up, Down, T1, T2, Eroded;
  };
  return {box, [s = std::move(s), Inner, k = TBuffers()](Int64 y, TSpans& out) mutable {
            TSpans &row = k.Row, &up = k.Up, &down = k.Down, &t1 = k.T1, &t2 = k.T2, &eroded = k.Eroded;
            s.Row(y, row);
            s.Row(y - 1, up);
            s.Row(y + 1, down);
            eroded.clear();
            for (const TSpan& sp : row)
              if (sp.Right - sp.Left > 2) eroded.push_back({sp.Left + 1, sp.Right - 1});
            IntersectSpans(eroded, up, t1);
            IntersectSpans(t1, down, t2);
            if (Inner) out = t2;
            else SubtractSpans(row, t2, out);
          }};
}

// ---------------------------------------------------------------- painting ---

// How pixels are painted: a colour with a raster mode, through a hatch
// pattern (bsSolid for none) aligned to target point (OX, OY).
struct TInk {
  uint32_t Word;
  TPenMode Mode = pmCopy;
  TBrushStyle Hatch = bsSolid;
  Int64 OX = 0, OY = 0;
};

// Which pixels of an area a pen's pattern draws (null: all).
using TPixelFilter = std::function<bool(Int64, Int64)>;

// Paints [l, r) of row y (callers clip).
void PaintSpan(const TBitmapView& px, Int64 y, Int64 l, Int64 r, const TInk& ink, const TPixelFilter* only) {
  const Integer row = static_cast<Integer>(y);
  if (ink.Hatch == bsSolid && ink.Mode == pmCopy && !only) {
    FillRow(px, static_cast<Integer>(l), row, static_cast<Integer>(r - l), ink.Word);
    return;
  }
  for (Int64 x = l; x < r; ++x) {
    if (ink.Hatch != bsSolid && !HatchOn(ink.Hatch, x - ink.OX, y - ink.OY)) continue;
    if (only && !(*only)(x, y)) continue;
    PlotMode(px, static_cast<Integer>(x), row, ink.Word, ink.Mode);
  }
}

// Paints the area through the clip rectangles (sorted in bands), asking only
// for the rows that the clip holds.
void Paint(const TBitmapView& px, const std::vector<TRect>& clip, const TArea& area, const TInk& ink,
           const TPixelFilter* only = nullptr) {
  if (area.Bounds.IsEmpty()) return;
  TSpans spans;
  size_t i = 0;
  while (i < clip.size()) {
    size_t j = i;
    while (j < clip.size() && clip[j].Top == clip[i].Top) ++j;
    const Int64 y0 = std::max<Int64>(clip[i].Top, area.Bounds.Top), y1 = std::min<Int64>(clip[i].Bottom, area.Bounds.Bottom);
    for (Int64 y = y0; y < y1; ++y) {
      area.Row(y, spans);
      for (size_t k = i; k < j; ++k)
        for (const TSpan& s : spans) {
          const Int64 l = std::max<Int64>({s.Left, clip[k].Left, area.Bounds.Left});
          const Int64 r = std::min<Int64>({s.Right, clip[k].Right, area.Bounds.Right});
          if (l < r) PaintSpan(px, y, l, r, ink, only);
        }
    }
    i = j;
  }
}

// ---------------------------------------------- round boxes, cuts, wedges ---

// Columns Left to Left + W - 1, rows Top to Top + H - 1, corners cut by a
// CW x CH ellipse.
TArea RoundArea(Int64 Left, Int64 Top, Int64 W, Int64 H, Int64 CW, Int64 CH, bool Inscribed = false) {
  if (W <= 0 || H <= 0) return Empty();
  raster::TRoundBox box(Left, Top, W, H, CW, CH, Inscribed);
  return {TRect64{Left, Top, Left + W, Top + H}, [box](Int64 y, TSpans& out) {
            out.clear();
            Int64 l, r;
            if (box.Row(y, l, r)) out.push_back({l, r});
          }};
}

// The pixels (x, y) with XFactor x + YFactor y + Constant >= Min, exactly.
struct THalf {
  Int128 XFactor, YFactor, Constant;
  Int128 Min = 0;
  TSpan Row(Int64 y) const {
    const Int128 a = XFactor, k = YFactor * y + Constant - Min;  // a x + k >= 0
    if (a == 0) return k >= 0 ? TSpan{-Far, Far} : TSpan{0, 0};
    if (a > 0) return {static_cast<Int64>(std::clamp<Int128>(raster::CeilDiv(-k, a), -Far, Far)), Far};
    return {-Far, static_cast<Int64>(std::clamp<Int128>(raster::FloorDiv(-k, a) + 1, -Far, Far))};
  }
};

// Vectors are in doubled target coordinates, so that the centre of any box
// of pixels is a whole point. c(a, b) > 0 when b lies counterclockwise of a
// as seen on the screen (y grows downwards).
struct TVec {
  Int128 X, Y;
};
Int128 Ccw(TVec a, TVec b) { return a.Y * b.X - a.X * b.Y; }

// c(a, v) >= min for v = (2x, 2y) - Centre, as a half-plane of pixels.
THalf CcwOf(TVec a, TVec centre, Int128 min) {
  // a.Y (2x - cx) - a.X (2y - cy)
  return {2 * a.Y, -2 * a.X, a.X * centre.Y - a.Y * centre.X, min};
}
// c(v, b) >= min.
THalf CcwTo(TVec b, TVec centre, Int128 min) {
  // (2y - cy) b.X - (2x - cx) b.Y
  return {-2 * b.Y, 2 * b.X, centre.X * b.Y - centre.Y * b.X, min};
}

// The pixels whose direction from Centre lies counterclockwise from S to E
// (both rays included); S and E in one direction make the whole plane.
TArea Wedge(TVec centre, TVec s, TVec e) {
  const TRect64 all{-Far, -Far, Far, Far};
  const Int128 c = Ccw(s, e);
  const Int128 dot = s.X * e.X + s.Y * e.Y;
  if (c == 0 && dot > 0) return {all, [](Int64, TSpans& out) { out.assign(1, TSpan{-Far, Far}); }};
  if (c > 0) {
    const THalf a = CcwOf(s, centre, 0), b = CcwTo(e, centre, 0);
    return {all, [a, b](Int64 y, TSpans& out) {
              const TSpan p = a.Row(y), q = b.Row(y);
              out.clear();
              const TSpan r{std::max(p.Left, q.Left), std::min(p.Right, q.Right)};
              if (r.Left < r.Right) out.push_back(r);
            }};
  }
  // Half a turn or more: all but the open wedge from E to S.
  const THalf a = CcwOf(e, centre, 1), b = CcwTo(s, centre, 1);
  return {all, [a, b](Int64 y, TSpans& out) {
            const TSpan p = a.Row(y), q = b.Row(y);
            const TSpan r{std::max(p.Left, q.Left), std::min(p.Right, q.Right)};
            out.clear();
            if (r.Left >= r.Right) {
              out.push_back({-Far, Far});
              return;
            }
            if (r.Left > -Far) out.push_back({-Far, r.Left});
            if (r.Right < Far) out.push_back({r.Right, Far});
          }};
}

// The one pixel (X, Y).
TArea PixelArea(Int64 X, Int64 Y) {
  return {TRect64{X, Y, X + 1, Y + 1}, [X, Y](Int64 y, TSpans& out) {
            out.clear();
            if (y == Y) out.push_back({X, X + 1});
          }};
}

TArea HalfArea(const THalf& h) {
  return {TRect64{-Far, -Far, Far, Far}, [h](Int64 y, TSpans& out) {
            const TSpan s = h.Row(y);
            out.clear();
            if (s.Left < s.Right) out.push_back(s);
          }};
}

// ------------------------------------------------------- dashed outlines ---

// The pattern positions of a figure's one-pixel outline: the outline traced
// counterclockwise (as seen on the screen) from the leftmost pixel of its top
// row, each pixel numbered by its step along the trace. Figures larger than
// MaxTraced on a side are not traced (their dashed outline draws solid).
constexpr Int64 MaxTraced = 1 << 16;

class TOutlineTrace {
 public:
  // Traces the area's pixels (its Bounds no larger than MaxTraced).
  explicit TOutlineTrace(const TArea& s) {
    const TRect64 b = s.Bounds;
    // Rows cached, one above and one below the box as well.
    for (Int64 y = b.Top - 1; y <= b.Bottom; ++y) {
      FRows.emplace_back();
      s.Row(y, FRows.back());
    }
    FTop = b.Top - 1;
    Int64 y0 = b.Top;
    while (y0 < b.Bottom && RowOf(y0).empty()) ++y0;
    if (y0 >= b.Bottom) return;
    static constexpr int dx[8] = {1, 1, 0, -1, -1, -1, 0, 1}, dy[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    const TPt start{RowOf(y0).front().Left, y0};
    TPt c = start;
    int d = 4;  // arriving westwards along the top
    const size_t limit = 8 * size_t(b.Right - b.Left + b.Bottom - b.Top) + 16;
    for (size_t step = 0; step < limit; ++step) {
      FPath.push_back(c);
      int found = -1;
      for (int k = 0; k < 8; ++k) {
        const int nd = (d + 5 + k) % 8;
        if (In(c.X + dx[nd], c.Y + dy[nd])) {
          found = nd;
          break;
        }
      }
      if (found < 0) break;  // a single pixel
      c = {c.X + dx[found], c.Y + dy[found]};
      d = found;
      if (c.X == start.X && c.Y == start.Y) break;
    }
    FOrder.resize(FPath.size());
    for (size_t i = 0; i < FPath.size(); ++i) FOrder[i] = i;
    std::sort(FOrder.begin(), FOrder.end(), [&](size_t a, size_t b2) {
      return FPath[a].Y != FPath[b2].Y ? FPath[a].Y < FPath[b2].Y
                                       : FPath[a].X != FPath[b2].X ? FPath[a].X < FPath[b2].X : a < b2;
    });
  }
  size_t Length() const { return FPath.size(); }
  // The step of pixel (x, y) along the trace, or -1 when the trace missed it.
  Int64 Position(Int64 x, Int64 y) const {
    auto it = std::lower_bound(FOrder.begin(), FOrder.end(), TPt{x, y}, [&](size_t a, const TPt& p) {
      return FPath[a].Y != p.Y ? FPath[a].Y < p.Y : FPath[a].X < p.X;
    });
    if (it == FOrder.end() || FPath[*it].X != x || FPath[*it].Y != y) return -1;
    return static_cast<Int64>(*it);
  }
  // The first step of a run of pixels that Keep holds, after one it does
  // not (the start of an arc); 0 when Keep holds all or none.
  size_t StartOf(const std::function<bool(Int64, Int64)>& keep) const {
    const size_t n = FPath.size();
    for (size_t i = 0; i < n; ++i) {
      const TPt& p = FPath[i];
      const TPt& q = FPath[(i + n - 1) % n];
      if (keep(p.X, p.Y) && !keep(q.X, q.Y)) return i;
    }
    return 0;
  }

 private:
  struct TPt {
    Int64 X, Y;
  };
  const TSpans& RowOf(Int64 y) const { return FRows[static_cast<size_t>(y - FTop)]; }
  bool In(Int64 x, Int64 y) const {
    if (y < FTop || y >= FTop + Int64(FRows.size())) return false;
    for (const TSpan& s : RowOf(y))
      if (x >= s.Left && x < s.Right) return true;
    return false;
  }
  std::vector<TSpans> FRows;
  Int64 FTop = 0;
  std::vector<TPt> FPath;
  std::vector<size_t> FOrder;
};

// ------------------------------------------------------------ smooth edges ---

// A rounded box in continuous coordinates (pixel (x, y) covers [x, x + 1) x
// [y, y + 1)): [Left, Right) x [Top, Bottom) with CW x CH corner ellipses.
struct TSmoothBox {
  long double Left, Top, Right, Bottom, CW, CH;
  // Whether point (x, y) lies in the box shrunk by `in` on every side.
  bool Inside(long double x, long double y, long double in) const {
    const long double l = Left + in, t = Top + in, r = Right - in, b = Bottom - in;
    if (x < l || x > r || y < t || y > b) return false;
    const long double rx = std::max<long double>(0, CW / 2 - in), ry = std::max<long double>(0, CH / 2 - in);
    if (rx <= 0 || ry <= 0) return true;
    const long double qx = std::clamp(x, l + rx, std::max(l + rx, r - rx));
    const long double qy = std::clamp(y, t + ry, std::max(t + ry, b - ry));
    const long double dx = (x - qx) / rx, dy = (y - qy) / ry;
    return dx * dx + dy * dy <= 1;
  }
};

// Paints the box's ring of width Pen in PenWord and, with Fill, its inside in
// BrushWord, each pixel mixed with what was there by its coverage.
void PaintSmooth(const TBitmapView& px, const std::vector<TRect>& clip, const TSmoothBox& box, long double pen, bool fill,
                 uint32_t penWord, uint32_t brushWord) {
  const TRect64 bounds{static_cast<Int64>(std::floor(box.Left)), static_cast<Int64>(std::floor(box.Top)),
                       static_cast<Int64>(std::ceil(box.Right)), static_cast<Int64>(std::ceil(box.Bottom))};
  auto mix = [](Byte d, uint32_t word, int shift, int ring, uint32_t brush, int inner) {
    const int p = int((word >> shift) & 0xFF), q = int((brush >> shift) & 0xFF);
    return Byte((int(d) * (16 - ring - inner) + p * ring + q * inner + 8) / 16);
  };
  for (const TRect& c : clip) {
    const TRect64 q = bounds.Intersect(TRect64::From(c));
    for (Int64 y = q.Top; y < q.Bottom; ++y)
      for (Int64 x = q.Left; x < q.Right; ++x) {
        int outer = 0, inner = 0;
        for (int j = 0; j < 4; ++j)
          for (int i = 0; i < 4; ++i) {
            const long double sx = (long double)x + (i + 0.5L) / 4, sy = (long double)y + (j + 0.5L) / 4;
            if (!box.Inside(sx, sy, 0)) continue;
            ++outer;
            if (pen <= 0 || box.Inside(sx, sy, pen)) ++inner;
          }
        if (outer == 0) continue;
        const int ring = pen > 0 ? outer - inner : 0;
        if (!fill) inner = 0;
        if (ring == 0 && inner == 0) continue;
        Byte* p = px.At(static_cast<Integer>(x), static_cast<Integer>(y));
        p[0] = mix(p[0], penWord, 0, ring, brushWord, inner);
        p[1] = mix(p[1], penWord, 8, ring, brushWord, inner);
        p[2] = mix(p[2], penWord, 16, ring, brushWord, inner);
        if (px.BytesPerPixel() == 4) p[3] = 0xFF;
      }
  }
}

// ---------------------------------------------------------------- polygons ---

struct TPt64 {
  Int64 X, Y;
};

// The pixels whose position (x, y) lies inside the polygon by the fill mode;
// a pixel on a left or top edge is in, on a right or bottom edge out.
TArea PolygonArea(std::vector<TPt64> pts, Integer mode) {
  if (pts.size() < 2) return Empty();
  TRect64 box{Far, Far, -Far, -Far};
  for (const TPt64& p : pts) {
    box.Left = std::min(box.Left, p.X);
    box.Top = std::min(box.Top, p.Y);
    box.Right = std::max(box.Right, p.X);
    box.Bottom = std::max(box.Bottom, p.Y);
  }
  struct TEdge {
    Int64 X0, Y0, X1, Y1;
    int Dir;
  };
  std::vector<TEdge> edges;
  for (size_t i = 0; i < pts.size(); ++i) {
    TPt64 a = pts[i], b = pts[(i + 1) % pts.size()];
    if (a.Y == b.Y) continue;
    const int dir = b.Y > a.Y ? 1 : -1;
    if (a.Y > b.Y) std::swap(a, b);
    edges.push_back({a.X, a.Y, b.X, b.Y, dir});
  }
  const bool winding = mode == WINDING;
  return {box, [edges = std::move(edges), winding](Int64 y, TSpans& out) {
            out.clear();
            struct TCross {
              Int64 X;
              int Dir;
            };
            std::vector<TCross> xs;
            for (const TEdge& e : edges) {
              if (y < e.Y0 || y >= e.Y1) continue;
              // The first pixel at or right of the crossing.
              const Int128 num = Int128(y - e.Y0) * (e.X1 - e.X0) + Int128(e.X0) * (e.Y1 - e.Y0);
              xs.push_back({static_cast<Int64>(raster::CeilDiv(num, e.Y1 - e.Y0)), e.Dir});
            }
            std::sort(xs.begin(), xs.end(), [](const TCross& a, const TCross& b) { return a.X < b.X; });
            if (!winding) {
              for (size_t i = 0; i + 1 < xs.size(); i += 2) out.push_back({xs[i].X, xs[i + 1].X});
            } else {
              int count = 0;
              Int64 start = 0;
              for (const TCross& c : xs) {
                const int before = count;
                count += c.Dir;
                if (before == 0 && count != 0) start = c.X;
                else if (before != 0 && count == 0) out.push_back({start, c.X});
              }
            }
            Normalize(out);
          }};
}

// ----------------------------------------------------------- wide segments ---

// The pixels within Radius of the segment from A to B: round ends and, along
// a path of them, round joins. A pixel on the top or left of the outline is
// in, one on the bottom or right out, so a line of even width 2k covers k
// rows above its points and k - 1 below.
TArea WideArea(std::vector<std::pair<TPt64, TPt64>> segs, long double radius) {
  if (segs.empty()) return Empty();
  TRect64 box{Far, Far, -Far, -Far};
  const Int64 reach = static_cast<Int64>(std::ceil(radius)) + 1;
  for (const auto& [a, b] : segs) {
    box.Left = std::min({box.Left, a.X - reach, b.X - reach});
    box.Top = std::min({box.Top, a.Y - reach, b.Y - reach});
    box.Right = std::max({box.Right, a.X + reach + 1, b.X + reach + 1});
    box.Bottom = std::max({box.Bottom, a.Y + reach + 1, b.Y + reach + 1});
  }
  return {box, [segs = std::move(segs), radius](Int64 y, TSpans& out) {
            out.clear();
            using ld = long double;
            const ld r = radius;
            auto add = [&](ld lo, ld hi) {
              if (!(lo < hi)) return;
              const ld l = std::ceil(std::max<ld>(lo, -ld(Far))), h = std::ceil(std::min<ld>(hi, ld(Far)));
              if (l < h) out.push_back({static_cast<Int64>(l), static_cast<Int64>(h)});
            };
            for (const auto& [a, b] : segs) {
              ld lo = std::numeric_limits<ld>::infinity(), hi = -lo;
              auto disc = [&](const TPt64& p) {
                const ld dy = ld(y - p.Y);
                if (dy < -r || dy >= r) return;
                const ld half = std::sqrt(std::max<ld>(0, r * r - dy * dy));
                lo = std::min(lo, ld(p.X) - half);
                hi = std::max(hi, ld(p.X) + half);
              };
              disc(a);
              disc(b);
              const ld dx = ld(b.X - a.X), dy = ld(b.Y - a.Y);
              const ld len2 = dx * dx + dy * dy;
              if (len2 > 0) {
                // u = x - a.X; v = y - a.Y: 0 <= u dx + v dy <= len2 and
                // -r len <= dx v - dy u <= r len (the bottom side left out).
                const ld v = ld(y - a.Y), rl = r * std::sqrt(len2);
                ld ulo = -std::numeric_limits<ld>::infinity(), uhi = -ulo;
                bool none = false;
                auto within = [&](ld k, ld c, ld mn, ld mx) {  // mn <= k u + c <= mx
                  if (k == 0) {
                    if (c < mn || c > mx) none = true;
                    return;
                  }
                  ld p = (mn - c) / k, q = (mx - c) / k;
                  if (p > q) std::swap(p, q);
                  ulo = std::max(ulo, p);
                  uhi = std::min(uhi, q);
                };
                within(dx, v * dy, 0, len2);
                if (dy == 0) {
                  // A horizontal band: rows from a.Y - r up to, not including, a.Y + r.
                  if (v < -r || v >= r) none = true;
                } else {
                  within(-dy, dx * v, -rl, rl);
                }
                if (!none && ulo <= uhi) {
                  lo = std::min(lo, ld(a.X) + ulo);
                  hi = std::max(hi, ld(a.X) + uhi);
                }
              }
              add(lo, hi);
            }
            Normalize(out);
          }};
}

std::vector<std::pair<TPt64, TPt64>> PathSegments(const std::vector<TPt64>& pts, bool closed) {
  std::vector<std::pair<TPt64, TPt64>> segs;
  if (pts.size() == 1) segs.push_back({pts[0], pts[0]});
  for (size_t i = 0; i + 1 < pts.size(); ++i) segs.push_back({pts[i], pts[i + 1]});
  if (closed && pts.size() > 2) segs.push_back({pts.back(), pts.front()});
  return segs;
}

// -------------------------------------------------------------- Bezier curves ---

// Points along cubic curves, in target coordinates. A piece whose control
// points all lie outside `keep` is taken as one straight line, so the number
// of points follows the part of the curves that can show.
void FlattenBezier(const long double (&p)[8], const TRect64& keep, int depth, std::vector<TPt64>& out) {
  using ld = long double;
  ld minX = p[0], maxX = p[0], minY = p[1], maxY = p[1];
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, p[2 * i]);
    maxX = std::max(maxX, p[2 * i]);
    minY = std::min(minY, p[2 * i + 1]);
    maxY = std::max(maxY, p[2 * i + 1]);
  }
  const bool outside = maxX < ld(keep.Left) || minX >= ld(keep.Right) || maxY < ld(keep.Top) || minY >= ld(keep.Bottom);
  // Flat enough: both control points within a quarter pixel of the chord.
  const ld dx = p[6] - p[0], dy = p[7] - p[1];
  const ld len = std::sqrt(dx * dx + dy * dy);
  auto dist = [&](ld x, ld y) {
    if (len == 0) return std::hypot(x - p[0], y - p[1]);
    return std::fabs((x - p[0]) * dy - (y - p[1]) * dx) / len;
  };
  const bool flat = std::max(dist(p[2], p[3]), dist(p[4], p[5])) <= 0.25L;
  if (outside || flat || depth >= 40) {
    out.push_back({static_cast<Int64>(std::llround(p[6])), static_cast<Int64>(std::llround(p[7]))});
    return;
  }
  ld l[8], r[8];
  for (int k = 0; k < 2; ++k) {
    const ld a = p[k], b = p[2 + k], c = p[4 + k], d = p[6 + k];
    const ld ab = (a + b) / 2, bc = (b + c) / 2, cd = (c + d) / 2, abc = (ab + bc) / 2, bcd = (bc + cd) / 2,
             m = (abc + bcd) / 2;
    l[k] = a;
    l[2 + k] = ab;
    l[4 + k] = abc;
    l[6 + k] = m;
    r[k] = m;
    r[2 + k] = bcd;
    r[4 + k] = cd;
    r[6 + k] = d;
  }
  FlattenBezier(l, keep, depth + 1, out);
  FlattenBezier(r, keep, depth + 1, out);
}

}  // namespace

// ------------------------------------------------------------------ figures ---


namespace {

// The centre of the pixels from (l, t), w x h, doubled.
TVec CentreOf(Int64 l, Int64 t, Int64 w, Int64 h) { return {Int128(2) * l + w - 1, Int128(2) * t + h - 1}; }

// The ray from the centre through canvas-turned-target point p, doubled; a
// point at the centre counts as the ray to the right.
TVec RayOf(TVec c, Int64 x, Int64 y) {
  TVec v{Int128(2) * x - c.X, Int128(2) * y - c.Y};
  if (v.X == 0 && v.Y == 0) v.X = 1;
  return v;
}

// Where the ray meets the ellipse of the w x h pixels centred at c, doubled
// and rounded to a whole (half-pixel) point.
TVec OnEllipse(TVec c, TVec ray, Int64 w, Int64 h) {
  using ld = long double;
  const ld ra = ld(std::max<Int64>(w - 1, 0)), rb = ld(std::max<Int64>(h - 1, 0));
  const ld x = ld(ray.X), y = ld(ray.Y);
  const ld q = (ra > 0 ? (x / ra) * (x / ra) : (x != 0 ? INFINITY : 0)) + (rb > 0 ? (y / rb) * (y / rb) : (y != 0 ? INFINITY : 0));
  if (!(q > 0) || std::isinf(q)) return c;
  const ld k = 1 / std::sqrt(q);
  return {c.X + static_cast<Int128>(std::llround(x * k)), c.Y + static_cast<Int128>(std::llround(y * k))};
}

// The part of a figure's round shape that an arc, chord or pie keeps, for
// the w x h pixels from (l, t).
TArea FigureCut(const TShapeFigure& f, Int64 ox, Int64 oy, Int64 l, Int64 t, Int64 w, Int64 h) {
  const TVec c = CentreOf(l, t, w, h);
  const TVec s = RayOf(c, f.X3 + ox, f.Y3 + oy), e = RayOf(c, f.X4 + ox, f.Y4 + oy);
  if (f.Kind == TShapeFigure::Chord) {
    if (Ccw(s, e) == 0 && s.X * e.X + s.Y * e.Y > 0) return Wedge(c, s, e);  // the whole ellipse
    const TVec ps = OnEllipse(c, s, w, h), pe = OnEllipse(c, e, w, h);
    const TVec d{pe.X - ps.X, pe.Y - ps.Y};
    if (d.X == 0 && d.Y == 0) return Wedge(c, s, e);
    // The arc's side of the chord from ps to pe: c(d, (2x, 2y) - ps) <= 0.
    const THalf cut = CcwOf(d, ps, 0);
    return HalfArea({-cut.XFactor, -cut.YFactor, -cut.Constant, 0});
  }
  return Wedge(c, s, e);
}

}  // namespace

void TCanvas::DrawFigure(const TShapeFigure& f) {
  const std::vector<TRect>& clip = Clip();
  if (clip.empty()) return;
  const Int64 ox = FOrigin.X, oy = FOrigin.Y;
  const Int64 l = Int64(std::min(f.X1, f.X2)) + ox, r = Int64(std::max(f.X1, f.X2)) + ox;
  const Int64 t = Int64(std::min(f.Y1, f.Y2)) + oy, b = Int64(std::max(f.Y1, f.Y2)) + oy;
  if (r <= l || b <= t) return;
  const bool isRect = f.Kind == TShapeFigure::Rectangle, isRound = f.Kind == TShapeFigure::RoundRect;
  const bool cut = f.Kind == TShapeFigure::Arc || f.Kind == TShapeFigure::Chord || f.Kind == TShapeFigure::Pie;
  const bool pen = FPen->Style() != psClear;
  const bool fill = FBrush->Style() != bsClear && f.Kind != TShapeFigure::Arc;
  const TBitmapView px = TBitmapAccess::Pixels(FTarget);
  const TInk brush{PackPixel(FBrush->Color()), FPen->Mode(), FBrush->Style() == bsSolid ? bsSolid : FBrush->Style(), ox, oy};
  const TInk penInk{PackPixel(FPen->Color()), FPen->Mode()};
  // The round shape of the w x h pixels from (sl, st): the box itself for a
  // rectangle, the whole box as the ellipse, or RoundRect's corners grown or
  // shrunk with the box (a wide pen's outer and inner edge).
  // Outlines (pen) use the round look of inscribed ellipses; the clear-pen
  // fill the region's rule.
  auto shape = [&](Int64 sl, Int64 st, Int64 w, Int64 h, bool follow, bool outline) {
    Int64 cw = w, ch = h;
    if (isRect) cw = ch = 0;
    if (isRound) {
      cw = std::max<Int64>(0, Int64(f.X3) + (follow ? w - (r - l) : 0));
      ch = std::max<Int64>(0, Int64(f.Y3) + (follow ? h - (b - t) : 0));
    }
    return RoundArea(sl, st, w, h, cw, ch, outline);
  };

  const bool smooth = FAntiAlias && (f.Kind == TShapeFigure::Ellipse || isRound) && FPen->Mode() == pmCopy &&
                      (FBrush->Style() == bsSolid || FBrush->Style() == bsClear);
  if (smooth) {
    // The shape's outer edge on the box (one pixel in at the right and
    // bottom with a clear pen), a wide psSolid pen centred on the outline.
    const long double w = pen ? std::max<Integer>(FPen->Width(), 1) : 0;
    const long double grow = pen && FPen->Style() != psInsideFrame ? (w - 1) / 2 : 0;
    const long double shrink = pen ? 0 : 1;
    TSmoothBox box{(long double)l - grow, (long double)t - grow, (long double)r + grow - shrink,
                   (long double)b + grow - shrink, 0, 0};
    box.CW = isRound ? (long double)std::max<Integer>(f.X3, 0) + 2 * grow : box.Right - box.Left;
    box.CH = isRound ? (long double)std::max<Integer>(f.Y3, 0) + 2 * grow : box.Bottom - box.Top;
    box.CW = std::min(box.CW, box.Right - box.Left);
    box.CH = std::min(box.CH, box.Bottom - box.Top);
    PaintSmooth(px, clip, box, w, fill, PackPixel(FPen->Color()), PackPixel(FBrush->Color()));
    return;
  }
  if (!pen) {
    // The fill is the region of the same shape: one column and row smaller.
    if (!fill) return;
    TArea a = shape(l, t, r - 1 - l, b - 1 - t, false, false);
    if (cut) a = IntersectArea(std::move(a), FigureCut(f, ox, oy, l, t, r - 1 - l, b - 1 - t));
    Paint(px, clip, a, brush);
    return;
  }
  const Integer width = std::max<Integer>(FPen->Width(), 1);
  if (width == 1) {
    TArea s = shape(l, t, r - l, b - t, false, true);
    const bool arc = f.Kind == TShapeFigure::Arc;
    TArea keep = cut ? FigureCut(f, ox, oy, l, t, r - l, b - t) : TArea{};
    if (cut && !arc) s = IntersectArea(std::move(s), keep);
    // A pie's two radii meet at the centre, so the centre pixel is outline
    // even where the pie wraps around it (more than half a turn), whose
    // four neighbours all lie in the pie. The same ray twice is the whole
    // ellipse, drawn as one.
    TArea centre = Empty();
    const TVec c = CentreOf(l, t, r - l, b - t);
    const TVec rs = RayOf(c, f.X3 + ox, f.Y3 + oy), re = RayOf(c, f.X4 + ox, f.Y4 + oy);
    if (f.Kind == TShapeFigure::Pie && !(Ccw(rs, re) == 0 && rs.X * re.X + rs.Y * re.Y > 0)) {
      centre = IntersectArea(
          PixelArea(static_cast<Int64>(raster::FloorDiv(c.X, 2)), static_cast<Int64>(raster::FloorDiv(c.Y, 2))), s);
    }
    if (fill) Paint(px, clip, SubtractArea(Edge(s, true), centre), brush);
    const TDash* dash = DashOf(FPen->Style());
    // A dashed outline runs its pattern along the traced outline; an arc's
    // starts where the arc does.
    TArea outline = UnionArea(Edge(s, false), std::move(centre));
    if (arc) outline = IntersectArea(std::move(outline), keep);
    if (dash && r - l <= MaxTraced && b - t <= MaxTraced) {
      const TOutlineTrace trace(s);
      size_t start = 0;
      if (arc) {
        TSpans row;
        start = trace.StartOf([&](Int64 x, Int64 y) {
          keep.Row(y, row);
          for (const TSpan& sp : row)
            if (x >= sp.Left && x < sp.Right) return true;
          return false;
        });
      }
      const Int64 n = Int64(std::max<size_t>(trace.Length(), 1));
      const TPixelFilter on = [&](Int64 x, Int64 y) {
        const Int64 p = trace.Position(x, y);
        return p < 0 || dash->On((p - Int64(start) + n) % n);
      };
      Paint(px, clip, outline, penInk, &on);
      return;
    }
    Paint(px, clip, outline, penInk);
    return;
  }
  // A wide pen: the ring between the shape grown and shrunk by the pen,
  // centred on the one-pixel outline (or inside the box for psInsideFrame).
  const bool inside = FPen->Style() == psInsideFrame;
  const Int64 a = width / 2, bb = width - 1 - a;
  const Int64 ol = inside ? l : l - a, ot = inside ? t : t - a;
  const Int64 ow = inside ? r - l : (r - l) + a + bb, oh = inside ? b - t : (b - t) + a + bb;
  const Int64 il = inside ? l + width : l + 1 + bb, it = inside ? t + width : t + 1 + bb;
  const Int64 iw = inside ? (r - l) - 2 * width : (r - l) - 2 - a - bb, ih = inside ? (b - t) - 2 * width : (b - t) - 2 - a - bb;
  TArea outer = isRect ? RoundArea(ol, ot, ow, oh, width, width, true) : shape(ol, ot, ow, oh, true, true);
  TArea inner = shape(il, it, iw, ih, true, true);
  TArea ring = SubtractArea(outer, inner);
  if (cut) {
    // The path's own box gives the rays; chord and pie add their straight
    // sides as wide lines.
    const Int64 pl = inside ? l + a : l, pt = inside ? t + a : t;
    const Int64 pw = inside ? (r - l) - 2 * a : r - l, ph = inside ? (b - t) - 2 * a : b - t;
    TArea keep = FigureCut(f, ox, oy, pl, pt, pw, ph);
    ring = IntersectArea(std::move(ring), keep);
    {
      // Chord and pie close the curve with wide lines; an arc's ends are
      // round, as the wide pen's ends always are.
      const TVec c = CentreOf(pl, pt, pw, ph);
      const TVec ps = OnEllipse(c, RayOf(c, f.X3 + ox, f.Y3 + oy), pw, ph);
      const TVec pe = OnEllipse(c, RayOf(c, f.X4 + ox, f.Y4 + oy), pw, ph);
      auto pt64 = [](TVec v) {
        return TPt64{static_cast<Int64>(raster::FloorDiv(v.X, 2)), static_cast<Int64>(raster::FloorDiv(v.Y, 2))};
      };
      std::vector<std::pair<TPt64, TPt64>> sides;
      if (f.Kind == TShapeFigure::Arc) sides = {{pt64(ps), pt64(ps)}, {pt64(pe), pt64(pe)}};
      else if (f.Kind == TShapeFigure::Chord) sides = PathSegments({pt64(ps), pt64(pe)}, false);
      else sides = PathSegments({pt64(ps), pt64(c), pt64(pe)}, false);
      ring = UnionArea(std::move(ring), WideArea(std::move(sides), (long double)width / 2));
    }
    if (fill) Paint(px, clip, SubtractArea(IntersectArea(inner, FigureCut(f, ox, oy, pl, pt, pw, ph)), ring), brush);
    Paint(px, clip, ring, penInk);
    return;
  }
  if (fill) Paint(px, clip, inner, brush);
  Paint(px, clip, ring, penInk);
}

// ------------------------------------------------------------- TCanvas calls ---

void TCanvas::Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  DrawFigure({TShapeFigure::Ellipse, X1, Y1, X2, Y2});
}

void TCanvas::RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3) {
  DrawFigure({TShapeFigure::RoundRect, X1, Y1, X2, Y2, X3, Y3});
}

void TCanvas::Arc(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  DrawFigure({TShapeFigure::Arc, X1, Y1, X2, Y2, X3, Y3, X4, Y4});
}

void TCanvas::Chord(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  DrawFigure({TShapeFigure::Chord, X1, Y1, X2, Y2, X3, Y3, X4, Y4});
}

void TCanvas::Pie(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  DrawFigure({TShapeFigure::Pie, X1, Y1, X2, Y2, X3, Y3, X4, Y4});
}

void TCanvas::SetPolyFillMode(Integer Value) {
  if (Value == ALTERNATE || Value == WINDING) FPolyFillMode = Value;
}

namespace {

std::vector<TPt64> ToTarget(const TPoint* pts, size_t n, TPoint origin) {
  std::vector<TPt64> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out.push_back({Int64(pts[i].X) + origin.X, Int64(pts[i].Y) + origin.Y});
  return out;
}

}  // namespace

void TCanvas::WidePath(const TPoint* Points, size_t Count, bool Closed) {
  const std::vector<TRect>& clip = Clip();
  if (clip.empty() || Count == 0) return;
  const TArea area = WideArea(PathSegments(ToTarget(Points, Count, FOrigin), Closed), (long double)FPen->Width() / 2);
  Paint(TBitmapAccess::Pixels(FTarget), clip, area, TInk{PackPixel(FPen->Color()), FPen->Mode()});
}

void TCanvas::Polygon(const TPoint* Points, size_t Count) {
  if (!Points || Count < 2) return;
  const std::vector<TRect>& clip = Clip();
  if (clip.empty()) return;
  const TBitmapView px = TBitmapAccess::Pixels(FTarget);
  std::vector<TPt64> pts = ToTarget(Points, Count, FOrigin);
  if (FBrush->Style() != bsClear)
    Paint(px, clip, PolygonArea(pts, FPolyFillMode),
          TInk{PackPixel(FBrush->Color()), FPen->Mode(), FBrush->Style(), FOrigin.X, FOrigin.Y});
  if (FPen->Style() == psClear) return;
  if (FPen->Width() > 1) {
    WidePath(Points, Count, true);
    return;
  }
  const TDash* dash = DashOf(FPen->Style());
  const uint32_t word = PackPixel(FPen->Color());
  Int64 pos = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const TPt64 a = pts[i], b = pts[(i + 1) % pts.size()];
    pos += DrawSegment(px, clip, a.X, a.Y, b.X, b.Y, dash, pos, word, FPen->Mode());
  }
}

void TCanvas::Polyline(const TPoint* Points, size_t Count) {
  if (!Points || Count < 2 || FPen->Style() == psClear) return;
  if (FPen->Width() > 1) {
    WidePath(Points, Count, false);
    return;
  }
  const std::vector<TRect>& clip = Clip();
  if (clip.empty()) return;
  const TBitmapView px = TBitmapAccess::Pixels(FTarget);
  const std::vector<TPt64> pts = ToTarget(Points, Count, FOrigin);
  const TDash* dash = DashOf(FPen->Style());
  const uint32_t word = PackPixel(FPen->Color());
  Int64 pos = 0;
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    pos += DrawSegment(px, clip, pts[i].X, pts[i].Y, pts[i + 1].X, pts[i + 1].Y, dash, pos, word, FPen->Mode());
}

void TCanvas::PolyBezier(const TPoint* Points, size_t Count) {
  if (!Points || Count < 4 || (Count - 1) % 3 != 0 || FPen->Style() == psClear) return;
  const std::vector<TRect>& clip = Clip();
  if (clip.empty()) return;
  // Pieces that cannot reach the clip (with the pen's width around it) are
  // straight lines.
  TRect64 keep{clip.front().Left, clip.front().Top, clip.front().Right, clip.front().Bottom};
  for (const TRect& c : clip) {
    keep.Left = std::min<Int64>(keep.Left, c.Left);
    keep.Right = std::max<Int64>(keep.Right, c.Right);
    keep.Bottom = std::max<Int64>(keep.Bottom, c.Bottom);
  }
  const Int64 margin = std::max<Integer>(FPen->Width(), 1) + 2;
  keep = {keep.Left - margin, keep.Top - margin, keep.Right + margin, keep.Bottom + margin};
  const std::vector<TPt64> pts = ToTarget(Points, Count, FOrigin);
  std::vector<TPt64> line{pts[0]};
  for (size_t i = 0; i + 3 < pts.size(); i += 3) {
    const long double p[8] = {(long double)pts[i].X,     (long double)pts[i].Y,     (long double)pts[i + 1].X,
                              (long double)pts[i + 1].Y, (long double)pts[i + 2].X, (long double)pts[i + 2].Y,
                              (long double)pts[i + 3].X, (long double)pts[i + 3].Y};
    FlattenBezier(p, keep, 0, line);
  }
  const TBitmapView px = TBitmapAccess::Pixels(FTarget);
  if (FPen->Width() > 1) {
    Paint(px, clip, WideArea(PathSegments(line, false), (long double)FPen->Width() / 2),
          TInk{PackPixel(FPen->Color()), FPen->Mode()});
    return;
  }
  const TDash* dash = DashOf(FPen->Style());
  const uint32_t word = PackPixel(FPen->Color());
  Int64 pos = 0;
  for (size_t i = 0; i + 1 < line.size(); ++i)
    pos += DrawSegment(px, clip, line[i].X, line[i].Y, line[i + 1].X, line[i + 1].Y, dash, pos, word, FPen->Mode());
}

// ------------------------------------------------ regions and inversion ---

namespace {

// The region's pixels (canvas coordinates) as an area in target coordinates.
TArea RegionArea(const TRegion& rgn, Int64 ox, Int64 oy) {
  if (rgn.IsEmpty()) return Empty();
  const TRect b = rgn.Bounds();
  const std::vector<TRect>* rects = &rgn.Rects();
  return {TRect64{b.Left + ox, b.Top + oy, b.Right + ox, b.Bottom + oy}, [rects, ox, oy](Int64 y, TSpans& out) {
            out.clear();
            const Int64 cy = y - oy;
            // Bands are sorted by Top; find the first that can hold the row.
            auto it = std::lower_bound(rects->begin(), rects->end(), cy,
                                       [](const TRect& r, Int64 v) { return r.Bottom <= v; });
            for (; it != rects->end() && it->Top <= cy; ++it)
              if (cy < it->Bottom) out.push_back({it->Left + ox, it->Right + ox});
          }};
}

// The pixels of R that have all pixels less than N steps away along the
// axis in R as well: the intersection of R moved by -N .. N.
TRegion Erode(const TRegion& R, Integer N, bool Vertical) {
  auto moved = [&](const TRegion& g, Integer d) {
    TRegion m = g;
    m.Offset(Vertical ? 0 : d, Vertical ? d : 0);
    return m;
  };
  // F(n): the intersection of R moved by 0 .. n - 1, built by doubling.
  std::function<TRegion(Int64)> F = [&](Int64 n) -> TRegion {
    if (n == 1) return R;
    if (n % 2 == 0) {
      TRegion g = F(n / 2);
      return g.Intersect(moved(g, static_cast<Integer>(n / 2)));
    }
    return F(n - 1).Intersect(moved(R, static_cast<Integer>(n - 1)));
  };
  TRegion e = F(2 * Int64(N) + 1);
  e.Offset(Vertical ? 0 : -N, Vertical ? -N : 0);
  return e;
}

}  // namespace

void TCanvas::FillRgn(const TRegion& Region) {
  if (FBrush->Style() == bsClear) return;
  const std::vector<TRect>& clip = Clip();
  if (clip.empty()) return;
  Paint(TBitmapAccess::Pixels(FTarget), clip, RegionArea(Region, FOrigin.X, FOrigin.Y),
        TInk{PackPixel(FBrush->Color()), pmCopy, FBrush->Style(), FOrigin.X, FOrigin.Y});
}

void TCanvas::FillRgn(HRGN Region) {
  const TRegion* r = RegionOf(Region);
  if (!r) return;
  const TRegion copy = *r;  // the table may change while painting
  FillRgn(copy);
}

void TCanvas::FrameRgn(const TRegion& Region, Integer Width, Integer Height) {
  if (Width < 1 || Height < 1 || Region.IsEmpty()) return;
  const TRect clip = ClipRect();
  if (clip.IsEmpty()) return;
  // A frame as wide as half the region is the whole region.
  const TRect b = Region.Bounds();
  if (2 * Int64(Width) + 1 > Int64(b.Right) - b.Left || 2 * Int64(Height) + 1 > Int64(b.Bottom) - b.Top) {
    FillRgn(Region);
    return;
  }
  // Only the region's pixels within reach of the clip decide what shows: the
  // false frame along this cut lies out of sight.
  const TRegion near = Region.Intersect(TRegion(TRect{SaturateToInteger(Int64(clip.Left) - Width - 1),
                                                      SaturateToInteger(Int64(clip.Top) - Height - 1),
                                                      SaturateToInteger(Int64(clip.Right) + Width + 1),
                                                      SaturateToInteger(Int64(clip.Bottom) + Height + 1)}));
  const TRegion inner = Erode(Erode(near, Width, false), Height, true);
  FillRgn(near.Subtract(inner));
}

void TCanvas::FrameRgn(HRGN Region, Integer Width, Integer Height) {
  const TRegion* r = RegionOf(Region);
  if (!r) return;
  const TRegion copy = *r;
  FrameRgn(copy, Width, Height);
}

void TCanvas::InvertRect(const TRect& Rect) {
  const std::vector<TRect>& clip = Clip();
  if (clip.empty()) return;
  const Int64 ox = FOrigin.X, oy = FOrigin.Y;
  const TRect64 box{Int64(std::min(Rect.Left, Rect.Right)) + ox, Int64(std::min(Rect.Top, Rect.Bottom)) + oy,
                    Int64(std::max(Rect.Left, Rect.Right)) + ox, Int64(std::max(Rect.Top, Rect.Bottom)) + oy};
  Paint(TBitmapAccess::Pixels(FTarget), clip, {box, [box](Int64, TSpans& out) { out.assign(1, {box.Left, box.Right}); }},
        TInk{0, pmNot});
}

// ------------------------------------------------------- stretched bitmaps ---

void TCanvas::StretchDraw(const TRect& Rect, const TBitmap* Bitmap) {
  if (!Bitmap || Bitmap->Empty() || Rect.IsEmpty()) return;
  const std::vector<TRect>& clip = Clip();
  if (clip.empty()) return;
  const Int64 dl = Int64(Rect.Left) + FOrigin.X, dt = Int64(Rect.Top) + FOrigin.Y;
  const Int64 dw = Int64(Rect.Right) - Rect.Left, dh = Int64(Rect.Bottom) - Rect.Top;
  const Int64 sw = Bitmap->Width(), sh = Bitmap->Height();
  // A bitmap drawn onto itself is read from a copy of what it was.
  TBitmap* copy = nullptr;
  if (Bitmap == FTarget) {
    copy = new TBitmap;
    copy->Assign(const_cast<TBitmap*>(Bitmap));
    Bitmap = copy;
  }
  const TBitmapView src = TBitmapAccess::Pixels(Bitmap);
  const TBitmapView dst = TBitmapAccess::Pixels(FTarget);
  const bool transparent = Bitmap->Transparent();
  const TColor tc = transparent ? ColorToRGB(Bitmap->TransparentColor()) & 0xFFFFFF : 0;
  const TRect64 d{dl, dt, dl + dw, dt + dh};
  for (const TRect& c : clip) {
    const TRect64 q = d.Intersect(TRect64::From(c));
    if (q.IsEmpty()) continue;
    for (Int64 y = q.Top; y < q.Bottom; ++y) {
      // Destination pixel i of dw takes source pixel floor((2i + 1) sw / 2 dw).
      const Int64 sy = static_cast<Int64>((Int128(2 * (y - dt) + 1) * sh) / (2 * dh));
      for (Int64 x = q.Left; x < q.Right; ++x) {
        const Int64 sx = static_cast<Int64>((Int128(2 * (x - dl) + 1) * sw) / (2 * dw));
        const Byte* p = src.At(static_cast<Integer>(sx), static_cast<Integer>(sy));
        if (transparent && UnpackBytes(p) == tc) continue;
        Byte* o = dst.At(static_cast<Integer>(x), static_cast<Integer>(y));
        o[0] = p[0];
        o[1] = p[1];
        o[2] = p[2];
        if (dst.BytesPerPixel() == 4) o[3] = src.BytesPerPixel() == 4 ? p[3] : 0xFF;
      }
    }
  }
  if (copy) copy->Free();
}

// ---------------------------------------------------------- polygon regions ---

TRegion TRegion::Polygon(const TPoint* Points, size_t Count, Integer Mode) {
  if (!Points || Count < 2 || (Mode != ALTERNATE && Mode != WINDING)) return TRegion();
  std::vector<TPt64> pts = ToTarget(Points, Count, TPoint{0, 0});
  const TArea area = PolygonArea(pts, Mode);
  if (area.Bounds.IsEmpty()) return TRegion();
  // Rows between two corners' rows whose edges are all upright share their
  // spans: one band for all of them.
  std::vector<Int64> ys;
  for (const TPt64& p : pts) ys.push_back(p.Y);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  auto upright = [&](Int64 y0, Int64 y1) {
    for (size_t i = 0; i < pts.size(); ++i) {
      const TPt64 a = pts[i], b = pts[(i + 1) % pts.size()];
      if (std::max(a.Y, b.Y) <= y0 || std::min(a.Y, b.Y) >= y1) continue;
      if (a.X != b.X) return false;
    }
    return true;
  };
  constexpr size_t MaxBands = size_t(raster::MaxRegionBands);
  raster::TBandBuilder builder;
  TSpans spans;
  std::vector<std::pair<Int64, Int64>> xs;
  size_t bands = 0;
  auto band = [&](Int64 y0, Int64 y1) {
    area.Row(y0, spans);
    if (spans.empty()) return;
    if (++bands > MaxBands) throw EOutOfResources("Region too complex");
    xs.clear();
    for (const TSpan& s : spans) xs.push_back({s.Left, s.Right});
    builder.Add(y0, y1, xs);
  };
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    if (upright(ys[k], ys[k + 1])) {
      band(ys[k], ys[k + 1]);
      continue;
    }
    if (size_t(ys[k + 1] - ys[k]) > MaxBands) throw EOutOfResources("Region too complex");
    for (Int64 y = ys[k]; y < ys[k + 1]; ++y) band(y, y + 1);
  }
  return builder.Finish();
}

HRGN CreatePolygonRgn(const TPoint* Points, Integer Count, Integer Mode) {
  if (!Points || Count < 1 || (Mode != ALTERNATE && Mode != WINDING)) return nullptr;
  try {
    return CreateRegionHandle(TRegion::Polygon(Points, static_cast<size_t>(Count), Mode));
  } catch (const EOutOfResources&) {
    return nullptr;
  }
}
