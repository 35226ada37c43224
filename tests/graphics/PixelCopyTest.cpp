// The rectangle copy and quarter turn between pixel views, against a
// pixel-by-pixel statement of what each must write.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/PixelView.h"

namespace {

// A block of rows with two bytes of padding after each, so that a write
// past a row's end or into a pixel that must stay shows in the bytes.
struct TBlock {
  Integer Width, Height, Bpp;
  size_t Stride;
  std::vector<Byte> Bytes;
  TBlock(Integer W, Integer H, Integer B, Byte Fill)
      : Width(W), Height(H), Bpp(B), Stride(size_t(W * B + 2)), Bytes(Stride * size_t(H), Fill) {}
  TBitmapView View() { return {Bytes.data(), Width, Height, Stride, Bpp}; }
  Byte* At(Int64 X, Int64 Y) { return Bytes.data() + size_t(Y) * Stride + size_t(X * Bpp); }
};

// Every source pixel differs, with an alpha that is not 255.
TBlock Source(Integer Bpp, Integer Width = 5, Integer Height = 4) {
  TBlock b(Width, Height, Bpp, 0x11);
  for (Integer y = 0; y < b.Height; ++y)
    for (Integer x = 0; x < b.Width; ++x) {
      Byte* p = b.At(x, y);
      p[0] = Byte(x + 1), p[1] = Byte(y + 1), p[2] = Byte(0x40 + x / 256);
      if (Bpp == 4) p[3] = 0x80;
    }
  return b;
}

enum TOp { Copy, TurnClockwise, TurnAnticlockwise };

// What the operation must do, one source pixel at a time.
void Expected(TBlock& To, TPoint At, TBlock& From, const TRect64& Area, TOp Op, TBlock& Was) {
  for (Int64 y = Area.Top; y < Area.Bottom; ++y)
    for (Int64 x = Area.Left; x < Area.Right; ++x) {
      if (x < 0 || y < 0 || x >= From.Width || y >= From.Height) continue;
      Int64 dx = At.X, dy = At.Y;
      if (Op == Copy) dx += x - Area.Left, dy += y - Area.Top;
      if (Op == TurnClockwise) dx += Area.Bottom - 1 - y, dy += x - Area.Left;
      if (Op == TurnAnticlockwise) dx += y - Area.Top, dy += Area.Right - 1 - x;
      if (dx < 0 || dy < 0 || dx >= To.Width || dy >= To.Height) continue;
      const Byte* s = Was.At(x, y);
      Byte* d = To.At(dx, dy);
      d[0] = s[0], d[1] = s[1], d[2] = s[2];
      if (To.Bpp == 4) d[3] = Op == Copy && From.Bpp == 4 ? s[3] : 0xFF;
    }
}

struct TCase {
  const char* Name;
  TRect64 Area;
  TPoint At;
};

// The destination is 6 x 7, so that a turned 5 x 4 source fits whole.
const TCase Cases[] = {
    {"whole source", {0, 0, 5, 4}, {0, 0}},
    {"whole source, moved", {0, 0, 5, 4}, {1, 2}},
    {"inner part", {1, 1, 4, 3}, {2, 3}},
    {"empty area", {2, 1, 2, 3}, {0, 0}},
    {"inverted area", {3, 3, 1, 1}, {0, 0}},
    {"area past the source's left and top", {-2, -3, 3, 2}, {0, 0}},
    {"area past the source's right and bottom", {3, 2, 9, 8}, {1, 1}},
    {"area round the whole source", {-1, -1, 6, 5}, {0, 0}},
    {"destination past the target's left and top", {0, 0, 5, 4}, {-2, -3}},
    {"destination past the target's right and bottom", {0, 0, 5, 4}, {4, 5}},
    {"area outside the source", {6, 0, 9, 4}, {0, 0}},
    {"destination outside the target", {0, 0, 5, 4}, {6, 0}},
    {"far outside both", {-0x7FFFFFFF, -0x7FFFFFFF, -0x7FFFFFF0, -0x7FFFFFF0}, {0x7FFFFFF0, 0x7FFFFFF0}},
};

TEST(PixelCopy, CopyAndTurnWriteExactlyTheirPixelsAtEveryEdgeAndFormat) {
  for (const TCase& c : Cases)
    for (TOp op : {Copy, TurnClockwise, TurnAnticlockwise})
      for (Integer sb : {3, 4})
        for (Integer db : {3, 4}) {
          SCOPED_TRACE(testing::Message() << c.Name << ", op " << int(op) << ", " << sb << " to " << db << " bytes");
          TBlock from = Source(sb), was = Source(sb);
          TBlock to(6, 7, db, 0xEE), want(6, 7, db, 0xEE);
          if (op == Copy)
            CopyPixels(to.View(), c.At, from.View(), c.Area);
          else
            TurnPixels(to.View(), c.At, from.View(), c.Area, op == TurnClockwise);
          Expected(want, c.At, from, c.Area, op, was);
          EXPECT_EQ(to.Bytes, want.Bytes);
          EXPECT_EQ(from.Bytes, was.Bytes);
        }
}

// Turned pictures larger than the blocks turned at a time, cut on every side.
TEST(PixelCopy, TurnsOfPicturesLargerThanABlockOfPixels) {
  struct TShape {
    Integer SourceWidth, SourceHeight, TargetWidth, TargetHeight;
    TRect64 Area;
    TPoint At;
  };
  const TShape shapes[] = {
      {70, 3, 4, 60, {-2, 0, 69, 3}, {1, -3}},
      {11, 37, 45, 14, {1, -1, 11, 36}, {-2, 1}},
      {16, 16, 16, 16, {0, 0, 16, 16}, {0, 0}},
  };
  for (const TShape& sh : shapes)
    for (bool clockwise : {true, false})
      for (Integer sb : {3, 4})
        for (Integer db : {3, 4}) {
          SCOPED_TRACE(testing::Message() << sh.SourceWidth << " x " << sh.SourceHeight << (clockwise ? ", clockwise, " : ", anticlockwise, ")
                                          << sb << " to " << db << " bytes");
          TBlock from = Source(sb, sh.SourceWidth, sh.SourceHeight), was = Source(sb, sh.SourceWidth, sh.SourceHeight);
          TBlock to(sh.TargetWidth, sh.TargetHeight, db, 0xEE), want(sh.TargetWidth, sh.TargetHeight, db, 0xEE);
          TurnPixels(to.View(), sh.At, from.View(), sh.Area, clockwise);
          Expected(want, sh.At, from, sh.Area, clockwise ? TurnClockwise : TurnAnticlockwise, was);
          EXPECT_EQ(to.Bytes, want.Bytes);
        }
}

// Within one block of pixels the copy reads what was there before it
// started, whichever way the rectangle moves.
TEST(PixelCopy, CopyWithinOnePictureReadsThePixelsBeforeTheCopy) {
  const TPoint moves[] = {{1, 1}, {-1, -1}, {2, 0}, {-2, 0}, {0, 2}, {0, -2}, {1, -1}};
  for (const TPoint& m : moves) {
    SCOPED_TRACE(testing::Message() << "moved by " << m.X << ", " << m.Y);
    TBlock b = Source(4), was = Source(4), want = Source(4);
    const TRect64 area{1, 1, 4, 3};
    CopyPixels(b.View(), {1 + m.X, 1 + m.Y}, b.View(), area);
    Expected(want, {1 + m.X, 1 + m.Y}, was, area, Copy, was);
    EXPECT_EQ(b.Bytes, want.Bytes);
  }
}

}  // namespace
