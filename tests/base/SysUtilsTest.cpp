/*
 * Checks number parsing and text formatting: StrToIntDef runs as a table with one test per text,
 * Format as a row of assertions that includes calls it must refuse.
 */
#include <gtest/gtest.h>

#include "platform/base/SysUtils.h"

namespace {

struct IntCase {
  const char* text;
  // An expected 77 means the text is refused, so a row whose valid number is 77 would prove
  // nothing.
  Integer expected;  // with default 77
};

class StrToIntDefTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToIntDefTest, ConvertsOrAnswersDefault) {
  EXPECT_EQ(StrToIntDef(GetParam().text, 77), GetParam().expected) << "text: '" << GetParam().text << "'";
}

// Blanks may stand before the number but not after it, and the sign precedes the $ prefix: -$10 is
// -16. One past either end of the 32-bit range gives the default instead of wrapping.
INSTANTIATE_TEST_SUITE_P(Table, StrToIntDefTest,
                         ::testing::Values(IntCase{"42", 42}, IntCase{"  42", 42}, IntCase{"-42", -42},
                                           IntCase{"+7", 7}, IntCase{"$1F", 31}, IntCase{"0x1f", 31},
                                           IntCase{"-$10", -16}, IntCase{"2147483647", 2147483647},
                                           IntCase{"-2147483648", INT32_MIN}, IntCase{"2147483648", 77},
                                           IntCase{"-2147483649", 77}, IntCase{"", 77}, IntCase{"   ", 77},
                                           IntCase{"-", 77}, IntCase{"$", 77}, IntCase{"12a", 77},
                                           IntCase{"42 ", 77}, IntCase{"1.5", 77}, IntCase{"99999999999999999999", 77}));

TEST(FormatTest, DirectivesFollowTheClassLibrary) {
  EXPECT_EQ(Format("Tab index out of bounds (%d)", -1), "Tab index out of bounds (-1)");
  // The argument is read as its 32-bit pattern: 4294967296 - 1.
  EXPECT_EQ(Format("%u", -1), "4294967295");
  EXPECT_EQ(Format("%x", 255), "FF");
  EXPECT_EQ(Format("%x", -1), "FFFFFFFF");
  EXPECT_EQ(Format("%s and %s", String("a"), "b"), "a and b");
  EXPECT_EQ(Format("%5d|%-5d|%.3d", 7, 7, 7), "    7|7    |007");
  EXPECT_EQ(Format("100%%"), "100%");
  EXPECT_EQ(Format("%1:s %0:s", "a", "b"), "b a");
  EXPECT_THROW(Format("%d"), EConvertError);
  EXPECT_THROW(Format("%d", "text"), EConvertError);
  EXPECT_THROW(Format("%s", 3), EConvertError);
}

}  // namespace
