// Regions: the band representation, the set operations, the rounded
// rectangle, and the handle table.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Raster.h"

// ----------------------------------------------------------- band algebra ---

struct TRegionOps {
  // Appends one band [Top, Bottom) holding the x intervals Xs (pairs of
  // left/right, sorted, disjoint, not touching). Merges it into the band above
  // when that band ends at Top and has the same intervals.
  static void AppendBand(std::vector<TRect>& out, size_t& lastBandStart, Integer top, Integer bottom,
                         const std::vector<Integer>& xs) {
    // An empty interval list or an empty row range adds nothing and leaves lastBandStart alone, so
    // callers may pass the empty pieces of a split without testing them. Bands must come from the
    // top down.
    if (xs.empty() || bottom <= top) return;
    size_t n = xs.size() / 2;
    // The band above can be extended only if it ends exactly where this one starts; a gap of empty
    // rows fails this test. Equal counts come first, so the loop below stays inside that band.
    if (lastBandStart < out.size() && out.back().Bottom == top && out.size() - lastBandStart == n) {
      bool same = true;
      for (size_t i = 0; i < n && same; ++i)
        same = out[lastBandStart + i].Left == xs[2 * i] && out[lastBandStart + i].Right == xs[2 * i + 1];
      if (same) {
        // Every rectangle of the band gets the new bottom: the searches find a band by its shared
        // Top and skip it by its shared Bottom.
        for (size_t i = lastBandStart; i < out.size(); ++i) out[i].Bottom = bottom;
        return;
      }
    }
    lastBandStart = out.size();
    for (size_t i = 0; i < n; ++i) out.push_back({xs[2 * i], top, xs[2 * i + 1], bottom});
  }

  // The rectangles must already be in band order, as AppendBand leaves them; nothing is sorted or
  // merged here.
  static TRegion Make(std::vector<TRect>&& rects) {
    TRegion r;
    r.FRects = std::move(rects);
    Finish(r);
    return r;
  }

  static void Finish(TRegion& r) {
    if (r.FRects.empty()) {
      r.FBounds = TRect{};
      return;
    }
    // Bands run from the top down, so the first rectangle has the smallest Top and the last the
    // largest Bottom. Only the left and right edges need a scan.
    TRect b = r.FRects.front();
    for (const TRect& x : r.FRects) {
      b.Left = std::min(b.Left, x.Left);
      b.Right = std::max(b.Right, x.Right);
    }
    b.Bottom = r.FRects.back().Bottom;
    r.FBounds = b;
  }

  // The x intervals of the band of `rects` that covers row y, starting the
  // search at `pos` (advanced monotonically as y grows).
  static void IntervalsAt(const std::vector<TRect>& rects, size_t& pos, Integer y, std::vector<Integer>& xs) {
    xs.clear();
    while (pos < rects.size() && rects[pos].Bottom <= y) ++pos;
    // A band that starts below y means that y lies in a gap: xs stays empty, and pos stays on that
    // band for a later y.
    if (pos >= rects.size() || rects[pos].Top > y) return;
    Integer top = rects[pos].Top;
    for (size_t i = pos; i < rects.size() && rects[i].Top == top; ++i) {
      xs.push_back(rects[i].Left);
      xs.push_back(rects[i].Right);
    }
  }

  // The part of r inside the rectangle c: each band cut to c, and bands
  // that the cut leaves alike, one on the other, merged.
  static TRegion ClipTo(const TRegion& r, const TRect& c) {
    const TRect& b = r.FBounds;
    // Nothing would be cut, so the region is returned with its bands as they are.
    if (b.Left >= c.Left && b.Top >= c.Top && b.Right <= c.Right && b.Bottom <= c.Bottom) return r;
    TRegion result;
    size_t lastBand = 0;
    std::vector<Integer> xs;
    const std::vector<TRect>& v = r.FRects;
    for (size_t i = 0; i < v.size();) {
      const Integer top = v[i].Top, bottom = v[i].Bottom;
      size_t end = i;
      while (end < v.size() && v[end].Top == top) ++end;
      // Tops only grow from here on, so no later band can reach c.
      if (top >= c.Bottom) break;
      xs.clear();
      // For a band wholly above c, xs stays empty and AppendBand drops it.
      if (bottom > c.Top)
        for (size_t k = i; k < end; ++k) {
          const Integer l = std::max(v[k].Left, c.Left), rt = std::min(v[k].Right, c.Right);
          if (l < rt) {
            xs.push_back(l);
            xs.push_back(rt);
          }
        }
      AppendBand(result.FRects, lastBand, std::max(top, c.Top), std::min(bottom, c.Bottom), xs);
      i = end;
    }
    Finish(result);
    return result;
  }

  // r without the rectangle c: the bands that c crosses split where it
  // begins and ends, the middle part losing c's columns, and bands that
  // come out alike, one on the other, merged.
  static TRegion CutOut(const TRegion& r, const TRect& c) {
    TRegion result;
    size_t lastBand = 0;
    std::vector<Integer> whole, cut;
    const std::vector<TRect>& v = r.FRects;
    for (size_t i = 0; i < v.size();) {
      const Integer top = v[i].Top, bottom = v[i].Bottom;
      whole.clear();
      for (; i < v.size() && v[i].Top == top; ++i) {
        whole.push_back(v[i].Left);
        whole.push_back(v[i].Right);
      }
      // With a band of rows 0 to 10 and c covering rows 4 to 6, from is 4 and to is 6, and the
      // band comes out as rows 0-4, 4-6 and 6-10. from >= to means that c misses the band's rows.
      const Integer from = std::max(top, c.Top), to = std::min(bottom, c.Bottom);
      if (from >= to) {
        AppendBand(result.FRects, lastBand, top, bottom, whole);
        continue;
      }
      cut.clear();
      for (size_t k = 0; k < whole.size(); k += 2) {
        const Integer l = whole[k], rt = whole[k + 1];
        // Right edges are exclusive, so an interval that only touches c keeps all its columns.
        if (rt <= c.Left || l >= c.Right) {
          cut.push_back(l);
          cut.push_back(rt);
          continue;
        }
        // What is left of an interval is the part before c, the part after it, both or neither:
        // [0, 10) without columns 3 to 7 gives [0, 3) and [7, 10). An interval that c covers adds
        // nothing.
        if (l < c.Left) {
          cut.push_back(l);
          cut.push_back(c.Left);
        }
        if (rt > c.Right) {
          cut.push_back(c.Right);
          cut.push_back(rt);
        }
      }
      // Where c reaches past the band's top or bottom, the first or last piece has no rows and is
      // dropped. An empty cut leaves a gap in the same way.
      AppendBand(result.FRects, lastBand, top, from, whole);
      AppendBand(result.FRects, lastBand, from, to, cut);
      AppendBand(result.FRects, lastBand, to, bottom, whole);
    }
    Finish(result);
    return result;
  }

  // Sweeps both regions strip by strip and keeps the columns where op, given "in a" and "in b", is
  // true. op(false, false) must be false: that closes the last interval, so xs holds whole pairs.
  template <class Op>
  static TRegion Combine(const TRegion& a, const TRegion& b, Op op) {
    // Between two neighbouring values of ys neither region has an edge, so the intervals at a
    // strip's first row hold for all its rows.
    std::vector<Integer> ys;
    ys.reserve(2 * (a.FRects.size() + b.FRects.size()));
    for (const TRect& r : a.FRects) { ys.push_back(r.Top); ys.push_back(r.Bottom); }
    for (const TRect& r : b.FRects) { ys.push_back(r.Top); ys.push_back(r.Bottom); }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    TRegion result;
    // pa and pb carry over from strip to strip, so each rectangle list is walked once overall
    // rather than searched again.
    size_t lastBand = 0, pa = 0, pb = 0;
    std::vector<Integer> xa, xb, xs;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
      Integer y0 = ys[i], y1 = ys[i + 1];
      IntervalsAt(a.FRects, pa, y0, xa);
      IntervalsAt(b.FRects, pb, y0, xb);
      xs.clear();
      // Sweep over the x edges of both interval lists.
      size_t ia = 0, ib = 0;
      bool inA = false, inB = false, inR = false;
      while (ia < xa.size() || ib < xb.size()) {
        Integer x;
        if (ib >= xb.size() || (ia < xa.size() && xa[ia] <= xb[ib])) x = xa[ia];
        else x = xb[ib];
        // All edges at x are taken from both lists before op is asked. In the union of [0, 5) and
        // [5, 9) one interval closes as the other opens at 5, so the result stays open and comes
        // out as [0, 9).
        while (ia < xa.size() && xa[ia] == x) { inA = !inA; ++ia; }
        while (ib < xb.size() && xb[ib] == x) { inB = !inB; ++ib; }
        bool now = op(inA, inB);
        if (now != inR) {
          xs.push_back(x);
          inR = now;
        }
      }
      // Strips cut apart only by an edge that does not matter to the result are joined again here.
      AppendBand(result.FRects, lastBand, y0, y1, xs);
    }
    Finish(result);
    return result;
  }
};

TRegion::TRegion(const TRect& r) {
  // The empty region holds no rectangle at all, rather than one without area.
  if (r.IsEmpty()) return;
  FRects.push_back(r);
  FBounds = r;
}

namespace {

// The rounded box of pixels from (l, t), bw x bh, with a cw x ch corner
// ellipse (clamped to the box), built band by band: the corner rows as runs
// of equal span, the straight middle as one band.
TRegion RoundBoxRegion(Int64 l, Int64 t, Int64 bw, Int64 bh, Int64 cw, Int64 ch) {
  TRegion result;
  if (bw <= 0 || bh <= 0) return result;
  const raster::TRoundBox box(l, t, bw, bh, cw, ch);
  // Both radii in the millions make millions of distinct bands.
  if (2 * std::min(box.Corner.Rx, box.Corner.Ry) > raster::MaxRegionBands) throw EOutOfResources("Region too complex");
  // Taken only after the limit check, since the list of runs grows with the smaller radius.
  const std::vector<raster::TCorner::TRun> runs = box.Corner.Runs();
  std::vector<TRect> rects;
  size_t lastBand = 0;
  std::vector<Integer> xs(2);
  // Each row of the box is a single interval, cut by the same inset at both ends. The casts rely
  // on the box lying inside the integer range.
  auto band = [&](Int64 y0, Int64 y1, Int64 inset) {
    xs[0] = static_cast<Integer>(l + inset);
    xs[1] = static_cast<Integer>(l + bw - inset);
    TRegionOps::AppendBand(rects, lastBand, static_cast<Integer>(y0), static_cast<Integer>(y1), xs);
  };
  const Int64 ry = box.Corner.Ry;
  // A 5 x 5 ellipse has radii of 2 and runs with insets 2 and 1: rows 0 and 1 take them, row 2 is
  // the full-width middle, and rows 3 and 4 take insets 1 and 2. The lower corners walk the runs
  // backwards to keep the bands in order from the top down.
  for (const auto& run : runs) band(t + run.From, t + run.To, run.Inset);
  // Ry is at most (bh - 1) / 2, so at least one full row remains. With square corners there are no
  // runs and this band is the whole box.
  band(t + ry, t + bh - ry, 0);
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) band(t + bh - it->To, t + bh - it->From, it->Inset);
  return TRegionOps::Make(std::move(rects));
}

}  // namespace

void raster::TBandBuilder::Add(Int64 Top, Int64 Bottom, const std::vector<std::pair<Int64, Int64>>& Spans) {
  FXs.clear();
  for (const auto& [l, r] : Spans) {
    FXs.push_back(static_cast<Integer>(l));
    FXs.push_back(static_cast<Integer>(r));
  }
  TRegionOps::AppendBand(FRects, FLast, static_cast<Integer>(Top), static_cast<Integer>(Bottom), FXs);
}

// The rectangles are moved out and FLast is not reset, so the builder is spent afterwards.
TRegion raster::TBandBuilder::Finish() { return TRegionOps::Make(std::move(FRects)); }

TRegion TRegion::RoundRect(Integer Left, Integer Top, Integer Right, Integer Bottom, Integer Width,
                           Integer Height) {
  if (Right < Left) std::swap(Left, Right);
  if (Bottom < Top) std::swap(Top, Bottom);
  // The platform's shape leaves out the last column and row.
  return RoundBoxRegion(Left, Top, Int64(Right) - 1 - Left, Int64(Bottom) - 1 - Top, Width, Height);
}

TRegion TRegion::Ellipse(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  if (Right < Left) std::swap(Left, Right);
  if (Bottom < Top) std::swap(Top, Bottom);
  // Widened before subtracting, so edges at opposite integer limits do not overflow. Ellipse(0, 0,
  // 6, 6) gives a 5 x 5 box, and a corner ellipse as large as the box rounds all of it.
  const Int64 bw = Int64(Right) - 1 - Left, bh = Int64(Bottom) - 1 - Top;
  return RoundBoxRegion(Left, Top, bw, bh, bw, bh);
}

bool TRegion::Contains(Integer X, Integer Y) const {
  for (const TRect& r : FRects) {
    // Bands are sorted by Top, so none from here on can hold row Y.
    if (r.Top > Y) break;
    if (r.Contains(X, Y)) return true;
  }
  return false;
}

bool TRegion::Intersects(const TRect& r) const {
  // Corners given in reverse order name the same rectangle.
  const TRect q{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                std::max(r.Top, r.Bottom)};
  if (q.IsEmpty()) return false;
  for (const TRect& b : FRects) {
    if (b.Top >= q.Bottom) break;
    if (!IntersectRect(b, q).IsEmpty()) return true;
  }
  return false;
}

// Composition and clipping mostly meet a region with one rectangle, or
// regions far apart: those take no sweep over the bands of both. Each short
// cut gives the very bands the sweep would.
TRegion TRegion::Intersect(const TRegion& o) const {
  if (IsEmpty() || o.IsEmpty() || IntersectRect(FBounds, o.FBounds).IsEmpty()) return TRegion();
  // A region of one rectangle is the same as its bounds, so the bounds stand in for it.
  if (o.FRects.size() == 1) return TRegionOps::ClipTo(*this, o.FBounds);
  if (FRects.size() == 1) return TRegionOps::ClipTo(o, FBounds);
  return TRegionOps::Combine(*this, o, [](bool a, bool b) { return a && b; });
}
TRegion TRegion::Union(const TRegion& o) const {
  if (o.IsEmpty()) return *this;
  if (IsEmpty()) return o;
  return TRegionOps::Combine(*this, o, [](bool a, bool b) { return a || b; });
}
TRegion TRegion::Subtract(const TRegion& o) const {
  // Only a single rectangle in o has a short cut: when this region is the single rectangle, the
  // remainder still follows o's shape and needs the sweep.
  if (IsEmpty() || o.IsEmpty() || IntersectRect(FBounds, o.FBounds).IsEmpty()) return *this;
  if (o.FRects.size() == 1) return TRegionOps::CutOut(*this, o.FBounds);
  return TRegionOps::Combine(*this, o, [](bool a, bool b) { return a && !b; });
}
// Needs no test for empty operands: an empty region gives no intervals, so the sweep yields the
// other one. Equal regions cancel to the empty region.
TRegion TRegion::Xor(const TRegion& o) const {
  return TRegionOps::Combine(*this, o, [](bool a, bool b) { return a != b; });
}

void TRegion::Offset(Integer DX, Integer DY) {
  if (DX == 0 && DY == 0) return;
  static constexpr Int64 lo = std::numeric_limits<Integer>::min(), hi = std::numeric_limits<Integer>::max();
  // The sum is taken in 64 bits, then clamped: 2147483640 moved by 10 becomes 2147483647.
  auto mv = [](Integer v, Integer d) { return static_cast<Integer>(std::clamp<Int64>(Int64(v) + d, lo, hi)); };
  // Moving keeps the order. Clamping at the limits may shrink or empty
  // rectangles and make bands meet, so then the region is rebuilt.
  std::vector<TRect> moved;
  moved.reserve(FRects.size());
  bool clamped = false;
  for (const TRect& r : FRects) {
    TRect m{mv(r.Left, DX), mv(r.Top, DY), mv(r.Right, DX), mv(r.Bottom, DY)};
    // A clamped edge shows as a changed size: columns 2147483640 to 2147483645 moved by 5 end at
    // the limit and shrink from 5 wide to 2.
    clamped = clamped || m.Width() != r.Width() || m.Height() != r.Height();
    moved.push_back(m);
  }
  if (!clamped) {
    FRects = std::move(moved);
    TRegionOps::Finish(*this);
    return;
  }
  TRegion rebuilt;
  // Rectangles that were clamped to nothing become empty regions, which Union ignores. Each step
  // sweeps what is built so far, so this costs far more than a plain move.
  for (const TRect& m : moved) rebuilt = rebuilt.Union(TRegion(m));
  *this = std::move(rebuilt);
}

// ----------------------------------------------------------------- handles ---

namespace {

// Owns the regions behind the handles. A handle is a key into Regions and not an address; Next
// only counts up, so a deleted handle's key is not handed out again.
struct THandleTable {
  std::mutex Lock;
  std::unordered_map<uintptr_t, TRegion> Regions;
  uintptr_t Next = 0x10000;
};

THandleTable& Table() {
  static THandleTable table;
  return table;
}

uintptr_t Key(const void* h) { return reinterpret_cast<uintptr_t>(h); }

// Call with Lock held. The pointer survives later insertions, because unordered_map does not move
// its elements, but not the erasure of its own entry.
TRegion* Find(THandleTable& t, const void* h) {
  if (!h) return nullptr;
  auto it = t.Regions.find(Key(h));
  return it == t.Regions.end() ? nullptr : &it->second;
}

Integer KindOf(const TRegion& r) {
  if (r.IsEmpty()) return NULLREGION;
  return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

// Stores a copy of r under a new key. It takes the table's lock, which is not recursive, so it
// must not be called while that lock is held.
HRGN CreateRegionHandle(const TRegion& r) {
  THandleTable& t = Table();
  std::lock_guard<std::mutex> g(t.Lock);
  uintptr_t key = t.Next;
  t.Next += 4;
  t.Regions.emplace(key, r);
  return reinterpret_cast<HRGN>(key);
}

HRGN CreateRectRgn(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  if (Right < Left) std::swap(Left, Right);
  if (Bottom < Top) std::swap(Top, Bottom);
  // Unlike the rounded shapes, a rectangle keeps its last column and row. An empty one still gets
  // a valid handle, to an empty region.
  return CreateRegionHandle(TRegion(TRect{Left, Top, Right, Bottom}));
}

HRGN CreateRectRgnIndirect(const TRect& r) { return CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom); }

HRGN CreateRoundRectRgn(Integer Left, Integer Top, Integer Right, Integer Bottom, Integer Width,
                        Integer Height) {
  try {
    // The region is built before the table is locked. A shape with too many bands gives a null
    // handle instead of an exception.
    return CreateRegionHandle(TRegion::RoundRect(Left, Top, Right, Bottom, Width, Height));
  } catch (const EOutOfResources&) {
    return nullptr;
  }
}

HRGN CreateEllipticRgn(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  try {
    return CreateRegionHandle(TRegion::Ellipse(Left, Top, Right, Bottom));
  } catch (const EOutOfResources&) {
    return nullptr;
  }
}

HRGN CreateEllipticRgnIndirect(const TRect& r) { return CreateEllipticRgn(r.Left, r.Top, r.Right, r.Bottom); }

Integer CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, Integer Mode) {
  THandleTable& t = Table();
  std::lock_guard<std::mutex> g(t.Lock);
  // Dest must already exist, and may be the same handle as a source: the set operations return a
  // new region before it is assigned.
  TRegion* d = Find(t, Dest);
  TRegion* a = Find(t, Src1);
  if (!d || !a) return RGN_ERROR;
  // A copy is settled before Src2 is looked up, so Src2 may be null here.
  if (Mode == RGN_COPY) {
    *d = *a;
    return KindOf(*d);
  }
  TRegion* b = Find(t, Src2);
  if (!b) return RGN_ERROR;
  switch (Mode) {
    case RGN_AND: *d = a->Intersect(*b); break;
    case RGN_OR: *d = a->Union(*b); break;
    case RGN_XOR: *d = a->Xor(*b); break;
    case RGN_DIFF: *d = a->Subtract(*b); break;
    // Like the other error returns, this leaves Dest unchanged.
    default: return RGN_ERROR;
  }
  return KindOf(*d);
}

BOOL DeleteObject(HGDIOBJ Object) {
  THandleTable& t = Table();
  std::lock_guard<std::mutex> g(t.Lock);
  if (!Object) return 0;
  // An unknown or already deleted handle erases nothing and gives 0.
  return t.Regions.erase(Key(Object)) ? 1 : 0;
}

BOOL PtInRegion(HRGN Rgn, Integer X, Integer Y) {
  THandleTable& t = Table();
  std::lock_guard<std::mutex> g(t.Lock);
  TRegion* r = Find(t, Rgn);
  return r && r->Contains(X, Y) ? 1 : 0;
}

BOOL RectInRegion(HRGN Rgn, const TRect& q) {
  THandleTable& t = Table();
  std::lock_guard<std::mutex> g(t.Lock);
  TRegion* r = Find(t, Rgn);
  return r && r->Intersects(q) ? 1 : 0;
}

BOOL EqualRgn(HRGN A, HRGN B) {
  THandleTable& t = Table();
  std::lock_guard<std::mutex> g(t.Lock);
  TRegion* a = Find(t, A);
  TRegion* b = Find(t, B);
  // Two missing handles do not count as equal.
  return a && b && *a == *b ? 1 : 0;
}

Integer GetRgnBox(HRGN Rgn, TRect* Box) {
  THandleTable& t = Table();
  std::lock_guard<std::mutex> g(t.Lock);
  TRegion* r = Find(t, Rgn);
  // On an error Box is not written.
  if (!r || !Box) return RGN_ERROR;
  *Box = r->Bounds();
  return KindOf(*r);
}

Integer OffsetRgn(HRGN Rgn, Integer DX, Integer DY) {
  THandleTable& t = Table();
  std::lock_guard<std::mutex> g(t.Lock);
  TRegion* r = Find(t, Rgn);
  if (!r) return RGN_ERROR;
  r->Offset(DX, DY);
  // Clamping can empty or simplify the region, so its kind is worked out after the move.
  return KindOf(*r);
}

// The lock is released on return, so the caller must see to it that the region is neither deleted
// nor changed while the pointer is in use.
const TRegion* RegionOf(HRGN Rgn) {
  THandleTable& t = Table();
  std::lock_guard<std::mutex> g(t.Lock);
  return Find(t, Rgn);
}

Integer SelectClipRgn(HDC DC, HRGN Rgn) {
  if (!DC) return RGN_ERROR;
  return DC->SelectClipRgn(Rgn);
}
