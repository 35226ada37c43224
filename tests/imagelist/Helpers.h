// Small fixtures shared by the image-list, picture and image tests.
#pragma once

#include <initializer_list>

#include "platform/graphics/Graphics.h"

// A bitmap of w x h pixels in the given format, filled with one colour.
inline TBitmap* SolidBitmap(Integer w, Integer h, TColor color, TPixelFormat format = pf24bit) {
  auto* bmp = new TBitmap;
  bmp->SetPixelFormat(format);
  bmp->SetSize(w, h);
  bmp->Canvas()->Brush()->SetColor(color);
  bmp->Canvas()->FillRect(Rect(0, 0, w, h));
  return bmp;
}

// A strip of images of cx x cy side by side, image i filled with colors[i].
inline TBitmap* StripBitmap(Integer cx, Integer cy, std::initializer_list<TColor> colors) {
  auto* bmp = SolidBitmap(cx * static_cast<Integer>(colors.size()), cy, clBlack);
  Integer x = 0;
  for (TColor c : colors) {
    bmp->Canvas()->Brush()->SetColor(c);
    bmp->Canvas()->FillRect(Bounds(x, 0, cx, cy));
    x += cx;
  }
  return bmp;
}

// Writes a straight-alpha pixel 0xAARRGGBB into a pf32bit bitmap.
inline void SetArgb(TBitmap* bmp, Integer x, Integer y, uint32_t argb) {
  Byte* p = bmp->ScanLine(y) + 4 * x;
  p[0] = static_cast<Byte>(argb);
  p[1] = static_cast<Byte>(argb >> 8);
  p[2] = static_cast<Byte>(argb >> 16);
  p[3] = static_cast<Byte>(argb >> 24);
}
