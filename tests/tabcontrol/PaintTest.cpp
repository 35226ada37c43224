// The painter's parts on small bitmaps of their own, away from any control.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "OrvekTabControl/Paint.h"
#include "platform/graphics/Shading.h"

namespace {

struct TSmallBitmap {
  explicit TSmallBitmap(Integer W, Integer H) : Bitmap(new TBitmap()) {
    Bitmap->SetSize(W, H);
    Bitmap->Canvas()->Brush()->SetColor(clWhite);
    Bitmap->Canvas()->FillRect(TRect{0, 0, W, H});
  }
  // Every pixel that is no longer white, with its colour.
  std::map<std::pair<Integer, Integer>, TColor> Changed() const {
    std::map<std::pair<Integer, Integer>, TColor> m;
    for (Integer y = 0; y < Bitmap->Height(); ++y)
      for (Integer x = 0; x < Bitmap->Width(); ++x)
        if (Bitmap->GetPixel(x, y) != clWhite) m[{x, y}] = Bitmap->GetPixel(x, y);
    return m;
  }
  TOwnedPtr<TBitmap> Bitmap;
};

TColor Dark(Byte Factor) { return BlendColors(clWhite, clBlack, Factor); }

TEST(PaintTest, TheActiveTabsShadowFollowsItsStrip) {
  // A 4 x 4 box at (2, 2): the shadow lies right of it above the page box,
  // right, below and at the corner of a tab below it.
  const TRect box{2, 2, 6, 6};
  const struct {
    TOrvekTabButtonsPosition Position;
    std::map<std::pair<Integer, Integer>, TColor> Expected;
  } rows[] = {
      {bpAbove, {{{6, 4}, Dark(50)}, {{7, 5}, Dark(25)}}},
      {bpBelow,
       {{{6, 3}, Dark(75)}, {{6, 4}, Dark(75)}, {{6, 5}, Dark(75)},  // the column beside it, no softer start
        {{7, 3}, Dark(25)}, {{7, 4}, Dark(50)}, {{7, 5}, Dark(50)},
        {{4, 6}, Dark(50)}, {{5, 6}, Dark(75)}, {{5, 7}, Dark(25)},  // below
        {{5, 5}, Dark(75)}, {{6, 6}, Dark(50)}, {{7, 6}, Dark(25)}, {{6, 7}, Dark(25)}}},  // the corner
      {bpLeft, {{{4, 6}, Dark(50)}, {{5, 7}, Dark(25)}}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(int(r.Position));
    TSmallBitmap b(10, 10);
    TOrvekTabPainter::TabShading(b.Bitmap.get(), box, r.Position);
    EXPECT_EQ(b.Changed(), r.Expected);
  }
}

TEST(PaintTest, PartsAtTheBitmapsEdgesStayInside) {
  // Boxes hanging over every edge: the sanitizer build reports a write
  // outside, and nothing may change the bitmap's size.
  TOrvekTabPaintState state;
  for (TOrvekTabButtonsPosition p : {bpAbove, bpBelow, bpLeft, bpRight}) {
    state.Position = p;
    for (const TRect& box : {TRect{-3, -3, 3, 3}, TRect{3, 3, 9, 9}, TRect{-1, 2, 7, 4}}) {
      TSmallBitmap b(6, 6);
      TOrvekTabPainter::TabBox(b.Bitmap->Canvas(), box, clRed, state);
      TOrvekTabPainter::TabShading(b.Bitmap.get(), box, p);
      TOrvekTabPainter::PageBoxShadow(b.Bitmap.get(), TOrvekTabBox{box.Left, box.Top, box.Width(), box.Height()});
      EXPECT_EQ(b.Bitmap->Width(), 6);
      EXPECT_EQ(b.Bitmap->Height(), 6);
    }
  }
}

TEST(PaintTest, TheCloseGlyphsFocusRectangleLeavesTheCanvasAsItFoundIt) {
  TSmallBitmap b(16, 16);
  TCanvas* c = b.Bitmap->Canvas();
  c->Brush()->SetColor(clLime);
  TOrvekTabPainter::CloseGlyph(c, 4, 4, clNavy, true);
  EXPECT_EQ(c->Pen()->Style(), psSolid);
  EXPECT_EQ(c->Brush()->Style(), bsSolid);
  EXPECT_EQ(c->Brush()->Color(), clLime);
  EXPECT_EQ(b.Bitmap->GetPixel(4, 4), clNavy);   // the cross
  EXPECT_NE(b.Bitmap->GetPixel(2, 2), clWhite);  // the dotted rectangle's corner
}

}  // namespace
