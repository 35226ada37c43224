#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/graphics/Graphics.h"

namespace {

// The region's pixels in the w x h area from (0, 0): '#' in, '.' out.
std::string Shape(const TRegion& r, Integer w, Integer h) {
  std::string s;
  for (Integer y = 0; y < h; ++y) {
    if (y) s += '\n';
    for (Integer x = 0; x < w; ++x) s += r.Contains(x, y) ? '#' : '.';
  }
  return s;
}

// The bands must be sorted, disjoint, and share Top/Bottom within a band.
void ExpectWellFormed(const TRegion& r) {
  const std::vector<TRect>& v = r.Rects();
  for (size_t i = 0; i < v.size(); ++i) {
    EXPECT_FALSE(v[i].IsEmpty());
    if (i == 0) continue;
    const TRect& a = v[i - 1];
    const TRect& b = v[i];
    if (a.Top == b.Top) {
      EXPECT_EQ(a.Bottom, b.Bottom);
      EXPECT_LT(a.Right, b.Left) << "touching rectangles of one band are merged";
    } else {
      EXPECT_LE(a.Bottom, b.Top);
    }
  }
}

TEST(Region, RoundRectLeavesOutLastColumnAndRowAndCutsEachCorner) {
  // Box columns 0 to 8 and rows 0 to 6; each 5 x 5 corner loses the corner
  // pixel and its two neighbours along the edges.
  TRegion r = TRegion::RoundRect(0, 0, 10, 8, 5, 5);
  ExpectWellFormed(r);
  EXPECT_EQ(Shape(r, 11, 9), "..#####....\n"
                             ".#######...\n"
                             "#########..\n"
                             "#########..\n"
                             "#########..\n"
                             ".#######...\n"
                             "..#####....\n"
                             "...........\n"
                             "...........");
  EXPECT_EQ(r.Bounds(), Rect(0, 0, 9, 7));
  // The straight middle is one band: the region stays a handful of rectangles.
  EXPECT_EQ(r.Rects().size(), 5u);
}

TEST(Region, RoundRectDegenerateArguments) {
  struct Case {
    const char* name;
    TRegion r;
    std::string shape;
  } cases[] = {
      {"corners in reverse order", TRegion::RoundRect(10, 8, 0, 0, 5, 5), Shape(TRegion::RoundRect(0, 0, 10, 8, 5, 5), 11, 9)},
      {"ellipse 0 gives square corners", TRegion::RoundRect(0, 0, 4, 3, 0, 0), "###.\n###.\n...."},
      {"one pixel wide box", TRegion::RoundRect(1, 0, 3, 4, 5, 5), ".#..\n.#..\n.#..\n...."},
      {"box of nothing", TRegion::RoundRect(0, 0, 1, 1, 5, 5), "....\n....\n...."},
      {"ellipse larger than the box", TRegion::RoundRect(0, 0, 4, 4, 50, 50), ".#..\n###.\n.#..\n...."},
  };
  for (Case& c : cases) {
    ExpectWellFormed(c.r);
    Integer w = static_cast<Integer>(c.shape.find('\n'));
    Integer h = static_cast<Integer>((c.shape.size() + 1) / (w + 1));
    EXPECT_EQ(Shape(c.r, w, h), c.shape) << c.name;
  }
  // Near the integer limits the computation stays in range.
  TRegion huge = TRegion::RoundRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 5, 5);
  ExpectWellFormed(huge);
  EXPECT_TRUE(huge.Contains(0, 0));
  EXPECT_FALSE(huge.Contains(INT_MIN, INT_MIN));
}

TEST(Region, RoundShapesTouchAllFourSidesOfTheirBox) {
  // The platform's answers: the region is what a clear-pen RoundRect (or
  // Ellipse) of the same arguments fills, which touches every side of
  // (Left, Top, Right - 1, Bottom - 1), whether the ellipse's sides are odd
  // or even.
  struct Case {
    const char* name;
    TRegion r;
    TRect bounds;
    std::string shape;  // from (0, 0), when given
  } cases[] = {
      {"even height keeps the long sides", TRegion::RoundRect(5, 5, 45, 16, 40, 10), Rect(5, 5, 44, 15), ""},
      {"even circle", TRegion::RoundRect(0, 0, 5, 5, 4, 4), Rect(0, 0, 4, 4), ".##.\n####\n####\n.##."},
      {"elliptic region of the same box", TRegion::Ellipse(0, 0, 5, 5), Rect(0, 0, 4, 4), ".##.\n####\n####\n.##."},
      {"odd circle", TRegion::Ellipse(0, 0, 6, 6), Rect(0, 0, 5, 5), "..#..\n.###.\n#####\n.###.\n..#.."},
      {"even width, odd height", TRegion::Ellipse(0, 0, 7, 4), Rect(0, 0, 6, 3), "..##..\n######\n..##.."},
      {"six by six", TRegion::Ellipse(0, 0, 7, 7), Rect(0, 0, 6, 6),
       "..##..\n.####.\n######\n######\n.####.\n..##.."},
      {"even corners of a larger box", TRegion::RoundRect(0, 0, 9, 6, 4, 4), Rect(0, 0, 8, 5),
       ".######.\n########\n########\n########\n.######."},
      {"corners in reverse order", TRegion::Ellipse(5, 5, 0, 0), Rect(0, 0, 4, 4), ".##.\n####\n####\n.##."},
      {"one pixel ellipse", TRegion::Ellipse(0, 0, 2, 2), Rect(0, 0, 1, 1), "#"},
      {"no pixel at all", TRegion::Ellipse(0, 0, 1, 9), TRect{}, ""},
  };
  for (Case& c : cases) {
    ExpectWellFormed(c.r);
    EXPECT_EQ(c.r.Bounds(), c.bounds) << c.name;
    if (c.shape.empty()) continue;
    Integer w = static_cast<Integer>(c.shape.find('\n') == std::string::npos ? c.shape.size() : c.shape.find('\n'));
    Integer h = static_cast<Integer>((c.shape.size() + 1) / (w + 1));
    EXPECT_EQ(Shape(c.r, w, h), c.shape) << c.name;
  }
  HRGN e = CreateEllipticRgn(0, 0, 5, 5);
  HRGN rr = CreateRoundRectRgn(0, 0, 5, 5, 4, 4);
  EXPECT_TRUE(EqualRgn(e, rr));
  DeleteObject(e);
  DeleteObject(rr);
}

TEST(Region, EllipsesAreTheSameTurnedOnTheirSide) {
  // Wide and tall ellipses are built along different axes; the pixels must
  // not depend on which.
  for (Integer w = 1; w <= 14; ++w)
    for (Integer h = 1; h <= 14; ++h) {
      TRegion a = TRegion::Ellipse(0, 0, w + 1, h + 1), b = TRegion::Ellipse(0, 0, h + 1, w + 1);
      for (Integer y = 0; y < h; ++y)
        for (Integer x = 0; x < w; ++x) ASSERT_EQ(a.Contains(x, y), b.Contains(y, x)) << w << " x " << h;
      for (Integer y = 0; y < h; ++y)  // left to right and top to bottom alike
        for (Integer x = 0; x < w; ++x) ASSERT_EQ(a.Contains(x, y), a.Contains(w - 1 - x, h - 1 - y));
    }
}

TEST(Region, HugeCornerEllipsesCostTheirCornerRowsOnly) {
  // A corner ellipse two billion pixels tall is clamped to the box; the
  // region holds one band per distinct span, not one per row.
  TRegion tall = TRegion::RoundRect(0, 0, 100, 2000000000, 20, 2000000000);
  ExpectWellFormed(tall);
  EXPECT_EQ(tall.Bounds(), Rect(0, 0, 99, 1999999999));
  EXPECT_LT(tall.Rects().size(), 60u);
  EXPECT_TRUE(tall.Contains(0, 999999999));  // the middle rows
  EXPECT_FALSE(tall.Contains(0, 1000000000));
  EXPECT_FALSE(tall.Contains(0, 0));
  TRegion wide = TRegion::Ellipse(INT_MIN, -5, INT_MAX, 6);
  ExpectWellFormed(wide);
  EXPECT_EQ(wide.Bounds(), Rect(INT_MIN, -5, INT_MAX - 1, 5));
  TRegion huge = TRegion::Ellipse(INT_MIN, INT_MIN, INT_MIN + 12, INT_MAX);
  EXPECT_LT(huge.Rects().size(), 30u);
  // Round both ways, a billion bands: refused, not built.
  EXPECT_THROW(TRegion::Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX), EOutOfResources);
  EXPECT_EQ(CreateEllipticRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX), nullptr);
  EXPECT_EQ(CreateRoundRectRgn(0, 0, INT_MAX, INT_MAX, INT_MAX, INT_MAX), nullptr);
  EXPECT_TRUE(huge.Contains(INT_MIN, -1));
  EXPECT_FALSE(huge.Contains(INT_MIN, 0));
}

TEST(Region, RectInRegionTakesReversedCorners) {
  HRGN rgn = CreateRectRgn(0, 0, 15, 15);
  struct Case {
    const char* name;
    TRect r;
    BOOL in;
  } cases[] = {
      {"in order", {10, 10, 20, 20}, 1},
      {"right before left", {20, 10, 10, 20}, 1},
      {"bottom before top", {10, 20, 20, 10}, 1},
      {"both reversed", {20, 20, 10, 10}, 1},
      {"reversed and outside", {30, 20, 20, 30}, 0},
      {"no width", {10, 10, 10, 20}, 0},
      {"touching the region's right edge", {20, 0, 15, 5}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RectInRegion(rgn, c.r), c.in) << c.name;
  DeleteObject(rgn);
}

TEST(Region, CombineOperations) {
  const TRegion a(Rect(0, 0, 10, 10));
  const TRegion b(Rect(5, 5, 15, 15));
  struct Case {
    const char* name;
    TRegion r;
    std::vector<TRect> rects;
  } cases[] = {
      {"and", a.Intersect(b), {Rect(5, 5, 10, 10)}},
      {"or", a.Union(b), {Rect(0, 0, 10, 5), Rect(0, 5, 15, 10), Rect(5, 10, 15, 15)}},
      {"diff", a.Subtract(b), {Rect(0, 0, 10, 5), Rect(0, 5, 5, 10)}},
      {"xor", a.Xor(b), {Rect(0, 0, 10, 5), Rect(0, 5, 5, 10), Rect(10, 5, 15, 10), Rect(5, 10, 15, 15)}},
      {"bands one above the other merge", TRegion(Rect(0, 0, 5, 5)).Union(TRegion(Rect(0, 5, 5, 9))), {Rect(0, 0, 5, 9)}},
      {"touching side by side merge", TRegion(Rect(0, 0, 5, 5)).Union(TRegion(Rect(5, 0, 8, 5))), {Rect(0, 0, 8, 5)}},
      {"a frame: whole minus the page", TRegion(Rect(0, 0, 20, 20)).Subtract(TRegion(Rect(5, 5, 15, 15))),
       {Rect(0, 0, 20, 5), Rect(0, 5, 5, 15), Rect(15, 5, 20, 15), Rect(0, 15, 20, 20)}},
      {"disjoint and is empty", TRegion(Rect(0, 0, 2, 2)).Intersect(TRegion(Rect(2, 2, 4, 4))), {}},
      {"empty rectangle is an empty region", TRegion(Rect(5, 5, 2, 9)), {}},
  };
  for (Case& c : cases) {
    ExpectWellFormed(c.r);
    EXPECT_EQ(c.r.Rects(), c.rects) << c.name;
  }
}

// Intersecting with or taking away one rectangle, and meeting a region whose
// bounds lie apart, take short cuts; they must give the bands that the
// general sweep gives (union and exclusive or always sweep: A and R is
// (A or R) xor (A xor R), A minus R is (A or R) xor R), for shapes whose cut
// bands come out alike and must merge.
TEST(Region, ShortCutsGiveTheSweepsBands) {
  uint32_t seed = 12345;
  auto next = [&seed](Integer n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<Integer>((seed >> 16) % static_cast<uint32_t>(n));
  };
  auto randomRect = [&] {
    const Integer l = next(24), t = next(24);
    return Rect(l, t, l + 1 + next(12), t + 1 + next(12));
  };
  for (int round = 0; round < 600; ++round) {
    TRegion a;
    for (int k = 0, n = 1 + next(5); k < n; ++k) a = next(3) ? a.Union(TRegion(randomRect())) : a.Xor(TRegion(randomRect()));
    const TRegion r(randomRect());
    const TRegion both = a.Union(r).Xor(a.Xor(r)), rest = a.Union(r).Xor(r);
    const TRegion cut = a.Intersect(r), cutOut = a.Subtract(r);
    for (const TRegion* x : {&cut, &cutOut}) ExpectWellFormed(*x);
    ASSERT_EQ(cut.Rects(), both.Rects()) << "round " << round;
    ASSERT_EQ(r.Intersect(a).Rects(), both.Rects()) << "round " << round;
    ASSERT_EQ(cutOut.Rects(), rest.Rects()) << "round " << round;
    for (Integer y = 0; y < 40; ++y)
      for (Integer x = 0; x < 40; ++x) {
        ASSERT_EQ(cut.Contains(x, y), a.Contains(x, y) && r.Contains(x, y));
        ASSERT_EQ(cutOut.Contains(x, y), a.Contains(x, y) && !r.Contains(x, y));
      }
  }
  // Columns cut away leave two bands alike, which become one.
  const TRegion steps = TRegion(Rect(0, 0, 4, 2)).Union(TRegion(Rect(6, 0, 8, 2))).Union(TRegion(Rect(0, 2, 4, 4)))
                            .Union(TRegion(Rect(9, 2, 12, 4)));
  EXPECT_EQ(steps.Intersect(TRegion(Rect(0, 0, 5, 4))).Rects(), std::vector<TRect>{Rect(0, 0, 4, 4)});
  EXPECT_EQ(steps.Subtract(TRegion(Rect(5, 0, 13, 4))).Rects(), std::vector<TRect>{Rect(0, 0, 4, 4)});
  // Far apart: nothing in common, nothing taken away, nothing added.
  const TRegion far(Rect(100, 100, 110, 110));
  EXPECT_TRUE(steps.Intersect(far).IsEmpty());
  EXPECT_EQ(steps.Subtract(far).Rects(), steps.Rects());
  EXPECT_EQ(steps.Union(TRegion()).Rects(), steps.Rects());
  EXPECT_EQ(TRegion().Union(steps).Rects(), steps.Rects());
}

TEST(Region, OffsetStopsAtTheIntegerLimits) {
  TRegion r(Rect(0, 0, 10, 10));
  r.Offset(3, -2);
  EXPECT_EQ(r.Rects(), std::vector<TRect>{Rect(3, -2, 13, 8)});
  r.Offset(INT_MAX, 0);
  ExpectWellFormed(r);
  EXPECT_TRUE(r.IsEmpty());
  TRegion s(Rect(-5, 0, 10, 10));
  s.Offset(INT_MAX - 5, 0);  // Right would pass INT_MAX
  EXPECT_EQ(s.Rects(), std::vector<TRect>{Rect(INT_MAX - 10, 0, INT_MAX, 10)});
}

TEST(Region, HandlesAreSafe) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(15, 15, 5, 5);  // given in reverse
  HRGN d = CreateRectRgn(0, 0, 0, 0);
  TRect box;
  EXPECT_EQ(GetRgnBox(b, &box), SIMPLEREGION);
  EXPECT_EQ(box, Rect(5, 5, 15, 15));
  EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_EQ(CombineRgn(d, d, b, RGN_DIFF), COMPLEXREGION);  // a destination that is also a source
  EXPECT_EQ(GetRgnBox(d, &box), COMPLEXREGION);
  EXPECT_EQ(box, Rect(0, 0, 10, 10));
  EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_COPY), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(a, d));
  EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(d, 5, 5));
  EXPECT_FALSE(PtInRegion(d, 10, 10));
  EXPECT_TRUE(RectInRegion(d, Rect(9, 9, 20, 20)));
  EXPECT_EQ(OffsetRgn(d, 10, 0), SIMPLEREGION);
  EXPECT_FALSE(PtInRegion(d, 5, 5));
  EXPECT_EQ(CombineRgn(d, a, b, 99), RGN_ERROR);
  EXPECT_EQ(GetRgnBox(a, nullptr), RGN_ERROR);

  EXPECT_TRUE(DeleteObject(b));
  // A deleted, unknown or null handle is an error result, never a crash,
  // and leaves the destination as it was.
  EXPECT_FALSE(DeleteObject(b));
  EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), RGN_ERROR);
  EXPECT_EQ(CombineRgn(b, a, a, RGN_OR), RGN_ERROR);
  EXPECT_TRUE(PtInRegion(d, 15, 5));
  EXPECT_FALSE(PtInRegion(b, 6, 6));
  EXPECT_EQ(GetRgnBox(b, &box), RGN_ERROR);
  EXPECT_EQ(OffsetRgn(b, 1, 1), RGN_ERROR);
  EXPECT_EQ(RegionOf(b), nullptr);
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(uintptr_t(12345))));
  EXPECT_EQ(GetRgnBox(nullptr, &box), RGN_ERROR);
  EXPECT_TRUE(DeleteObject(a));
  EXPECT_TRUE(DeleteObject(d));
}

TEST(Region, EmptyRegionKind) {
  HRGN e = CreateRectRgn(3, 3, 3, 9);
  TRect box = Rect(1, 2, 3, 4);
  EXPECT_EQ(GetRgnBox(e, &box), NULLREGION);
  EXPECT_TRUE(box.IsEmpty());
  DeleteObject(e);
}

}  // namespace
