// The renderer's colour arithmetic: channel clamping and rounding, blending,
// gradients (also the many-lines form the renderer fills with), and the
// quarter turn of caption bitmaps.
#include "RenderFixture.h"

namespace {

using TBitmapPtr = TOwnedPtr<TBitmap>;

TBitmapPtr MakeBitmap(Integer W, Integer H, TPixelFormat Format = pf32bit) {
  TBitmapPtr b(new TBitmap());
  b->SetPixelFormat(Format);
  b->SetSize(W, H);
  return b;
}

}  // namespace

TEST(RenderColorTest, ClampColorChannelRoundsHalfToEven) {
  const struct {
    double In;
    Integer Out;
  } cases[] = {
      {-1e9, 0}, {-0.4, 0}, {0, 0},       {0.5, 0},       {0.51, 1},      {1.5, 2},
      {2.5, 2},  {63.75, 64}, {127.5, 128}, {191.25, 191}, {254.5, 254},   {254.51, 255},
      {255, 255}, {1e9, 255}, {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Access::ClampColorChannel(c.In), c.Out) << c.In;
}

TEST(RenderColorTest, BlendColorCases) {
  const struct {
    TColor Base, Over;
    Byte Alpha;
    TColor Out;
  } cases[] = {
      {clWhite, clBlack, 50, RGB(205, 205, 205)},
      {clBlack, clWhite, 50, RGB(50, 50, 50)},
      {RGB(255, 0, 0), RGB(0, 255, 0), 128, RGB(127, 128, 0)},
      {RGB(10, 20, 30), RGB(200, 100, 0), 1, RGB(10, 20, 29)},
      // The ends return their colour unchanged, high byte included.
      {TColor(0x8000000F), clWhite, 0, TColor(0x8000000F)},
      {clWhite, TColor(0x8000000F), 255, TColor(0x8000000F)},
      // In between, only the three low bytes count and the result is plain.
      {TColor(0x8000000F), clBlack, 128, RGB(7, 0, 0)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Access::BlendColor(c.Base, c.Over, c.Alpha), c.Out) << std::hex << c.Base << " " << c.Over;
}

TEST(RenderColorTest, FillGradientLinesStopShortOfTheSecondColour) {
  // Black to white over 4 lines: 0, 64, 128, 191 (63.75, 127.5 and 191.25).
  const Byte expected[4] = {0, 64, 128, 191};
  for (TPixelFormat format : {pf32bit, pf24bit}) {
    TBitmapPtr rows = MakeBitmap(3, 4, format);
    Access::FillGradient(clBlack, clWhite, true, rows.get());
    TBitmapPtr columns = MakeBitmap(4, 2, format);
    Access::FillGradient(clBlack, clWhite, false, columns.get());
    for (Integer i = 0; i < 4; ++i) {
      const TColor c = RGB(expected[i], expected[i], expected[i]);
      EXPECT_EQ(rows->GetPixel(0, i), c);
      EXPECT_EQ(rows->GetPixel(2, i), c);
      EXPECT_EQ(columns->GetPixel(i, 0), c);
      EXPECT_EQ(columns->GetPixel(i, 1), c);
    }
    EXPECT_EQ(rows->Canvas()->Pen()->Color(), RGB(191, 191, 191));  // the last line's colour
  }
  // Each channel on its own; the first line has exactly Color1.
  TBitmapPtr b = MakeBitmap(1, 3);
  Access::FillGradient(RGB(10, 200, 0), RGB(40, 20, 255), true, b.get());
  EXPECT_EQ(b->GetPixel(0, 0), RGB(10, 200, 0));
  EXPECT_EQ(b->GetPixel(0, 1), RGB(20, 140, 85));
  EXPECT_EQ(b->GetPixel(0, 2), RGB(30, 80, 170));
}

TEST(RenderColorTest, FillGradientLeavesTheKeptRegion) {
  TBitmapPtr b = MakeBitmap(6, 5);
  const TRegion keep = TRegion(TRect{1, 1, 3, 4}).Union(TRegion(TRect{4, 2, 6, 3}));
  Access::FillGradient(clBlack, clBlack, true, b.get(), &keep);
  for (Integer y = 0; y < 5; ++y)
    for (Integer x = 0; x < 6; ++x) EXPECT_EQ(b->GetPixel(x, y), keep.Contains(x, y) ? clWhite : clBlack) << x << "," << y;
  TBitmapPtr empty = MakeBitmap(0, 0);
  Access::FillGradient(clBlack, clWhite, true, empty.get());  // nothing to fill, nothing touched
}

// The renderer fills many lines at once with a branch-free form of the same
// arithmetic; both must give the same colour for every line.
TEST(RenderColorTest, ManyLinesAgreeWithLineByLine) {
  const TColor ends[][2] = {{clBlack, clWhite}, {RGB(3, 250, 128), RGB(250, 3, 129)}, {RGB(17, 17, 17), RGB(18, 16, 200)},
                            {clWhite, clWhite}};
  for (const auto& e : ends)
    for (Integer lines : {1, 2, 3, 4, 7, 255, 256, 510, 1080, 1920}) {
      const Access::TGradient g(e[0], e[1], lines);
      std::vector<uint32_t> words(static_cast<size_t>(lines));
      g.Pixels(0, lines, words.data());
      for (Integer i = 0; i < lines; ++i) {
        const TColor c = Access::GradientColor(e[0], e[1], lines, i);
        const uint32_t w = words[static_cast<size_t>(i)];
        ASSERT_EQ(RGB(Byte(w >> 16), Byte(w >> 8), Byte(w)), c) << lines << " lines, line " << i;
      }
    }
}

TEST(RenderColorTest, RotateBitmapTurnsAQuarter) {
  // 3 x 2 with every pixel distinct: (x, y) has red 10 x + 1, green 10 y + 1.
  auto source = [](TPixelFormat f) {
    TBitmapPtr b = MakeBitmap(3, 2, f);
    for (Integer y = 0; y < 2; ++y)
      for (Integer x = 0; x < 3; ++x) b->Canvas()->SetPixels(x, y, RGB(Byte(10 * x + 1), Byte(10 * y + 1), 77));
    return b;
  };
  auto old = [](Integer x, Integer y) { return RGB(Byte(10 * x + 1), Byte(10 * y + 1), 77); };
  for (TPixelFormat f : {pf32bit, pf24bit}) {
    TBitmapPtr cw = source(f);
    Access::RotateBitmap(true, cw.get());
    ASSERT_EQ(cw->Width(), 2);
    ASSERT_EQ(cw->Height(), 3);
    EXPECT_EQ(cw->PixelFormat(), pf32bit);
    TBitmapPtr ccw = source(f);
    Access::RotateBitmap(false, ccw.get());
    for (Integer y = 0; y < 2; ++y)
      for (Integer x = 0; x < 3; ++x) {
        EXPECT_EQ(cw->GetPixel(2 - 1 - y, x), old(x, y));   // (old height - 1 - y, x)
        EXPECT_EQ(ccw->GetPixel(y, 3 - 1 - x), old(x, y));  // (y, old width - 1 - x)
      }
    Access::RotateBitmap(false, cw.get());  // and back
    for (Integer y = 0; y < 2; ++y)
      for (Integer x = 0; x < 3; ++x) EXPECT_EQ(cw->GetPixel(x, y), old(x, y));
  }
  TBitmapPtr empty = MakeBitmap(0, 4);
  Access::RotateBitmap(true, empty.get());
  EXPECT_EQ(empty->Width(), 4);
  EXPECT_EQ(empty->Height(), 0);
}
