/*
 * Draws on small bitmaps through TCanvas and compares the result, pixel for pixel, with a text
 * picture. Picture turns a bitmap into rows joined by line breaks, where a dot is white, # is
 * black and r, g and b are red, lime and blue. Rows builds the expected string in the same form.
 * The tests start from white bitmaps, set pen, brush, clip or target, draw, and then read back
 * through Picture, GetPixel, Pixels or raw scan lines. Pen, brush, pen position and clip live on
 * in the canvas between calls, so within a test later steps build on earlier ones.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <vector>

#include "graphics/Pictures.h"
#include "platform/graphics/Graphics.h"

using pictures::Picture;
using pictures::Rows;
using pictures::WhiteBitmap;

namespace {

// A white 6 x 6 bitmap with a black pen; freed after each test.
class CanvasTest : public ::testing::Test {
 protected:
  // WhiteBitmap hands over a raw pointer that the fixture owns. GoogleTest builds a new fixture
  // object for each test, so pen, brush and clip changes never reach the next one.
  void SetUp() override { bmp = WhiteBitmap(6, 6); }
  void TearDown() override { bmp->Free(); }
  // The canvas belongs to the bitmap and is not freed separately.
  TCanvas* C() { return bmp->Canvas(); }
  TBitmap* bmp = nullptr;
};

// ------------------------------------------------------------------ lines ---

struct LineCase {
  // Shown when the case fails, since the cases run in one loop.
  const char* name;
  std::vector<TPoint> path;  // MoveTo the first, LineTo the others
  TPenStyle style;
  // The whole 6 x 6 bitmap after the path, so stray pixels anywhere fail the case too.
  std::string picture;
};

// A line draws its first point and leaves out its last, so {1,1} to {5,1} covers columns 1 to 4.
// Between them it takes one pixel per step along the longer axis, and a half rounds away from the
// start: from {0,0} to {4,2} the exact heights 0, 0.5, 1, 1.5 become 0, 1, 1, 2. Dots are the even
// steps counted from the line's own start, even when that start is far outside: the far diagonal
// reaches {0,0} at step 1000000000, which is even and so drawn. The far lines span more than a
// 32-bit integer can hold.
const LineCase kLines[] = {
    {"right", {{1, 1}, {5, 1}}, psSolid,
     Rows({"......", ".####.", "......", "......", "......", "......"})},
    {"left", {{5, 1}, {1, 1}}, psSolid,
     Rows({"......", "..####", "......", "......", "......", "......"})},
    {"down", {{1, 1}, {1, 5}}, psSolid,
     Rows({"......", ".#....", ".#....", ".#....", ".#....", "......"})},
    {"up", {{1, 5}, {1, 1}}, psSolid,
     Rows({"......", "......", ".#....", ".#....", ".#....", ".#...."})},
    {"diagonal down right", {{0, 0}, {4, 4}}, psSolid,
     Rows({"#.....", ".#....", "..#...", "...#..", "......", "......"})},
    {"diagonal up left", {{5, 5}, {1, 1}}, psSolid,
     Rows({"......", "......", "..#...", "...#..", "....#.", ".....#"})},
    {"diagonal down left", {{5, 0}, {1, 4}}, psSolid,
     Rows({".....#", "....#.", "...#..", "..#...", "......", "......"})},
    {"diagonal up right", {{0, 5}, {4, 1}}, psSolid,
     Rows({"......", "......", "...#..", "..#...", ".#....", "#....."})},
    {"shallow: one pixel per column, halves away from the start", {{0, 0}, {4, 2}}, psSolid,
     Rows({"#.....", ".##...", "...#..", "......", "......", "......"})},
    {"steep: one pixel per row", {{0, 0}, {2, 4}}, psSolid,
     Rows({"#.....", ".#....", ".#....", "..#...", "......", "......"})},
    {"closed outline meets itself exactly", {{1, 1}, {4, 1}, {4, 4}, {1, 4}, {1, 1}}, psSolid,
     Rows({"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"})},
    {"dotted row starts drawn", {{0, 2}, {6, 2}}, psDot,
     Rows({"......", "......", "#.#.#.", "......", "......", "......"})},
    {"dotted leftwards starts at its own start", {{5, 2}, {0, 2}}, psDot,
     Rows({"......", "......", ".#.#.#", "......", "......", "......"})},
    {"dotted diagonal", {{0, 0}, {5, 5}}, psDot,
     Rows({"#.....", "......", "..#...", "......", "....#.", "......"})},
    {"dotted phase restarts with each line", {{0, 0}, {3, 0}, {3, 3}}, psDot,
     Rows({"#.##..", "......", "...#..", "......", "......", "......"})},
    {"zero length draws nothing", {{2, 2}, {2, 2}}, psSolid,
     Rows({"......", "......", "......", "......", "......", "......"})},
    {"clear pen draws nothing", {{0, 0}, {5, 0}, {5, 5}}, psClear,
     Rows({"......", "......", "......", "......", "......", "......"})},
    {"clipped at the integer limits", {{INT_MIN, 3}, {INT_MAX, 3}}, psSolid,
     Rows({"......", "......", "......", "######", "......", "......"})},
    {"far diagonal keeps its dot phase", {{-1000000000, -1000000000}, {1000000000, 1000000000}}, psDot,
     Rows({"#.....", "......", "..#...", "......", "....#.", "......"})},
    {"far shallow line keeps the rule", {{-2000000000, -1000000000}, {2000000000, 1000000000}}, psSolid,
     Rows({"#.....", ".##...", "...##.", ".....#", "......", "......"})},
};

// Runs the whole table on one bitmap, so a case must not depend on what the one before it left
// behind.
TEST_F(CanvasTest, LinesLeaveOutTheEndPoint) {
  for (const LineCase& c : kLines) {
    C()->Brush()->SetColor(clWhite);
    // Wipes the previous picture. The fill uses only the brush, so the clear or dotted pen left by
    // an earlier case does not matter.
    C()->FillRect(Rect(0, 0, 6, 6));
    C()->Pen()->SetStyle(c.style);
    C()->MoveTo(c.path[0].X, c.path[0].Y);
    // Each LineTo starts where the last one ended. As an end point is left out and the next line
    // draws it as its start, joined lines touch each corner once.
    for (size_t i = 1; i < c.path.size(); ++i) C()->LineTo(c.path[i].X, c.path[i].Y);
    EXPECT_EQ(Picture(bmp), c.picture) << c.name;
    // The pen moves to the end point even when nothing was drawn, as with a clear pen or a line of
    // zero length.
    EXPECT_EQ(C()->PenPos(), c.path.back()) << c.name;
  }
}

// Both modes combine with what is already on the bitmap, so the result depends on how often a
// pixel is passed over.
TEST_F(CanvasTest, PenModesNotAndXor) {
  C()->Pen()->SetMode(pmNot);
  C()->MoveTo(0, 0);
  C()->LineTo(3, 0);
  C()->LineTo(0, 0);  // inverts (3,0)..(1,0) again: only (0,0) stays black
  // The first line blackens columns 0 to 2 and stops before 3. The way back covers 3, 2 and 1:
  // column 3 is inverted once and turns black, while 1 and 2 are inverted twice and are white
  // again. The first six characters are the top row.
  EXPECT_EQ(Picture(bmp).substr(0, 6), "#..#..");
  C()->Pen()->SetMode(pmXor);
  C()->Pen()->SetColor(clRed);  // white xor red = aqua, black xor red = red
  C()->MoveTo(0, 1);
  C()->LineTo(2, 1);
  EXPECT_EQ(bmp->GetPixel(0, 1), clAqua);
}

// ----------------------------------------------------- fills and rectangles ---

struct FillCase {
  const char* name;
  // Gets the canvas of a new white bitmap with a black brush and the default pen, and may change
  // both freely.
  std::function<void(TCanvas*)> draw;
  std::string picture;
};

// Boxes are half-open: Rect(1, 1, 4, 3) fills columns 1 to 3 and rows 1 to 2. Rectangle puts its
// outline on the outermost pixels of that box, so (1, 1, 5, 4) has its right edge in column 4 and
// its bottom edge in row 3; with a clear pen the brush covers only columns 1 to 3 and rows 1 to 2.
// The dotted outline is counted as one run: in the 5 x 4 box the corner (4,0) is step 4 and drawn,
// (4,3) is step 7 and left out, and (3,3) is step 8 and drawn.
TEST_F(CanvasTest, FillAndRectangleEdges) {
  const FillCase cases[] = {
      {"fill: left and top in, right and bottom out", [](TCanvas* c) { c->FillRect(Rect(1, 1, 4, 3)); },
       Rows({"......", ".###..", ".###..", "......", "......", "......"})},
      {"fill: a negative extent fills the same box", [](TCanvas* c) { c->FillRect(Rect(4, 3, 1, 1)); },
       Rows({"......", ".###..", ".###..", "......", "......", "......"})},
      {"fill: empty", [](TCanvas* c) { c->FillRect(Rect(2, 2, 2, 5)); },
       Rows({"......", "......", "......", "......", "......", "......"})},
      {"fill: clear brush", [](TCanvas* c) { c->Brush()->SetStyle(bsClear); c->FillRect(Rect(0, 0, 6, 6)); },
       Rows({"......", "......", "......", "......", "......", "......"})},
      {"fill: partly outside", [](TCanvas* c) { c->FillRect(Rect(-5, 4, 2, 99)); },
       Rows({"......", "......", "......", "......", "##....", "##...."})},
      {"fill: the whole integer range", [](TCanvas* c) { c->FillRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)); },
       Rows({"######", "######", "######", "######", "######", "######"})},
      {"fill: wholly outside", [](TCanvas* c) { c->FillRect(Rect(6, 0, 10, 6)); c->FillRect(Rect(-3, -3, 0, 0)); },
       Rows({"......", "......", "......", "......", "......", "......"})},
      {"rectangle: pen outline inside the box, brush inside",
       [](TCanvas* c) { c->Brush()->SetColor(clBlue); c->Rectangle(1, 1, 5, 4); },
       Rows({"......", ".####.", ".#bb#.", ".####.", "......", "......"})},
      {"rectangle: corners given in reverse",
       [](TCanvas* c) { c->Brush()->SetColor(clBlue); c->Rectangle(Rect(5, 4, 1, 1)); },
       Rows({"......", ".####.", ".#bb#.", ".####.", "......", "......"})},
      {"rectangle: clear brush keeps the inside",
       [](TCanvas* c) { c->Brush()->SetColor(clBlue); c->Brush()->SetStyle(bsClear); c->Rectangle(1, 1, 5, 4); },
       Rows({"......", ".####.", ".#..#.", ".####.", "......", "......"})},
      {"rectangle: clear pen fills one less column and row",
       [](TCanvas* c) { c->Brush()->SetColor(clBlue); c->Pen()->SetStyle(psClear); c->Rectangle(1, 1, 5, 4); },
       Rows({"......", ".bbb..", ".bbb..", "......", "......", "......"})},
      {"rectangle: dotted outline runs on around the corners",
       [](TCanvas* c) { c->Brush()->SetStyle(bsClear); c->Pen()->SetStyle(psDot); c->Rectangle(0, 0, 5, 4); },
       Rows({"#.#.#.", "......", "#...#.", ".#.#..", "......", "......"})},
      {"rectangle: one pixel wide",
       [](TCanvas* c) { c->Rectangle(2, 1, 3, 4); },
       Rows({"......", "..#...", "..#...", "..#...", "......", "......"})},
      {"rectangle: crossing the edge",
       [](TCanvas* c) { c->Brush()->SetColor(clBlue); c->Rectangle(3, -2, 100, 3); },
       Rows({"...#bb", "...#bb", "...###", "......", "......", "......"})},
      {"frame rect in the brush colour",
       [](TCanvas* c) { c->Brush()->SetColor(clRed); c->FrameRect(Rect(1, 1, 5, 5)); },
       Rows({"......", ".rrrr.", ".r..r.", ".r..r.", ".rrrr.", "......"})},
  };
  for (const FillCase& c : cases) {
    // A new bitmap per case, because the cases leave brush and pen changed; the fixture's own
    // bitmap is not used here.
    TOwnedPtr<TBitmap> b(WhiteBitmap(6, 6));
    // A new brush is white, which would not show on a white bitmap.
    b->Canvas()->Brush()->SetColor(clBlack);
    c.draw(b->Canvas());
    EXPECT_EQ(Picture(b.get()), c.picture) << c.name;
  }
}

// The focus rectangle inverts a dotted outline, so the same call both shows and removes it. This
// holds only if both calls touch exactly the same pixels.
TEST_F(CanvasTest, FocusRectTwiceRestoresThePicture) {
  C()->DrawFocusRect(Rect(0, 0, 5, 4));
  EXPECT_EQ(Picture(bmp), Rows({"#.#.#.", "......", "#...#.", ".#.#..", "......", "......"}));
  C()->DrawFocusRect(Rect(0, 0, 5, 4));
  EXPECT_EQ(Picture(bmp), Rows({"......", "......", "......", "......", "......", "......"}));
}

// ----------------------------------------------------------------- pixels ---

TEST_F(CanvasTest, PixelAccessAtAndBeyondEveryEdge) {
  struct P {
    Integer x, y;
    // Whether the point lies on the 6 x 6 bitmap: 5 is the last valid index in either direction, 6
    // and -1 are the nearest ones outside.
    bool inside;
  } points[] = {{0, 0, true},   {5, 0, true},        {0, 5, true},        {5, 5, true},
                {-1, 0, false}, {0, -1, false},      {6, 0, false},       {0, 6, false},
                {6, 6, false},  {-1, -1, false},     {INT_MIN, 0, false}, {0, INT_MAX, false},
                {INT_MAX, INT_MAX, false}};
  for (const P& p : points) {
    // Writing outside must be dropped silently. The picture compared after the loop would show a
    // write that wrapped into a neighbouring row.
    C()->SetPixels(p.x, p.y, clRed);
    EXPECT_EQ(C()->Pixels(p.x, p.y), p.inside ? clRed : CLR_INVALID) << p.x << "," << p.y;
  }
  // Only the four corners changed.
  EXPECT_EQ(Picture(bmp), Rows({"r....r", "......", "......", "......", "......", "r....r"}));
  // System colours are resolved when written; reads answer plain colours.
  C()->SetPixels(2, 2, clBtnFace);
  EXPECT_EQ(C()->Pixels(2, 2), GetSysColor(COLOR_BTNFACE));
}

// A canvas made on its own has no bitmap until SetTarget is called. Its drawing calls must still
// be harmless, and its own state keeps working.
TEST(Canvas, WithoutTargetDrawsNothingAndReadsInvalid) {
  TOwnedPtr<TCanvas> c(new TCanvas);
  c->FillRect(Rect(0, 0, 10, 10));
  c->MoveTo(0, 0);
  c->LineTo(5, 5);
  c->SetPixels(0, 0, clRed);
  EXPECT_EQ(c->Pixels(0, 0), CLR_INVALID);
  EXPECT_TRUE(c->ClipRect().IsEmpty());
  // The pen position is tracked even though the line had nowhere to go.
  EXPECT_EQ(c->PenPos(), Point(5, 5));
}

// --------------------------------------------------------------- clipping ---

TEST_F(CanvasTest, ClipRegionLimitsEveryDrawingCall) {
  // The whole canvas minus a 2 x 2 hole, as a control leaves out its page.
  HRGN all = CreateRectRgn(0, 0, 6, 6);
  HRGN hole = CreateRectRgn(2, 2, 4, 4);
  // The result goes into the first argument, which is also a source here. The outer square with a
  // hole cannot be one rectangle, hence COMPLEXREGION.
  ASSERT_EQ(CombineRgn(all, all, hole, RGN_DIFF), COMPLEXREGION);
  EXPECT_EQ(SelectClipRgn(C()->Handle(), all), COMPLEXREGION);
  // The canvas keeps its own copy.
  DeleteObject(all);
  // The drawing that follows would lose its clip if the canvas had kept the handles instead of a
  // copy.
  DeleteObject(hole);

  C()->Brush()->SetColor(clBlue);
  C()->FillRect(Rect(0, 0, 6, 6));
  EXPECT_EQ(Picture(bmp), Rows({"bbbbbb", "bbbbbb", "bb..bb", "bb..bb", "bbbbbb", "bbbbbb"}));
  C()->MoveTo(0, 3);
  C()->LineTo(6, 3);
  C()->MoveTo(0, 0);
  // The diagonal crosses the hole at (2,2) and (3,3), so only (0,0), (1,1), (4,4) and (5,5) are
  // drawn.
  C()->LineTo(6, 6);
  // This pixel lies in the hole and must stay white.
  C()->SetPixels(3, 2, clRed);
  TOwnedPtr<TBitmap> red(WhiteBitmap(6, 6));
  red->Canvas()->Brush()->SetColor(clRed);
  red->Canvas()->FillRect(Rect(0, 0, 6, 6));
  // Only the first row of the red bitmap falls on the target, as row 5. It also covers the black
  // pixel that the diagonal left at (5,5).
  C()->Draw(0, 5, red.get());
  EXPECT_EQ(Picture(bmp), Rows({"#bbbbb", "b#bbbb", "bb..bb", "##..##", "bbbb#b", "rrrrrr"}));
  // Reading obeys the clip as well: a pixel in the hole is invalid although it exists in the
  // bitmap.
  EXPECT_EQ(C()->Pixels(2, 2), CLR_INVALID);
  // ClipRect gives the bounding box of the clip, so the hole does not show in it.
  EXPECT_EQ(C()->ClipRect(), Rect(0, 0, 6, 6));

  // Removing the clip opens the hole again.
  EXPECT_EQ(C()->SelectClipRgn(nullptr), SIMPLEREGION);
  C()->Draw(0, 0, red.get());
  EXPECT_EQ(Picture(bmp), Picture(red.get()));
}

TEST_F(CanvasTest, DeletedRegionHandleLeavesTheClipUnchanged) {
  HRGN r = CreateRectRgn(0, 0, 2, 2);
  C()->SelectClipRgn(r);
  DeleteObject(r);
  // A deleted handle must be an error and not be treated like nullptr, which would remove the clip
  // and widen ClipRect to the whole 6 x 6 bitmap.
  EXPECT_EQ(C()->SelectClipRgn(r), RGN_ERROR);
  EXPECT_EQ(C()->ClipRect(), Rect(0, 0, 2, 2));
  EXPECT_EQ(SelectClipRgn(nullptr, r), RGN_ERROR);
}

// The box covers columns 1 to 7 and rows 1 to 6 of the buffer. The rounded region made from the
// same corners leaves out its last column and row, so at most columns 1 to 6 and rows 1 to 5 show,
// with the corners cut.
TEST(Canvas, RoundedClipDrawsTheBoxWithoutItsLastRowAndColumn) {
  TOwnedPtr<TBitmap> buffer(WhiteBitmap(9, 7));
  TOwnedPtr<TBitmap> box(WhiteBitmap(7, 6));
  box->Canvas()->Brush()->SetColor(clBlue);
  box->Canvas()->FillRect(Rect(0, 0, 7, 6));
  HRGN rgn = CreateRoundRectRgn(1, 1, 8, 7, 5, 5);
  buffer->Canvas()->SelectClipRgn(rgn);
  buffer->Canvas()->Draw(1, 1, box.get());
  buffer->Canvas()->SelectClipRgn(nullptr);
  // The clip is taken off before the region is deleted; the buffer is only read from here on.
  DeleteObject(rgn);
  EXPECT_EQ(Picture(buffer.get()), Rows({".........",
                                   "...bb....",
                                   "..bbbb...",
                                   ".bbbbbb..",
                                   "..bbbb...",
                                   "...bb....",
                                   "........."}));
}

TEST(Canvas, TargetWithOriginAndBaseClip) {
  // A child drawing on its parent's surface at (3, 2), 4 x 3 pixels large.
  TOwnedPtr<TBitmap> surface(WhiteBitmap(8, 6));
  TOwnedPtr<TCanvas> c(new TCanvas);
  // The point is where the canvas's (0,0) lands on the surface; the rectangle is the base clip in
  // the canvas's own coordinates. Canvas pixel (3,2) is therefore surface pixel (6,4), the last
  // one that can be drawn.
  c->SetTarget(surface.get(), Point(3, 2), Rect(0, 0, 4, 3));
  c->Brush()->SetColor(clBlue);
  c->FillRect(Rect(-100, -100, 100, 100));
  c->SetPixels(0, 0, clRed);
  c->SetPixels(4, 0, clRed);  // outside the base clip
  // The line begins and ends outside the base clip; only canvas columns 0 to 3 of row 2 are drawn,
  // which are surface columns 3 to 6 of row 4.
  c->MoveTo(-1, 2);
  c->LineTo(10, 2);
  EXPECT_EQ(Picture(surface.get()), Rows({"........",
                                    "........",
                                    "...rbbb.",
                                    "...bbbb.",
                                    "...####.",
                                    "........"}));
  EXPECT_EQ(c->Pixels(0, 0), clRed);
  EXPECT_EQ(c->Pixels(-1, 0), CLR_INVALID);
  EXPECT_EQ(c->ClipRect(), Rect(0, 0, 4, 3));

  // A selected region is in the canvas's own coordinates too.
  TRegion corner(Rect(2, 1, 10, 10));
  c->SelectClipRgn(&corner);
  // A selected region is cut with the base clip and cannot widen it: of (2, 1, 10, 10) only (2, 1,
  // 4, 3) remains.
  EXPECT_EQ(c->ClipRect(), Rect(2, 1, 4, 3));
  c->Brush()->SetColor(clRed);
  c->FillRect(Rect(0, 0, 4, 3));
  // A row takes eight characters and a line break, so 9 * 3 is the start of surface row 3. That is
  // canvas row 1, where the clip lets only canvas columns 2 and 3 turn red.
  EXPECT_EQ(Picture(surface.get()).substr(9 * 3, 8), "...bbrr.");

  // Origins at the integer limits are safe.
  c->SelectClipRgn(nullptr);
  // Moving the left edge by this origin gives INT_MIN + INT_MIN, which does not fit in 32 bits.
  // The right edge lands at INT_MAX + INT_MIN = -1, left of the surface, so nothing remains to
  // draw on.
  c->SetTarget(surface.get(), Point(INT_MIN, INT_MAX), Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
  c->FillRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
  EXPECT_TRUE(c->ClipRect().IsEmpty());
}

TEST(Canvas, OwnCanvasFollowsTheBitmapSize) {
  TOwnedPtr<TBitmap> b(WhiteBitmap(2, 2));
  b->Canvas()->Brush()->SetColor(clRed);
  b->Canvas()->FillRect(Rect(0, 0, 10, 10));
  // The canvas was already used at 2 x 2. If it kept that size as its clip, the next fill would
  // reach only pixel (1,1).
  b->SetSize(4, 3);
  EXPECT_EQ(b->Canvas()->ClipRect(), Rect(0, 0, 4, 3));
  b->Canvas()->Brush()->SetColor(clBlue);
  b->Canvas()->FillRect(Rect(1, 1, 10, 10));
  EXPECT_EQ(Picture(b.get()), Rows({"rr..", "rbbb", ".bbb"}));
}

// ------------------------------------------------------------------ copies ---

TEST(Canvas, DrawCopiesPixelsAcrossFormatsAndEdges) {
  TOwnedPtr<TBitmap> src(WhiteBitmap(3, 2, pf24bit));
  src->Canvas()->SetPixels(0, 0, clRed);
  src->Canvas()->SetPixels(2, 1, clBlue);
  TOwnedPtr<TBitmap> dst(WhiteBitmap(4, 3));
  // The source's first column falls off the left edge, so its blue pixel at (2,1) arrives at
  // (1,1).
  dst->Canvas()->Draw(-1, 0, src.get());
  dst->Canvas()->Draw(2, 2, src.get());
  EXPECT_EQ(Picture(dst.get()), Rows({"....", ".b..", "..r."}));
  // 24-bit pixels arrive with A = 255 in a 32-bit target.
  EXPECT_EQ(dst->ScanLine(1)[4 + 3], 0xFF);
  // A null or an empty picture is skipped without an error and leaves the target as it is.
  dst->Canvas()->Draw(0, 0, nullptr);
  TOwnedPtr<TBitmap> empty(new TBitmap);
  dst->Canvas()->Draw(0, 0, empty.get());
  EXPECT_EQ(Picture(dst.get()), Rows({"....", ".b..", "..r."}));
}

TEST(Canvas, DrawOntoItselfReadsThePictureAsItWas) {
  TOwnedPtr<TBitmap> b(WhiteBitmap(4, 1));
  b->Canvas()->SetPixels(0, 0, clRed);
  b->Canvas()->SetPixels(1, 0, clBlue);
  // Copying from left to right in place would read pixels already overwritten and spread the red
  // over the whole row.
  b->Canvas()->Draw(1, 0, b.get());
  EXPECT_EQ(Picture(b.get()), "rrb.");
}

TEST(Canvas, TransparentBitmapLeavesOutItsTransparentColour) {
  TOwnedPtr<TBitmap> src(WhiteBitmap(3, 1));
  src->Canvas()->SetPixels(1, 0, clRed);
  src->SetTransparent(true);  // bottom-left pixel: white
  TOwnedPtr<TBitmap> dst(WhiteBitmap(3, 1));
  dst->Canvas()->Brush()->SetColor(clBlue);
  dst->Canvas()->FillRect(Rect(0, 0, 3, 1));
  dst->Canvas()->Draw(0, 0, src.get());
  EXPECT_EQ(Picture(dst.get()), "brb");
  src->SetTransparentColor(clRed);
  // Now white is drawn and red is left out. The red in the middle is what the first Draw left
  // there.
  dst->Canvas()->Draw(0, 0, src.get());
  EXPECT_EQ(Picture(dst.get()), ".r.");
}

// A picture drawn over the whole of a bitmap of its size takes no copy but is
// still the bitmap's own: writing either afterwards leaves the other as it
// was, and the target counts as changed.
TEST(Canvas, DrawingOverEveryPixelKeepsTheTwoPicturesApart) {
  for (TPixelFormat format : {pf32bit, pf24bit}) {
    TOwnedPtr<TBitmap> src(WhiteBitmap(3, 2));
    src->SetPixelFormat(format);
    src->Canvas()->SetPixels(1, 0, clRed);
    TOwnedPtr<TBitmap> dst(WhiteBitmap(3, 2));
    dst->SetPixelFormat(format);
    dst->Canvas()->Brush()->SetColor(clBlue);
    dst->Canvas()->FillRect(Rect(0, 0, 3, 2));
    // Taken after the fill, so that only Draw can account for a different stamp.
    const uint64_t before = dst->ChangeStamp();
    dst->Canvas()->Draw(0, 0, src.get());
    EXPECT_NE(dst->ChangeStamp(), before);
    EXPECT_EQ(Picture(dst.get()), Rows({".r.", "..."}));
    // Both sides are written in turn, since either write could show through if the two still used
    // the same pixels.
    dst->Canvas()->SetPixels(0, 1, clLime);
    src->Canvas()->SetPixels(2, 1, clBlue);
    EXPECT_EQ(Picture(dst.get()), Rows({".r.", "g.."}));
    EXPECT_EQ(Picture(src.get()), Rows({".r.", "..b"}));
    // Clipped to part of the target, the drawing covers that part alone.
    dst->Canvas()->Brush()->SetColor(clBlue);
    dst->Canvas()->FillRect(Rect(0, 0, 3, 2));
    TRegion part(Rect(0, 0, 1, 2));
    dst->Canvas()->SelectClipRgn(&part);
    src->Canvas()->SetPixels(0, 0, clRed);
    // The source holds red at (0,0) and (1,0) and blue at (2,1), but only column 0 passes the
    // clip. Taking over the source's pixels as a whole would be wrong here, although the sizes
    // match.
    dst->Canvas()->Draw(0, 0, src.get());
    EXPECT_EQ(Picture(dst.get()), Rows({"rbb", ".bb"}));
  }
}

TEST(Canvas, CopyRect) {
  TOwnedPtr<TBitmap> src(WhiteBitmap(3, 3));
  src->Canvas()->Brush()->SetColor(clRed);
  src->Canvas()->FillRect(Rect(0, 0, 3, 1));
  src->Canvas()->SetPixels(1, 1, clBlue);
  TRegion none;  // the source's clip does not apply
  // An empty clip would block drawing on the source, yet its pixels can still be copied from.
  src->Canvas()->SelectClipRgn(&none);
  TOwnedPtr<TBitmap> dst(WhiteBitmap(5, 4));
  TCanvas* d = dst->Canvas();

  d->CopyRect(Rect(1, 1, 3, 3), src->Canvas(), Rect(0, 0, 2, 2));
  EXPECT_EQ(Picture(dst.get()), Rows({".....", ".rr..", "..b..", "....."}));

  // Source pixels beyond the source bitmap leave the destination alone.
  d->Brush()->SetColor(clLime);
  d->FillRect(Rect(0, 0, 5, 4));
  // A source pixel lands one column to the left and one row down. Source row -1 and column 3 do
  // not exist, so target row 0 and column 2 keep their lime.
  d->CopyRect(Rect(0, 0, 3, 3), src->Canvas(), Rect(1, -1, 4, 2));
  EXPECT_EQ(Picture(dst.get()), Rows({"ggggg", "rrggg", "b.ggg", "ggggg"}));

  // Empty, inverted and null sources copy nothing.
  d->CopyRect(Rect(0, 0, 0, 3), src->Canvas(), Rect(0, 0, 0, 3));
  // An inverted rectangle copies nothing here, whereas FillRect treats it as the same box turned
  // round.
  d->CopyRect(Rect(3, 3, 0, 0), src->Canvas(), Rect(3, 3, 0, 0));
  d->CopyRect(Rect(0, 0, 3, 3), nullptr, Rect(0, 0, 3, 3));
  EXPECT_EQ(Picture(dst.get()), Rows({"ggggg", "rrggg", "b.ggg", "ggggg"}));

  // Different sizes stretch with the nearest pixel.
  d->CopyRect(Rect(0, 0, 4, 2), src->Canvas(), Rect(0, 0, 2, 1));
  EXPECT_EQ(Picture(dst.get()).substr(0, 11), "rrrrg\nrrrrg");

  // Overlapping copies within one canvas read the picture as it was.
  TOwnedPtr<TBitmap> row(WhiteBitmap(5, 1));
  row->Canvas()->SetPixels(0, 0, clRed);
  row->Canvas()->SetPixels(1, 0, clBlue);
  // Shifting right and then left covers both overlaps: a copy that always ran in one direction
  // would get one of them right and smear the other.
  row->Canvas()->CopyRect(Rect(1, 0, 4, 1), row->Canvas(), Rect(0, 0, 3, 1));
  EXPECT_EQ(Picture(row.get()), "rrb..");
  row->Canvas()->CopyRect(Rect(0, 0, 3, 1), row->Canvas(), Rect(1, 0, 4, 1));
  EXPECT_EQ(Picture(row.get()), "rb...");
}

// ---------------------------------------------------------------- coverage ---

TEST(Canvas, BlendCoverage) {
  TOwnedPtr<TBitmap> b(WhiteBitmap(4, 2));
  const uint8_t mask[] = {0, 128, 255, 9, /* row 2 */ 255, 255, 255, 255};
  // The mask is 3 wide and 2 high, but its rows start 4 bytes apart; the 9 in the fourth byte is
  // skipped and never blended.
  b->Canvas()->BlendCoverage(0, 0, mask, 3, 2, 4, clBlack);
  EXPECT_EQ(b->GetPixel(0, 0), clWhite);
  EXPECT_EQ(b->GetPixel(1, 0), RGB(127, 127, 127));  // (128 * 0 + 127 * 255 + 127) / 255
  EXPECT_EQ(b->GetPixel(2, 0), clBlack);
  EXPECT_EQ(b->GetPixel(3, 0), clWhite);              // beyond the mask's width
  EXPECT_EQ(Picture(b.get()).substr(5), "###.");

  // Partly outside, and limited by a further clip rectangle.
  b->Canvas()->Brush()->SetColor(clWhite);
  b->Canvas()->FillRect(Rect(0, 0, 4, 2));
  const TRect clip = Rect(0, 0, 2, 10);
  // The mask starts two columns left of the bitmap, so its third and fourth bytes colour columns 0
  // and 1 of row 1.
  b->Canvas()->BlendCoverage(-2, 1, mask + 4, 4, 1, 4, clRed, &clip);
  // The first mask row would be at y = -1. The second is read one stride later and colours (3,0).
  b->Canvas()->BlendCoverage(3, -1, mask + 2, 1, 2, 4, clBlue);  // its first row lies above
  EXPECT_EQ(Picture(b.get()), Rows({"...b", "rr.."}));
  b->Canvas()->BlendCoverage(0, 0, nullptr, 4, 2, 4, clBlue);
  // A width of zero draws nothing, just like the null mask before it.
  b->Canvas()->BlendCoverage(0, 0, mask, 0, 2, 4, clBlue);
  EXPECT_EQ(Picture(b.get()), Rows({"...b", "rr.."}));
}

// Every coverage level over backgrounds of each kind, in rows whose length
// leaves a tail past any run of four pixels and starting at every offset
// within such a run: each pixel is the rounded blend, a touched pixel of a
// 32-bit bitmap becomes opaque and an untouched one keeps its alpha.
TEST(Canvas, BlendCoverageIsExactForEveryLevel) {
  const TColor colours[] = {clBlack, clWhite, RGB(200, 17, 99)};
  const uint32_t backgrounds[] = {0x00000000u, 0x80FFFFFFu, 0x1234A5C3u};
  constexpr Integer W = 259;
  std::vector<uint8_t> mask(W);
  // As 37 is odd, i * 37 modulo 256 does not repeat within 256 columns. The zeros forced at every
  // seventh column scatter untouched pixels among blended ones.
  for (Integer i = 0; i < W; ++i) mask[size_t(i)] = uint8_t(i % 7 == 3 ? 0 : (i * 37) % 256);
  for (TPixelFormat format : {pf32bit, pf24bit})
    for (TColor colour : colours)
      for (uint32_t back : backgrounds)
        for (Integer from : {0, 1, 2, 3}) {
          SCOPED_TRACE(testing::Message() << "format " << int(format) << " colour " << colour << " back " << back
                                          << " from " << from);
          TOwnedPtr<TBitmap> b(new TBitmap());
          b->SetPixelFormat(format);
          b->SetSize(W, 1);
          const size_t bpp = size_t(b->BytesPerPixel());
          Byte* row = b->ScanLine(0);
          // The shifts further down expect the low byte of the background first, as blue, then
          // green, red and alpha. A 24-bit pixel copies three bytes and so drops the alpha.
          for (Integer x = 0; x < W; ++x) std::memcpy(row + size_t(x) * bpp, &back, bpp);
          // The width shrinks by the starting column so that the blend ends exactly at the right
          // edge. The mask is always read from its beginning, so column x takes byte x - from.
          b->Canvas()->BlendCoverage(from, 0, mask.data(), W - from, 1, W, colour);
          // In the byte order of a scan line, blue first, so that index k means the same channel
          // in the pixel, the colour and the background.
          const Byte c[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
          // Counted and checked once per combination, so a faulty blend gives one failure instead
          // of hundreds.
          Integer wrong = 0;
          for (Integer x = 0; x < W; ++x) {
            const Byte* p = row + size_t(x) * bpp;
            // Columns before the start count as uncovered and must come back unchanged.
            const uint32_t a = x < from ? 0 : mask[size_t(x - from)];
            for (size_t k = 0; k < 3; ++k) {
              const uint32_t was = (back >> (8 * k)) & 0xFF;
              // Adding 127 rounds to the nearest value. For blue 99 at coverage 37 over 0xC3,
              // which is 195, it is (99 * 37 + 195 * 218 + 127) / 255 = 46300 / 255 = 181.
              if (p[k] != (c[k] * a + was * (255 - a) + 127) / 255) ++wrong;
            }
            // Any coverage above zero makes the pixel fully opaque, even a faint one; at zero the
            // background's own alpha stays, such as 0x12 of 0x1234A5C3.
            if (bpp == 4 && p[3] != (a ? 0xFF : back >> 24)) ++wrong;
          }
          EXPECT_EQ(wrong, 0);
        }
}

}  // namespace
