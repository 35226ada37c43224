// The rendered picture, pixel by pixel where the numbers are fixed: the page
// box with its corners and shadow, the background gradient, tab boxes with
// their fill, corners, junctions and shading, the close button and its
// events, the focus line, the arrows and their events, the end patch, images,
// captions, the page background, painting, font changes, handlers that change
// the control while it renders, and extreme settings.
//
// Default control: 289 x 193, margins 8, tabs 150 x 40 above, so the page box
// is (8, 48) 273 x 137 and the first tab spans 12..162 x 8..48.
#include "RenderFixture.h"
#include "platform/backend/Compose.h"

namespace {

const TColor Back = RGB(64, 128, 192);
const TColor Box1 = RGB(240, 240, 240);
const TColor Box2 = RGB(200, 210, 220);
const TColor Over = RGB(10, 220, 30);
const TColor ArrowC = RGB(0, 0, 255);
const TColor CloseC = RGB(200, 0, 0);
const TColor FocusC = RGB(1, 2, 3);

struct TPix {
  const char* What;
  Integer X, Y;
  TColor Expected;
};

void ExpectPixels(TOrvekTabControl* Tab, const std::vector<TPix>& Pixels) {
  for (const TPix& p : Pixels)
    EXPECT_EQ(At(Tab, p.X, p.Y), p.Expected) << p.What << " at (" << p.X << ", " << p.Y << ")";
}

// A copy of the buffer as it is now.
TOwnedPtr<TBitmap> Snapshot(TOrvekTabControl* Tab) {
  TOwnedPtr<TBitmap> b(new TBitmap());
  b->Assign(Buffer(Tab));
  return b;
}

// The smallest rectangle holding every pixel where two pictures differ.
TRect Difference(const TBitmap* A, const TBitmap* B) {
  TRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (Integer y = 0; y < A->Height(); ++y)
    for (Integer x = 0; x < A->Width(); ++x)
      if (A->GetPixel(x, y) != B->GetPixel(x, y)) {
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x + 1);
        r.Bottom = std::max(r.Bottom, y + 1);
      }
  return r.Left == INT32_MAX ? TRect{} : r;
}

bool Inside(const TRect& Inner, const TRect& Outer) {
  return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
         Inner.Bottom <= Outer.Bottom;
}

}  // namespace

class RenderTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    FlatColors(Back, Box1, Box2);
    Tab->SetOverColor(Over);
    Tab->SetArrowColor(ArrowC);
    Tab->SetCloseButtonColor(CloseC);
    Tab->SetFocusLineColor(FocusC);
  }
  // One active page, drawn alone.
  TRect ActiveTab(TOrvekTabButtonsPosition Pos, bool Rotate = false, TBiDiMode BiDi = bdLeftToRight) {
    Tab->SetTabsPosition(Pos);
    Tab->SetRotateTabs(Rotate);
    Tab->SetBiDiMode(BiDi);
    if (Tab->PageCount() == 0) Tab->SetActiveTab(AddSheet());
    Redraw(Tab);
    return Access::GetTabRect(Tab, 0);
  }
};

// ------------------------------------------------------------ page box ---

TEST_F(RenderTest, EmptyControlShowsTheBoxWithItsShadowAndNothingElse) {
  Redraw(Tab);
  const Integer BX = 8, BY = 48, BW = 273, BH = 137;
  auto line = [&](Integer i) { return Access::GradientColor(Box1, Box2, BH, i); };
  ExpectPixels(Tab, {
      {"cut corner", BX, BY, Back},
      {"smoothing right of the corner", BX + 1, BY, Half(Back, line(0))},
      {"smoothing below the corner", BX, BY + 1, Half(Back, line(1))},
      {"box line 10", BX + 10, BY + 10, line(10)},
      {"last box column", BX + BW - 2, BY + 20, line(20)},
      {"right shadow first", BX + BW - 1, BY + 2, Darkened(Back, 50)},
      {"right shadow run start", BX + BW - 1, BY + 3, Darkened(Back, 75)},
      {"right shadow run end", BX + BW - 1, BY + BH - 2, Darkened(Back, 75)},
      {"outer right shadow first", BX + BW, BY + 3, Darkened(Back, 25)},
      {"outer right shadow run", BX + BW, BY + 4, Darkened(Back, 50)},
      {"above the outer right shadow", BX + BW, BY + 2, Back},
      {"bottom shadow first", BX + 2, BY + BH - 1, Darkened(Back, 50)},
      {"bottom shadow run", BX + 3, BY + BH - 1, Darkened(Back, 75)},
      {"bottom shadow run end", BX + BW - 2, BY + BH - 1, Darkened(Back, 75)},
      {"outer bottom shadow first", BX + 3, BY + BH, Darkened(Back, 25)},
      {"outer bottom shadow run", BX + 4, BY + BH, Darkened(Back, 50)},
      {"box's own cut corner", BX + BW - 2, BY + BH - 2, Darkened(Back, 75)},
      {"shadow corner", BX + BW - 1, BY + BH - 1, Darkened(Back, 50)},
      {"shadow corner right", BX + BW, BY + BH - 1, Darkened(Back, 25)},
      {"shadow corner below", BX + BW - 1, BY + BH, Darkened(Back, 25)},
      {"beyond the shadow", BX + BW, BY + BH, Back},
      {"strip: no tab", 100, 20, Back},
      {"strip: no arrow", 275, 28, Back},
  });
}

TEST_F(RenderTest, BackgroundGradientRunsAlongItsDirection) {
  Tab->SetBackColor1(clBlack);
  Tab->SetBackColor2(clWhite);
  for (Integer y : {0, 1, 96, 192}) EXPECT_EQ(At(Tab, 0, y), Access::GradientColor(clBlack, clWhite, 193, y));
  EXPECT_NE(At(Tab, 0, 192), clWhite);
  Tab->SetBackgroundGradientDirection(gdVertical);
  for (Integer x : {0, 1, 144, 288}) EXPECT_EQ(At(Tab, x, 0), Access::GradientColor(clBlack, clWhite, 289, x));
}

// ------------------------------------------------------------ tab boxes ---

TEST_F(RenderTest, ActiveTabIsFilledWithTheBoxColourItTouches) {
  const struct {
    TOrvekTabButtonsPosition Pos;
    bool Rotate;
    TColor Fill;
  } cases[] = {
      {bpAbove, false, Box1}, {bpBelow, false, Box2}, {bpLeft, false, Box1},
      {bpRight, false, Box2}, {bpLeft, true, Box1},   {bpRight, true, Box2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Pos) << " rotated " << c.Rotate);
    const TRect r = ActiveTab(c.Pos, c.Rotate);
    EXPECT_EQ(At(Tab, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), c.Fill);
  }
}

TEST_F(RenderTest, HoveredTabIsFilledWithOverColourUnlessActive) {
  AddSheets(2);
  Tab->SetTabIndex(0);
  Hover(Tab, 1);
  EXPECT_EQ(At(Tab, 222, 28), Over);
  EXPECT_EQ(At(Tab, 87, 28), Box1);
  Hover(Tab, 0);  // active and under the mouse: drawn as the active tab
  EXPECT_EQ(At(Tab, 87, 28), Box1);
  EXPECT_EQ(At(Tab, 222, 28), Back);  // a plain tab has no box
}

TEST_F(RenderTest, CornersSampleTheBackgroundAlongItsGradientLines) {
  Tab->SetBackColor1(clBlack);
  Tab->SetBackColor2(clWhite);
  for (bool sideways : {true, false}) {
    SCOPED_TRACE(sideways ? "gdHorizontal" : "gdVertical");
    Tab->SetBackgroundGradientDirection(sideways ? gdHorizontal : gdVertical);
    const TRect r = ActiveTab(bpAbove);
    const Integer L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    // The background at a pixel: its row for horizontal lines, else its column.
    auto bg = [&](Integer x, Integer y) {
      return sideways ? Access::GradientColor(clBlack, clWhite, 193, y)
                      : Access::GradientColor(clBlack, clWhite, 289, x);
    };
    // Sideways the neighbour along the top edge reads the corner just written;
    // vertically every sample is the pixel above.
    ExpectPixels(Tab, {
        {"top-left", L, T, sideways ? bg(L - 1, T) : bg(L, T - 1)},
        {"below top-left", L, T + 1, Half(sideways ? bg(L - 1, T + 1) : bg(L, T), Box1)},
        {"right of top-left", L + 1, T, Half(sideways ? bg(L, T) : bg(L + 1, T - 1), Box1)},
        {"top-right", R - 1, T, sideways ? bg(R, T) : bg(R - 1, T - 1)},
        {"below top-right", R - 1, T + 1, Half(sideways ? bg(R, T + 1) : bg(R - 1, T), Box1)},
        {"left of top-right", R - 2, T, Half(sideways ? bg(R - 1, T) : bg(R - 2, T - 1), Box1)},
        {"left junction", L - 1, B - 1, Half(bg(L - 1, B - 1), Box1)},
        {"right junction", R, B - 1, Half(bg(R, B - 1), Box1)},
        {"left of the junction", L - 2, B - 1, bg(L - 2, B - 1)},
    });
  }
}

TEST_F(RenderTest, ActiveTabShadowForEachStrip) {
  // A point given from an edge of the tab's box: XEdge 'L' or 'R' plus DX,
  // YEdge 'T' or 'B' plus DY; Factor 0 is the untouched background, Junction
  // a junction pixel (half-blended with the fill, never darkened). Points lie
  // away from the page box's own shadow, which some strips cross.
  constexpr Integer Junction = -1;
  struct TPoint {
    char XEdge;
    Integer DX;
    char YEdge;
    Integer DY;
    Integer Factor;
  };
  const struct {
    TOrvekTabButtonsPosition Pos;
    TColor Fill;
    std::vector<TPoint> Points;
  } cases[] = {
      {bpAbove, Box1,
       {{'R', 0, 'T', 2, 50}, {'R', 0, 'T', 3, 75}, {'R', 0, 'B', -2, 75}, {'R', 0, 'B', -1, Junction},
        {'R', 1, 'T', 3, 25}, {'R', 1, 'T', 4, 50}, {'R', 1, 'B', -1, 50}, {'R', 1, 'T', 2, 0}}},
      {bpBelow, Box2,
       {{'R', 0, 'T', 5, 75}, {'R', 0, 'B', -1, 75}, {'R', 1, 'T', 5, 50}, {'L', 2, 'B', 0, 50},
        {'L', 3, 'B', 0, 75}, {'R', -1, 'B', 0, 75}, {'L', 3, 'B', 1, 25}, {'L', 4, 'B', 1, 50},
        {'R', -1, 'B', 1, 50}, {'R', 0, 'B', 0, 50}, {'R', 0, 'B', 1, 25}, {'R', 1, 'B', 0, 25},
        {'R', 1, 'B', 1, 0}}},
      {bpLeft, Box1,
       {{'L', 2, 'B', 0, 50}, {'L', 3, 'B', 0, 75}, {'R', -2, 'B', 0, 75}, {'R', -1, 'B', 0, Junction},
        {'L', 3, 'B', 1, 25}, {'L', 4, 'B', 1, 50}, {'R', -1, 'B', 1, 50}, {'L', 1, 'B', 0, 0}}},
      {bpRight, Box2,
       {{'R', 0, 'T', 2, 50}, {'R', 0, 'T', 3, 75}, {'R', 0, 'B', -1, 75}, {'R', 1, 'T', 3, 25},
        {'R', 1, 'T', 4, 50}, {'R', 1, 'B', -1, 50}, {'L', 10, 'B', 0, 75}, {'R', -1, 'B', 0, 75},
        {'L', 2, 'B', 1, 50}, {'R', 0, 'B', 0, 50}, {'R', 0, 'B', 1, 25}, {'R', 1, 'B', 0, 25}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "strip " << int(c.Pos));
    const TRect r = ActiveTab(c.Pos);
    for (const TPoint& p : c.Points) {
      const Integer x = (p.XEdge == 'L' ? r.Left : r.Right) + p.DX;
      const Integer y = (p.YEdge == 'T' ? r.Top : r.Bottom) + p.DY;
      const TColor expected = p.Factor == Junction ? Half(Back, c.Fill)
                              : p.Factor == 0      ? Back
                                                   : Darkened(Back, Byte(p.Factor));
      EXPECT_EQ(At(Tab, x, y), expected) << p.XEdge << p.DX << ", " << p.YEdge << p.DY;
    }
    if (c.Pos == bpBelow || c.Pos == bpRight) {
      // The tab's own outer corner: rounded off to the background, then darkened.
      EXPECT_EQ(At(Tab, r.Right - 1, r.Bottom - 1), Darkened(Back, 75)) << "the tab's own corner";
    }
  }
}

// --------------------------------------------------------- close button ---

TEST_F(RenderTest, CloseButtonPlacedByStripDirectionAndRotation) {
  Tab->SetDrawCloseButton(true);
  const struct {
    TOrvekTabButtonsPosition Pos;
    bool Rotate;
    TBiDiMode BiDi;
    bool AtLeft, AtBottom;
  } cases[] = {
      {bpAbove, false, bdLeftToRight, false, false},
      {bpAbove, false, bdRightToLeft, true, false},
      {bpAbove, false, bdRightToLeftNoAlign, false, false},  // only the caption's alignment changes
      {bpBelow, false, bdRightToLeft, true, false},
      {bpLeft, false, bdLeftToRight, false, false},
      {bpLeft, false, bdRightToLeft, true, false},
      {bpLeft, true, bdLeftToRight, true, false},
      {bpLeft, true, bdRightToLeft, true, true},
      {bpRight, true, bdLeftToRight, false, true},
      {bpRight, true, bdRightToLeft, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Pos) << " rotated " << c.Rotate << " bidi " << int(c.BiDi));
    const TRect r = ActiveTab(c.Pos, c.Rotate, c.BiDi);
    const Integer x = c.AtLeft ? r.Left + 5 : r.Right - 13;
    const Integer y = c.AtBottom ? r.Bottom - 13 : r.Top + 5;
    EXPECT_EQ(CloseRect(Tab), (TRect{x, y, x + 8, y + 8}));
  }
}

TEST_F(RenderTest, CloseGlyphAndItsFocusRectangle) {
  Tab->SetDrawCloseButton(true);
  const TRect r = ActiveTab(bpAbove);
  ASSERT_EQ(CloseRect(Tab), (TRect{r.Right - 13, r.Top + 5, r.Right - 5, r.Top + 13}));
  const Integer x = r.Right - 13, y = r.Top + 5;
  std::vector<TPix> cross = {
      {"first row", x, y, CloseC},          {"first row", x + 1, y, CloseC}, {"between", x + 3, y, Box1},
      {"first row", x + 6, y, CloseC},      {"first row", x + 7, y, CloseC}, {"centre", x + 3, y + 3, CloseC},
      {"centre", x + 4, y + 3, CloseC},     {"last row", x, y + 6, CloseC},  {"below the last row", x, y + 7, Box1},
      {"no focus rectangle", x - 2, y - 2, Box1},
  };
  ExpectPixels(Tab, cross);
  SetCloseFocused(Tab, true);
  ExpectPixels(Tab, {
      {"dotted corner", x - 2, y - 2, CloseC},
      {"dotted gap", x - 1, y - 2, Box1},
      {"dotted top", x, y - 2, CloseC},
      {"right side", x + 9, y - 1, CloseC},
      {"right side, dotted gap", x + 9, y, Box1},
      {"outside", x + 10, y - 1, Box1},
      {"cross unchanged", x + 3, y + 3, CloseC},
  });
}

TEST_F(RenderTest, CustomCloseButtonIsMeasuredAndDrawnByTheApplication) {
  std::vector<std::string> log;
  Tab->SetDrawCloseButton(true);
  Tab->SetCustomClose(true);
  Tab->SetOnMeasureCloseButton([&](TObject* Sender, Integer& W, Integer& H) {
    EXPECT_EQ(Sender, Tab);
    log.push_back("measure " + std::to_string(W) + "x" + std::to_string(H));
    W = -16;
    H = -16;
  });
  const TRect r = ActiveTab(bpAbove);
  // Without OnDrawCloseButton nothing is drawn, yet the rectangle is kept.
  EXPECT_EQ(CloseRect(Tab), (TRect{r.Right - 21, r.Top + 5, r.Right - 5, r.Top + 21}));
  EXPECT_EQ(At(Tab, r.Right - 21, r.Top + 5), Box1);
  EXPECT_EQ(log.back(), "measure 8x8");

  struct TCall {
    TCanvas* Canvas;
    Integer Left, Top;
    TOrvekTabButtonState State;
    bool Focused;
  };
  std::vector<TCall> calls;
  Tab->SetOnDrawCloseButton([&](TObject* Sender, TCanvas* C, Integer L, Integer T, TOrvekTabButtonState S, bool F) {
    EXPECT_EQ(Sender, Tab);
    calls.push_back({C, L, T, S, F});
    C->Brush()->SetColor(clRed);
    C->FillRect(Bounds(L, T, 16, 16));
  });
  Hover(Tab, hiCloseButton);
  Hover(Tab, hiCloseButton, true);
  SetCloseFocused(Tab, true);
  Hover(Tab, hiNone);
  ASSERT_GE(calls.size(), 4u);
  const size_t n = calls.size();
  EXPECT_EQ(calls[n - 4].State, bsOver);
  EXPECT_EQ(calls[n - 3].State, bsPressed);
  EXPECT_EQ(calls[n - 2].State, bsPressed);
  EXPECT_TRUE(calls[n - 2].Focused);
  EXPECT_EQ(calls[n - 1].State, bsNormal);
  EXPECT_FALSE(calls[n - 4].Focused);
  for (const TCall& c : calls) {
    EXPECT_EQ(c.Canvas, Buffer(Tab)->Canvas());
    EXPECT_EQ(c.Left, r.Right - 21);
    EXPECT_EQ(c.Top, r.Top + 5);
  }
  EXPECT_EQ(At(Tab, r.Right - 21, r.Top + 5), clRed);
  // Not custom: the handlers are not asked.
  log.clear();
  Tab->SetCustomClose(false);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(CloseRect(Tab).Width(), 8);
}

TEST_F(RenderTest, ActiveTabBeyondTheStripStillRecordsItsCloseButton) {
  Tab->SetDrawCloseButton(true);
  Tab->SetCustomClose(true);
  int measured = 0;
  Tab->SetOnMeasureCloseButton([&](TObject*, Integer&, Integer&) { ++measured; });
  AddSheets(12);
  Tab->SetTabIndex(11);
  Tab->SetTabOffset(0);  // the active tab now lies far past the end of the strip
  measured = 0;
  Redraw(Tab);
  EXPECT_EQ(measured, 1);
  const TRect r = Access::GetTabSlot(Tab, 11).Rect();
  EXPECT_EQ(CloseRect(Tab), (TRect{r.Right - 13, r.Top + 5, r.Right - 5, r.Top + 13}));
}

// ----------------------------------------------------------- focus line ---

TEST_F(RenderTest, FocusLineOnTheActiveTabWhileTheControlHasTheFocus) {
  Form->Show();
  const struct {
    TOrvekTabButtonsPosition Pos;
    // first and last pixel of the line, and the left-out end point, as
    // offsets (dx from Left or Right, dy from Top or Bottom)
    bool FromRight, FromBottom;
    Integer X0, Y0, X1, Y1, XEnd, YEnd;
  } cases[] = {
      {bpAbove, false, false, 2, 1, -3, 1, -2, 1},
      {bpBelow, false, true, 2, -2, -3, -2, -2, -2},
      {bpLeft, false, false, 1, 2, 1, -3, 1, -2},
      {bpRight, true, false, -2, 2, -2, -3, -2, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "strip " << int(c.Pos));
    const TRect r = ActiveTab(c.Pos);
    Tab->SetFocus();
    ASSERT_TRUE(Tab->Focused());
    const bool vertical = c.Pos == bpLeft || c.Pos == bpRight;
    auto px = [&](Integer dx, bool atEnd) { return (vertical ? (c.FromRight ? r.Right : r.Left) : (atEnd ? r.Right : r.Left)) + dx; };
    auto py = [&](Integer dy, bool atEnd) { return (vertical ? (atEnd ? r.Bottom : r.Top) : (c.FromBottom ? r.Bottom : r.Top)) + dy; };
    EXPECT_EQ(At(Tab, px(c.X0, false), py(c.Y0, false)), FocusC);
    EXPECT_EQ(At(Tab, px(c.X1, true), py(c.Y1, true)), FocusC);
    EXPECT_NE(At(Tab, px(c.XEnd, true), py(c.YEnd, true)), FocusC);
    Tab->Pages(0)->SetFocus();  // the page takes the focus: no line
    EXPECT_NE(At(Tab, px(c.X0, false), py(c.Y0, false)), FocusC);
  }
}

// --------------------------------------------------------------- arrows ---

TEST_F(RenderTest, BuiltInArrowsAreTwoChevrons) {
  AddSheets(3);  // two tabs too many: the forward arrow at the right end
  Redraw(Tab);
  // Right arrow, tip at (275, 28): two-pixel chevrons, the second 4 behind.
  ExpectPixels(Tab, {
      {"tip", 275, 28, ArrowC},         {"tip, second line", 274, 28, ArrowC}, {"gap", 273, 28, Back},
      {"gap", 272, 28, Back},           {"second tip", 271, 28, ArrowC},      {"second tip", 270, 28, ArrowC},
      {"behind", 269, 28, Back},        {"upper arm", 272, 25, ArrowC},       {"arm end left out", 271, 24, Back},
      {"cell not filled", 268, 12, Back},
  });
  Hover(Tab, hiForwardArrow);
  EXPECT_EQ(At(Tab, 268, 12), Over);
  EXPECT_EQ(At(Tab, 275, 28), ArrowC);
  EXPECT_EQ(At(Tab, 266, 12), Back);  // left of the cell (267, 9, 10 x 38)
  Hover(Tab, hiForwardArrow, true);   // no pressed look
  EXPECT_EQ(At(Tab, 268, 12), Over);

  Hover(Tab, hiNone);
  Tab->SetTabOffset(1);  // the back arrow at the left end, tip at (12, 28)
  ExpectPixels(Tab, {{"tip", 12, 28, ArrowC}, {"tip", 13, 28, ArrowC}, {"gap", 14, 28, Back},
                     {"second tip", 16, 28, ArrowC}, {"second tip", 17, 28, ArrowC}, {"upper arm", 15, 25, ArrowC}});

  // A vertical strip's forward arrow points down, tip at (83, 179).
  AddSheets(3);
  Tab->SetTabsPosition(bpLeft);
  Tab->SetTabOffset(0);
  ExpectPixels(Tab, {{"tip", 83, 179, ArrowC}, {"tip", 83, 178, ArrowC}, {"gap", 83, 177, Back},
                     {"second tip", 83, 175, ArrowC}, {"arm", 80, 176, ArrowC}, {"arm", 86, 176, ArrowC}});
}

TEST_F(RenderTest, CustomArrowsAreMeasuredAndDrawnByTheApplication) {
  AddSheets(3);
  Tab->SetTabOffset(1);
  Tab->SetCustomArrow(true);
  // Without OnDrawArrow the arrows are invisible.
  EXPECT_EQ(At(Tab, 275, 28), Back);
  EXPECT_EQ(At(Tab, 12, 28), Back);
  struct TCall {
    TCanvas* Canvas;
    TRect Rect;
    TOrvekTabArrowDirection Direction;
    TOrvekTabButtonState State;
  };
  std::vector<TCall> calls;
  Tab->SetOnDrawArrow([&](TObject* Sender, TCanvas* C, TRect R, TOrvekTabArrowDirection D, TOrvekTabButtonState S) {
    EXPECT_EQ(Sender, Tab);
    calls.push_back({C, R, D, S});
  });
  Tab->SetOnMeasureArrow([](TObject*, Integer& Size) {
    EXPECT_EQ(Size, 10);
    Size = -20;
  });
  calls.clear();
  Hover(Tab, hiForwardArrow, true);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Canvas, Buffer(Tab)->Canvas());
  EXPECT_EQ(calls[0].Rect, Bounds(11, 9, 20, 38));  // back arrow first: the left cell
  EXPECT_EQ(calls[0].Direction, adLeft);
  EXPECT_EQ(calls[0].State, bsNormal);
  EXPECT_EQ(calls[1].Rect, Bounds(289 - 8 - 4 - 20, 9, 20, 38));
  EXPECT_EQ(calls[1].Direction, adRight);
  EXPECT_EQ(calls[1].State, bsPressed);
  calls.clear();
  Hover(Tab, hiBackArrow);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].State, bsOver);
  EXPECT_EQ(calls[1].State, bsNormal);
}

// ------------------------------------------------------------ end patch ---

TEST_F(RenderTest, EndPatchCutsTheStripAndRestoresTheBackground) {
  AddSheets(3);
  Tab->SetTabIndex(0);
  Hover(Tab, 1);  // the second tab (163..313) runs past the end of the strip
  EXPECT_EQ(At(Tab, 265, 12), Over);  // visible up to W - MR - 5 - F
  EXPECT_EQ(At(Tab, 266, 12), Back);
  EXPECT_EQ(At(Tab, 266, 47), Back);  // also its junction row
  EXPECT_EQ(At(Tab, 270, 12), Back);  // the arrow cell, not hovered
  // A vertical strip: visible up to H - MB - 5 - F = 170.
  AddSheets(3);
  Tab->SetTabsPosition(bpLeft);
  Hover(Tab, 3);  // slot 3 spans 135..175
  EXPECT_EQ(At(Tab, 40, 169), Over);
  EXPECT_EQ(At(Tab, 40, 170), Back);
}

// --------------------------------------------------------------- images ---

TEST_F(RenderTest, ImagesOnlyForIndicesInTheList) {
  Tab->SetBounds(0, 0, 700, 193);
  Tab->SetImages(SolidImages(12, 12, {clRed, clLime}));
  const Integer indices[] = {-1, 1, 2, -5};  // tabs start at 12, 163, 314, 465
  for (Integer i : indices) AddSheet("", i);
  Tab->SetTabIndex(0);
  EXPECT_EQ(At(Tab, 15, 12), Box1);
  EXPECT_EQ(At(Tab, 166, 12), clLime);
  EXPECT_EQ(At(Tab, 317, 12), Back);
  EXPECT_EQ(At(Tab, 468, 12), Back);
}

TEST_F(RenderTest, ImagePlacedFromTheEndWhereTheCaptionBegins) {
  Tab->SetImages(SolidImages(12, 12, {clRed}));
  Tab->SetActiveTab(AddSheet("", 0));
  const struct {
    TOrvekTabButtonsPosition Pos;
    bool Rotate;
    TBiDiMode BiDi;
    // 'L' or 'R', offset; 'T' or 'B', offset (ITP 3, INP 4, image 12 x 12)
    char XEdge;
    Integer DX;
    char YEdge;
    Integer DY;
  } cases[] = {
      {bpAbove, false, bdLeftToRight, 'L', 3, 'T', 4},   {bpAbove, false, bdRightToLeft, 'R', -15, 'T', 4},
      {bpLeft, false, bdLeftToRight, 'L', 3, 'T', 4},    {bpRight, false, bdRightToLeft, 'R', -15, 'T', 4},
      {bpLeft, true, bdLeftToRight, 'L', 4, 'B', -15},   {bpLeft, true, bdRightToLeft, 'L', 4, 'T', 3},
      {bpRight, true, bdLeftToRight, 'R', -16, 'T', 3},  {bpRight, true, bdRightToLeft, 'R', -16, 'B', -15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Pos) << " rotated " << c.Rotate << " bidi " << int(c.BiDi));
    const TRect r = ActiveTab(c.Pos, c.Rotate, c.BiDi);
    const Integer x = (c.XEdge == 'L' ? r.Left : r.Right) + c.DX;
    const Integer y = (c.YEdge == 'T' ? r.Top : r.Bottom) + c.DY;
    EXPECT_EQ(At(Tab, x, y), clRed);
    EXPECT_EQ(At(Tab, x + 11, y + 11), clRed);
    EXPECT_NE(At(Tab, x - 1, y), clRed);
    EXPECT_NE(At(Tab, x, y - 1), clRed);
  }
}

// ------------------------------------------------------------- captions ---

TEST_F(RenderTest, CaptionStaysInItsAreaAndStartsWhereTheStripReads) {
  const struct {
    TOrvekTabButtonsPosition Pos;
    bool Rotate;
    TBiDiMode BiDi;
    TRect Area;  // left, top, right, bottom
    char Start;  // the edge of the area the text starts at
  } cases[] = {
      {bpAbove, false, bdLeftToRight, {52, 23, 122, 43}, 'L'},
      {bpAbove, false, bdRightToLeftNoAlign, {52, 23, 122, 43}, 'R'},  // right-aligned, strip as left to right
      {bpLeft, true, bdLeftToRight, {23, 52, 43, 122}, 'B'},           // reads from bottom to top
      {bpRight, true, bdLeftToRight, {245, 52, 265, 122}, 'T'},        // reads from top to bottom
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Pos) << " rotated " << c.Rotate << " bidi " << int(c.BiDi));
    ActiveTab(c.Pos, c.Rotate, c.BiDi);
    Tab->Pages(0)->SetCaption("");
    auto without = Snapshot(Tab);
    Tab->Pages(0)->SetCaption("Ab");
    const TRect ink = Difference(without.get(), Buffer(Tab));
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_TRUE(Inside(ink, c.Area)) << ink.Left << "," << ink.Top << "," << ink.Right << "," << ink.Bottom;
    switch (c.Start) {
      case 'L': EXPECT_LT(ink.Left, c.Area.Left + 3); EXPECT_LT(ink.Right, c.Area.Right - 20); break;
      case 'R': EXPECT_GT(ink.Right, c.Area.Right - 3); EXPECT_GT(ink.Left, c.Area.Left + 20); break;
      case 'B': EXPECT_GT(ink.Bottom, c.Area.Bottom - 3); EXPECT_GT(ink.Top, c.Area.Top + 20); break;
      case 'T': EXPECT_LT(ink.Top, c.Area.Top + 3); EXPECT_LT(ink.Bottom, c.Area.Bottom - 20); break;
    }
    // Text starts at the top of the area (across the strip, for rotated tabs).
    if (!c.Rotate) {
      EXPECT_LT(ink.Top, c.Area.Top + 4);
    }
  }
}

// Text margins below zero let a caption's area reach past the buffer's edge.
// The part that stays inside must show the text where the whole area puts
// it: the same control moved 20 pixels away from that edge by its margins
// holds the same pixels, moved.
TEST_F(RenderTest, CaptionCutByTheBufferEdgeKeepsItsTextInPlace) {
  FlatColors(Back, Box1, Box1);
  const struct {
    const char* What;
    TOrvekTabButtonsPosition Pos;
    bool Rotate;
    TBiDiMode BiDi;
    Integer TextLeft, TextRight, TextTop;
    Integer Dx, Dy;  // the move away from the edges that cut the area
  } cases[] = {
      {"above, cut at the top and the left", bpAbove, false, bdLeftToRight, -12, 4, -9, 20, 20},
      {"left rotated, cut at the left", bpLeft, true, bdLeftToRight, 4, 4, -9, 20, 0},
      {"left rotated, right to left, cut at the left and the top", bpLeft, true, bdRightToLeft, 4, -13, -9, 20, 20},
      {"right rotated, cut at the right and the top", bpRight, true, bdLeftToRight, -13, 4, -9, -20, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Tab->SetTextMarginLeft(c.TextLeft);
    Tab->SetTextMarginRight(c.TextRight);
    Tab->SetTextMarginTop(c.TextTop);
    Tab->SetTextMarginBottom(2);
    // Margins of 3 keep the tab's corners, which sample the pixels around
    // them, inside the buffer.
    const auto place = [&](Integer Dx, Integer Dy) {
      Tab->SetMarginLeft(3 + (Dx > 0 ? Dx : 0));
      Tab->SetMarginRight(3 + (Dx < 0 ? -Dx : 0));
      Tab->SetMarginTop(3 + (Dy > 0 ? Dy : 0));
      Tab->SetMarginBottom(3 + (Dy < 0 ? -Dy : 0));
    };
    place(0, 0);
    const TRect box = ActiveTab(c.Pos, c.Rotate, c.BiDi);
    Tab->Pages(0)->SetCaption("Ab");
    auto cut = Snapshot(Tab);
    place(c.Dx, c.Dy);
    Redraw(Tab);
    // The tab and what lies between it and the edges that cut the area,
    // without the pixel rim where the tab meets the page box.
    TRect r = box;
    switch (c.Pos) {
      case bpAbove: r = {box.Left + 1, 0, box.Right - 1, box.Bottom - 1}; break;
      case bpLeft: r = {0, box.Top + 1, box.Right - 1, box.Bottom - 1}; break;
      default: r = {box.Left + 1, box.Top + 1, cut->Width(), box.Bottom - 1}; break;
    }
    if (c.Dy > 0) r.Top = 0;
    Integer differ = 0, ink = 0;
    for (Integer y = std::max(r.Top, 0); y < r.Bottom; ++y)
      for (Integer x = std::max(r.Left, 0); x < r.Right; ++x) {
        const TColor p = cut->GetPixel(x, y);
        ink += p != Back && p != Box1;
        differ += p != At(Tab, x + c.Dx, y + c.Dy);
      }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(differ, 0);
    Tab->Pages(0)->SetCaption("");
  }
}

// ---------------------------------------------- page background, painting ---

TEST_F(RenderTest, PageBackgroundIsThePageRectOfTheBufferAndSheetsTakeItOnUpdatePages) {
  Tab->SetImages(SolidImages(12, 12, {clRed}));
  TOrvekTabSheet* sheet = AddSheet("", 0);
  Tab->SetActiveTab(sheet);
  const TRect pr = Tab->PageRect();
  auto same = [&](const TBitmap* b) {
    if (b->Width() != pr.Width() || b->Height() != pr.Height()) return false;
    for (Integer y = 0; y < b->Height(); ++y)
      for (Integer x = 0; x < b->Width(); ++x)
        if (b->GetPixel(x, y) != At(Tab, pr.Left + x, pr.Top + y)) return false;
    return true;
  };
  TBitmap* copy = sheet->BackgroundImage()->Picture()->Bitmap();
  EXPECT_TRUE(same(PageBackground(Tab)));
  EXPECT_TRUE(same(copy));
  // The image moved onto the page: the render refreshes the page background,
  // the sheet keeps its copy until the next UpdatePages.
  Tab->SetImageNormalPosition(60);
  EXPECT_EQ(At(Tab, 15, 68), clRed);
  EXPECT_TRUE(same(PageBackground(Tab)));
  EXPECT_FALSE(same(sheet->BackgroundImage()->Picture()->Bitmap()));
  Tab->SetBoxColor1(Box1);
  EXPECT_TRUE(same(sheet->BackgroundImage()->Picture()->Bitmap()));
}

// Each added page renders the control; while the page background stays the
// same, every sheet's copy keeps sharing the control's one store of pixels.
TEST_F(RenderTest, SheetsShareTheirUnchangedPageBackground) {
  Tab->SetTabsPosition(bpLeft);
  std::vector<TOrvekTabSheet*> sheets;
  for (const char* caption : {"One", "Two", "Three", "Four"}) sheets.push_back(AddSheet(caption));
  auto store = [](const TBitmap* b) { return b->ScanLine(0); };
  ASSERT_FALSE(PageBackground(Tab)->Empty());
  for (TOrvekTabSheet* s : sheets)
    EXPECT_EQ(store(s->BackgroundImage()->Picture()->Bitmap()), store(PageBackground(Tab))) << s->Caption();
}

// A page that comes into view shows its background without a copy: its
// surface takes the pixels its background picture shares with the page
// background, which shares them with the buffer.
TEST_F(RenderTest, ANewlyShownPageSharesItsBackgroundPixels) {
  Form->SetClientWidth(Tab->Width());
  Form->SetClientHeight(Tab->Height());
  Form->Show();
  const std::vector<TOrvekTabSheet*> sheets = AddSheets(3);
  Tab->SetActiveTab(sheets[0]);
  TOwnedPtr<TBitmap> picture(new TBitmap());
  ComposeControl(Form, *picture);
  Tab->SetActiveTab(sheets[2]);
  ComposeControl(Form, *picture);
  const TBitmap* surface = sheets[2]->Surface();
  const TBitmap* background = PageBackground(Tab);
  ASSERT_TRUE(surface && !surface->Empty());
  EXPECT_TRUE(surface->SharesPixelsWith(*background));
  const TRect page = Tab->PageRect();
  EXPECT_EQ(picture->GetPixel(page.Left + 3, page.Top + 3), At(Tab, page.Left + 3, page.Top + 3));
}

TEST_F(RenderTest, PaintLeavesThePageRectToTheActiveSheet) {
  // The window's surface is the buffer itself: a render paints by drawing
  // there. What reaches the screen under the page rectangle while a sheet
  // covers it is the sheet; without one, the page box.
  Form->SetClientWidth(Tab->Width());
  Form->SetClientHeight(Tab->Height());
  Form->Show();
  TCanvas* screen = Tab->Canvas();
  const TColor mark = RGB(255, 0, 255);
  Tab->SetActiveTab(AddSheet());
  screen->SetPixels(1, 1, mark);
  int before = Paints;
  Redraw(Tab);
  EXPECT_EQ(Paints, before + 1);  // OnPaint once per render
  screen->SetPixels(100, 100, mark);
  TOwnedPtr<TBitmap> picture(new TBitmap());
  ComposeControl(Form, *picture);
  EXPECT_EQ(picture->GetPixel(1, 1), At(Tab, 1, 1));
  EXPECT_EQ(picture->GetPixel(100, 100), PageBackground(Tab)->GetPixel(100 - Tab->PageRect().Left,
                                                                         100 - Tab->PageRect().Top));
  EXPECT_NE(picture->GetPixel(100, 100), mark);
  Tab->SetActiveTab(nullptr);
  ComposeControl(Form, *picture);
  EXPECT_EQ(picture->GetPixel(100, 100), At(Tab, 100, 100));
  // Hidden: nothing is painted and OnPaint stays silent.
  Tab->SetVisible(false);
  before = Paints;
  Redraw(Tab);
  EXPECT_EQ(Paints, before);
}

TEST_F(RenderTest, FontChangeRedrawsTheCaptionsBeforeTheChildrenTakeTheFont) {
  TOrvekTabSheet* sheet = AddSheet("Caption");
  Tab->SetActiveTab(sheet);
  auto before = Snapshot(Tab);
  std::vector<Integer> sheetHeights;
  Tab->SetOnPaint([&](TObject*) { sheetHeights.push_back(sheet->Font()->Height()); });
  const Integer old = sheet->Font()->Height();
  Tab->Font()->SetHeight(-20);
  ASSERT_FALSE(sheetHeights.empty());
  EXPECT_EQ(sheetHeights.front(), old);
  EXPECT_EQ(sheet->Font()->Height(), -20);
  EXPECT_FALSE(Difference(before.get(), Buffer(Tab)).IsEmpty());
}

// ------------------------------------------ handlers that change the control ---

// A handler that changes a property renders again inside the running render;
// that render draws the new state and paints, and the interrupted one stops.
TEST_F(RenderTest, HandlerThatRendersAgainLeavesThePictureOfTheNewState) {
  Tab->SetDrawCloseButton(true);
  Tab->SetCustomClose(true);
  Tab->SetActiveTab(AddSheet());
  bool armed = true;
  Tab->SetOnMeasureCloseButton([&](TObject*, Integer&, Integer&) {
    if (!armed) return;
    armed = false;
    Tab->SetBackColor1(clRed);
  });
  const int before = Paints;
  Redraw(Tab);
  EXPECT_EQ(Paints, before + 1);
  auto nested = Snapshot(Tab);
  const TRect rect = CloseRect(Tab);
  Redraw(Tab);
  EXPECT_TRUE(Difference(nested.get(), Buffer(Tab)).IsEmpty());
  EXPECT_EQ(CloseRect(Tab), rect);
  EXPECT_EQ(At(Tab, 0, 0), clRed);
}

TEST_F(RenderTest, HandlerThatChangesAPropertyEveryTimeStillEnds) {
  AddSheets(3);
  Tab->SetCustomArrow(true);
  Integer size = 10;
  Tab->SetOnMeasureArrow([&](TObject*, Integer& Size) {
    Size = size;
    Tab->SetArrowColor(RGB(0, 0, Byte(size++)));  // renders again, every time
  });
  Redraw(Tab);  // returns: the nesting has a floor
  Tab->SetOnMeasureArrow(nullptr);
  Redraw(Tab);
  EXPECT_EQ(Buffer(Tab)->Width(), Tab->Width());
}

TEST_F(RenderTest, HandlersThatDestroyPagesOrResizeTheControl) {
  Tab->SetDrawCloseButton(true);
  Tab->SetCustomClose(true);
  Tab->SetCustomArrow(true);
  auto pages = AddSheets(4);
  Tab->SetTabIndex(1);
  TOrvekTabSheet* doomed = pages[3];
  Tab->SetOnDrawCloseButton([&](TObject*, TCanvas*, Integer, Integer, TOrvekTabButtonState, bool) {
    if (doomed) {
      TOrvekTabSheet* s = doomed;
      doomed = nullptr;
      s->Free();
    }
  });
  Redraw(Tab);
  EXPECT_EQ(Tab->PageCount(), 3);
  // The active page itself goes: the selection moves to the first page, the
  // render goes on.
  doomed = pages[1];
  Redraw(Tab);
  EXPECT_EQ(Tab->PageCount(), 2);
  EXPECT_EQ(Tab->ActiveTab(), pages[0]);
  // An arrow handler grows the control.
  bool grow = true;
  Tab->SetOnDrawArrow([&](TObject*, TCanvas*, TRect, TOrvekTabArrowDirection, TOrvekTabButtonState) {
    if (!grow) return;
    grow = false;
    Tab->SetBounds(0, 0, 400, 250);
  });
  AddSheets(3);
  Redraw(Tab);
  EXPECT_EQ(Buffer(Tab)->Width(), 400);
  EXPECT_EQ(Buffer(Tab)->Height(), 250);
  EXPECT_EQ(PageBackground(Tab)->Width(), Tab->PageRect().Width());
}

// ---------------------------------------------------------- extreme sizes ---

// Tiny controls, tab sizes down to 0 and 1, margins clamped below zero, text
// margins far outside the tab, images and close buttons placed anywhere:
// every render stays inside its bitmaps (the sanitizer run checks that).
TEST_F(RenderTest, ExtremeSettingsRenderWithinTheBitmaps) {
  Tab->SetImages(SolidImages(16, 16, {clRed, clLime}));
  Tab->SetDrawCloseButton(true);
  auto pages = AddSheets(5);
  pages[0]->SetCaption("A & B");
  pages[1]->SetImageIndex(1);
  Tab->SetTabIndex(1);
  Tab->SetOnMeasureCloseButton([](TObject*, Integer& W, Integer& H) {
    W = INT32_MIN;
    H = 3;
  });
  const std::function<void()> settings[] = {
      [&] { Tab->SetBounds(0, 0, 1, 1); },
      [&] { Tab->SetBounds(0, 0, 21, 13); },
      [&] { Tab->SetBounds(0, 0, 50, 50); },  // tab sizes fall below the text margins
      [&] { Tab->SetMarginLeft(Cardinal(-300)); },
      [&] { Tab->SetMarginTop(Cardinal(-200)); },
      [&] { Tab->SetMarginRight(Cardinal(-100)); },
      [&] { Tab->SetTextMarginLeft(INT32_MIN); },
      [&] { Tab->SetTextMarginTop(-100000); },
      [&] { Tab->SetImageTangentialPosition(INT32_MAX); },
      [&] { Tab->SetImageNormalPosition(-7); },
      [&] { Tab->SetCloseButtonTangentialPosition(INT32_MIN); },
      [&] { Tab->SetCustomClose(true); },
      [&] { Tab->SetTabOffset(Cardinal(-1)); },
  };
  for (TOrvekTabButtonsPosition pos : {bpAbove, bpBelow, bpLeft, bpRight})
    for (bool rotate : {false, true})
      for (TBiDiMode bidi : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(testing::Message() << int(pos) << " rotated " << rotate << " bidi " << int(bidi));
        Tab->SetBounds(0, 0, 289, 193);
        Tab->SetTabsPosition(pos);
        Tab->SetRotateTabs(rotate);
        Tab->SetBiDiMode(bidi);
        for (const auto& set : settings) {
          set();
          Hover(Tab, 2);
          Hover(Tab, hiForwardArrow, true);
          ASSERT_EQ(Buffer(Tab)->Width(), Tab->Width());
          ASSERT_EQ(Buffer(Tab)->Height(), Tab->Height());
        }
      }
}

// Margins far below zero make a page rectangle wider than any window: the
// platform refuses to size the sheets to it, but every render before and
// after that stays inside FBuffer and keeps it the control's size.
TEST_F(RenderTest, MarginsNearTheIntegerLimitsRenderWithinTheBitmaps) {
  Tab->SetImages(SolidImages(16, 16, {clRed}));
  Tab->SetDrawCloseButton(true);
  auto pages = AddSheets(3);
  for (auto* p : pages) p->SetImageIndex(0);
  Tab->SetTabIndex(0);
  const std::function<void()> settings[] = {
      [&] { Tab->SetMarginLeft(Cardinal(-2000000000)); },
      [&] { Tab->SetMarginTop(Cardinal(-2000000000)); },
      [&] { Tab->SetBiDiMode(bdRightToLeft); },
      [&] { Tab->SetTabsPosition(bpRight); },
      [&] { Tab->SetRotateTabs(true); },
      [&] { Tab->SetTextMarginRight(INT32_MIN); },
      [&] { Tab->SetCloseButtonNormalPosition(INT32_MAX); },
  };
  for (const auto& set : settings) {
    try {
      set();
    } catch (const EInvalidGraphicOperation&) {
      // "Bitmap too large": a sheet cannot be given a window that wide.
    }
    Hover(Tab, 1);
    Hover(Tab, hiCloseButton, true);
    ASSERT_EQ(Buffer(Tab)->Width(), Tab->Width());
    ASSERT_EQ(Buffer(Tab)->Height(), Tab->Height());
    EXPECT_LE(PageBackground(Tab)->Width(), Tab->Width());
  }
  // The refusal itself: such a window's surface is reported as too large
  // (its byte count passes even the 64-bit range).
  TOwnedPtr<TBitmap> huge(new TBitmap());
  EXPECT_THROW(huge->SetSize(2000000278, 2000000142), EInvalidGraphicOperation);
  huge.reset();
}

// The forward arrow's presence stops counting shown tabs once the answer is
// known; it must agree with the full count in every state.
TEST_F(RenderTest, ForwardArrowPresenceAgreesWithTheScrollRange) {
  auto pages = AddSheets(7);
  for (TOrvekTabButtonsPosition pos : {bpAbove, bpLeft})
    for (Integer width : {289, 40, 700})
      for (Cardinal offset : {0u, 1u, 3u, 6u}) {
        Tab->SetTabsPosition(pos);
        Tab->SetBounds(0, 0, width, 193);
        for (Integer hidden = 0; hidden <= 7; ++hidden) {
          for (Integer i = 0; i < 7; ++i) pages[i]->SetTabVisible(i >= hidden);
          Tab->SetTabOffset(offset);
          if (hidden > 0) pages[0]->SetTabVisible(false);  // the offset may now pass the range
          EXPECT_EQ(Access::CanScrollForward(Tab), Access::GetMaxTabOffset(Tab) > Tab->TabOffset())
              << int(pos) << " width " << width << " offset " << offset << " hidden " << hidden;
        }
      }
  Tab->SetDesigning(true);
  EXPECT_EQ(Access::CanScrollForward(Tab), Access::GetMaxTabOffset(Tab) > Tab->TabOffset());
}
