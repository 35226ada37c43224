// The strip's one layout: how often and in which order the measuring events
// are asked (handlers may render again, so the counts are part of the
// behaviour), and that painting puts every visible tab where the layout says.
#include <string>
#include <vector>

#include "InputFixture.h"
#include "RenderFixture.h"
#include "platform/controls/CommCtrl.h"

namespace {

// Three tabs on the default control: two fit, so the strip scrolls by one
// or two tabs. The measuring and drawing events of arrows and close button
// log what they are asked, interleaved with the paints.
class MeasureFixture : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    AddSheets("ABC");
    Tab->SetDrawCloseButton(true);
    Tab->SetCustomArrow(true);
    Tab->SetCustomClose(true);
    Tab->SetOnMeasureArrow([this](TObject*, Integer& Size) {
      Log.push_back("A");
      Size = 12;
    });
    Tab->SetOnMeasureCloseButton([this](TObject*, Integer&, Integer&) { Log.push_back("C"); });
    Tab->SetOnDrawArrow([this](TObject*, TCanvas*, TRect, TOrvekTabArrowDirection D, TOrvekTabButtonState) {
      Log.push_back(D == adLeft ? "draw<" : "draw>");
    });
    Tab->SetOnDrawCloseButton(
        [this](TObject*, TCanvas*, Integer, Integer, TOrvekTabButtonState, bool) { Log.push_back("drawX"); });
    Tab->SetOnPaint([this](TObject*) { Log.push_back("paint"); });
    Tab->SetTabIndex(1);
    Log.clear();
  }
  std::string Logged() {
    std::string s;
    for (const std::string& e : Log) s += (s.empty() ? "" : " ") + e;
    Log.clear();
    return s;
  }
};

TEST_F(MeasureFixture, ARenderAsksEachMeasureWhereItNeedsIt) {
  const struct {
    Cardinal Offset;
    const char* Expected;
  } rows[] = {
      // forward arrow only: end patch, then its cell
      {0, "A C drawX A draw> paint"},
      // both arrows: end patch, first slot's lead-in, each cell
      {1, "A A C drawX A draw< A draw> paint"},
  };
  for (const auto& r : rows) {
    Tab->SetTabOffset(r.Offset);
    EXPECT_EQ(Logged(), r.Expected) << "offset " << r.Offset;
  }
  // Scrolled to the end: the back arrow only, and the active tab (page 1)
  // is the first slot.
  Tab->SetTabOffset(2);
  EXPECT_EQ(Logged(), "A A draw< paint");
}

TEST_F(MeasureFixture, TheHitTestAsksTheArrowSizeOnlyInsideTheBand) {
  Tab->SetTabOffset(0);
  Log.clear();
  Screen().MouseMove(Form, 100, 100);  // below the strip
  EXPECT_EQ(Logged(), "");
  Screen().MouseMove(Form, 100, 20);  // tab 0: the hover changes and renders
  EXPECT_EQ(Logged(), "A A C drawX A draw> paint");
  Screen().MouseMove(Form, 101, 20);  // same tab
  EXPECT_EQ(Logged(), "A");
}

TEST_F(MeasureFixture, MessagesAskAsTheGeometryTheyReadNeeds) {
  RECT r{};
  Tab->SetTabOffset(0);
  Log.clear();
  Tab->Perform(TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(Logged(), "");  // no back arrow: the lead-in needs no size
  Tab->SetTabOffset(1);
  Log.clear();
  Tab->Perform(TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(Logged(), "A");
  Tab->Perform(TCM_ADJUSTRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(Logged(), "");
  TCHITTESTINFO info{};
  info.pt = {100, 100};
  Tab->Perform(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(Logged(), "");
  // Over tab 0: the test renders the hover, then the hover goes back to the
  // last mouse position (outside the band) and renders again.
  info.pt = {100, 20};
  Tab->Perform(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(Logged(), "A A A C drawX A draw< A draw> paint A A C drawX A draw< A draw> paint");
}

// Every tab in view, hovered in turn, is filled exactly over its box where
// the strip shows it, the pixels beside it along the strip are background,
// and the hit test at the middle of what shows answers its page.
using LayoutPaintTest = RenderFixture;

TEST_F(LayoutPaintTest, EveryTabInViewIsDrawnAndHitWhereTheLayoutPutsIt) {
  const TColor back = RGB(10, 20, 30), over = RGB(250, 0, 0);
  FlatColors(back, RGB(200, 200, 200), RGB(200, 200, 200));
  Tab->SetOverColor(over);
  AddSheets(6);
  Tab->SetActiveTab(nullptr);
  const struct {
    const char* Name;
    TOrvekTabButtonsPosition Position;
    bool Rotate;
    TBiDiMode BiDi;
    Cardinal Offset;
  } rows[] = {
      {"above", bpAbove, false, bdLeftToRight, 0},
      {"above, scrolled", bpAbove, false, bdLeftToRight, 1},
      {"above mirrored, scrolled", bpAbove, false, bdRightToLeft, 1},
      {"below", bpBelow, false, bdLeftToRight, 0},
      {"below mirrored", bpBelow, false, bdRightToLeft, 0},
      {"left", bpLeft, false, bdLeftToRight, 0},
      {"left rotated, scrolled", bpLeft, true, bdLeftToRight, 2},
      {"right", bpRight, false, bdLeftToRight, 1},
      {"right rotated", bpRight, true, bdLeftToRight, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    Tab->SetTabsPosition(r.Position);
    Tab->SetRotateTabs(r.Rotate);
    Tab->SetBiDiMode(r.BiDi);
    Tab->SetTabOffset(r.Offset);
    ASSERT_EQ(Tab->TabOffset(), r.Offset);
    const TOrvekTabLayout layout = Tab->Layout();
    ASSERT_FALSE(layout.Places.empty());
    const TOrvekTabSpan span = layout.VisibleSpan();
    const bool horizontal = layout.IsHorizontal();
    auto along = [&](Integer X, Integer Y) { return horizontal ? X : Y; };
    for (const TOrvekTabPlace& place : layout.Places) {
      SCOPED_TRACE("page " + std::to_string(place.PageIndex));
      Hover(Tab, place.PageIndex);
      const TRect b = place.Box;
      int wrong = 0;
      for (Integer y = b.Top; y < b.Bottom; ++y)
        for (Integer x = b.Left; x < b.Right; ++x) {
          const bool corner = (x <= b.Left + 1 || x >= b.Right - 2) && (y <= b.Top + 1 || y >= b.Bottom - 2);
          const Integer a = along(x, y);
          if (!corner && a >= span.From && a < span.To && At(Tab, x, y) != over) ++wrong;
        }
      EXPECT_EQ(wrong, 0);
      // Beside the box along the strip, on its middle line: background.
      const Integer mx = (b.Left + b.Right) / 2, my = (b.Top + b.Bottom) / 2;
      const TPoint beside[] = {horizontal ? TPoint{b.Left - 1, my} : TPoint{mx, b.Top - 1},
                               horizontal ? TPoint{b.Right, my} : TPoint{mx, b.Bottom}};
      for (const TPoint& p : beside) {
        const Integer a = along(p.X, p.Y);
        if (a >= span.From && a < span.To) {
          EXPECT_EQ(At(Tab, p.X, p.Y), back) << p.X << ", " << p.Y;
        }
      }
      // The hit test at the middle of the part in view.
      const Integer from = std::max(along(b.Left, b.Top), span.From);
      const Integer to = std::min(along(b.Right, b.Bottom), span.To);
      TCHITTESTINFO info{};
      info.pt = horizontal ? POINT{(from + to) / 2, my} : POINT{mx, (from + to) / 2};
      EXPECT_EQ(Tab->Perform(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), place.PageIndex);
    }
  }
}

// Tab lengths of 0 and 1 (only the tab-size message sets them): the tabs
// step by one or two pixels, and the image each tab draws lies where the
// layout and the tab rectangle the messages answer put it, on every strip,
// mirrored or not. A later tab draws over the one before, a step further
// along the strip, so each image keeps its own colour at its first column
// or row along the strip.
TEST_F(LayoutPaintTest, TinyTabsAreDrawnWhereTheLayoutCountsThem) {
  const TColor colors[] = {clRed, clLime, clBlue, clYellow};
  Tab->SetImages(SolidImages(12, 12, {colors[0], colors[1], colors[2], colors[3]}));
  const auto pages = AddSheets(4);
  for (Integer i = 0; i < 4; ++i) pages[size_t(i)]->SetImageIndex(i);
  Tab->SetActiveTab(nullptr);
  const struct {
    const char* Name;
    TOrvekTabButtonsPosition Position;
    TBiDiMode BiDi;
    Integer Length;
  } rows[] = {
      {"above, 0", bpAbove, bdLeftToRight, 0}, {"above mirrored, 0", bpAbove, bdRightToLeft, 0},
      {"below mirrored, 1", bpBelow, bdRightToLeft, 1}, {"left, 0", bpLeft, bdLeftToRight, 0},
      {"right, 1", bpRight, bdLeftToRight, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    Tab->SetTabsPosition(r.Position);
    Tab->SetBiDiMode(r.BiDi);
    const bool horizontal = r.Position == bpAbove || r.Position == bpBelow;
    // Width along a horizontal strip, height along a side one.
    const Integer w = horizontal ? r.Length : 30, h = horizontal ? 30 : r.Length;
    Tab->Perform(TCM_SETITEMSIZE, 0, LPARAM(w | (h << 16)));
    Redraw(Tab);
    const TOrvekTabLayout layout = Tab->Layout();
    const bool backwards = r.BiDi == bdRightToLeft;
    for (Integer i = 0; i < 4; ++i) {
      const TRect box = Tab->GetTabRect(i);
      const TRect64 image = layout.ImageArea(box);
      const Integer x = Integer(horizontal && backwards ? image.Right - 1 : image.Left);
      const Integer y = Integer(image.Top);
      EXPECT_EQ(At(Tab, x, y), colors[i]) << "page " << i;
    }
  }
}

TEST_F(LayoutPaintTest, ThePlacesOfTheActiveTabsContentAreWhereTheyAreDrawn) {
  AddSheets(3);
  Tab->SetImages(SolidImages(16, 16, {clRed}));
  Tab->Pages(0)->SetImageIndex(0);
  Tab->SetDrawCloseButton(true);
  Tab->SetCustomClose(true);
  Tab->SetOnMeasureCloseButton([](TObject*, Integer& W, Integer& H) {
    W = -12;
    H = 10;
  });
  TRect drawn;
  Tab->SetOnDrawCloseButton(
      [&](TObject*, TCanvas*, Integer X, Integer Y, TOrvekTabButtonState, bool) { drawn = Bounds(X, Y, 12, 10); });
  Tab->SetTabIndex(0);
  const TOrvekTabLayout layout = Tab->Layout();
  ASSERT_FALSE(layout.Places.empty());
  const TOrvekTabPlace& first = layout.Places[0];
  EXPECT_EQ(first.PageIndex, 0);
  EXPECT_EQ(first.CloseButton.Saturated(), drawn);
  EXPECT_EQ(CloseRect(Tab), drawn);
  EXPECT_EQ(At(Tab, Integer(first.Image.Left), Integer(first.Image.Top)), clRed);
  EXPECT_EQ(At(Tab, Integer(first.Image.Right) - 1, Integer(first.Image.Bottom) - 1), clRed);
  // The default text margins leave a 70 x 20 caption area.
  EXPECT_EQ(first.Caption, TRect64::At(first.Box.Left + 40, first.Box.Top + 15, 70, 20));
}

}  // namespace
