// Small bitmaps written as text for the graphics tests: one character per
// pixel, one line per row, so that a test states every pixel inside and
// outside a shape at a glance.
#pragma once

#include <map>
#include <string>

#include "platform/graphics/Graphics.h"

namespace pictures {

// '.' white, '#' black, 'r' red, 'b' blue, 'g' lime; anything else '?'.
inline char CharOf(TColor c) {
  switch (c) {
    case clWhite: return '.';
    case clBlack: return '#';
    case clRed: return 'r';
    case clBlue: return 'b';
    case clLime: return 'g';
    default: return '?';
  }
}

// The bitmap's pixels, rows separated by '\n' (none after the last).
inline std::string Picture(const TBitmap* bmp) {
  std::string s;
  for (Integer y = 0; y < bmp->Height(); ++y) {
    if (y) s += '\n';
    for (Integer x = 0; x < bmp->Width(); ++x) s += CharOf(bmp->GetPixel(x, y));
  }
  return s;
}

// Joins rows with '\n', for writing expected pictures one row per line.
inline std::string Rows(std::initializer_list<const char*> rows) {
  std::string s;
  for (const char* r : rows) {
    if (!s.empty()) s += '\n';
    s += r;
  }
  return s;
}

// A white w x h bitmap (pf32bit unless told otherwise), for a TOwnedPtr to hold.
inline TBitmap* WhiteBitmap(Integer w, Integer h, TPixelFormat pf = pf32bit) {
  TBitmap* b = new TBitmap;
  b->SetPixelFormat(pf);
  b->SetSize(w, h);
  return b;
}

}  // namespace pictures
