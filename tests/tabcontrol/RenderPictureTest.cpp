// Whole-control reference pictures, one per distinct layout: each side,
// rotated side tabs, a mirrored strip, a second colour scheme, and arrows and
// close button drawn by the application. Captions are empty, so the pictures
// hold no text and compare exactly (the caption bitmaps are still taken,
// turned and drawn back). ORV_UPDATE_FIXTURES=1 rewrites the pictures.
#include "RenderFixture.h"

namespace {

// One row is one run of the test below. Name serves both as the reference picture's file name and
// as the test's suffix, so renaming a row also needs its picture renamed.
struct TPictureCase {
  const char* Name;
  TOrvekTabButtonsPosition Pos;
  bool Rotate;
  TBiDiMode BiDi;
  TOrvekTabGradientDirection Gradient;
  TOrvekTabColorScheme Scheme;
  bool Custom;
};

const TPictureCase Cases[] = {
    {"above", bpAbove, false, bdLeftToRight, gdHorizontal, csSky, false},
    {"below_vertical_gradient", bpBelow, false, bdLeftToRight, gdVertical, csSky, false},
    {"left", bpLeft, false, bdLeftToRight, gdHorizontal, csSky, false},
    {"right", bpRight, false, bdLeftToRight, gdVertical, csSky, false},
    {"left_rotated", bpLeft, true, bdLeftToRight, gdHorizontal, csSky, false},
    {"right_rotated_rtl", bpRight, true, bdRightToLeft, gdHorizontal, csSky, false},
    {"above_mirrored", bpAbove, false, bdRightToLeft, gdHorizontal, csSky, false},
    {"below_mirrored_purple", bpBelow, false, bdRightToLeft, gdHorizontal, csPurple, false},
    {"left_custom_arrows_and_close", bpLeft, false, bdLeftToRight, gdHorizontal, csSky, true},
};

// Each case gets its own form and control from SetUp, so settings of one row cannot leak into the
// next.
class RenderPictureTest : public RenderFixture, public ::testing::WithParamInterface<TPictureCase> {};

}  // namespace

TEST_P(RenderPictureTest, MatchesReferencePicture) {
  const TPictureCase& c = GetParam();
  // Small enough that six tabs overflow every strip: 6 x 60 = 360 across, 6 x 24 = 144 down, and
  // 360 down when rotated.
  Tab->SetBounds(0, 0, 200, 130);
  Tab->SetColorScheme(c.Scheme);
  Tab->SetBackgroundGradientDirection(c.Gradient);
  Tab->SetTextMarginLeft(4);
  Tab->SetTextMarginRight(4);
  Tab->SetTextMarginTop(4);
  Tab->SetTextMarginBottom(2);
  Tab->SetTabsWidth(60);
  Tab->SetTabsHeight(24);
  Tab->SetTabsPosition(c.Pos);
  Tab->SetRotateTabs(c.Rotate);
  Tab->SetBiDiMode(c.BiDi);
  Tab->SetImages(SolidImages(8, 8, {clRed, clLime, clBlue}));
  Tab->SetDrawCloseButton(true);
  // -1 leaves the third tab, the active one, without an image.
  const Integer images[] = {0, 1, -1, 2, 0, 1};
  for (Integer i : images) AddSheet("", i);
  if (c.Custom) {
    Tab->SetCustomArrow(true);
    Tab->SetCustomClose(true);
    Tab->SetOnMeasureArrow([](TObject*, Integer& Size) { Size = 14; });
    Tab->SetOnDrawArrow([](TObject*, TCanvas* C, TRect R, TOrvekTabArrowDirection D, TOrvekTabButtonState S) {
      C->Brush()->SetColor(S == bsNormal ? clYellow : clFuchsia);
      C->FillRect(R);
      C->Pen()->SetColor(clBlack);
      const Integer cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
      C->MoveTo(cx, cy);
      // LineTo leaves out its end point, so an arrow pointing down covers cy to cy + 3.
      C->LineTo(cx + (D == adLeft ? -4 : D == adRight ? 4 : 0), cy + (D == adUp ? -4 : D == adDown ? 4 : 0));
    });
    Tab->SetOnMeasureCloseButton([](TObject*, Integer& W, Integer& H) {
      W = 12;
      // The sign is dropped: the button is still 10 high, matching the frame drawn below.
      H = -10;
    });
    Tab->SetOnDrawCloseButton([](TObject*, TCanvas* C, Integer L, Integer T, TOrvekTabButtonState, bool Focused) {
      C->Brush()->SetColor(Focused ? clNavy : clMaroon);
      C->FrameRect(Bounds(L, T, 12, 10));
    });
    SetCloseFocused(Tab, true);
  }
  Tab->SetTabIndex(2);
  // One tab is scrolled off the start, and the five left still need at least 5 x 24 = 120, more
  // than the 130 - 2 x 8 = 114 between the margins.
  Tab->SetTabOffset(1);  // both arrows
  // Tab 3 is not the active one, so the hover fill shows; on tab 2 the active look would win.
  Hover(Tab, 3);
  ExpectFixture(Buffer(Tab), c.Name);
}

// GoogleTest accepts only letters, digits and underscores in these names, and no duplicates.
INSTANTIATE_TEST_SUITE_P(Layouts, RenderPictureTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });
