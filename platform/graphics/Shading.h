// Bitmap services for controls that draw their own looks: colour mixing,
// gradients of straight lines, quarter turns and darkening.
//
// Colours enter by their three low bytes (red in bits 0 to 7), so that a
// system-colour reference is mixed as its bytes read; results are plain
// colours with bits 24 to 31 zero.
#pragma once

#include <cstdint>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/PixelView.h"

// One colour channel of a gradient line: 0 at or below 0 (also a NaN), 255
// at or above 255, else rounded to the nearest integer, ties to the even one.
Integer ClampChannel(double Value);

// Mixes Over into Base by Alpha / 255: Alpha 0 answers Base unchanged (all
// 32 bits), 255 Over unchanged; otherwise each channel is
// (Alpha * over + (255 - Alpha) * base) div 255.
TColor BlendColors(TColor Base, TColor Over, Byte Alpha);

// A gradient of Lines straight lines from Color1 towards Color2: line i has
// per channel ClampChannel(((c2 - c1) / Lines) * i + c1), the step rounded to
// a double before it is multiplied. The first line is Color1; the last stops
// one step short of Color2.
class TColorGradient {
 public:
  // A gradient of Lines lines from Color1 towards Color2 (Lines below 1:
  // every line is Color1).
  TColorGradient(TColor Color1, TColor Color2, Integer Lines);
  TColor Line(Integer Index) const;  // the colour of line Index (see above); any index is allowed
  // Lines From to From + Count - 1 as 32-bit pixel words (B, G, R, A = 255).
  void Pixels(Integer From, Integer Count, uint32_t* Out) const;

 private:
  double FStep[3] = {0, 0, 0};  // red, green, blue
  double FFirst[3] = {0, 0, 0};
};

// Fills the whole bitmap with a gradient of straight lines: horizontal lines
// from top to bottom when Horizontal, else vertical lines from left to right.
// Leaves the bitmap's pen in the last line's colour. Pixels in Keep (bitmap
// coordinates) are left as they are, for a caller that covers them next.
void FillGradient(TBitmap* Bitmap, TColor Color1, TColor Color2, bool Horizontal, const TRegion* Keep = nullptr);

// Replaces the picture by itself turned a quarter turn: old pixel (x, y)
// goes to (old height - 1 - y, x) when Clockwise, else to
// (y, old width - 1 - x), its colour unchanged. The bitmap ends up 32 bits
// per pixel.
void RotateQuarterTurn(TBitmap* Bitmap, bool Clockwise);

// Darkening by Factor: each channel c becomes (255 - Factor) * c div 255,
// which is BlendColors(pixel, black, Factor). Pixels outside the view are
// left alone; a run from From to To includes both ends.
void DarkenPixel(const TBitmapView& View, Int64 X, Int64 Y, Byte Factor);
// Darkens column X from row FromY to ToY.
void DarkenColumn(const TBitmapView& View, Int64 X, Int64 FromY, Int64 ToY, Byte Factor);
// Darkens row Y from column FromX to ToX.
void DarkenRow(const TBitmapView& View, Int64 Y, Int64 FromX, Int64 ToX, Byte Factor);
// Replaces the pixel by BlendColors(pixel, With, 128).
void HalfBlendPixel(const TBitmapView& View, Int64 X, Int64 Y, TColor With);
