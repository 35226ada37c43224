// Direct pixel work for drawing code that writes many pixels: a rectangle in
// 64-bit coordinates (for positions computed from sizes near the integer
// limits), a view of pixels (a bitmap's or any block of rows) with
// bounds-checked access, and the one copy and the one quarter turn of a
// rectangle of pixels between two views.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "platform/graphics/Graphics.h"

// A rectangle in 64-bit coordinates (Right and Bottom left out).
struct TRect64 {
  Int64 Left = 0, Top = 0, Right = 0, Bottom = 0;  // the edges, in pixels; Right and Bottom left out

  // The same rectangle in 64 bits.
  static TRect64 From(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }
  // The W x H rectangle with its top-left at (X, Y).
  static TRect64 At(Int64 X, Int64 Y, Int64 W, Int64 H) { return {X, Y, X + W, Y + H}; }

  Int64 Width() const { return Right - Left; }  // Right - Left (negative when inverted)
  Int64 Height() const { return Bottom - Top; }  // Bottom - Top (negative when inverted)
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }  // true when it covers no pixel
  // The pixels in both rectangles (empty, perhaps inverted, when they do not
  // meet).
  TRect64 Intersect(const TRect64& o) const {
    return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
  }
  // The smallest rectangle holding both; an empty one is ignored.
  TRect64 Union(const TRect64& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right), std::max(Bottom, o.Bottom)};
  }
  // True when o's edges all lie within this rectangle's.
  bool Contains(const TRect64& o) const {
    return o.Left >= Left && o.Top >= Top && o.Right <= Right && o.Bottom <= Bottom;
  }
  // Narrowing, only for a rectangle known to lie inside the 32-bit range
  // (inside a bitmap, for example).
  TRect ToRect() const {
    return {static_cast<Integer>(Left), static_cast<Integer>(Top), static_cast<Integer>(Right),
            static_cast<Integer>(Bottom)};
  }
  // Each edge saturated to the 32-bit range.
  TRect Saturated() const {
    return {SaturateToInteger(Left), SaturateToInteger(Top), SaturateToInteger(Right), SaturateToInteger(Bottom)};
  }

  friend bool operator==(const TRect64&, const TRect64&) = default;  // equal when all four edges are
};

// The pixels of a bitmap as they are when the view is made, for writing:
// making the view gives the bitmap pixels of its own (see TBitmap::ScanLine).
// Drawing on the bitmap's canvas keeps the view valid; resizing the bitmap,
// changing its format, or an Assign to or from it does not. Get and Set
// outside the bitmap do nothing; the span routines expect their pixels
// inside.
class TBitmapView {
 public:
  // A writing view of Bitmap's pixels (see above); Bitmap must outlive it.
  explicit TBitmapView(TBitmap* Bitmap)
      : FWidth(Bitmap->Width()),
        FHeight(Bitmap->Height()),
        FBpp(Bitmap->BytesPerPixel()),
        FStride(static_cast<size_t>(Bitmap->ScanLineSize())),
        FBase(Bitmap->Empty() ? nullptr : Bitmap->ScanLine(0)) {}
  // Pixels held elsewhere (a saved patch, a store being built): Width x
  // Height pixels of Bpp bytes (3 or 4), rows Stride bytes apart.
  TBitmapView(Byte* Base, Integer Width, Integer Height, size_t Stride, Integer Bpp)
      : FWidth(Width), FHeight(Height), FBpp(Bpp), FStride(Stride), FBase(Base) {}
  // Rows of Width packed 32-bit pixel words, for reading only.
  TBitmapView(const uint32_t* Words, Integer Width, Integer Height)
      : TBitmapView(const_cast<Byte*>(reinterpret_cast<const Byte*>(Words)), Width, Height,
                    static_cast<size_t>(Width) * 4, 4) {}
  // A bitmap's pixels as they are, shared with its copies: for reading only,
  // and good until the bitmap is next written, resized or assigned.
  static TBitmapView Reading(const TBitmap* Bitmap) {
    return {const_cast<Byte*>(Bitmap->Empty() ? nullptr : Bitmap->ScanLine(0)), Bitmap->Width(), Bitmap->Height(),
            static_cast<size_t>(Bitmap->ScanLineSize()), Bitmap->BytesPerPixel()};
  }

  Integer Width() const { return FWidth; }  // the width in pixels
  Integer Height() const { return FHeight; }  // the height in pixels
  Integer BytesPerPixel() const { return FBpp; }  // 3 or 4
  size_t Stride() const { return FStride; }  // Bytes from one row to the next.
  TRect64 Bounds() const { return {0, 0, FWidth, FHeight}; }  // Every pixel of the view.
  // True when pixel (X, Y) lies in the view.
  bool Inside(Int64 X, Int64 Y) const { return X >= 0 && Y >= 0 && X < FWidth && Y < FHeight; }
  // The pixel's plain colour; false (and C untouched) outside.
  bool Get(Int64 X, Int64 Y, TColor& C) const {
    if (!Inside(X, Y)) return false;
    const Byte* p = At(X, Y);
    C = RGB(p[2], p[1], p[0]);
    return true;
  }
  // Writes the three low bytes of C (alpha 255 in a 32-bit bitmap).
  void Set(Int64 X, Int64 Y, TColor C) const {
    if (Inside(X, Y)) Store(At(X, Y), C);
  }
  // Count pixels of row Y from X in one colour.
  void FillSpan(Integer X, Integer Y, Integer Count, TColor C) const {
    Byte* p = At(X, Y);
    if (FBpp == 4) {
      FillWords(reinterpret_cast<uint32_t*>(p), Count, PixelWord(C));
      return;
    }
    for (Integer i = 0; i < Count; ++i, p += 3) Store(p, C);
  }
  // Count pixels of row Y from X from 32-bit pixel words (B, G, R, A).
  void CopySpan(Integer X, Integer Y, Integer Count, const uint32_t* Words) const {
    Byte* p = At(X, Y);
    if (FBpp == 4) {
      std::copy(Words, Words + Count, reinterpret_cast<uint32_t*>(p));
      return;
    }
    for (Integer i = 0; i < Count; ++i, p += 3) {
      p[0] = Byte(Words[i]);
      p[1] = Byte(Words[i] >> 8);
      p[2] = Byte(Words[i] >> 16);
    }
  }
  // The bytes of pixel (X, Y), blue first; only for a pixel inside.
  Byte* At(Int64 X, Int64 Y) const {
    return FBase + static_cast<size_t>(Y) * FStride + static_cast<size_t>(X) * static_cast<size_t>(FBpp);
  }
  // Count copies of Word from P. The C library's wide-character fill is a
  // 32-bit fill tuned for the processor; a plain loop compiles to one store
  // per pixel, at a fraction of the memory's speed.
  static void FillWords(uint32_t* P, Integer Count, uint32_t Word) {
    if (Count <= 0) return;
    if constexpr (sizeof(wchar_t) == sizeof(uint32_t)) {
      std::wmemset(reinterpret_cast<wchar_t*>(P), static_cast<wchar_t>(Word), static_cast<size_t>(Count));
    } else {
      std::fill(P, P + Count, Word);
    }
  }
  // A plain colour as a 32-bit pixel word: B, G, R, A = 255 in memory order.
  static uint32_t PixelWord(TColor C) {
    return 0xFF000000u | (uint32_t(GetRValue(C)) << 16) | (uint32_t(GetGValue(C)) << 8) | uint32_t(GetBValue(C));
  }

 private:
  void Store(Byte* P, TColor C) const {
    P[0] = GetBValue(C);
    P[1] = GetGValue(C);
    P[2] = GetRValue(C);
    if (FBpp == 4) P[3] = 0xFF;
  }
  Integer FWidth, FHeight, FBpp;
  size_t FStride;
  Byte* FBase;
};

// Copies the pixels of Area (From's coordinates) to To, Area's top-left
// going to At: the plain copy of a rectangle, for composition, canvas
// copies and saved patches alike. What lies outside either view is left
// out. Between equal formats every byte is copied (alpha too); 3 bytes to 4
// give alpha 255, 4 to 3 drop it. To and From may be views of the same
// pixels (same base, stride and format): overlapping areas copy as if from
// the pixels before the copy.
void CopyPixels(const TBitmapView& To, TPoint At, const TBitmapView& From, const TRect64& Area);

// Writes Area of From turned a quarter into To, the turned rectangle
// (Area's height wide, its width high) with its top-left at At: pixel (x, y)
// of Area goes to At + (Area.Bottom - 1 - y, x - Area.Left) when Clockwise,
// else to At + (y - Area.Top, Area.Right - 1 - x), with its colour and
// alpha 255. What lies outside either view is left out. To and From must
// not share pixels.
void TurnPixels(const TBitmapView& To, TPoint At, const TBitmapView& From, const TRect64& Area, bool Clockwise);
