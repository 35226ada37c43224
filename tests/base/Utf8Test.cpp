// The one rule for bad bytes: what each kind of bad sequence reads as, and
// how many bytes it takes (the caret and the drawn text step alike).
#include <gtest/gtest.h>

#include "platform/base/Utf8.h"

namespace {

TEST(Utf8, EachBadSequenceIsOneReplacementOfTheBytesItTook) {
  struct TRow {
    const char* Name;
    std::string Bytes;
    std::u32string Read;
    std::vector<size_t> Lengths;
  };
  const std::vector<TRow> rows = {
      {"ascii and two to four bytes", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600", {1, 2, 3, 4}},
      {"a lone continuation byte", "\x80" "a", U"\uFFFDa", {1, 1}},
      {"C0, C1 and F5 to FF never start one", "\xC0\xAF\xF5\xFF", U"\uFFFD\uFFFD\uFFFD\uFFFD", {1, 1, 1, 1}},
      {"cut short by a plain byte", "\xE2\x82" "a", U"\uFFFDa", {2, 1}},
      {"cut short by the end", "a\xF0\x9F\x98", U"a\uFFFD", {1, 3}},
      {"overlong, whole", "\xE0\x80\xAF", U"\uFFFD", {3}},
      {"a surrogate, whole", "\xED\xA0\x80", U"\uFFFD", {3}},
      {"beyond U+10FFFF, whole", "\xF4\x90\x80\x80", U"\uFFFD", {4}},
  };
  for (const TRow& r : rows) {
    SCOPED_TRACE(r.Name);
    EXPECT_EQ(DecodeUtf8(r.Bytes), r.Read);
    std::vector<size_t> lengths;
    for (size_t i = 0; i < r.Bytes.size(); i += lengths.back()) lengths.push_back(DecodeUtf8At(r.Bytes, i).Length);
    EXPECT_EQ(lengths, r.Lengths);
  }
  // Editing steps through a cut-short sequence byte by byte, never a whole one.
  EXPECT_TRUE(DecodeUtf8At("\xE2\x82" "a", 0).CutShort);
  EXPECT_FALSE(DecodeUtf8At("\xE0\x80\xAF", 0).CutShort);
  EXPECT_FALSE(DecodeUtf8At("\x80", 0).CutShort);
}

// Where a caret may stand: a cut-short sequence gives a stop after each of its
// bytes, a whole bad sequence none inside it.
TEST(Utf8, BoundariesAreWhereEditingStops) {
  EXPECT_EQ(Utf8Boundaries(""), (std::vector<size_t>{0}));
  EXPECT_EQ(Utf8Boundaries("a\xC3\xA9\xE2\x82" "b"), (std::vector<size_t>{0, 1, 3, 4, 5, 6}));
  EXPECT_EQ(Utf8Boundaries("\xE0\x80\xAF" "a"), (std::vector<size_t>{0, 3, 4}));
}

TEST(Utf8, EncodesWhatDecodesBackAndNothingForNonCharacters) {
  for (char32_t c : {U'\0', U'a', U'\u00E9', U'\u07FF', U'\u0800', U'\uFFFD', U'\U00010000', U'\U0010FFFF'})
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(c)), std::u32string(1, c)) << uint32_t(c);
  EXPECT_EQ(EncodeUtf8(0xD800), "");
  EXPECT_EQ(EncodeUtf8(0x110000), "");
}

}  // namespace
