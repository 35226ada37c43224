// Hue, saturation and luminance as the colour dialog shows them: the hue in
// steps of 1.5 degrees from 0 to 239 (240 would be red again), saturation
// and luminance from 0 to 240, so that the middle luminance (120) and the
// full saturation give the pure colours exactly.
#pragma once

#include "platform/graphics/Graphics.h"

constexpr Integer HueSteps = 240;  // The number of hues: they run from 0 to HueSteps - 1.
constexpr Integer HslMax = 240;  // The top of saturation and luminance.

// A colour as hue, saturation and luminance, in the steps above.
struct THsl {
  Integer Hue = 0;  // 0 to HueSteps - 1; red at 0.
  Integer Saturation = 0;  // 0 (grey) to HslMax (the pure hue).
  Integer Luminance = 0;  // 0 (black) to HslMax (white); HslMax / 2 at full saturation is the pure hue.
  friend bool operator==(const THsl&, const THsl&) = default;  // Equal when all three are equal.
};

// The hue, saturation and luminance of a plain colour (its three low bytes),
// rounded to the nearest step. A grey has hue 0 and saturation 0.
THsl RGBToHSL(TColor Color);
// The plain colour of a hue, saturation and luminance (clamped to their
// ranges), each channel rounded to the nearest step.
TColor HSLToRGB(const THsl& Hsl);
