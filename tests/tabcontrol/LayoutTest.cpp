// The strip's one layout: how often and in which order the measuring events
// are asked (handlers may render again, so the counts are part of the
// behaviour), and that painting puts every visible tab where the layout says.
#include <string>
#include <vector>

#include "InputFixture.h"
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

}  // namespace
