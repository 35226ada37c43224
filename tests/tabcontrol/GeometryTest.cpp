// Layout geometry: page rectangles, scroll range and position, slots in both
// directions, arrow cells, tab rectangles, scrolling to the active tab, and
// tab lengths below 1.
#include "TabFixture.h"

using GeometryTest = TabFixture;

// The three settings that decide where the strip is and which way it runs.
struct Layout {
  TOrvekTabButtonsPosition Position;
  bool Rotate;
  TBiDiMode BiDi;
};

// Sets all three every time, so nothing from the previous row of a table carries over to the next.
static void Apply(TOrvekTabControl* t, const Layout& l) {
  t->SetTabsPosition(l.Position);
  t->SetRotateTabs(l.Rotate);
  t->SetBiDiMode(l.BiDi);
}

// The control is 289 by 193 with tabs of 150 by 40. A strip takes the tab's height when above,
// below or rotated, and its width when at a side and not rotated: on the left the page starts at 8
// + 150 + 1 = 159, or at 8 + 40 + 1 = 49 when rotated.
TEST_F(GeometryTest, PageRectForEveryStrip) {
  const struct {
    Layout L;
    TRect Expected;
  } cases[] = {
      {{bpAbove, false, bdLeftToRight}, Rect(9, 49, 279, 183)},
      {{bpAbove, true, bdRightToLeft}, Rect(9, 49, 279, 183)},  // neither rotation nor mirroring moves it
      {{bpBelow, false, bdLeftToRight}, Rect(9, 9, 279, 143)},
      {{bpLeft, false, bdLeftToRight}, Rect(159, 9, 279, 183)},
      {{bpLeft, true, bdLeftToRight}, Rect(49, 9, 279, 183)},
      {{bpRight, false, bdLeftToRight}, Rect(9, 9, 129, 183)},
      {{bpRight, true, bdLeftToRight}, Rect(9, 9, 239, 183)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.L.Position) << " rotated " << c.L.Rotate);
    Apply(Tab, c.L);
    EXPECT_EQ(Tab->PageRect(), c.Expected);
    // Goes in without a useful value: the method has to replace the rectangle with the page
    // rectangle, not shrink what it is given.
    TRect client;
    Tab->AdjustClientRect(client);
    EXPECT_EQ(client, c.Expected);
  }
}

TEST_F(GeometryTest, ActiveSheetFillsThePageRect) {
  auto pages = AddSheets("AB");
  Tab->SetTabIndex(0);
  EXPECT_EQ(pages[0]->BoundsRect(), Tab->PageRect());
  Tab->SetTabsPosition(bpLeft);
  // Moving the strip must place the active sheet again at once, without a new selection.
  EXPECT_EQ(pages[0]->BoundsRect(), Rect(159, 9, 279, 183));
}

TEST_F(GeometryTest, ScrollRangeCountsShownTabs) {
  EXPECT_EQ(Access::GetMaxTabOffset(Tab), 0u);  // no tabs: nothing to scroll
  EXPECT_FALSE(Access::CanScrollBack(Tab));
  EXPECT_FALSE(Access::CanScrollForward(Tab));
  auto pages = AddSheets("ABC");
  // The range is the number of shown tabs less those that fit. One tab of 150 fits across, so
  // three tabs give 2.
  EXPECT_EQ(Access::GetMaxTabOffset(Tab), 2u);
  pages[2]->SetTabVisible(false);
  EXPECT_EQ(Access::GetMaxTabOffset(Tab), 1u);
  pages[1]->SetTabVisible(false);
  EXPECT_EQ(Access::GetMaxTabOffset(Tab), 0u);
  pages[0]->SetTabVisible(false);
  // The result is unsigned, so with no tab shown, 0 less the one that fits must end at 0 and not
  // wrap to a huge range.
  EXPECT_EQ(Access::GetMaxTabOffset(Tab), 0u);
  EXPECT_FALSE(Access::CanScrollForward(Tab));
  // Design mode shows every tab.
  Tab->SetDesigning(true);
  EXPECT_EQ(Access::GetMaxTabOffset(Tab), 2u);
}

// The largest offset for three tabs is 2. The last two values would be negative as signed integers
// and be clamped to 0, so they show that the comparison is unsigned.
TEST_F(GeometryTest, SetTabOffsetClampsUnsigned) {
  AddSheets("ABC");
  const struct {
    Cardinal Value;
    Cardinal Stored;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {1000, 2}, {Cardinal(0) - 1, 2}, {0x80000000u, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    int before = Paints;
    Tab->SetTabOffset(c.Value);
    EXPECT_EQ(Tab->TabOffset(), c.Stored);
    // The control paints even when the stored offset stays the same, as for 0 at the start and for
    // 3 after 2.
    EXPECT_GT(Paints, before);
  }
  Tab->SetTabOffset(0);
  EXPECT_FALSE(Access::CanScrollBack(Tab));
  EXPECT_TRUE(Access::CanScrollForward(Tab));
  Tab->SetTabOffset(2);
  EXPECT_TRUE(Access::CanScrollBack(Tab));
  EXPECT_FALSE(Access::CanScrollForward(Tab));
}

TEST_F(GeometryTest, RemovingASheetReclampsTheOffset) {
  auto pages = AddSheets("ABC");
  Tab->SetTabOffset(2);
  pages[2]->Free();
  // Two tabs are left and one fits, so the range drops to 1 and the offset of 2 has to follow.
  EXPECT_EQ(Tab->TabOffset(), 1u);
  // Hiding an inactive tab only renders: the offset may exceed the range.
  pages[1]->SetTabVisible(false);
  EXPECT_EQ(Tab->TabOffset(), 1u);
  EXPECT_EQ(Access::GetMaxTabOffset(Tab), 0u);
  // Scrolling back only needs an offset above 0, so the user can still return from an offset
  // beyond the range.
  EXPECT_TRUE(Access::CanScrollBack(Tab));
  EXPECT_FALSE(Access::CanScrollForward(Tab));
}

TEST_F(GeometryTest, ArrowSizeAsksTheEventEveryTime) {
  int asked = 0;
  // The handler must be given the default of 10 on each call, not its own earlier answer. Its -20
  // comes back as 20, so the sign is dropped.
  Tab->SetOnMeasureArrow([&](TObject*, Integer& size) {
    ++asked;
    EXPECT_EQ(size, 10);
    size = -20;
  });
  EXPECT_EQ(Access::GetArrowSize(Tab), 10);  // only with CustomArrow
  EXPECT_EQ(asked, 0);
  Tab->SetCustomArrow(true);
  // Switching CustomArrow on may already have asked for the size, so counting starts afresh. Two
  // calls must then ask exactly twice, which rules out a cached size.
  asked = 0;
  EXPECT_EQ(Access::GetArrowSize(Tab), 20);
  EXPECT_EQ(Access::GetArrowSize(Tab), 20);
  EXPECT_EQ(asked, 2);
}

// One layout and offset with the rectangle expected for a slot. Slot 0 is the first drawn
// position, and negative slots lie before it.
struct SlotCase {
  const char* Name;
  Layout L;
  Cardinal Offset;
  Integer Slot;
  TRect Expected;
};

// Five pages; horizontal strips can scroll by 4, side strips (not rotated) by 1.
TEST_F(GeometryTest, SlotRectangles) {
  // Slots are one tab plus one pixel apart, so 12 is followed by 12 + 151 = 163. An offset above 0
  // shows the back arrow and moves the start by its 10 pixels to 22, which puts slot -1 at 22 -
  // 151 = -129. Mirroring maps x to 288 - x, so 12 becomes 276, the right edge of the first tab.
  const SlotCase cases[] = {
      {"above, first slot", {bpAbove, false, bdLeftToRight}, 0, 0, Rect(12, 8, 162, 48)},
      {"above, second slot after one pixel", {bpAbove, false, bdLeftToRight}, 0, 1, Rect(163, 8, 313, 48)},
      {"above, back arrow moves the lead-in", {bpAbove, false, bdLeftToRight}, 1, 0, Rect(22, 8, 172, 48)},
      {"above, slot before the first", {bpAbove, false, bdLeftToRight}, 1, -1, Rect(-129, 8, 21, 48)},
      {"above, mirrored", {bpAbove, false, bdRightToLeft}, 0, 0, Rect(126, 8, 276, 48)},
      {"above, mirrored second slot", {bpAbove, false, bdRightToLeft}, 0, 1, Rect(-25, 8, 125, 48)},
      {"above, mirrored with back arrow", {bpAbove, false, bdRightToLeft}, 1, 0, Rect(116, 8, 266, 48)},
      {"above, no-align mode is left to right", {bpAbove, false, bdRightToLeftNoAlign}, 0, 0, Rect(12, 8, 162, 48)},
      {"above, reading-only mode is left to right", {bpAbove, false, bdRightToLeftReadingOnly}, 0, 0, Rect(12, 8, 162, 48)},
      {"above, rotation changes nothing", {bpAbove, true, bdLeftToRight}, 0, 0, Rect(12, 8, 162, 48)},
      {"below", {bpBelow, false, bdLeftToRight}, 0, 0, Rect(12, 144, 162, 184)},
      {"below, mirrored", {bpBelow, false, bdRightToLeft}, 0, 1, Rect(-25, 144, 125, 184)},
      {"left", {bpLeft, false, bdLeftToRight}, 0, 0, Rect(8, 12, 158, 52)},
      {"left, second slot", {bpLeft, false, bdLeftToRight}, 0, 1, Rect(8, 53, 158, 93)},
      {"left, back arrow", {bpLeft, false, bdLeftToRight}, 1, 0, Rect(8, 22, 158, 62)},
      {"left, never mirrored", {bpLeft, false, bdRightToLeft}, 0, 0, Rect(8, 12, 158, 52)},
      {"left, rotated", {bpLeft, true, bdLeftToRight}, 0, 1, Rect(8, 163, 48, 313)},
      {"right", {bpRight, false, bdLeftToRight}, 0, 0, Rect(130, 12, 280, 52)},
      {"right, rotated", {bpRight, true, bdLeftToRight}, 0, 0, Rect(240, 12, 280, 162)},
  };
  AddSheets("ABCDE");
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Apply(Tab, c.L);
    Tab->SetTabOffset(c.Offset);
    // Stops the test if the offset was clamped, since the rectangle would then be checked against
    // the wrong scroll position.
    ASSERT_EQ(Tab->TabOffset(), c.Offset);
    EXPECT_EQ(Access::GetTabSlot(Tab, c.Slot).Rect(), c.Expected);
  }
}

// A slot is kept as an anchor point with signed extents, and Rect() puts the edges in order: {276,
// 8, -150, 40} is the rectangle from 126 to 276 that the table above expects.
TEST_F(GeometryTest, SlotExtentsPointAwayFromTheAnchor) {
  AddSheets("ABC");
  Tab->SetBiDiMode(bdRightToLeft);
  TOrvekTabSlot s = Access::GetTabSlot(Tab, 0);
  EXPECT_EQ(s, (TOrvekTabSlot{276, 8, -150, 40}));
  Tab->SetTabsPosition(bpBelow);
  EXPECT_EQ(Access::GetTabSlot(Tab, 0), (TOrvekTabSlot{276, 184, -150, -40}));
  Tab->SetTabsPosition(bpRight);
  // Still set to right-to-left, but the width is negative because the strip is on the right; the
  // tabs run downwards from 12 either way.
  EXPECT_EQ(Access::GetTabSlot(Tab, 0), (TOrvekTabSlot{280, 12, -150, 40}));
}

// Cells are given as position and size, not as two corners. Mirroring swaps the ends and the
// directions of back and forward. The glyph point is centred across the strip and lies near the
// tip: for the cell at 267, x is 267 + 8 = 275 and y is 9 + 19 = 28.
TEST_F(GeometryTest, ArrowCells) {
  const struct {
    const char* Name;
    Layout L;
    bool Forward;
    TRect Cell;
    TOrvekTabArrowDirection Direction;
    TPoint Glyph;
  } cases[] = {
      {"above, back", {bpAbove, false, bdLeftToRight}, false, Bounds(11, 9, 10, 38), adLeft, {12, 28}},
      {"above, forward", {bpAbove, false, bdLeftToRight}, true, Bounds(267, 9, 10, 38), adRight, {275, 28}},
      {"above mirrored, forward at the left end", {bpAbove, false, bdRightToLeft}, true, Bounds(11, 9, 10, 38), adLeft, {12, 28}},
      {"above mirrored, back at the right end", {bpAbove, false, bdRightToLeft}, false, Bounds(267, 9, 10, 38), adRight, {275, 28}},
      {"below, back", {bpBelow, false, bdLeftToRight}, false, Bounds(11, 146, 10, 38), adLeft, {12, 165}},
      {"below, forward", {bpBelow, false, bdLeftToRight}, true, Bounds(267, 146, 10, 38), adRight, {275, 165}},
      {"left, back", {bpLeft, false, bdLeftToRight}, false, Bounds(9, 11, 148, 10), adUp, {83, 12}},
      {"left, forward", {bpLeft, false, bdRightToLeft}, true, Bounds(9, 171, 148, 10), adDown, {83, 179}},
      {"left rotated, back", {bpLeft, true, bdLeftToRight}, false, Bounds(9, 11, 38, 10), adUp, {28, 12}},
      {"right, back", {bpRight, false, bdLeftToRight}, false, Bounds(132, 11, 148, 10), adUp, {206, 12}},
      {"right rotated, forward", {bpRight, true, bdLeftToRight}, true, Bounds(242, 171, 38, 10), adDown, {261, 179}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Apply(Tab, c.L);
    TOrvekTabArrowCell cell = Access::GetArrowCell(Tab, c.Forward);
    EXPECT_EQ(cell.Rect, c.Cell);
    EXPECT_EQ(cell.Direction, c.Direction);
    EXPECT_EQ(cell.Glyph, c.Glyph);
  }
}

TEST_F(GeometryTest, TabRectIsClampedToTheMargins) {
  auto pages = AddSheets("ABCD");
  pages[1]->SetTabVisible(false);
  // A hidden tab takes slot -1, cut at the left margin.
  EXPECT_EQ(Access::GetTabRect(Tab, 1), Rect(8, 8, 11, 48));
  EXPECT_EQ(Access::GetTabRect(Tab, 0), Rect(12, 8, 162, 48));
  // The hidden tab takes up no room, so this page is in slot 1, from 163 to 313, and the right
  // margin cuts it at 281.
  EXPECT_EQ(Access::GetTabRect(Tab, 2), Rect(163, 8, 281, 48));  // cut at the right margin
  EXPECT_EQ(Access::GetTabRect(Tab, 3), Rect(281, 8, 281, 48));  // wholly past the end
  Tab->SetTabOffset(1);
  // With the offset at 1 this tab is in slot -1, from -129 to 21, and the left margin cuts it at
  // 8.
  EXPECT_EQ(Access::GetTabRect(Tab, 0), Rect(8, 8, 21, 48));     // scrolled off the start
  Tab->SetTabsPosition(bpBelow);
  Tab->SetBiDiMode(bdRightToLeft);
  // The offset of 1 is still set, so this page is in slot 0, and the back arrow moves its right
  // edge from 276 to 266.
  EXPECT_EQ(Access::GetTabRect(Tab, 2), Rect(116, 144, 266, 184));
}

TEST_F(GeometryTest, SelectingScrollsTheActiveTabIntoTheFittingTabs) {
  AddSheets("ABC");  // one tab fits
  Tab->SetTabIndex(2);
  EXPECT_EQ(Tab->TabOffset(), 2u);  // the last fitting tab
  Tab->SetTabIndex(1);
  EXPECT_EQ(Tab->TabOffset(), 1u);  // the first drawn tab
  Tab->SetTabIndex(1);              // no scrolling needed: nothing changes
  EXPECT_EQ(Tab->TabOffset(), 1u);
  int before = Paints;
  Tab->SetTabIndex(0);  // scrolls (one render), then renders the selection
  EXPECT_EQ(Paints - before, 2);
}

// A control only a few pixels larger than its margins lowers the tab length
// to 0 and below (Resize has no lower bound); nothing may divide by the step.
TEST_F(GeometryTest, TabLengthsBelowOneDivideSafely) {
  auto pages = AddSheets("ABC");
  for (TOrvekTabButtonsPosition pos : {bpAbove, bpBelow, bpLeft, bpRight}) {
    for (bool mirrored : {false, true}) {
      SCOPED_TRACE(testing::Message() << int(pos) << " mirrored " << mirrored);
      // The size is restored before the tab width and height, because the shrinking below lowers
      // them and a small control would lower them again.
      Tab->SetBounds(0, 0, 289, 193);
      Tab->SetTabsPosition(pos);
      Tab->SetBiDiMode(mirrored ? bdRightToLeft : bdLeftToRight);
      Tab->SetTabsWidth(150);
      Tab->SetTabsHeight(40);
      Tab->SetTabIndex(0);
      bool zeroStep = false, negativeStep = false;
      // Shrinking a pixel at a time walks the tab length down through every value.
      for (Integer size = 70; size >= 0; --size) {
        Tab->SetBounds(0, 0, size, size);
        zeroStep |= Access::TabStep(Tab) == 0;
        negativeStep |= Access::TabStep(Tab) < 0;
        EXPECT_GE(Access::TabStepDivisor(Tab), 1);
        // The largest Cardinal asks for the furthest offset, so the range is worked out and the
        // clamp is used at every size.
        Tab->SetTabOffset(Cardinal(0) - 1);
        EXPECT_EQ(Tab->TabOffset(), Access::GetMaxTabOffset(Tab));
        // The result does not matter here or in the calls to GetTabRect; they are made to run
        // their divisions with these tab lengths.
        Access::CanScrollForward(Tab);
        // Going to the last tab and back makes the scrolling to the active tab work in both
        // directions.
        Tab->SetTabIndex(2);
        Tab->SetTabIndex(0);
        for (Integer i = 0; i < Tab->PageCount(); ++i) Access::GetTabRect(Tab, i);
      }
      // Shows that the loop really passed through a step of 0 and below; otherwise the checks
      // above would hold without testing the critical lengths.
      EXPECT_TRUE(zeroStep);
      EXPECT_TRUE(negativeStep);
    }
  }
  // Margins on the smallest control.
  for (Cardinal m : {0u, 3u, 30u, 60u}) {
    // The control is still 0 by 0 from the loops above, so margins of up to 60 are larger than the
    // control itself. Nothing is compared: the calls only have to return.
    Tab->SetMarginLeft(m);
    Tab->SetMarginTop(m);
    Tab->SetMarginRight(m);
    Tab->SetMarginBottom(m);
    Tab->SetTabOffset(Cardinal(0) - 1);
    Tab->SetTabIndex(1);
  }
}
