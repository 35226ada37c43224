// DrawText and the canvas text members on real bitmaps: colours, the brush,
// the canvas's clip and the pen position.
#include <gtest/gtest.h>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Text.h"

namespace {

class TextOnBitmap : public ::testing::Test {
 protected:
  void SetUp() override {
    Bmp = new TBitmap;
    Bmp->SetSize(120, 40);
    C = Bmp->Canvas();
    C->Brush()->SetColor(clWhite);
    C->FillRect({0, 0, 120, 40});
    C->Font()->SetHeight(-16);
  }
  void TearDown() override { Bmp->Free(); }

  // Every pixel, row by row.
  std::vector<TColor> Pixels() const {
    std::vector<TColor> v;
    for (Integer y = 0; y < Bmp->Height(); ++y)
      for (Integer x = 0; x < Bmp->Width(); ++x) v.push_back(Bmp->GetPixel(x, y));
    return v;
  }

  TBitmap* Bmp = nullptr;
  TCanvas* C = nullptr;
};

TEST_F(TextOnBitmap, GlyphsTakeTheFontColourAndSolidBrushesFillTheLine) {
  C->Font()->SetColor(clRed);
  C->Brush()->SetStyle(bsClear);
  TRect r{0, 0, 120, 40};
  DrawText(C, "Wide", r, DT_LEFT);
  int red = 0, other = 0;
  for (TColor p : Pixels()) {
    if (p == clWhite) continue;
    // Blends of red over white keep red at full and lower green and blue.
    if (GetRValue(p) == 255 && GetGValue(p) == GetBValue(p)) ++red;
    else ++other;
  }
  EXPECT_GT(red, 10);
  EXPECT_EQ(other, 0);

  // The default colour is the system's window text colour.
  TOwnedPtr<TBitmap> b(new TBitmap);
  b->SetSize(60, 30);
  b->Canvas()->Brush()->SetColor(clYellow);
  TRect rb{0, 0, 60, 30};
  Integer h = DrawText(b->Canvas(), "ab", rb, DT_LEFT);
  Integer w = b->Canvas()->TextWidth("ab");
  bool sawText = false;
  for (Integer y = 0; y < h; ++y)
    for (Integer x = 0; x < w; ++x) sawText = sawText || b->GetPixel(x, y) == ColorToRGB(clWindowText);
  EXPECT_TRUE(sawText);
  // A solid brush fills the line's extent, and only that.
  EXPECT_EQ(b->GetPixel(w - 1, 0), clYellow);
  EXPECT_EQ(b->GetPixel(w, 0), clWhite);
  EXPECT_EQ(b->GetPixel(0, h), clWhite);
}

TEST_F(TextOnBitmap, CaptionDrawingChangesNoPixelOutsideRectOrClip) {
  // A caption drawn the tab control's way: clear brush, top-left, clipped.
  C->Brush()->SetStyle(bsClear);
  const std::vector<TColor> before = Pixels();
  TRect r{10, 5, 50, 15};
  DrawText(C, "A caption wider than its area", r, DT_LEFT);
  std::vector<TColor> after = Pixels();
  bool inside = false;
  for (Integer y = 0; y < 40; ++y)
    for (Integer x = 0; x < 120; ++x) {
      bool changed = before[size_t(y * 120 + x)] != after[size_t(y * 120 + x)];
      if (changed) {
        ASSERT_TRUE(r.Contains(x, y)) << x << "," << y;
      }
      inside = inside || changed;
    }
  EXPECT_TRUE(inside);

  // The canvas's clip region limits DrawText and TextOut too.
  C->Brush()->SetStyle(bsSolid);
  C->FillRect({0, 0, 120, 40});
  TRegion clip(TRect{0, 0, 20, 40});
  C->SelectClipRgn(&clip);
  TRect all{0, 0, 120, 40};
  DrawText(C, "Clipped caption", all, DT_NOCLIP);
  C->TextOut(0, 20, "Clipped caption");
  for (Integer y = 0; y < 40; ++y)
    for (Integer x = 20; x < 120; ++x) ASSERT_EQ(Bmp->GetPixel(x, y), clWhite) << x << "," << y;
  C->SelectClipRgn(static_cast<const TRegion*>(nullptr));
}

TEST_F(TextOnBitmap, MeasuringAndTextOut) {
  const Integer lh = C->TextHeight("Wg");
  EXPECT_GT(lh, 16);
  EXPECT_EQ(C->TextHeight(""), lh);
  EXPECT_EQ(C->TextWidth(""), 0);
  EXPECT_EQ(C->TextExtent("Caption"), (TSize{C->TextWidth("Caption"), lh}));
  EXPECT_GT(C->TextWidth("WWW"), C->TextWidth("iii"));
  // The width is the shaped advance: an ampersand is a character here.
  EXPECT_GT(C->TextWidth("&File"), C->TextWidth("File"));

  const Integer regular = C->TextWidth("Caption");
  C->Font()->SetStyle({fsBold});
  EXPECT_GT(C->TextWidth("Caption"), regular);
  C->Font()->SetStyle({});
  C->Font()->SetHeight(-24);
  EXPECT_GT(C->TextHeight("x"), lh);

  C->TextOut(7, 3, "Caption");
  EXPECT_EQ(C->PenPos(), Point(7 + C->TextWidth("Caption"), 3));
  TRect calc{7, 3, 7, 3};
  EXPECT_EQ(DrawText(C, "Caption", calc, DT_CALCRECT), C->TextHeight("Caption"));
  EXPECT_EQ(calc, Rect(7, 3, 7 + C->TextWidth("Caption"), 3 + C->TextHeight("Caption")));

  TRect any{0, 0, 10, 10};
  EXPECT_EQ(DrawText(nullptr, "x", any, 0), 0);
}

TEST_F(TextOnBitmap, TextRectClipsToItsRectangleAndFillsItWithTheBrush) {
  // The text starts left of and above the rectangle: only what falls inside
  // is drawn, and the whole rectangle takes the brush.
  C->MoveTo(1, 2);
  C->Brush()->SetColor(clYellow);
  C->Font()->SetColor(clBlue);
  const TRect box{20, 10, 60, 30};
  C->TextRect(box, 12, 4, "WWWWWWWWWW");
  EXPECT_EQ(C->PenPos(), Point(1, 2));
  bool ink = false;
  for (Integer y = 0; y < 40; ++y)
    for (Integer x = 0; x < 120; ++x) {
      const TColor p = Bmp->GetPixel(x, y);
      if (!box.Contains(x, y)) {
        ASSERT_EQ(p, clWhite) << x << "," << y;
        continue;
      }
      ink = ink || p != clYellow;
    }
  EXPECT_TRUE(ink);
  EXPECT_EQ(Bmp->GetPixel(59, 29), clYellow);

  // With a format: the same pixels and answers as DrawText with the flags.
  TOwnedPtr<TBitmap> other(new TBitmap);
  other->SetSize(120, 40);
  other->Canvas()->Font()->Assign(C->Font());
  other->Canvas()->Brush()->SetStyle(bsClear);
  C->Brush()->SetColor(clWhite);
  C->FillRect({0, 0, 120, 40});
  C->Brush()->SetStyle(bsClear);
  TRect a{0, 0, 120, 40}, b = a;
  String text = "&Centred";
  C->TextRect(a, text, TTextFormat{tfCenter, tfSingleLine, tfVerticalCenter});
  DrawText(other->Canvas(), text, b, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  for (Integer y = 0; y < 40; ++y)
    for (Integer x = 0; x < 120; ++x) ASSERT_EQ(Bmp->GetPixel(x, y), other->GetPixel(x, y)) << x << "," << y;
  TRect calc{5, 5, 5, 5};
  C->TextRect(calc, text, TTextFormat{tfCalcRect});
  TRect want{5, 5, 5, 5};
  DrawText(C, text, want, DT_CALCRECT);
  EXPECT_EQ(calc, want);
  TRect flags{5, 5, 5, 5};
  C->TextRect(flags, "&Centred", DT_CALCRECT | DT_NOPREFIX);
  EXPECT_GT(flags.Right, want.Right);  // the ampersand is shown
}

}  // namespace
