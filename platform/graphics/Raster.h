// Pixel rules shared by the regions and the canvas, so that a shape drawn
// with a clear pen covers exactly the pixels of the region of the same shape.
// Internal to platform/graphics.
//
// All arithmetic is exact (64-bit coordinates, 128-bit products), so a shape
// near the integer limits gives the same pixels as one near the origin.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Types.h"
#include "platform/graphics/Graphics.h"

namespace raster {

using Int128 = __int128;  // the 128-bit integer the exact products are taken in

// The most bands a region built from a shape may hold (about 16 MB): a
// shape that would need more raises EOutOfResources "Region too complex".
constexpr Int64 MaxRegionBands = Int64(1) << 20;

// floor(sqrt(n)) for 0 <= n < 2^126.
Int64 ISqrt(Int128 n);

// floor(a / b) and ceil(a / b) for b != 0.
Int128 FloorDiv(Int128 a, Int128 b);
// See FloorDiv: the smallest integer at or above a / b.
Int128 CeilDiv(Int128 a, Int128 b);

// The corners of a rounded box: the quarters of a W x H ellipse (W, H at
// least 2) whose pixels are those with their centre inside or on the ellipse
// through the centres of the outermost pixels. An even size repeats the
// middle column (row) of the odd size below it, so the shape still touches
// all four sides of its box. A 5 x 5 ellipse removes the corner pixel and its
// two neighbours along the edges.
struct TCorner {
  // A side below 2 (or a radius of 0) gives square corners.
  TCorner(Int64 W, Int64 H) : Rx(W < 3 || H < 3 ? 0 : (W - 1) / 2), Ry(W < 3 || H < 3 ? 0 : (H - 1) / 2) {}
  // Pixels left out at each end of the row K rows in from the nearest
  // horizontal edge (0 from row Ry on).
  Int64 Inset(Int64 K) const;
  // The rows 0 to Ry - 1 as runs of equal inset, in order: {From, To, Inset}.
  // Costs in proportion to the smaller radius, not to the rows.
  struct TRun {
    Int64 From, To, Inset;  // first row, last row, pixels left out at each end
  };
  // See the TRun comment above: the corner rows as runs of equal inset.
  std::vector<TRun> Runs() const;
  Int64 Rx, Ry;  // the corner ellipse's radii in pixels (0 and 0: square corners)
};

// The pixels of a W x H ellipse drawn with a pen: those whose centre lies
// inside or on the ellipse through the outer edges of the box, the round
// look of outlines (a 5 x 5 ellipse is a circle with three-pixel sides).
// Pixels left out at each end of row K from the top (K < H). Every row keeps
// its middle pixel (two for an even width), so thin ellipses stay joined.
Int64 InscribedInset(Int64 W, Int64 H, Int64 K);

// A box with rounded corners in pixel coordinates: columns Left to Left + W
// - 1 and rows Top to Top + H - 1, corners cut by a CornerW x CornerH
// ellipse (clamped to the box; below 2 means square), by the rule of
// regions (TCorner) or, when Inscribed, by that of outlines.
struct TRoundBox {
  // The box of columns Left .. Left + W - 1 and rows Top .. Top + H - 1 with
  // corners of a CornerW x CornerH ellipse (see above).
  TRoundBox(Int64 Left, Int64 Top, Int64 W, Int64 H, Int64 CornerW, Int64 CornerH, bool Inscribed = false);
  // The pixels of row Y as [From, To); false when the row holds none.
  bool Row(Int64 Y, Int64& From, Int64& To) const;
  Int64 Left, Top, Width, Height;  // the box's first column and row and its size in pixels
  TCorner Corner;  // the corner rule of regions, for the clamped corner size
  Int64 CornerW, CornerH;  // the corner ellipse's size, clamped to the box
  bool Inscribed;  // true: the corners follow the outline rule (InscribedInset)
};

// Builds a region band by band from the top down (Region.cpp): each Add
// gives the spans [first, second) of rows Top to Bottom - 1, sorted and
// apart, all inside the integer range; a band that repeats the one above
// merges with it.
class TBandBuilder {
 public:
  // Adds the band of rows Top to Bottom - 1 holding Spans (see above).
  void Add(Int64 Top, Int64 Bottom, const std::vector<std::pair<Int64, Int64>>& Spans);
  TRegion Finish();  // the region built; call it once, after the last Add

 private:
  std::vector<TRect> FRects;
  size_t FLast = 0;
  std::vector<Integer> FXs;
};

}  // namespace raster
