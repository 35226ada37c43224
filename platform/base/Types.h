// Basic value types of the class library: integers of fixed width, strings,
// points and rectangles.
//
// Rectangles are half-open: Right and Bottom are left out, so a TRect of
// (0, 0, 10, 10) covers the columns and rows 0 to 9 and has width 10.
#pragma once

#include <cstdint>
#include <string>

using Integer = int32_t;  // 32-bit signed: coordinates, sizes, indices
using Cardinal = uint32_t;  // 32-bit unsigned: message numbers, flags
using Byte = uint8_t;  // 8-bit unsigned: colour channels, pixel bytes
using Word = uint16_t;  // 16-bit unsigned: virtual keys, message parameter halves
using Int64 = int64_t;  // 64-bit signed: positions computed from sizes near the limits, tags
using String = std::string;  // UTF-8

// Wrapping 32-bit arithmetic. The library is built with -fwrapv, but code that
// is shared with callers built without it uses these to stay defined.
inline Integer WrapAdd(Integer a, Integer b) { return static_cast<Integer>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
// A - b, wrapping around at the 32-bit limits.
inline Integer WrapSub(Integer a, Integer b) { return static_cast<Integer>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
// A * b, wrapping around at the 32-bit limits.
inline Integer WrapMul(Integer a, Integer b) { return static_cast<Integer>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

// The nearest Integer to a 64-bit value: positions computed in 64 bits end
// at the integer limits instead of wrapping around.
inline Integer SaturateToInteger(Int64 v) {
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<Integer>(v);
}

// A point: X to the right, Y down, in the coordinates its user names.
struct TPoint {
  Integer X = 0;  // horizontal, to the right
  Integer Y = 0;  // vertical, downwards

  friend bool operator==(const TPoint&, const TPoint&) = default;  // equal when both coordinates are
};

// A rectangle, half-open: the columns Left to Right - 1 and rows Top to
// Bottom - 1.
struct TRect {
  Integer Left = 0;  // the first column
  Integer Top = 0;  // the first row
  Integer Right = 0;   // left out
  Integer Bottom = 0;  // left out

  Integer Width() const { return WrapSub(Right, Left); }  // Right - Left (negative when inverted)
  Integer Height() const { return WrapSub(Bottom, Top); }  // Bottom - Top (negative when inverted)
  TPoint TopLeft() const { return {Left, Top}; }  // the first column and row, as a point
  // (Right, Bottom), just outside the rectangle.
  TPoint BottomRight() const { return {Right, Bottom}; }
  // True when the rectangle covers no pixel (Right <= Left or Bottom <= Top).
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  // Half-open containment: Left <= X < Right and Top <= Y < Bottom.
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  // The same as Contains of the point (x, y).
  bool Contains(Integer x, Integer y) const { return Contains(TPoint{x, y}); }

  friend bool operator==(const TRect&, const TRect&) = default;  // equal when all four edges are
};

inline TPoint Point(Integer x, Integer y) { return {x, y}; }  // the point (x, y)
// The rectangle with these edges.
inline TRect Rect(Integer left, Integer top, Integer right, Integer bottom) { return {left, top, right, bottom}; }
// The rectangle of the given size with its top-left at (left, top).
inline TRect Bounds(Integer left, Integer top, Integer width, Integer height) {
  return {left, top, WrapAdd(left, width), WrapAdd(top, height)};
}

// The intersection of two rectangles; an empty rectangle when they do not meet.
TRect IntersectRect(const TRect& a, const TRect& b);
// The smallest rectangle holding both; an empty one is ignored.
TRect UnionRect(const TRect& a, const TRect& b);
// R moved by dx across and dy down.
inline TRect OffsetRect(TRect r, Integer dx, Integer dy) {
  return {WrapAdd(r.Left, dx), WrapAdd(r.Top, dy), WrapAdd(r.Right, dx), WrapAdd(r.Bottom, dy)};
}
