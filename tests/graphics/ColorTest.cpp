/*
 * Checks the bit layout of colours, the lookup of system colours and the conversion to text and
 * back. A TColor holds either plain channels or, with the top bit set, an index into a
 * process-wide table that ColorToRGB reads. The test that writes this table runs on the fixture,
 * whose TearDown restores it for later tests.
 */
#include <gtest/gtest.h>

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
  // Red sits in the lowest byte and blue in the third, so 0x12, 0x34, 0x56 read as 0x563412.
  EXPECT_EQ(c, 0x00563412);
  EXPECT_EQ(GetRValue(c), 0x12);
  EXPECT_EQ(GetGValue(c), 0x34);
  EXPECT_EQ(GetBValue(c), 0x56);
  EXPECT_EQ(clRed, RGB(255, 0, 0));
  EXPECT_EQ(clBlue, RGB(0, 0, 255));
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
  // The top bit is set here too, so the value counts as an index outside the table and reads
  // black.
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
  // A colour without a name is written in hex as blue, green, red: RGB(1, 2, 3) gives $00030201.
  for (const Case& c : cases) {
    EXPECT_EQ(ColorToString(c.color), c.text);
    EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
  }
  EXPECT_EQ(StringToColor("CLBTNFACE"), clBtnFace);
  // Decimal 255 is 0x0000FF, which is full red.
  EXPECT_EQ(StringToColor("255"), clRed);
  EXPECT_THROW(StringToColor("clNoSuchColour"), EConvertError);
  EXPECT_THROW(StringToColor("$12345G78"), EConvertError);
  int count = 0;
  GetColorValues([&](const String&) { ++count; });
  EXPECT_GT(count, 40);
}

}  // namespace
