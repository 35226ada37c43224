// The mouse on the tab control, driven through the headless screen: the hit
// test across the strip, hover and its look, the press and release rules,
// the arrows, the close button.
//
// The control is the default one (289 x 193, margins 8, tabs 150 x 40 above)
// at the form's origin. With three shown tabs only one fits, so the forward
// arrow is present at the start.
#include "tabcontrol/InputFixture.h"

namespace {

class MouseTest : public InputFixture {
 protected:
  // The state the forward arrow was last drawn in (custom arrows, so the
  // renderer reports it).
  void WatchForwardArrow() {
    Tab->SetCustomArrow(true);
    Tab->SetOnDrawArrow([this](TObject*, TCanvas*, TRect, TOrvekTabArrowDirection Direction,
                               TOrvekTabButtonState State) {
      if (Direction == adRight) ForwardState = State;
    });
  }
  Integer HotAt(Integer X, Integer Y) {
    Screen().MouseMove(Form, X, Y);
    return Access::HotItem(Tab);
  }

  TOrvekTabButtonState ForwardState = bsNormal;
};

// ------------------------------------------------------------- hit test ---

struct HitRow {
  const char* Name;
  TOrvekTabButtonsPosition Position;
  TBiDiMode BiDi;
  Integer X, Y;
  Integer Expected;
};

class HitTest : public MouseTest, public ::testing::WithParamInterface<HitRow> {};

// No page is active, so no sheet covers the page area and every point below
// is the control's.
TEST_P(HitTest, ElementUnderThePoint) {
  const HitRow& row = GetParam();
  AddSheets("ABC");
  Tab->SetTabsPosition(row.Position);
  Tab->SetBiDiMode(row.BiDi);
  EXPECT_EQ(HotAt(row.X, row.Y), row.Expected);
}

const HitRow kHitRows[] = {
    {"FirstTabStartsAfterLeadIn", bpAbove, bdLeftToRight, 12, 20, 0},
    {"LeadInIsNothing", bpAbove, bdLeftToRight, 11, 20, hiNone},
    {"GapPixelBelongsToTheTabBefore", bpAbove, bdLeftToRight, 162, 20, 0},
    {"SecondTab", bpAbove, bdLeftToRight, 163, 20, 1},
    {"TabAreaEndsBeforeTheArrow", bpAbove, bdLeftToRight, 267, 20, 1},
    {"ForwardArrowFirstPixel", bpAbove, bdLeftToRight, 268, 20, hiForwardArrow},
    {"ForwardArrowLastPixel", bpAbove, bdLeftToRight, 276, 20, hiForwardArrow},
    {"BehindTheForwardArrow", bpAbove, bdLeftToRight, 277, 20, hiNone},
    {"BandTopIncluded", bpAbove, bdLeftToRight, 100, 8, 0},
    {"AboveTheBand", bpAbove, bdLeftToRight, 100, 7, hiNone},
    {"BandBottomIncluded", bpAbove, bdLeftToRight, 100, 48, 0},
    {"BelowTheBand", bpAbove, bdLeftToRight, 100, 49, hiNone},
    {"MirroredFirstTabAtTheRight", bpAbove, bdRightToLeft, 275, 20, 0},
    {"MirroredSecondTab", bpAbove, bdRightToLeft, 124, 20, 1},
    {"MirroredTabAreaStartsAfterTheArrow", bpAbove, bdRightToLeft, 22, 20, 1},
    {"MirroredForwardArrowLastPixel", bpAbove, bdRightToLeft, 21, 20, hiForwardArrow},
    {"MirroredForwardArrowFirstPixel", bpAbove, bdRightToLeft, 13, 20, hiForwardArrow},
    {"MirroredArrowBoundIsStrict", bpAbove, bdRightToLeft, 12, 20, hiNone},
    {"NoAlignIsNotMirrored", bpAbove, bdRightToLeftNoAlign, 12, 20, 0},
    {"BelowBandTop", bpBelow, bdLeftToRight, 12, 145, 0},
    {"BelowBandBottom", bpBelow, bdLeftToRight, 12, 185, 0},
    {"OutsideTheBandBelow", bpBelow, bdLeftToRight, 12, 144, hiNone},
    // Side strip, not rotated: 150 across, tab length 40; all three fit.
    {"LeftStripFirstTab", bpLeft, bdLeftToRight, 20, 12, 0},
    {"LeftStripGapPixel", bpLeft, bdLeftToRight, 20, 52, 0},
    {"LeftStripThirdTab", bpLeft, bdLeftToRight, 158, 94, 2},
    {"LeftStripSlotWithoutTab", bpLeft, bdLeftToRight, 20, 135, hiNone},
    {"LeftStripOutsideTheBand", bpLeft, bdLeftToRight, 159, 20, hiNone},
    {"LeftStripIsNeverMirrored", bpLeft, bdRightToLeft, 20, 53, 1},
};

INSTANTIATE_TEST_SUITE_P(Strip, HitTest, ::testing::ValuesIn(kHitRows),
                         [](const ::testing::TestParamInfo<HitRow>& Info) { return std::string(Info.param.Name); });

TEST_F(MouseTest, HiddenTabsTakeNoSlotButKeepTheirPageIndex) {
  AddSheets("ABCD");
  Tab->Pages(1)->SetTabVisible(false);
  EXPECT_EQ(HotAt(12, 20), 0);
  EXPECT_EQ(HotAt(163, 20), 2);
  // Scrolled by one, the first slot holds the second shown tab.
  Screen().Click(Form, 268, 20);
  EXPECT_EQ(HotAt(30, 20), 2);
}

// -------------------------------------------------------- hover and look ---

TEST_F(MouseTest, LeavingRemovesTheHoverLookAndComingBackRestoresIt) {
  AddSheets("ABC");
  Tab->SetTabIndex(0);
  const TColor over = ColorToRGB(Tab->OverColor());
  const TColor plain = PixelAt(170, 30);  // inside tab 1, left of its caption
  ASSERT_NE(plain, over);

  EXPECT_EQ(HotAt(170, 30), 1);
  EXPECT_EQ(PixelAt(170, 30), over);
  Screen().MouseLeave(Form);
  EXPECT_EQ(Access::HotItem(Tab), hiNone);
  EXPECT_EQ(PixelAt(170, 30), plain);
  EXPECT_EQ(HotAt(170, 30), 1);
  EXPECT_EQ(PixelAt(170, 30), over);

  // Moving onto the active sheet leaves the control as well.
  EXPECT_EQ(HotAt(100, 100), hiNone);
  EXPECT_EQ(PixelAt(170, 30), plain);
}

// ---------------------------------------------------- press and release ---

TEST_F(MouseTest, ClickOnAnotherTabSelectsItOnTheReleaseWithoutFocus) {
  AddSheets("ABC");
  Tab->SetTabIndex(0);
  RecordEvents();
  // The inherited event comes after the control's own work.
  Tab->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, Integer, Integer) {
    Log.push_back("MouseUp " + std::to_string(Tab->TabIndex()));
  };
  ASSERT_TRUE(Other->Focused());

  Screen().MouseMove(Form, 163, 20);
  Screen().MouseDown(Form, 163, 20);
  EXPECT_EQ(Tab->TabIndex(), 0);
  Screen().MouseUp(Form, 163, 20);
  EXPECT_EQ(Tab->TabIndex(), 1);
  EXPECT_EQ(Log, (std::vector<std::string>{"Change 1", "MouseUp 1"}));
  EXPECT_TRUE(Other->Focused());
}

TEST_F(MouseTest, PressOnTheActiveTabFocusesTheControlAtOnce) {
  AddSheets("ABC");
  Tab->SetTabIndex(1);  // scrolls: tab 1 is drawn in the first slot
  bool focusedForOnMouseDown = false;
  Tab->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) {
    focusedForOnMouseDown = Tab->Focused();
  };
  Screen().MouseDown(Form, 30, 20);
  EXPECT_TRUE(Tab->Focused());
  EXPECT_TRUE(focusedForOnMouseDown);
  Screen().MouseUp(Form, 30, 20);
  EXPECT_EQ(Tab->TabIndex(), 1);
}

TEST_F(MouseTest, ReleaseOverAnotherElementDoesNothing) {
  AddSheets("ABC");
  RecordEvents();
  Screen().MouseDown(Form, 12, 20);
  Screen().MouseMove(Form, 163, 20);
  Screen().MouseUp(Form, 163, 20);
  EXPECT_EQ(Tab->ActiveTab(), nullptr);
  EXPECT_TRUE(Log.empty());
}

TEST_F(MouseTest, ArrowUnderTheHeldButtonIsDrawnPressedButPressedOnATabItDoesNotScroll) {
  AddSheets("ABC");
  WatchForwardArrow();
  Screen().MouseDown(Form, 12, 20);
  Screen().MouseMove(Form, 270, 20);
  EXPECT_EQ(ForwardState, bsPressed);
  Screen().MouseUp(Form, 270, 20);
  EXPECT_EQ(Tab->TabOffset(), 0u);
  // The release renders, so the pressed look does not outlast the button.
  EXPECT_EQ(ForwardState, bsOver);
}

TEST_F(MouseTest, OtherButtonsNeitherSelectNorScroll) {
  AddSheets("ABC");
  Tab->SetTabIndex(0);
  Screen().Click(Form, 163, 20, mbRight);
  Screen().Click(Form, 268, 20, mbMiddle);
  EXPECT_EQ(Tab->TabIndex(), 0);
  EXPECT_EQ(Tab->TabOffset(), 0u);
  // A right press between a left press and its release cancels the click.
  Screen().MouseDown(Form, 163, 20);
  Screen().Click(Form, 163, 20, mbRight);
  Screen().MouseUp(Form, 163, 20);
  EXPECT_EQ(Tab->TabIndex(), 0);
}

TEST_F(MouseTest, ReleaseOutsideIsNotSeenAndThePressStaysInForce) {
  AddSheets("ABC");
  WatchForwardArrow();
  Screen().MouseDown(Form, 270, 20);
  Screen().MouseMove(Form, 350, 120);  // off the control, on the form
  Screen().MouseUp(Form, 350, 120);
  EXPECT_TRUE(Access::LeftButtonDown(Tab));
  EXPECT_EQ(Tab->TabOffset(), 0u);

  // Back over the arrow, with no button held, it is still drawn pressed; a
  // release there completes the old press.
  Screen().MouseMove(Form, 270, 20);
  EXPECT_EQ(ForwardState, bsPressed);
  Screen().MouseUp(Form, 270, 20);
  EXPECT_EQ(Tab->TabOffset(), 1u);
  EXPECT_FALSE(Access::LeftButtonDown(Tab));
}

// --------------------------------------------------------------- arrows ---

TEST_F(MouseTest, ArrowClicksScrollByOneTabAndTheHoverFollows) {
  AddSheets("ABC");
  Screen().Click(Form, 268, 20);
  EXPECT_EQ(Tab->TabOffset(), 1u);
  EXPECT_EQ(Access::HotItem(Tab), hiForwardArrow);
  Screen().Click(Form, 268, 20);
  EXPECT_EQ(Tab->TabOffset(), 2u);
  // The forward arrow is gone; the point now lies behind the last tab.
  EXPECT_EQ(Access::HotItem(Tab), hiNone);
  Screen().Click(Form, 268, 20);
  EXPECT_EQ(Tab->TabOffset(), 2u);

  // The back arrow sits at the start edge.
  EXPECT_EQ(HotAt(13, 20), hiBackArrow);
  Screen().Click(Form, 13, 20);
  EXPECT_EQ(Tab->TabOffset(), 1u);
  Screen().Click(Form, 13, 20);
  EXPECT_EQ(Tab->TabOffset(), 0u);
  EXPECT_EQ(Access::HotItem(Tab), 0);  // no back arrow any more: the first tab
}

TEST_F(MouseTest, DoubleClickOnTheForwardArrowScrollsTwice) {
  AddSheets("ABC");
  Screen().DoubleClick(Form, 268, 20);
  EXPECT_EQ(Tab->TabOffset(), 2u);
}

// --------------------------------------------------------- close button ---

TEST_F(MouseTest, CloseButtonClosesTheActiveTabOnlyWhileItIsDrawn) {
  AddSheets("ABC");
  Tab->SetTabIndex(0);
  RecordEvents();
  // Off, the close button's place is part of the tab.
  EXPECT_EQ(HotAt(150, 15), 0);

  Tab->SetDrawCloseButton(true);
  // Right edge of the first tab (162) less 13, top (8) plus 5, 8 x 8.
  EXPECT_EQ(Access::CloseButtonRect(Tab), Rect(149, 13, 157, 21));
  EXPECT_EQ(HotAt(150, 15), hiCloseButton);
  Screen().Click(Form, 150, 15);
  EXPECT_EQ(Log, (std::vector<std::string>{"Close", "CloseTab 0"}));

  // Scrolled out of the strip, the active tab has no close button to hit:
  // the point is an ordinary tab again.
  Log.clear();
  Screen().Click(Form, 268, 20);
  Screen().Click(Form, 268, 20);
  ASSERT_EQ(Tab->TabOffset(), 2u);
  EXPECT_TRUE(Access::CloseButtonRect(Tab).IsEmpty());
  Screen().Click(Form, 150, 15);
  EXPECT_EQ(Log, (std::vector<std::string>{"Change 2"}));

  // Nor when no tab is active any more.
  Tab->SetTabOffset(0);
  Tab->SetTabIndex(0);
  Tab->SetActiveTab(nullptr);
  Log.clear();
  EXPECT_EQ(HotAt(150, 15), 0);
  Screen().Click(Form, 150, 15);
  EXPECT_EQ(Log, (std::vector<std::string>{"Change 0"}));
}

TEST_F(MouseTest, CloseButtonUnderTheEndPatchGivesWayToTheForwardArrow) {
  AddSheets("ABCD");
  Tab->SetTabsWidth(131);
  Tab->SetDrawCloseButton(true);
  Tab->SetTabIndex(2);
  RecordEvents();
  // Scrolled so that page 2 is the last tab that fits: it runs from 154 to
  // 285, past the end patch at 266, so its close button (272..280) is drawn
  // and then covered, with the forward arrow over it.
  ASSERT_EQ(Tab->TabOffset(), 1u);
  EXPECT_TRUE(Access::CloseButtonRect(Tab).IsEmpty());
  EXPECT_EQ(HotAt(273, 15), hiForwardArrow);
  Screen().Click(Form, 273, 15);
  EXPECT_EQ(Tab->TabOffset(), 2u);
  EXPECT_TRUE(Log.empty());
  // Scrolled fully into view, the button is whole and closes the page again.
  EXPECT_EQ(Access::CloseButtonRect(Tab), Rect(140, 13, 148, 21));
  Screen().Click(Form, 141, 15);
  EXPECT_EQ(Log, (std::vector<std::string>{"Close", "CloseTab 2"}));
}

}  // namespace
