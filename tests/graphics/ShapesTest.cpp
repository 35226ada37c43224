/*
 * Draws ellipses, polygons, lines, hatches, frames and stretched bitmaps on small white bitmaps
 * and checks the pixels that come out. Fills are held against the region built from the same
 * arguments, while outlines, pens and brushes are held against pictures written as text, one
 * character to a pixel. The tests share one fixture, which gives each of them a fresh bitmap and
 * reaches pen, brush and clip through its canvas. The canvas keeps its settings from one draw to
 * the next, so the loops over cases erase the bitmap and set pen and brush again before each
 * shape. Making a new bitmap swaps the canvas too, so settings have to follow that call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "graphics/Pictures.h"
#include "platform/graphics/Graphics.h"

using pictures::Picture;
using pictures::Rows;
using pictures::WhiteBitmap;

namespace {

// A white bitmap with a black pen and a red brush; freed with the test.
class ShapesTest : public ::testing::Test {
 protected:
  // Replaces the bitmap and with it the canvas, so a pen, brush, clip or anti-alias setting made
  // earlier does not carry over. The brush is set to red here so that fills stand apart from the
  // black outline and the white ground.
  void Make(Integer w, Integer h) {
    if (bmp) bmp->Free();
    bmp = WhiteBitmap(w, h);
    C()->Brush()->SetColor(clRed);
  }
  void SetUp() override { Make(9, 9); }
  // Frees whichever bitmap the last Make left; the earlier ones were freed as they were replaced.
  void TearDown() override { bmp->Free(); }
  // Fetched anew at each use rather than kept, because a stored pointer would belong to a freed
  // bitmap after the next Make.
  TCanvas* C() { return bmp->Canvas(); }
  // The pixels that are not white, as a region-like predicate.
  bool Painted(Integer x, Integer y) { return bmp->GetPixel(x, y) != clWhite; }
  // Owned by the fixture. Null until SetUp calls Make, which is why Make tests it before freeing.
  TBitmap* bmp = nullptr;
};

// ------------------------------------------------- fills equal the regions ---

TEST_F(ShapesTest, ClearPenFillsAreTheRegionsOfTheSameShape) {
  // Every small ellipse and rounded rectangle, with odd and even sides and
  // corners, placed away from the origin.
  Make(20, 20);
  // Without an outline, a pixel that is not white can come only from the fill, so Painted can be
  // compared with the region directly.
  C()->Pen()->SetStyle(psClear);
  for (Integer w = 1; w <= 12; ++w)
    for (Integer h = 1; h <= 12; ++h)
      for (Integer corner : {-1, 0, 2, 3, 4, 5, 6}) {
        // All 12 x 12 x 7 = 1008 shapes go onto the same bitmap, so each is wiped before the next;
        // what a larger shape left would otherwise count as painted.
        C()->Brush()->SetColor(clWhite);
        C()->FillRect(Rect(0, 0, 20, 20));
        C()->Brush()->SetColor(clRed);
        TRegion want;
        // The corner value -1 picks the ellipse. The others give a corner ellipse of corner by
        // corner + 1, so one side is odd and the other even: 4 gives 4 x 5, and 0 gives 0 x 1.
        if (corner < 0) {
          C()->Ellipse(3, 4, 3 + w, 4 + h);
          want = TRegion::Ellipse(3, 4, 3 + w, 4 + h);
        } else {
          C()->RoundRect(3, 4, 3 + w, 4 + h, corner, corner + 1);
          want = TRegion::RoundRect(3, 4, 3 + w, 4 + h, corner, corner + 1);
        }
        // The whole bitmap is compared, not just the box. The largest shape ends before column 15
        // and row 16, so there is a margin on every side in which a stray pixel would show.
        for (Integer y = 0; y < 20; ++y)
          for (Integer x = 0; x < 20; ++x)
            ASSERT_EQ(Painted(x, y), want.Contains(x, y)) << w << " x " << h << " corner " << corner << " at " << x << ","
                                                          << y;
      }
}

TEST_F(ShapesTest, PolygonFillsAreThePolygonRegions) {
  Make(12, 12);
  C()->Pen()->SetStyle(psClear);
  // Two squares drawn the same way round overlap in (4, 4)-(7, 7): winding
  // fills the overlap, alternate leaves it out.
  const std::vector<TPoint> twice = {{1, 1}, {7, 1}, {7, 7}, {1, 7}, {1, 1}, {4, 4}, {10, 4}, {10, 10}, {4, 10}, {4, 4}};
  // The five edges cross each other and go twice around the middle, so the middle is a hole in
  // alternate mode and filled in winding mode. The slanted edges also test how pixels on a sloping
  // border are decided.
  const std::vector<TPoint> star = {{5, 0}, {8, 10}, {0, 3}, {11, 3}, {2, 10}};
  const std::vector<TPoint> triangle = {{1, 1}, {10, 2}, {4, 9}};
  struct Case {
    const char* name;
    const std::vector<TPoint>* pts;
    Integer mode;
  } cases[] = {{"squares, alternate", &twice, ALTERNATE}, {"squares, winding", &twice, WINDING},
               {"star, alternate", &star, ALTERNATE},     {"star, winding", &star, WINDING},
               {"triangle", &triangle, ALTERNATE}};
  for (const Case& c : cases) {
    C()->Brush()->SetColor(clWhite);
    C()->FillRect(Rect(0, 0, 12, 12));
    C()->Brush()->SetColor(clRed);
    // Polygon takes its fill mode from the canvas, while CreatePolygonRgn takes it as an argument;
    // both must get the same one for the comparison to mean anything.
    C()->SetPolyFillMode(c.mode);
    C()->Polygon(*c.pts);
    HRGN rgn = CreatePolygonRgn(c.pts->data(), Integer(c.pts->size()), c.mode);
    ASSERT_NE(rgn, nullptr);
    for (Integer y = 0; y < 12; ++y)
      for (Integer x = 0; x < 12; ++x) ASSERT_EQ(Painted(x, y), PtInRegion(rgn, x, y) != 0) << c.name << " " << x << "," << y;
    // The handle belongs to the caller, so each case deletes its own region before the next one is
    // made.
    DeleteObject(rgn);
  }
  // The overlap of the squares is what tells the modes apart; a rectangle
  // polygon leaves out its right and bottom edges, as Rectangle does.
  const TPoint box[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  TRegion r = TRegion::Polygon(box, 4, ALTERNATE);
  EXPECT_EQ(r.Rects(), std::vector<TRect>{Rect(0, 0, 4, 3)});
  // Pixel (5, 5) lies in both squares, so the outline goes around it twice in the same direction:
  // 2 is not zero, which is inside for winding, and it is even, which is outside for alternate.
  // The link between (1, 1) and (4, 4) is run once each way and cancels out.
  EXPECT_TRUE(TRegion::Polygon(twice.data(), twice.size(), WINDING).Contains(5, 5));
  EXPECT_FALSE(TRegion::Polygon(twice.data(), twice.size(), ALTERNATE).Contains(5, 5));
  // 7 is neither of the two fill modes, and the answer to it is a null handle, not a region filled
  // by some default rule.
  EXPECT_EQ(CreatePolygonRgn(box, 4, 7), nullptr);
}

// ------------------------------------------------------ outlines with pens ---

TEST_F(ShapesTest, OnePixelOutlinesLieInsideTheBoxAndCloseAroundTheFill) {
  // For every small size: the outline touches all four sides of (X1, Y1,
  // X2 - 1, Y2 - 1) and nothing beyond, and each fill pixel's neighbours
  // are fill or outline (no gap between them).
  Make(20, 20);
  using Draw = std::function<void(TCanvas*, Integer, Integer)>;
  // Each shape is drawn in the same box, from (3, 4) and w by h pixels in size. Angles run
  // counterclockwise, so the pie is the sector between the two upper corners and the chord is the
  // lower right half.
  const std::pair<const char*, Draw> shapes[] = {
      {"ellipse", [](TCanvas* c, Integer w, Integer h) { c->Ellipse(3, 4, 3 + w, 4 + h); }},
      {"round rect", [](TCanvas* c, Integer w, Integer h) { c->RoundRect(3, 4, 3 + w, 4 + h, 5, 4); }},
      {"pie", [](TCanvas* c, Integer w, Integer h) { c->Pie(3, 4, 3 + w, 4 + h, 3 + w, 4, 3, 4); }},
      {"chord", [](TCanvas* c, Integer w, Integer h) { c->Chord(3, 4, 3 + w, 4 + h, 3, 4 + h, 3 + w, 4); }},
  };
  for (const auto& [name, draw] : shapes)
    for (Integer w = 2; w <= 13; ++w)
      for (Integer h = 2; h <= 13; ++h) {
        C()->Brush()->SetColor(clWhite);
        C()->FillRect(Rect(0, 0, 20, 20));
        C()->Brush()->SetColor(clRed);
        draw(C(), w, h);
        // Starts inside out, with the left and top at the largest integer and the right and bottom
        // at the smallest, so the first black pixel sets all four sides.
        TRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (Integer y = 0; y < 20; ++y)
          for (Integer x = 0; x < 20; ++x) {
            // A pixel counts as the rectangle up to x + 1 and y + 1, which makes the box end one
            // past the last black pixel, as the arguments of the shapes do.
            if (bmp->GetPixel(x, y) == clBlack) box = UnionRect(box, Rect(x, y, x + 1, y + 1));
            if (bmp->GetPixel(x, y) != clRed) continue;
            // Only the four direct neighbours are looked at. A white one would mean that the fill
            // meets the background without an outline pixel between them; touching white across a
            // corner is allowed.
            for (TPoint d : {TPoint{1, 0}, TPoint{-1, 0}, TPoint{0, 1}, TPoint{0, -1}})
              ASSERT_NE(bmp->GetPixel(x + d.X, y + d.Y), clWhite) << name << " " << w << " x " << h;
          }
        // A pie or a chord covers part of its ellipse and need not reach all four sides, so for
        // these the outline is only required to stay within the box: cutting it to the box must
        // change nothing.
        if (std::string(name) == "ellipse" || std::string(name) == "round rect")
          EXPECT_EQ(box, Rect(3, 4, 3 + w, 4 + h)) << name << " " << w << " x " << h;
        else
          EXPECT_TRUE(IntersectRect(box, Rect(3, 4, 3 + w, 4 + h)) == box) << name << " " << w << " x " << h;
      }
}

// In the pictures '#' is the black pen, 'r' the red brush and '.' the white ground.
TEST_F(ShapesTest, ReferencePictures) {
  struct Case {
    const char* name;
    std::function<void(TCanvas*)> draw;
    std::string picture;
  };
  // The two arc rows split one ellipse at the same rays, and both draw the end pixels: (4, 0) and
  // (8, 4) are set in each picture. In the polyline row the last point, (0, 4), stays white while
  // (1, 4) is drawn.
  const Case cases[] = {
      {"ellipse: round outline, brush inside", [](TCanvas* c) { c->Ellipse(0, 0, 9, 9); },
       Rows({"..#####..", ".#rrrrr#.", "#rrrrrrr#", "#rrrrrrr#", "#rrrrrrr#", "#rrrrrrr#", "#rrrrrrr#", ".#rrrrr#.",
             "..#####.."})},
      {"small circle", [](TCanvas* c) { c->Ellipse(0, 0, 5, 5); },
       Rows({".###.....", "#rrr#....", "#rrr#....", "#rrr#....", ".###.....", ".........", ".........", ".........",
             "........."})},
      {"round rectangle", [](TCanvas* c) { c->RoundRect(0, 1, 9, 8, 4, 4); },
       Rows({".........", ".#######.", "#rrrrrrr#", "#rrrrrrr#", "#rrrrrrr#", "#rrrrrrr#", "#rrrrrrr#", ".#######.",
             "........."})},
      {"polygon: outline through every point", [](TCanvas* c) { c->Polygon({{1, 1}, {7, 1}, {4, 7}}); },
       Rows({".........", ".#######.", ".#rrrr#..", "..#rrr#..", "..#rr#...", "...#r#...", "...##....", "....#....",
             "........."})},
      {"polyline leaves out its last point", [](TCanvas* c) { c->Polyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}}); },
       Rows({"#####....", "....#....", "....#....", "....#....", ".####....", ".........", ".........", ".........",
             "........."})},
      {"arc: counterclockwise from the right to the top", [](TCanvas* c) { c->Arc(0, 0, 9, 9, 9, 4, 4, 0); },
       Rows({"....###..", ".......#.", "........#", "........#", "........#", ".........", ".........", ".........",
             "........."})},
      {"arc the other way round, both rays included", [](TCanvas* c) { c->Arc(0, 0, 9, 9, 4, 0, 9, 4); },
       Rows({"..###....", ".#.......", "#........", "#........", "#.......#", "#.......#", "#.......#", ".#.....#.",
             "..#####.."})},
      {"chord", [](TCanvas* c) { c->Chord(0, 0, 9, 9, 9, 4, 4, 0); },
       Rows({"....###..", ".....#r#.", "......#r#", ".......##", "........#", ".........", ".........", ".........",
             "........."})},
      {"pie", [](TCanvas* c) { c->Pie(0, 0, 9, 9, 9, 4, 4, 0); },
       Rows({"....###..", "....#rr#.", "....#rrr#", "....#rrr#", "....#####", ".........", ".........", ".........",
             "........."})},
      {"the same ray twice is the whole ellipse", [](TCanvas* c) { c->Pie(0, 0, 5, 5, 9, 2, 9, 2); },
       Rows({".###.....", "#rrr#....", "#rrr#....", "#rrr#....", ".###.....", ".........", ".........", ".........",
             "........."})},
      {"bezier", [](TCanvas* c) { c->PolyBezier({{0, 8}, {0, 0}, {8, 0}, {8, 8}}); },
       Rows({".........", ".........", "...###...", "..#...#..", ".#.....#.", "#.......#", "#.......#", "#.......#",
             "#........"})},
      {"clear brush", [](TCanvas* c) { c->Brush()->SetStyle(bsClear); c->Ellipse(0, 0, 5, 5); },
       Rows({".###.....", "#...#....", "#...#....", "#...#....", ".###.....", ".........", ".........", ".........",
             "........."})},
  };
  for (const Case& c : cases) {
    // The clear-brush row leaves its style on the shared canvas. Going back to solid before the
    // erase lets the rows stand in any order.
    C()->Brush()->SetStyle(bsSolid);
    C()->Brush()->SetColor(clWhite);
    C()->FillRect(Rect(0, 0, 9, 9));
    C()->Brush()->SetColor(clRed);
    c.draw(C());
    EXPECT_EQ(Picture(bmp), c.picture) << c.name;
  }
}

TEST_F(ShapesTest, WidePens) {
  struct Case {
    const char* name;
    Integer width;
    TPenStyle style;
    std::function<void(TCanvas*)> draw;
    std::string picture;
  };
  // A pen of width 3 on row 4 covers rows 3 to 5, and its round ends reach one column past both
  // points, from 1 to 8. Width 2 has no middle row and takes rows 3 and 4. Around the rectangle
  // with edges on 1 and 7, width 3 covers 0 to 2 and 6 to 8 and leaves 3 to 5 for the brush; width
  // 5 on both sides of a 9-pixel box leaves no room for it.
  const Case cases[] = {
      {"odd width centred on the line, round ends around both points", 3, psSolid,
       [](TCanvas* c) { c->MoveTo(2, 4); c->LineTo(7, 4); },
       Rows({".........", ".........", ".........", ".########", ".########", ".########", ".........", ".........",
             "........."})},
      {"even width: one row more above", 2, psSolid, [](TCanvas* c) { c->MoveTo(2, 4); c->LineTo(7, 4); },
       Rows({".........", ".........", ".........", "..#####..", ".#######.", ".........", ".........", ".........",
             "........."})},
      {"dashes are solid when wide", 3, psDash, [](TCanvas* c) { c->MoveTo(4, 1); c->LineTo(4, 7); },
       Rows({"...###...", "...###...", "...###...", "...###...", "...###...", "...###...", "...###...", "...###...",
             "...###..."})},
      {"rectangle: centred on the outline, brush inside", 3, psSolid, [](TCanvas* c) { c->Rectangle(1, 1, 8, 8); },
       Rows({"#########", "#########", "#########", "###rrr###", "###rrr###", "###rrr###", "#########", "#########",
             "#########"})},
      {"rectangle: wider pens round the outer corners", 5, psInsideFrame, [](TCanvas* c) { c->Rectangle(0, 0, 9, 9); },
       Rows({".#######.", "#########", "#########", "#########", "#########", "#########", "#########", "#########",
             ".#######."})},
      {"arc: round ends past both rays", 3, psSolid, [](TCanvas* c) { c->Arc(0, 0, 9, 9, 9, 4, 4, 0); },
       Rows({"...#####.", "...######", "......###", ".......##", ".......##", ".......##", ".........", ".........",
             "........."})},
      {"inside frame keeps the ellipse in its box", 2, psInsideFrame, [](TCanvas* c) { c->Ellipse(0, 0, 9, 9); },
       Rows({"..#####..", ".#######.", "###rrr###", "##rrrrr##", "##rrrrr##", "##rrrrr##", "###rrr###", ".#######.",
             "..#####.."})},
  };
  for (const Case& c : cases) {
    C()->Brush()->SetColor(clWhite);
    C()->FillRect(Rect(0, 0, 9, 9));
    C()->Brush()->SetColor(clRed);
    // Both width and style are set for each row, since the canvas still holds those of the row
    // before.
    C()->Pen()->SetWidth(c.width);
    C()->Pen()->SetStyle(c.style);
    c.draw(C());
    EXPECT_EQ(Picture(bmp), c.picture) << c.name;
  }
}

// The expected rows repeat after 24 pixels, except for the dots, which repeat after 2. A dash is
// 18 on and 6 off, so 60 pixels hold two full turns and 12 pixels of the third; dash-dot is 9 on,
// 6 off, 3 on, 6 off.
TEST_F(ShapesTest, DashedPensRunOnAlongAFigure) {
  Make(60, 4);
  struct Case {
    TPenStyle style;
    std::string row;
  } cases[] = {
      {psDash, "##################......##################......############"},
      {psDashDot, "#########......###......#########......###......#########..."},
      {psDashDotDot, "#########...###...###...#########...###...###...#########..."},
      {psDot, "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#."},
  };
  for (const Case& c : cases) {
    C()->Brush()->SetColor(clWhite);
    C()->FillRect(Rect(0, 0, 60, 4));
    C()->Pen()->SetStyle(c.style);
    // One polyline of two parts: the pattern goes on at the corner.
    C()->Polyline({{0, 0}, {30, 0}, {30, 1}});
    // A polyline without length, on row 2, which neither loop reads: it just has to return and
    // leave the rows that are read as they should be.
    C()->Polyline({{59, 2}, {59, 2}});
    std::string got;
    for (Integer x = 0; x < 30; ++x) got += bmp->GetPixel(x, 0) == clBlack ? '#' : '.';
    // The corner pixel begins the second part and has position 30 in the pattern: 30 - 24 = 6,
    // which falls in the first stretch of the long patterns, and 30 is even, which is drawn for
    // the dots. With it 31 pixels are compared.
    got += bmp->GetPixel(30, 0) == clBlack ? '#' : '.';
    EXPECT_EQ(got, c.row.substr(0, 31)) << int(c.style);
    // A line starts its pattern anew.
    C()->MoveTo(0, 3);
    // A line leaves out its end point, so ending at 60 draws columns 0 to 59, the full length of
    // the expected row.
    C()->LineTo(60, 3);
    got.clear();
    for (Integer x = 0; x < 60; ++x) got += bmp->GetPixel(x, 3) == clBlack ? '#' : '.';
    EXPECT_EQ(got, c.row) << int(c.style);
  }
}

TEST_F(ShapesTest, DashedCurvesRunTheirPatternAlongTheOutline) {
  Make(40, 30);
  C()->Brush()->SetStyle(bsClear);
  // Erases with a solid brush, draws with a clear one and returns which pixels are not white, row
  // by row. As the brush adds nothing, these are outline pixels, and the same index means the same
  // pixel in two results.
  auto outline = [&](TPenStyle style, const std::function<void()>& draw) {
    C()->Brush()->SetStyle(bsSolid);
    C()->Brush()->SetColor(clWhite);
    C()->FillRect(Rect(0, 0, 40, 30));
    C()->Brush()->SetStyle(bsClear);
    C()->Pen()->SetStyle(style);
    draw();
    std::vector<bool> on;
    for (Integer y = 0; y < 30; ++y)
      for (Integer x = 0; x < 40; ++x) on.push_back(Painted(x, y));
    return on;
  };
  for (const auto& draw : std::vector<std::function<void()>>{
           [&] { C()->Ellipse(0, 0, 40, 30); }, [&] { C()->RoundRect(0, 0, 40, 30, 20, 16); },
           [&] { C()->Pie(0, 0, 40, 30, 40, 15, 20, 0); }}) {
    const std::vector<bool> solid = outline(psSolid, draw);
    // The bounds are set around the share of the pattern that is drawn: 18 of 24 is 0.75 for
    // dashes and 1 of 2 is 0.5 for dots. The margin of 0.1 allows for an outline that ends partway
    // through a pattern.
    for (auto [style, lo, hi] : {std::tuple{psDash, 0.65, 0.85}, std::tuple{psDot, 0.4, 0.6}}) {
      const std::vector<bool> dashed = outline(style, draw);
      size_t all = 0, drawn = 0;
      for (size_t i = 0; i < solid.size(); ++i) {
        // The solid outline, drawn first, is the measure: dashing may drop pixels from it but not
        // move any or add new ones.
        ASSERT_TRUE(solid[i] || !dashed[i]);  // only outline pixels
        all += solid[i];
        drawn += dashed[i];
      }
      EXPECT_GE(drawn, all * lo) << int(style);
      EXPECT_LE(drawn, all * hi) << int(style);
    }
  }
  // An arc's pattern starts where the arc does: its first 18 pixels are drawn.
  outline(psDash, [&] { C()->Arc(0, 0, 40, 30, 40, 15, 0, 15); });
  // The ray through (40, 15) passes just below the centre row (14.5).
  EXPECT_TRUE(Painted(39, 14));
  // The arc climbs from its start on the right, so this pixel is still within the first 18.
  EXPECT_TRUE(Painted(39, 12));
  // Row 15 lies below the start ray, and the arc runs over the top to the left side, so this pixel
  // is not on the arc at all; it is white for that reason and not because of a gap in the dashes.
  EXPECT_FALSE(Painted(39, 15));
}

TEST_F(ShapesTest, HatchedBrushesLeaveTheGapsAlone) {
  Make(8, 8);
  C()->Brush()->SetColor(clBlack);
  struct Case {
    TBrushStyle style;
    std::string picture;
  } cases[] = {
      {bsHorizontal, Rows({"rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "########", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr"})},
      {bsVertical, Rows({"rrrr#rrr", "rrrr#rrr", "rrrr#rrr", "rrrr#rrr", "rrrr#rrr", "rrrr#rrr", "rrrr#rrr", "rrrr#rrr"})},
      {bsFDiagonal, Rows({"#rrrrrrr", "r#rrrrrr", "rr#rrrrr", "rrr#rrrr", "rrrr#rrr", "rrrrr#rr", "rrrrrr#r", "rrrrrrr#"})},
      {bsBDiagonal, Rows({"rrrrrrr#", "rrrrrr#r", "rrrrr#rr", "rrrr#rrr", "rrr#rrrr", "rr#rrrrr", "r#rrrrrr", "#rrrrrrr"})},
      {bsCross, Rows({"rrrr#rrr", "rrrr#rrr", "rrrr#rrr", "########", "rrrr#rrr", "rrrr#rrr", "rrrr#rrr", "rrrr#rrr"})},
      {bsDiagCross, Rows({"#rrrrrr#", "r#rrrr#r", "rr#rr#rr", "rrr##rrr", "rrr##rrr", "rr#rr#rr", "r#rrrr#r", "#rrrrrr#"})},
  };
  for (const Case& c : cases) {
    // The erase needs the solid style back: with the hatch of the row before, its gaps would keep
    // the old picture. The red ground then shows through wherever the new hatch paints nothing.
    C()->Brush()->SetStyle(bsSolid);
    C()->Brush()->SetColor(clRed);
    C()->FillRect(Rect(0, 0, 8, 8));
    C()->Brush()->SetColor(clBlack);
    C()->Brush()->SetStyle(c.style);
    C()->FillRect(Rect(0, 0, 8, 8));
    EXPECT_EQ(Picture(bmp), c.picture) << int(c.style);
  }
  // The pattern belongs to the canvas, not to the shape: a fill moved by one
  // pixel shows the same lines where they overlap.
  C()->Brush()->SetStyle(bsSolid);
  C()->Brush()->SetColor(clRed);
  C()->FillRect(Rect(0, 0, 8, 8));
  C()->Brush()->SetColor(clBlack);
  C()->Brush()->SetStyle(bsHorizontal);
  // Without a pen, black at (0, 3) can come only from the hatch.
  C()->Pen()->SetStyle(psClear);
  // The ellipse starts at row 1. A pattern counted from the shape's top would put its line on row
  // 1 + 3 = 4, while one counted from the canvas keeps it on row 3, as in the picture above.
  C()->Ellipse(-20, 1, 30, 9);
  EXPECT_EQ(bmp->GetPixel(0, 3), clBlack);
  EXPECT_EQ(bmp->GetPixel(0, 4), clRed);
}

TEST_F(ShapesTest, PenModesMixPenAndPixel) {
  // On a 1 x 1 bitmap of colour D, a one-pixel polygon of pen colour P.
  Make(1, 1);
  // In each colour channel the two values contain all four pairings of a pen bit and a pixel bit,
  // so no two of the sixteen modes give the same result. In red, F0 and CC give C0 for pmMask, FC
  // for pmMerge and 3C for pmXor.
  const TColor P = RGB(0xF0, 0x0F, 0x55), D = RGB(0xCC, 0xAA, 0x33);
  // Inverting a 32-bit value also sets the top byte, which is not part of the colour; the mask
  // leaves the 24 bits that a pixel holds.
  auto rgb = [](uint32_t v) { return TColor(v & 0xFFFFFF); };
  const uint32_t p = uint32_t(P), d = uint32_t(D);
  struct Case {
    TPenMode mode;
    TColor want;
  } cases[] = {
      {pmBlack, clBlack},          {pmWhite, clWhite},           {pmNop, D},
      {pmNot, rgb(~d)},            {pmCopy, P},                  {pmNotCopy, rgb(~p)},
      {pmMergePenNot, rgb(p | ~d)}, {pmMaskPenNot, rgb(p & ~d)}, {pmMergeNotPen, rgb(~p | d)},
      {pmMaskNotPen, rgb(~p & d)}, {pmMerge, rgb(p | d)},        {pmNotMerge, rgb(~(p | d))},
      {pmMask, rgb(p & d)},        {pmNotMask, rgb(~(p & d))},   {pmXor, rgb(p ^ d)},
      {pmNotXor, rgb(~(p ^ d))},
  };
  for (const Case& c : cases) {
    // The modes mix with what is already there, so the pixel is put back to D each time.
    C()->SetPixels(0, 0, D);
    C()->Pen()->SetColor(P);
    C()->Pen()->SetMode(c.mode);
    // The last point of a polyline is left out, so these two points draw exactly the pixel (0, 0).
    C()->Polyline({{0, 0}, {1, 0}});
    EXPECT_EQ(bmp->GetPixel(0, 0), c.want) << int(c.mode);
  }
  // A shape's fill mixes too, each pixel once: xor twice restores.
  Make(9, 9);
  C()->Pen()->SetMode(pmXor);
  C()->Pen()->SetColor(clWhite);
  C()->Brush()->SetColor(clWhite);
  // White xor white is black, for the brush in the middle and for the pen at (0, 4). A pixel mixed
  // by both fill and outline would be back to white after this first ellipse.
  C()->Ellipse(0, 0, 9, 9);
  EXPECT_EQ(bmp->GetPixel(4, 4), clBlack);
  EXPECT_EQ(bmp->GetPixel(0, 4), clBlack);
  C()->Ellipse(0, 0, 9, 9);
  TOwnedPtr<TBitmap> white(WhiteBitmap(9, 9));
  EXPECT_EQ(Picture(bmp), Picture(white.get()));
}

TEST_F(ShapesTest, AntiAliasedEllipsesBlendTheirEdges) {
  EXPECT_FALSE(C()->AntiAlias());
  Make(20, 20);
  C()->Brush()->SetColor(clRed);
  // Set after Make, because the setting belongs to the canvas of the current bitmap.
  C()->SetAntiAlias(true);
  C()->Ellipse(2, 2, 18, 18);
  EXPECT_EQ(bmp->GetPixel(10, 10), clRed);  // inside: the brush
  EXPECT_EQ(bmp->GetPixel(1, 10), clWhite);  // outside the box: untouched
  EXPECT_EQ(bmp->GetPixel(3, 3), clWhite);   // outside the curve
  // Part-covered edge pixels mix the pen with what was there, the same on
  // both sides of the circle.
  const TColor edge = bmp->GetPixel(4, 4);
  EXPECT_NE(edge, clWhite);
  EXPECT_NE(edge, clBlack);
  // The circle covers columns and rows 2 to 17, so the pixel opposite 4 is 2 + 17 - 4 = 15.
  EXPECT_EQ(bmp->GetPixel(15, 15), edge);
  EXPECT_EQ(bmp->GetPixel(2, 10), clBlack);  // the pen on the flat of the side
  // Pen modes other than pmCopy draw the exact pixels.
  TOwnedPtr<TBitmap> exact(WhiteBitmap(20, 20));
  exact->Canvas()->Pen()->SetMode(pmXor);
  exact->Canvas()->Ellipse(2, 2, 18, 18);
  C()->Brush()->SetColor(clWhite);
  C()->FillRect(Rect(0, 0, 20, 20));
  C()->Pen()->SetMode(pmXor);
  // Anti-aliasing is still on for this canvas and was never turned on for the other, so equal
  // pictures mean that pmXor does without the blending.
  C()->Ellipse(2, 2, 18, 18);
  EXPECT_EQ(Picture(bmp), Picture(exact.get()));
}

// ------------------------------------------------------- regions, inversion ---

TEST_F(ShapesTest, FillFrameAndInvert) {
  Make(8, 6);
  C()->Brush()->SetColor(clBlack);
  HRGN box = CreateRectRgn(1, 1, 7, 5);
  // The region has columns 1 to 6 and rows 1 to 4. A frame 2 wide and 1 high takes two columns at
  // each side and one row at the top and bottom, leaving columns 3 and 4 of rows 2 and 3.
  C()->FrameRgn(box, 2, 1);
  EXPECT_EQ(Picture(bmp), Rows({"........", ".######.", ".##..##.", ".##..##.", ".######.", "........"}));
  C()->Brush()->SetColor(clRed);
  C()->FillRgn(box);
  EXPECT_EQ(Picture(bmp), Rows({"........", ".rrrrrr.", ".rrrrrr.", ".rrrrrr.", ".rrrrrr.", "........"}));
  // A frame wider than the region is all of it; sizes below 1 and bad
  // handles paint nothing.
  C()->Brush()->SetColor(clBlack);
  C()->FrameRgn(box, 0, 1);
  DeleteObject(box);
  // The handle has just been deleted; this call and the next are made with it on purpose and must
  // leave the red pixels alone.
  C()->FillRgn(box);
  C()->FrameRgn(box, 1, 1);
  EXPECT_EQ(bmp->GetPixel(3, 3), clRed);
  C()->FrameRgn(TRegion(Rect(1, 1, 7, 5)), 100, 100);
  EXPECT_EQ(bmp->GetPixel(3, 3), clBlack);
  // Put in order, the corners give columns 0 to 7 and rows 3 to 5. There black turns white and
  // white turns black, and rows 0 to 2 stay as they are.
  C()->InvertRect(Rect(8, 6, 0, 3));  // corners in reverse order
  EXPECT_EQ(Picture(bmp), Rows({"........", ".######.", ".######.", "#......#", "#......#", "########"}));
}

TEST_F(ShapesTest, StretchDraw) {
  TOwnedPtr<TBitmap> src(WhiteBitmap(2, 2));
  src->Canvas()->SetPixels(0, 0, clBlack);
  src->Canvas()->SetPixels(1, 1, clBlue);
  Make(5, 5);
  // Two pixels stretched to four make each source pixel a 2 x 2 block. Column 4 and row 4 lie
  // outside the target and stay white.
  C()->StretchDraw(Rect(0, 0, 4, 4), src.get());
  EXPECT_EQ(Picture(bmp), Rows({"##...", "##...", "..bb.", "..bb.", "....."}));
  // Transparent pixels (white, the bottom-left one) are left out; the clip holds.
  C()->Brush()->SetColor(clRed);
  C()->FillRect(Rect(0, 0, 5, 5));
  src->SetTransparent(true);
  HRGN clip = CreateRectRgn(0, 0, 5, 3);
  C()->SelectClipRgn(clip);
  // The blue pixel would land on rows 3 and 4, which the clip cuts off, so only the black block is
  // seen.
  C()->StretchDraw(Rect(1, 1, 5, 5), src.get());
  // Lifts the clip before its region is deleted, and so that the next draw can reach all rows.
  C()->SelectClipRgn(nullptr);
  DeleteObject(clip);
  EXPECT_EQ(Picture(bmp), Rows({"rrrrr", "r##rr", "r##rr", "rrrrr", "rrrrr"}));
  // Onto itself, from what it was.
  C()->StretchDraw(Rect(0, 0, 10, 10), bmp);
  EXPECT_EQ(Picture(bmp), Rows({"rrrrr", "rrrrr", "rr###", "rr###", "rr###"}));
}

// ------------------------------------------------ clipping and the limits ---

TEST_F(ShapesTest, NothingIsDrawnOutsideTheClip) {
  Make(12, 12);
  // The shapes reach past the bitmap on several sides, so both the bitmap's edge and the clip have
  // something to cut off.
  const std::function<void(TCanvas*)> draws[] = {
      [](TCanvas* c) { c->Ellipse(-3, -3, 15, 15); },
      [](TCanvas* c) { c->RoundRect(-3, -3, 15, 15, 9, 9); },
      [](TCanvas* c) { c->Pie(-3, -3, 15, 15, 20, 6, 6, -20); },
      [](TCanvas* c) { c->Polygon({{-5, -5}, {20, 0}, {6, 20}}); },
      [](TCanvas* c) { c->Pen()->SetWidth(5); c->Polyline({{-5, 6}, {20, 6}, {6, 20}}); },
      [](TCanvas* c) { c->PolyBezier({{-10, 0}, {30, 30}, {-20, 30}, {20, -5}}); },
      [](TCanvas* c) { c->InvertRect(Rect(-100, -100, 100, 100)); },
      [](TCanvas* c) { c->SetAntiAlias(true); c->RoundRect(-3, -3, 15, 15, 9, 9); c->SetAntiAlias(false); },
  };
  HRGN ring = CreateEllipticRgn(2, 2, 11, 11);
  HRGN hole = CreateRectRgn(4, 4, 8, 8);
  // An ellipse with a square hole makes a clip of several rectangles in one row, so spans must be
  // cut in the middle and not only at their ends.
  CombineRgn(ring, ring, hole, RGN_DIFF);
  // A copy of the region itself, so the check does not depend on the handle.
  const TRegion keep = *RegionOf(ring);
  for (const auto& draw : draws) {
    // The clip of the round before would keep the erase from reaching the whole bitmap.
    C()->SelectClipRgn(nullptr);
    // One of the draws widens the pen to 5, and the canvas would keep that for the draws after it.
    C()->Pen()->SetWidth(1);
    C()->Brush()->SetColor(clWhite);
    C()->FillRect(Rect(0, 0, 12, 12));
    C()->Brush()->SetColor(clRed);
    C()->SelectClipRgn(ring);
    draw(C());
    // Tested in one direction: a pixel outside the clip must be white, while one inside may be
    // white as well, since not every shape covers the whole ring.
    for (Integer y = 0; y < 12; ++y)
      for (Integer x = 0; x < 12; ++x)
        ASSERT_TRUE(keep.Contains(x, y) || !Painted(x, y)) << x << "," << y;
  }
  C()->SelectClipRgn(nullptr);
  DeleteObject(ring);
  DeleteObject(hole);
}

TEST_F(ShapesTest, CoordinatesNearTheIntegerLimitsAreCheapAndSafe) {
  // Each call finishes at once (the work follows the 9 x 9 target) and
  // paints what the shape covers there.
  struct Case {
    const char* name;
    std::function<void(TCanvas*)> draw;
    // Red means inside the fill, black under the pen and white untouched. For the wide ellipse
    // whose box ends at 4, the outermost column is 3 and a pen of 7 covers columns 0 to 6, so the
    // centre is black.
    TColor centre;  // pixel (4, 4)
  } cases[] = {
      {"ellipse over everything", [](TCanvas* c) { c->Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }, clRed},
      {"round rect with huge corners", [](TCanvas* c) { c->RoundRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX); }, clRed},
      {"wide ellipse outline through the target",
       [](TCanvas* c) { c->Pen()->SetWidth(7); c->Ellipse(4 - 2000000000, -1000000000, 4, 1000000000); }, clBlack},
      {"pie from far away", [](TCanvas* c) { c->Pie(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, INT_MAX, INT_MAX, 0); }, clRed},
      {"polygon with far corners", [](TCanvas* c) { c->Polygon({{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {0, INT_MAX}}); }, clRed},
      {"wide line across", [](TCanvas* c) { c->Pen()->SetWidth(3); c->MoveTo(INT_MIN, 4); c->LineTo(INT_MAX, 4); }, clBlack},
      {"bezier with far control points",
       [](TCanvas* c) { c->PolyBezier({{0, 4}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}, {8, 4}}); }, clWhite},
      {"smooth ellipse over everything",
       [](TCanvas* c) { c->SetAntiAlias(true); c->Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX); c->SetAntiAlias(false); }, clRed},
      {"dashed arc of a huge ellipse", [](TCanvas* c) { c->Pen()->SetStyle(psDash); c->Arc(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 0, 0); }, clWhite},
  };
  for (const Case& c : cases) {
    // Some rows leave a wide or dashed pen behind, so width and style go back to their plain
    // values first.
    C()->Pen()->SetWidth(1);
    C()->Pen()->SetStyle(psSolid);
    C()->Brush()->SetColor(clWhite);
    C()->FillRect(Rect(0, 0, 9, 9));
    C()->Brush()->SetColor(clRed);
    c.draw(C());
    EXPECT_EQ(bmp->GetPixel(4, 4), c.centre) << c.name;
  }
  // A polygon region of upright edges costs its corners, however tall; one
  // with a slanted edge a billion rows tall is refused.
  const TPoint tall[] = {{0, INT_MIN}, {10, INT_MIN}, {10, INT_MAX}, {0, INT_MAX}};
  // The height, INT_MAX - INT_MIN, is itself greater than INT_MAX, so it cannot be worked out in
  // plain int arithmetic.
  HRGN r = CreatePolygonRgn(tall, 4, ALTERNATE);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(PtInRegion(r, 5, 0));
  DeleteObject(r);
  const TPoint slanted[] = {{0, 0}, {10, 0}, {0, 1000000000}};
  EXPECT_EQ(CreatePolygonRgn(slanted, 3, ALTERNATE), nullptr);
}

}  // namespace
