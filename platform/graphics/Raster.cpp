// Exact integer helpers and the round-corner rule (see Raster.h).
#include "platform/graphics/Raster.h"

#include <algorithm>
#include <cmath>

namespace raster {

Int64 ISqrt(Int128 n) {
  if (n <= 0) return 0;
  Int64 r = static_cast<Int64>(std::sqrt(static_cast<long double>(n)));
  while (r > 0 && static_cast<Int128>(r) * r > n) --r;
  while (static_cast<Int128>(r + 1) * (r + 1) <= n) ++r;
  return r;
}

Int128 FloorDiv(Int128 a, Int128 b) {
  Int128 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

Int128 CeilDiv(Int128 a, Int128 b) { return -FloorDiv(-a, b); }

namespace {

// The largest offset v' from the centre along one axis of a pixel that is in
// the ellipse with radii A (that axis) and B, at offset V along the other:
// v'^2 B^2 + V^2 A^2 <= A^2 B^2, so v' = floor(sqrt(A^2 (B^2 - V^2)) / B).
Int64 Extent(Int64 A, Int64 B, Int64 V) {
  const Int128 a2 = static_cast<Int128>(A) * A;
  const Int128 rest = static_cast<Int128>(B) * B - static_cast<Int128>(V) * V;
  if (rest <= 0) return 0;
  return static_cast<Int64>(ISqrt(a2 * rest) / B);
}

}  // namespace

Int64 TCorner::Inset(Int64 K) const {
  if (Rx == 0 || Ry == 0 || K >= Ry) return 0;
  return Rx - Extent(Rx, Ry, Ry - K);
}

std::vector<TCorner::TRun> TCorner::Runs() const {
  std::vector<TRun> runs;
  if (Rx == 0 || Ry == 0) return runs;
  auto add = [&](Int64 from, Int64 to, Int64 inset) {
    if (to <= from) return;
    if (!runs.empty() && runs.back().Inset == inset && runs.back().To == from) runs.back().To = to;
    else runs.push_back({from, to, inset});
  };
  if (Ry <= Rx) {
    for (Int64 k = 0; k < Ry; ++k) add(k, k + 1, Inset(k));
    return runs;
  }
  // Fewer columns than rows: each offset D from the centre column holds the
  // rows whose vertical offset lies in (Extent(D + 1), Extent(D)].
  for (Int64 d = 0; d < Rx; ++d) {
    const Int64 hi = Extent(Ry, Rx, d), lo = Extent(Ry, Rx, d + 1);
    // Offsets lo + 1 .. hi are rows Ry - hi .. Ry - lo - 1 from the edge.
    add(Ry - std::min(hi, Ry), Ry - std::min(lo, Ry), Rx - d);
  }
  return runs;
}

namespace {

using u128 = unsigned __int128;

// floor(sqrt(n)) for any unsigned 128-bit n.
u128 USqrt(u128 n) {
  u128 r = static_cast<u128>(std::sqrt(static_cast<long double>(n)));
  while (r > 0 && r > n / r) --r;              // r * r > n
  while (r + 1 <= n / (r + 1)) ++r;            // (r + 1)^2 <= n
  return r;
}

}  // namespace

Int64 InscribedInset(Int64 W, Int64 H, Int64 K) {
  if (W < 2 || H < 2) return 0;
  // Doubled offsets from the centre: a pixel at i is W - 1 - 2i across, row
  // K is H - 1 - 2K down; in when (W-1-2i)^2 H^2 <= W^2 (H^2 - (H-1-2K)^2).
  const u128 w = static_cast<u128>(W), h = static_cast<u128>(H);
  const Int64 dy = H - 1 - 2 * K;
  const u128 b = static_cast<u128>(dy < 0 ? -dy : dy);
  const u128 rest = h * h - b * b;  // b < h
  // The largest doubled offset m with m^2 H^2 <= W^2 rest: m = floor(W sqrt(rest) / H),
  // computed as floor(sqrt(W^2 rest) / H) (W^2 rest < 2^128 for sides up to 2^32).
  const u128 m = USqrt(w * w * rest) / h;
  // Offsets have the parity of W - 1. The outline touches all four sides of
  // its box: the top row keeps at least its middle pixel (two for an even
  // width), the middle row (two for an even height) the whole width.
  const Int64 most = (W - 1) / 2;
  if (2 * K + 2 >= H) return 0;
  const u128 par = static_cast<u128>((W - 1) & 1);
  if (m < par) return most;
  const u128 mm = (m - par) % 2 == 0 ? m : m - 1;
  if (mm > static_cast<u128>(W - 1)) return 0;
  return std::min<Int64>(most, static_cast<Int64>((static_cast<u128>(W - 1) - mm) / 2));
}

TRoundBox::TRoundBox(Int64 L, Int64 T, Int64 W, Int64 H, Int64 CW, Int64 CH, bool Inscribed_)
    : Left(L), Top(T), Width(std::max<Int64>(W, 0)), Height(std::max<Int64>(H, 0)),
      Corner(std::clamp<Int64>(CW, 0, std::max<Int64>(W, 0)), std::clamp<Int64>(CH, 0, std::max<Int64>(H, 0))),
      CornerW(std::clamp<Int64>(CW, 0, std::max<Int64>(W, 0))), CornerH(std::clamp<Int64>(CH, 0, std::max<Int64>(H, 0))),
      Inscribed(Inscribed_) {}

bool TRoundBox::Row(Int64 Y, Int64& From, Int64& To) const {
  const Int64 k = Y - Top;
  if (k < 0 || k >= Height) return false;
  const Int64 edge = std::min(k, Height - 1 - k);
  Int64 inset;
  if (Inscribed) {
    // The corner ellipse's rows from the top, up to its middle.
    inset = edge < (CornerH + 1) / 2 ? InscribedInset(CornerW, CornerH, edge) : 0;
  } else {
    inset = Corner.Inset(edge);
  }
  From = Left + inset;
  To = Left + Width - inset;
  return To > From;
}

}  // namespace raster
