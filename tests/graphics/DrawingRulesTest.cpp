// Small cases where the platform's drawing has a rule of its own that a
// straightforward implementation gets wrong: degenerate outlines, a pie that
// wraps around its centre, measuring no text.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "graphics/Pictures.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Text.h"

using pictures::WhiteBitmap;

namespace {

// One expected pixel, in bitmap coordinates.
struct TPixelWant {
  Integer X, Y;
  TColor Color;
};

// Each row draws with a black one-pixel pen and a red brush on white, then
// names pixels and what they must be; Only, when set, says that every other
// pixel stays white.
struct TShapeRow {
  const char* Name;
  std::function<void(TCanvas*)> Draw;
  std::vector<TPixelWant> Want;
  // Stays false for the pie rows, which name only sample pixels and leave the rest of the outline
  // unchecked.
  bool Only = false;
};

// Right and bottom edges are exclusive, so Rectangle(130, 50, 132, 52) covers columns 130 to 131
// and rows 50 to 51. Pies run anticlockwise from the first radial point to the second: from (20,
// 0) to (41, 20) passes left and bottom, filling three quarters and leaving the upper right white
// at (21, 19). Swapping the two points fills just that upper right quarter.
TEST(DrawingRules, DegenerateAndWrappingShapes) {
  const TShapeRow rows[] = {
      {"a 1 x 1 rectangle draws nothing", [](TCanvas* c) { c->Rectangle(120, 40, 121, 41); }, {}, true},
      {"a 1 x 1 rectangle with a clear brush draws nothing",
       [](TCanvas* c) {
         c->Brush()->SetStyle(bsClear);
         c->Rectangle(120, 40, 121, 41);
       },
       {},
       true},
      {"a 2 x 2 rectangle draws its four pixels",
       [](TCanvas* c) { c->Rectangle(130, 50, 132, 52); },
       {{130, 50, clBlack}, {131, 50, clBlack}, {130, 51, clBlack}, {131, 51, clBlack}},
       true},
      {"a 1 x 3 rectangle draws its column",
       [](TCanvas* c) { c->Rectangle(140, 50, 141, 53); },
       {{140, 50, clBlack}, {140, 51, clBlack}, {140, 52, clBlack}},
       true},
      {"a three-quarter pie's radii reach its centre",
       [](TCanvas* c) { c->Pie(0, 0, 41, 41, 20, 0, 41, 20); },
       {{20, 20, clBlack}, {20, 19, clBlack}, {21, 20, clBlack}, {19, 21, clRed}, {21, 19, clWhite}}},
      {"a three-quarter pie with a clear brush outlines its centre",
       [](TCanvas* c) {
         // Without a fill, (19, 21) inside the pie stays white while the radii still meet in black
         // at the centre.
         c->Brush()->SetStyle(bsClear);
         c->Pie(0, 0, 41, 41, 20, 0, 41, 20);
       },
       {{20, 20, clBlack}, {19, 21, clWhite}}},
      {"a quarter pie's corner is its centre",
       [](TCanvas* c) { c->Pie(0, 0, 41, 41, 41, 20, 20, 0); },
       {{20, 20, clBlack}, {21, 19, clRed}, {19, 21, clWhite}}},
      {"a wedge's tip is its centre",
       [](TCanvas* c) { c->Pie(0, 0, 41, 41, 30, 0, 10, 0); },
       {{20, 20, clBlack}, {20, 10, clRed}, {20, 21, clWhite}}},
  };
  for (const TShapeRow& r : rows) {
    // A new bitmap for each row keeps one row's pixels and brush style from reaching the next.
    TOwnedPtr<TBitmap> bmp(WhiteBitmap(200, 100));
    TCanvas* c = bmp->Canvas();
    // Set before Draw runs, so that a row can still change the brush. The pen is left as the
    // canvas supplies it, and the black pixels expected above depend on that.
    c->Brush()->SetColor(clRed);
    r.Draw(c);
    for (const TPixelWant& w : r.Want)
      EXPECT_EQ(bmp->GetPixel(w.X, w.Y), w.Color) << r.Name << " at " << w.X << "," << w.Y;
    if (r.Only) {
      // Counting stray pixels gives one failure per row instead of up to 20,000. With an empty
      // Want, the whole bitmap must be white.
      Integer others = 0;
      for (Integer y = 0; y < 100; ++y)
        for (Integer x = 0; x < 200; ++x) {
          bool named = false;
          for (const TPixelWant& w : r.Want) named = named || (w.X == x && w.Y == y);
          if (!named && bmp->GetPixel(x, y) != clWhite) ++others;
        }
      EXPECT_EQ(others, 0) << r.Name;
    }
  }
}

TEST(DrawingRules, MeasuringNoText) {
  TOwnedPtr<TBitmap> bmp(WhiteBitmap(120, 120));
  TCanvas* c = bmp->Canvas();
  const Integer lh = c->TextHeight("Hg");
  // A zero height would make all three expected rectangles the same, so the test stops here.
  ASSERT_GT(lh, 0);
  struct {
    const char* Name;
    String Text;
    Cardinal Format;
    TRect Want;
  } rows[] = {
      {"no text leaves the rectangle empty", "", DT_CALCRECT, Rect(10, 10, 10, 10)},
      {"no text on a single line keeps the line's height", "", DT_CALCRECT | DT_SINGLELINE, Rect(10, 10, 10, 10 + lh)},
      {"a line break is two empty lines", "\n", DT_CALCRECT, Rect(10, 10, 10, 10 + 2 * lh)},
  };
  for (const auto& r : rows) {
    // Starts larger than any expected width, so the right edge must be pulled back from 100 to 10.
    TRect box = Rect(10, 10, 100, 100);
    const Integer answer = DrawText(c, r.Text, box, r.Format);
    EXPECT_EQ(box, r.Want) << r.Name;
    // The return value is not always the rectangle's height: the first row leaves an empty
    // rectangle yet still answers one line. The other two answer lh and 2 * lh.
    EXPECT_EQ(answer, r.Want.Bottom == r.Want.Top ? lh : r.Want.Bottom - r.Want.Top) << r.Name;
  }
}

}  // namespace
