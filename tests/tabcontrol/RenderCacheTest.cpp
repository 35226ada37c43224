// What renders keep from one to the next (the base layer of background and
// page box, the page background, the window surface, the composed picture)
// must always give what a render from nothing gives. Each row changes a
// control whose caches are warm one way; the picture is then checked
// against a render that trusts nothing kept, and the composed form against
// a composition into a new picture.
#include <functional>

#include "RenderFixture.h"
#include "platform/backend/Compose.h"
#include "platform/backend/HeadlessScreen.h"

namespace {

// The first pixel where two pictures differ, or "" when they are the same.
std::string Difference(const TBitmap* A, const TBitmap* B) {
  if (A->Width() != B->Width() || A->Height() != B->Height())
    return "size " + std::to_string(A->Width()) + "x" + std::to_string(A->Height()) + " against " +
           std::to_string(B->Width()) + "x" + std::to_string(B->Height());
  TPoint at;
  if (CountDifferingPixels(A, B, TRect(), &at) == 0) return "";
  return "pixel " + std::to_string(at.X) + "," + std::to_string(at.Y);
}

struct TCacheCase {
  const char* What;
  std::function<void(TOrvekTabControl*, TCustomImageList*)> Change;
};

void CustomArrows(TOrvekTabControl* t, bool On) {
  t->SetCustomArrow(On);
  t->SetOnDrawArrow([](TObject*, TCanvas* c, TRect r, TOrvekTabArrowDirection, TOrvekTabButtonState) {
    c->Brush()->SetColor(clFuchsia);
    c->FillRect(TRect{r.Left - 3, r.Top - 3, r.Right + 40, r.Bottom + 40});  // reaches past its cell
  });
}

void CustomClose(TOrvekTabControl* t, bool On) {
  t->SetDrawCloseButton(true);
  t->SetCustomClose(On);
  t->SetOnDrawCloseButton([](TObject*, TCanvas* c, Integer x, Integer y, TOrvekTabButtonState, bool) {
    c->Brush()->SetColor(clLime);
    c->FillRect(TRect{x, y, x + 60, y + 60});  // into the page box
  });
}

const TCacheCase Cases[] = {
    {"size", [](auto* t, auto*) { t->SetBounds(0, 0, 300, 260); }},
    {"BackColor1", [](auto* t, auto*) { t->SetBackColor1(clRed); }},
    {"BackColor2", [](auto* t, auto*) { t->SetBackColor2(clNavy); }},
    // Each render writes the whole buffer while the page background shares
    // the last one's pixels: the buffer and its spare take turns.
    {"two colours, one after the other", [](auto* t, auto*) { t->SetBackColor1(clRed), t->SetBoxColor2(clTeal); }},
    {"BoxColor1", [](auto* t, auto*) { t->SetBoxColor1(clYellow); }},
    {"BoxColor2", [](auto* t, auto*) { t->SetBoxColor2(clTeal); }},
    {"ArrowColor", [](auto* t, auto*) { t->SetArrowColor(clRed); }},
    {"OverColor", [](auto* t, auto*) { t->SetOverColor(clLime); }},
    {"CloseButtonColor", [](auto* t, auto*) { t->SetDrawCloseButton(true), t->SetCloseButtonColor(clBlue); }},
    {"FocusLineColor", [](auto* t, auto*) { t->SetFocusLineColor(clMaroon); }},
    {"scheme", [](auto* t, auto*) { t->SetColorScheme(csOrange); }},
    {"gradient", [](auto* t, auto*) { t->SetBackgroundGradientDirection(gdVertical); }},
    {"side: above", [](auto* t, auto*) { t->SetTabsPosition(bpAbove); }},
    {"side: below", [](auto* t, auto*) { t->SetTabsPosition(bpBelow); }},
    {"side: right", [](auto* t, auto*) { t->SetTabsPosition(bpRight); }},
    // The page box is drawn again only where tabs were drawn over it: here
    // they lie over the shadow's columns, rows and corner dots.
    {"side: right, over the shadow",
     [](auto* t, auto*) { t->SetTabsPosition(bpRight), t->SetMarginRight(0), t->SetMarginBottom(0); }},
    {"side: below, over the shadow, vertical gradient",
     [](auto* t, auto*) {
       t->SetTabsPosition(bpBelow), t->SetMarginBottom(0), t->SetMarginRight(0);
       t->SetBackgroundGradientDirection(gdVertical);
     }},
    {"rotation", [](auto* t, auto*) { t->SetRotateTabs(true); }},
    {"margins", [](auto* t, auto*) { t->SetMarginLeft(14), t->SetMarginBottom(0), t->SetMarginTop(20); }},
    {"text margins", [](auto* t, auto*) { t->SetTextMarginLeft(12), t->SetTextMarginTop(1); }},
    {"tab size", [](auto* t, auto*) { t->SetTabsWidth(40), t->SetTabsHeight(60); }},
    {"font", [](auto* t, auto*) { t->Font()->SetHeight(-15); }},
    {"images removed", [](auto* t, auto*) { t->SetImages(nullptr); }},
    {"image list changed", [](auto*, auto* images) { images->Delete(0); }},
    {"image far into the page", [](auto* t, auto*) { t->SetImageNormalPosition(90); }},
    {"custom arrows on", [](auto* t, auto*) { CustomArrows(t, true); }},
    {"custom arrows on, then off", [](auto* t, auto*) { CustomArrows(t, true), CustomArrows(t, false); }},
    {"custom close button on", [](auto* t, auto*) { CustomClose(t, true); }},
    {"custom close button on, then off", [](auto* t, auto*) { CustomClose(t, true), CustomClose(t, false); }},
    {"BiDiMode", [](auto* t, auto*) { t->SetBiDiMode(bdRightToLeft); }},
    {"BiDiMode above", [](auto* t, auto*) { t->SetTabsPosition(bpAbove), t->SetBiDiMode(bdRightToLeft); }},
    {"selection", [](auto* t, auto*) { t->SetTabIndex(3); }},
    {"no selection", [](auto* t, auto*) { t->SetActiveTab(nullptr); }},
    {"scrolled", [](auto* t, auto*) { t->SetTabOffset(2); }},
    {"hover moves", [](auto* t, auto*) { Hover(t, 2), Hover(t, hiForwardArrow); }},
    {"pressed", [](auto* t, auto*) { Hover(t, 0, true); }},
    {"close button focused", [](auto* t, auto*) { t->SetDrawCloseButton(true), SetCloseFocused(t, true); }},
    {"caption", [](auto* t, auto*) { t->Pages(1)->SetCaption("A much longer caption"); }},
    {"the buffer drawn on outside a render",
     [](auto* t, auto*) {
       Buffer(t)->Canvas()->Brush()->SetColor(clRed);
       Buffer(t)->Canvas()->FillRect(TRect{0, 0, 400, 400});
     }},
    {"the window drawn on outside a render",
     [](auto* t, auto*) {
       t->Canvas()->Brush()->SetColor(clRed);
       t->Canvas()->FillRect(TRect{0, 0, 400, 400});
     }},
};

void PrintTo(const TCacheCase& Case, std::ostream* Out) { *Out << Case.What; }

class RenderCacheTest : public RenderFixture, public ::testing::WithParamInterface<TCacheCase> {};

TEST_P(RenderCacheTest, CachedRenderEqualsARenderFromNothing) {
  const TCacheCase& row = GetParam();
  Form->SetClientWidth(360);
  Form->SetClientHeight(300);
  Tab->SetBounds(0, 0, 340, 280);
  Tab->SetTabsPosition(bpLeft);
  Tab->SetTabsHeight(26);
  TCustomImageList* images = SolidImages(12, 12, {clRed, clGreen, clBlue});
  Tab->SetImages(images);
  for (Integer i = 0; i < 12; ++i) AddSheet("Page " + std::to_string(i), i % 4);
  Form->Show();
  Tab->SetTabIndex(1);
  // Warm: a hover, a composition kept from one call to the next.
  Hover(Tab, 0);
  TOwnedPtr<TBitmap> picture(new TBitmap());
  ComposeControl(Form, *picture);

  row.Change(Tab, images);
  Redraw(Tab);
  Hover(Tab, 3);
  ComposeControl(Form, *picture);

  TOwnedPtr<TBitmap> cached(new TBitmap());
  cached->Assign(Buffer(Tab));
  const TRect page = Tab->PageRect();
  TOwnedPtr<TBitmap> under(new TBitmap());
  under->SetSize(page.Width(), page.Height());
  under->Canvas()->CopyRect(TRect{0, 0, page.Width(), page.Height()}, Buffer(Tab)->Canvas(), page);
  EXPECT_EQ(Difference(PageBackground(Tab), under.get()), "") << row.What << ": page background";

  // The window shows the buffer, but under the page rectangle while a page
  // covers it.
  const TBitmap* surface = Tab->Surface();
  std::string window;
  for (Integer y = 0; y < Tab->Height() && window.empty(); ++y)
    for (Integer x = 0; x < Tab->Width() && window.empty(); ++x)
      if (!(Tab->ActiveTab() && page.Contains(x, y)) && surface->GetPixel(x, y) != cached->GetPixel(x, y))
        window = "pixel " + std::to_string(x) + "," + std::to_string(y);
  EXPECT_EQ(window, "") << row.What << ": window surface";

  TOwnedPtr<TBitmap> fresh(new TBitmap());
  ComposeControl(Form, *fresh);
  EXPECT_EQ(Difference(picture.get(), fresh.get()), "") << row.What << ": composed form";

  Access::RenderFromNothing(Tab);
  EXPECT_EQ(Difference(cached.get(), Buffer(Tab)), "") << row.What << ": buffer";
}

INSTANTIATE_TEST_SUITE_P(Changes, RenderCacheTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TCacheCase>& info) {
                           std::string name;
                           for (const char* p = info.param.What; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// A hover change redraws only the tabs it reaches, from what they were drawn
// on. Two controls set up alike, one moved through the hover changes as the
// mouse makes them and one rendered in full for each, must show the same
// pictures after every step of a chain of such changes.
struct THoverCase {
  const char* What;
  std::function<void(TOrvekTabControl*)> Setup;
  bool Partial = true;
  // The hovered items in turn, when not the tabs' usual chain.
  std::vector<Integer> Steps = {};
};

void MorePages(TOrvekTabControl* t, Integer Count) {
  for (Integer i = 0; i < Count; ++i) AddSheetTo(t, t->Owner(), "More " + std::to_string(i))->SetImageIndex(i % 3);
}

const THoverCase HoverCases[] = {
    {"left", [](auto*) {}},
    {"above", [](auto* t) { t->SetTabsPosition(bpAbove); }},
    {"below", [](auto* t) { t->SetTabsPosition(bpBelow); }},
    {"right, rotated", [](auto* t) { t->SetTabsPosition(bpRight), t->SetRotateTabs(true); }},
    {"left, rotated, vertical gradient",
     [](auto* t) { t->SetRotateTabs(true), t->SetBackgroundGradientDirection(gdVertical); }},
    {"above, right to left", [](auto* t) { t->SetTabsPosition(bpAbove), t->SetBiDiMode(bdRightToLeft); }},
    {"close button, its focus look", [](auto* t) { t->SetDrawCloseButton(true), SetCloseFocused(t, true); }},
    // Boxes so small that their corners cross, and content reaching into
    // the neighbouring tabs.
    {"tiny tabs", [](auto* t) { t->SetTabsWidth(3), t->SetTabsHeight(3); }},
    {"caption and image past the tab",
     [](auto* t) { t->SetTextMarginLeft(-30), t->SetImageTangentialPosition(24), t->SetImageNormalPosition(-6); }},
    // Images larger than the strip is thick reach into the page rectangle,
    // whose background the hover render then takes again.
    {"above, images into the page", [](auto* t) { t->SetTabsPosition(bpAbove), t->SetTabsHeight(8); }},
    {"right, rotated, images into the page",
     [](auto* t) { t->SetTabsPosition(bpRight), t->SetRotateTabs(true), t->SetTabsHeight(8); }},
    {"a close button handler", [](auto* t) { CustomClose(t, true); }, false},
    // More pages than fit: the arrows stand over the strip's ends.
    {"scrolled, both arrows", [](auto* t) { MorePages(t, 16), t->SetTabsHeight(90), t->SetTabOffset(1); }},
    {"forward arrow only", [](auto* t) { MorePages(t, 16), t->SetTabsHeight(90); }},
    {"above, scrolled to the end",
     [](auto* t) { MorePages(t, 4), t->SetTabsPosition(bpAbove), t->SetTabsWidth(140), t->SetTabOffset(6); }},
    // Tabs that run on under the end patch and the arrows, on every side:
    // the patch and the arrows are drawn again over the tabs redrawn.
    {"above, past the end", [](auto* t) { t->SetTabsPosition(bpAbove), t->SetTabsWidth(120); }},
    {"below, past the end", [](auto* t) { t->SetTabsPosition(bpBelow), t->SetTabsWidth(120); }},
    {"above, right to left, past the end",
     [](auto* t) { t->SetTabsPosition(bpAbove), t->SetBiDiMode(bdRightToLeft), t->SetTabsWidth(120); }},
    {"below, right to left, scrolled",
     [](auto* t) {
       MorePages(t, 2), t->SetTabsPosition(bpBelow), t->SetBiDiMode(bdRightToLeft), t->SetTabsWidth(150);
       t->SetTabOffset(1);
     }},
    {"left, rotated, past the end", [](auto* t) { t->SetRotateTabs(true), t->SetTabsWidth(120); }},
    {"right, past the end, scrolled",
     [](auto* t) { t->SetTabsPosition(bpRight), t->SetTabsHeight(120), t->SetTabOffset(1); }},
    {"right, rotated, past the end",
     [](auto* t) { t->SetTabsPosition(bpRight), t->SetRotateTabs(true), t->SetTabsWidth(120); }},
    // The arrows' own hover look, between tabs and from one arrow to the
    // other.
    {"the arrows hovered",
     [](auto* t) { MorePages(t, 4), t->SetTabsPosition(bpAbove), t->SetTabsWidth(120), t->SetTabOffset(1); },
     true,
     {hiForwardArrow, 2, hiBackArrow, hiForwardArrow, hiNone, hiBackArrow, 3, hiForwardArrow}},
};

void PrintTo(const THoverCase& Case, std::ostream* Out) { *Out << Case.What; }

class HoverRenderTest : public RenderFixture, public ::testing::WithParamInterface<THoverCase> {};

TEST_P(HoverRenderTest, PartialRendersEqualFullRenders) {
  const THoverCase& row = GetParam();
  Form->SetClientWidth(860);
  Form->SetClientHeight(400);
  TOrvekTabControl* full = new TOrvekTabControl(Form);
  full->SetParent(Form);
  TCustomImageList* images = SolidImages(12, 12, {clRed, clGreen, clBlue});
  Integer left = 0;
  for (TOrvekTabControl* t : {Tab, full}) {
    t->SetBounds(left, 0, 420, 380);
    left += 430;
    t->SetTabsPosition(bpLeft);
    t->SetTabsHeight(26);
    t->SetTabsWidth(80);
    t->SetImages(images);
    for (Integer i = 0; i < 4; ++i) AddSheetTo(t, Form, "Page " + std::to_string(i))->SetImageIndex(i % 3);
    t->SetTabIndex(1);
    row.Setup(t);
  }
  Form->Show();
  // Neither control shows the focus line.
  Form->SetActiveControl(nullptr);
  // The first hover change renders in full and takes the snapshots.
  Access::MoveHover(Tab, 1);
  Hover(full, 1);
  EXPECT_EQ(Access::HoverRedrawsPart(Tab), row.Partial) << row.What;
  const std::vector<Integer> usual = {0, 2, 3, hiNone, 1, 0, 3, 2, hiNone, 3};
  for (Integer code : row.Steps.empty() ? usual : row.Steps) {
    const int paints = Paints;
    Access::MoveHover(Tab, code);
    EXPECT_EQ(Paints, paints + 1) << row.What << ": hover " << code;
    Hover(full, code);
    EXPECT_EQ(Difference(Buffer(Tab), Buffer(full)), "") << row.What << ": hover " << code;
    EXPECT_EQ(Difference(PageBackground(Tab), PageBackground(full)), "") << row.What << ": page background " << code;
    const TBitmap* surface = Tab->Surface();
    const TRect page = Tab->PageRect();
    std::string window;
    for (Integer y = 0; y < Tab->Height() && window.empty(); ++y)
      for (Integer x = 0; x < Tab->Width() && window.empty(); ++x)
        if (!page.Contains(x, y) && surface->GetPixel(x, y) != Buffer(Tab)->GetPixel(x, y))
          window = "pixel " + std::to_string(x) + "," + std::to_string(y);
    EXPECT_EQ(window, "") << row.What << ": window surface, hover " << code;
  }
  TOwnedPtr<TBitmap> kept(new TBitmap());
  kept->Assign(Buffer(Tab));
  Access::RenderFromNothing(Tab);
  EXPECT_EQ(Difference(kept.get(), Buffer(Tab)), "") << row.What << ": buffer";
  kept.reset();
}

INSTANTIATE_TEST_SUITE_P(Sides, HoverRenderTest, ::testing::ValuesIn(HoverCases),
                         [](const ::testing::TestParamInfo<THoverCase>& info) {
                           std::string name;
                           for (const char* p = info.param.What; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// The focus line belongs to the active tab, which a hover change next to it
// draws again; with the focus on the control, the chain of hover changes
// still ends on the picture a full render makes.
TEST_F(RenderFixture, HoverChangesNextToTheFocusedTab) {
  Form->SetClientWidth(360);
  Form->SetClientHeight(300);
  Tab->SetBounds(0, 0, 340, 280);
  Tab->SetTabsPosition(bpAbove);
  Tab->SetTabsWidth(80);
  for (Integer i = 0; i < 3; ++i) AddSheet("Page " + std::to_string(i));
  Form->Show();
  Tab->SetTabIndex(1);
  Tab->SetFocus();
  ASSERT_TRUE(Tab->Focused());
  Access::MoveHover(Tab, 1);
  ASSERT_TRUE(Access::HoverRedrawsPart(Tab));
  for (Integer code : {0, 2, hiNone, 1, 2, 0}) Access::MoveHover(Tab, code);
  EXPECT_TRUE(Tab->Focused());
  TOwnedPtr<TBitmap> kept(new TBitmap());
  kept->Assign(Buffer(Tab));
  Access::RenderFromNothing(Tab);
  EXPECT_EQ(Difference(kept.get(), Buffer(Tab)), "");
  kept.reset();
}

// A switch that scrolls renders as it scrolls and again as it selects; the
// second render would repeat the first unless a handler ran in between, so
// only then does it run. Either way the picture is that of a full render.
TEST_F(RenderFixture, ASwitchThatScrollsRendersTwiceOnlyForHandlers) {
  Form->SetClientWidth(360);
  Form->SetClientHeight(300);
  Tab->SetBounds(0, 0, 340, 280);
  Tab->SetTabsPosition(bpLeft);
  Tab->SetTabsHeight(26);
  for (Integer i = 0; i < 30; ++i) AddSheet("Page " + std::to_string(i));
  Form->Show();
  Tab->SetTabIndex(0);
  Integer paints = 0;
  const struct {
    const char* What;
    bool OnPaint;
    Integer Page;
    Cardinal Renders;
  } rows[] = {
      {"scrolls, no handler", false, 20, 1},
      {"scrolls back, no handler", false, 2, 1},
      {"in view, no handler", false, 3, 1},
      {"scrolls, OnPaint", true, 25, 2},
      {"in view, OnPaint", true, 24, 1},
  };
  for (const auto& r : rows) {
    if (r.OnPaint) Tab->SetOnPaint([&](TObject*) { ++paints; });
    else Tab->SetOnPaint(nullptr);
    const Cardinal before = Access::RenderCount(Tab);
    paints = 0;
    Tab->SetTabIndex(r.Page);
    EXPECT_EQ(Access::RenderCount(Tab) - before, r.Renders) << r.What;
    if (r.OnPaint) {
      EXPECT_EQ(paints, Integer(r.Renders)) << r.What;
    }
    TOwnedPtr<TBitmap> kept(new TBitmap());
    kept->Assign(Buffer(Tab));
    Access::RenderFromNothing(Tab);
    EXPECT_EQ(Difference(kept.get(), Buffer(Tab)), "") << r.What;
    kept.reset();
  }
}

}  // namespace
