// Hue, saturation and luminance, each on the scale 0 to 255 (a hue of 256
// would be red again), as the colour dialog shows them.
#pragma once

#include "platform/graphics/Graphics.h"

struct THsl {
  Integer H = 0;
  Integer S = 0;
  Integer L = 0;
  friend bool operator==(const THsl&, const THsl&) = default;
};

// The hue, saturation and luminance of a plain colour (its three low bytes),
// rounded to the nearest step. A grey has hue 0 and saturation 0.
THsl RGBToHSL(TColor Color);
// The plain colour of a hue, saturation and luminance (each clamped to
// 0..255), rounded to the nearest step.
TColor HSLToRGB(const THsl& Hsl);
