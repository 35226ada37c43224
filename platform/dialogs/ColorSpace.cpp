/*
 * Converts colours between three 8-bit channels and the dialog's hue, saturation and luminance
 * steps. Both directions work in doubles from 0 to 1 and round only at the end, so a round trip
 * can land on a neighbouring colour.
 */
#include "platform/dialogs/ColorSpace.h"

#include <algorithm>
#include <cmath>

namespace {
Integer RoundTo(double v, Integer Max) { return static_cast<Integer>(std::lround(std::clamp(v, 0.0, 1.0) * Max)); }
}  // namespace

THsl RGBToHSL(TColor Color) {
  const double r = GetRValue(Color) / 255.0, g = GetGValue(Color) / 255.0, b = GetBValue(Color) / 255.0;
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
  const double l = (hi + lo) / 2;
  THsl out;
  out.Luminance = RoundTo(l, HslMax);
  if (d <= 0) return out;
  // The divisor cannot be 0 here: with d above 0, l lies strictly between 0 and 1.
  out.Saturation = RoundTo(d / (1 - std::fabs(2 * l - 1)), HslMax);
  double h;  // in sixths of the circle
  if (hi == r) h = std::fmod((g - b) / d + 6, 6);
  else if (hi == g) h = (b - r) / d + 2;
  else h = (r - g) / d + 4;
  // The remainder folds a hue that rounds up to 240 back to red: (255, 0, 1) gives h of about
  // 5.996, which rounds to 240 and becomes 0.
  out.Hue = static_cast<Integer>(std::lround(h / 6 * HueSteps)) % HueSteps;
  return out;
}

TColor HSLToRGB(const THsl& Hsl) {
  const double h = std::clamp<Integer>(Hsl.Hue, 0, HueSteps - 1) * 6.0 / HueSteps;
  const double s = std::clamp<Integer>(Hsl.Saturation, 0, HslMax) / double(HslMax);
  const double l = std::clamp<Integer>(Hsl.Luminance, 0, HslMax) / double(HslMax);
  const double c = (1 - std::fabs(2 * l - 1)) * s;
  const double x = c * (1 - std::fabs(std::fmod(h, 2) - 1));
  const double m = l - c / 2;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return RGB(static_cast<Byte>(RoundTo(r + m, 255)), static_cast<Byte>(RoundTo(g + m, 255)),
             static_cast<Byte>(RoundTo(b + m, 255)));
}
