/*
 * Checks how colour values pack their channels, how symbolic system colours resolve through a
 * writable table, how colours convert to and from text, and whether the palette is readable. Tests
 * that write the table use the SysColors fixture, whose teardown resets it for whichever test runs
 * next. The contrast helpers resolve both colours through ColorToRGB first, so they judge the
 * table as it stands at the time of the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics/Color.h"
#include "platform/base/SysUtils.h"

namespace {

// Tests here change the process-wide system colours; put them back.
class SysColors : public ::testing::Test {
 protected:
  void TearDown() override { ResetSysColors(); }
};

TEST(Color, ChannelsAndNamedValues) {
  const TColor c = RGB(0x12, 0x34, 0x56);
  // Red sits in the lowest byte, so the hex literal reads blue, green, red.
  EXPECT_EQ(c, 0x00563412);
  EXPECT_EQ(GetRValue(c), 0x12);
  EXPECT_EQ(GetGValue(c), 0x34);
  EXPECT_EQ(GetBValue(c), 0x56);
  EXPECT_EQ(clRed, RGB(255, 0, 0));
  EXPECT_EQ(clBlue, RGB(0, 0, 255));
  // A system colour has the top bit set and its table index in the low bits: 0x80000000 plus 15
  // for the button face. The cast compares it as an unsigned value.
  EXPECT_EQ(static_cast<Cardinal>(clBtnFace), 0x8000000Fu);
  EXPECT_EQ(static_cast<Cardinal>(cl3DDkShadow), 0x80000015u);
  EXPECT_EQ(static_cast<Cardinal>(clWindowText), 0x80000008u);
}

TEST_F(SysColors, ColorToRGBResolvesSystemColoursAndPassesTheRest) {
  EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ColorToRGB(clBtnShadow), RGB(128, 128, 128));
  EXPECT_EQ(ColorToRGB(clBtnHighlight), clWhite);
  EXPECT_EQ(ColorToRGB(clBtnText), clBlack);
  for (TColor plain : {clRed, clWhite, clNone, clDefault}) EXPECT_EQ(ColorToRGB(plain), plain);

  SetSysColor(COLOR_BTNFACE, RGB(1, 2, 3) | 0x7F000000);  // high byte dropped
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(1, 2, 3));
  // Indices outside the table read black and cannot be written.
  SetSysColor(SYS_COLOR_COUNT, clRed);
  SetSysColor(-1, clRed);
  EXPECT_EQ(GetSysColor(SYS_COLOR_COUNT), 0);
  EXPECT_EQ(GetSysColor(-1), 0);
  // CLR_INVALID has every bit set, so it carries the system bit but matches no table entry, and
  // resolves to black.
  EXPECT_EQ(ColorToRGB(CLR_INVALID), 0);
  ResetSysColors();
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(212, 208, 200));
}

TEST(Color, IdentifiersAndText) {
  struct Case {
    TColor color;
    const char* text;
  } cases[] = {{clBtnFace, "clBtnFace"},     {clRed, "clRed"},
               {clNone, "clNone"},           {RGB(1, 2, 3), "$00030201"},
               {SysColorRef(25), "$80000019"}, {CLR_INVALID, "$FFFFFFFF"}};
  // Each row must survive both directions. A colour with no identifier becomes eight hex digits in
  // blue, green, red order, so RGB(1, 2, 3) gives $00030201.
  for (const Case& c : cases) {
    EXPECT_EQ(ColorToString(c.color), c.text);
    EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
  }
  EXPECT_EQ(StringToColor("CLBTNFACE"), clBtnFace);
  // Decimal text is the raw value: 255 is 0xFF in the low byte, which is red.
  EXPECT_EQ(StringToColor("255"), clRed);
  EXPECT_THROW(StringToColor("clNoSuchColour"), EConvertError);
  EXPECT_THROW(StringToColor("$12345G78"), EConvertError);
  int count = 0;
  GetColorValues([&](const String&) { ++count; });
  EXPECT_GT(count, 40);
}

// Contrast ratio as WCAG 2 defines it, from the relative luminance of the
// sRGB channels.
double RelativeLuminance(TColor rgb) {
  auto channel = [](Byte v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(GetRValue(rgb)) + 0.7152 * channel(GetGValue(rgb)) + 0.0722 * channel(GetBValue(rgb));
}

// The lighter colour goes on top, so argument order does not matter, and the 0.05 terms keep black
// from dividing by zero.
double ContrastRatio(TColor a, TColor b) {
  const double la = RelativeLuminance(ColorToRGB(a)), lb = RelativeLuminance(ColorToRGB(b));
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Color, ContrastRatioOfKnownPairs) {
  EXPECT_NEAR(ContrastRatio(clBlack, clWhite), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(clRed, clRed), 1.0, 1e-9);
  // 0x76 is 118, whose luminance is about 0.181, so the ratio is 1.05 / 0.231, or about 4.54.
  EXPECT_NEAR(ContrastRatio(clWhite, RGB(0x76, 0x76, 0x76)), 4.54, 0.01);
}

// Every text colour of the palette on the background it is drawn on reads at
// 4.5 : 1 or better; the old navy selection gave black text 1.5 : 1.
TEST_F(SysColors, TextPairsOfThePaletteMeetContrastAA) {
  struct Pair {
    TColor text, back;
    const char* name;
  } pairs[] = {
      {clBtnText, clBtnFace, "button text on button face"},
      {clWindowText, clWindow, "window text on window"},
      {clWindowText, clBtnFace, "window text (labels) on button face"},
      {clHighlightText, clHighlight, "highlight text on highlight"},
      {clBtnText, clHighlight, "button text on highlight (a hovered tab)"},
      {clHighlightText, clMenuHighlight, "highlight text on menu highlight"},
      {clMenuText, clMenu, "menu text on menu"},
      {clInfoText, clInfoBk, "info text on info background"},
      {clCaptionText, clActiveCaption, "caption text on active caption"},
      {clInactiveCaptionText, clInactiveCaption, "inactive caption text on inactive caption"},
      {clHotLight, clWindow, "hot light (links) on window"},
      {clHotLight, clBtnFace, "hot light (links) on button face"},
  };
  // Black button text on this highlight would give 1 : 1, so the loop fails if the reset leaves it
  // in place.
  SetSysColor(COLOR_HIGHLIGHT, RGB(0, 0, 0));
  ResetSysColors();  // the palette is what a reset restores, not only the start
  for (const Pair& p : pairs) EXPECT_GE(ContrastRatio(p.text, p.back), 4.5) << p.name;
}

}  // namespace
