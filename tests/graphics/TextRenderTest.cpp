// DrawText's rules on an in-memory target that records where ink falls and
// fails the test if anything is drawn outside its bounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/graphics/TextRender.h"

namespace {

// Keeps two planes of W by H bytes, stored row by row and zero at the start: Ink holds the
// strongest coverage blended at a pixel, Back holds 1 where a background fill landed. The colour
// is ignored, so tests that compare two targets compare shapes and positions, not colours.
class TInkTarget : public TTextTarget {
 public:
  TInkTarget(Integer w, Integer h) : W(w), H(h), Ink(size_t(w) * size_t(h)), Back(size_t(w) * size_t(h)) {}

  TRect Bounds() const override { return {0, 0, W, H}; }
  void Blend(Integer x, Integer y, const uint8_t* mask, Integer w, Integer h, Integer stride, TColor) override {
    // A failed assertion returns from Blend, so the loops below cannot write outside Ink. It
    // doesn't stop the renderer, which carries on with its next call. A blend with zero width or
    // height also fails, so the renderer has to clip empty pieces away before calling.
    ASSERT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= W && y + h <= H)
        << "blend outside bounds at " << x << "," << y << " " << w << "x" << h;
    for (Integer r = 0; r < h; ++r)
      for (Integer c = 0; c < w; ++c) {
        uint8_t& p = Ink[size_t(y + r) * size_t(W) + size_t(x + c)];
        // Taking the maximum makes the result independent of the order in which overlapping pieces
        // arrive: 80 over 200 and 200 over 80 both leave 200. Mask rows are stride bytes apart,
        // which may be more than w.
        p = std::max(p, mask[size_t(r) * size_t(stride) + size_t(c)]);
      }
  }
  void FillBackground(const TRect& r) override {
    // The fill must lie wholly on the target and not be empty. A failure returns before the
    // rectangle is recorded or Back is written.
    ASSERT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= W && r.Bottom <= H && !r.IsEmpty());
    Fills.push_back(r);
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x) Back[size_t(y) * size_t(W) + size_t(x)] = 1;
  }

  // There is no range check here: x must be in 0..W-1 and y in 0..H-1, which the loops calling it
  // keep to.
  bool InkAt(Integer x, Integer y) const { return Ink[size_t(y) * size_t(W) + size_t(x)] > 0; }
  // Ink anywhere outside r.
  bool InkOutside(const TRect& r) const {
    for (Integer y = 0; y < H; ++y)
      for (Integer x = 0; x < W; ++x)
        if (InkAt(x, y) && !r.Contains(x, y)) return true;
    return false;
  }
  // Excluding an empty rectangle leaves the whole target to search.
  bool AnyInk() const { return InkOutside({0, 0, 0, 0}); }
  // The box around all ink (empty when there is none).
  TRect InkBox() const {
    // The edges start inverted so that the first inked pixel replaces all four. Right and Bottom
    // are exclusive: a single pixel at 3,4 gives {3, 4, 4, 5}.
    TRect b{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (Integer y = 0; y < H; ++y)
      for (Integer x = 0; x < W; ++x)
        if (InkAt(x, y)) b = {std::min(b.Left, x), std::min(b.Top, y), std::max(b.Right, x + 1), std::max(b.Bottom, y + 1)};
    // Without ink the inverted start values survive, so Right is still below Left and the default
    // rectangle is returned.
    return b.Right < b.Left ? TRect{} : b;
  }
  // Ink shifted by dx columns equals other's ink.
  bool SameInkShifted(const TInkTarget& other, Integer dx) const {
    for (Integer y = 0; y < H; ++y)
      for (Integer x = 0; x < W; ++x) {
        // With dx = 5, column 12 here is compared with column 7 of other. A source column off the
        // target counts as no ink, so the strip uncovered by the shift must be blank. Both targets
        // need the same size, because other is indexed with this W. Coverage has to match exactly,
        // not merely be present.
        Integer sx = x - dx;
        uint8_t mine = Ink[size_t(y) * size_t(W) + size_t(x)];
        uint8_t theirs = (sx >= 0 && sx < W) ? other.Ink[size_t(y) * size_t(W) + size_t(sx)] : 0;
        if (mine != theirs) return false;
      }
    return true;
  }

  Integer W, H;
  std::vector<uint8_t> Ink;
  std::vector<uint8_t> Back;
  // Kept in call order, so a test can match the entries to the lines of text from top to bottom.
  std::vector<TRect> Fills;
};

TTextStyle Style(TFontStyles s = {}) {
  TTextStyle st;
  st.Font.Name = "Tahoma";
  st.Font.Height = -16;
  st.Font.Style = s;
  st.Color = 0;
  return st;
}

// The rectangle is passed by value, so whatever RenderText does to it is lost and callers see just
// the returned height.
Integer Draw(TInkTarget& t, const String& text, TRect r, Cardinal fmt, const TTextStyle& st = Style()) {
  return RenderText(TTextEngine::Default(), &t, st, text, r, fmt);
}

// Measures without a target and returns the adjusted rectangle. With the default rectangle at 0,0,
// Right is the text's width and Bottom its height.
TRect Calc(const String& text, Cardinal fmt, TRect r = {0, 0, 0, 0}, const TTextStyle& st = Style()) {
  RenderText(TTextEngine::Default(), nullptr, st, text, r, fmt | DT_CALCRECT);
  return r;
}

// Expected heights are built from the font's own line height instead of a fixed number, so they
// hold whichever font the engine picks for the style.
Integer LineHeight() { return TTextEngine::Default().Fonts(Style().Font).Primary().LineHeight(); }

// Starts at 0,0 so that Right and Bottom double as the width and height of the targets that it
// sizes.
const TRect kBox{0, 0, 200, 60};

// Draws the marked text and, on a second target, the text it should turn into with prefixes
// switched off. What differs between the two must be the underline, and rows whose under is null
// must not differ at all.
TEST(TextRender, PrefixesUnderlineTheNextCharacterAndDoubledShowOne) {
  const Integer baseline = TTextEngine::Default().Fonts(Style().Font).Primary().Ascent();
  struct Row {
    const char* name;
    String text;
    Cardinal fmt;
    String same;          // drawn with DT_NOPREFIX, shows the same glyphs
    const char* under;    // the part of `same` before the underlined character, or null
  } rows[] = {
      {"leading prefix", "&File", 0, "File", ""},
      {"inner prefix", "Fi&le", 0, "File", "Fi"},
      {"doubled", "A&&B", 0, "A&B", nullptr},
      {"doubled then prefix", "&&&B", 0, "&B", "&"},
      {"trailing ampersand dropped", "File&", 0, "File", nullptr},
      {"no prefix flag shows it", "&File", DT_NOPREFIX, "&File", nullptr},
      {"hidden prefix", "&File", DT_HIDEPREFIX, "File", nullptr},
  };
  for (const Row& r : rows) {
    TInkTarget got(kBox.Right, kBox.Bottom), want(kBox.Right, kBox.Bottom);
    Draw(got, r.text, kBox, r.fmt);
    Draw(want, r.same, kBox, DT_NOPREFIX);
    // Above the underline rows the glyphs are identical.
    bool extra = false, glyphsSame = true;
    Integer extraLo = INT32_MAX, extraHi = INT32_MIN;
    for (Integer y = 0; y < kBox.Bottom; ++y)
      for (Integer x = 0; x < kBox.Right; ++x) {
        uint8_t g = got.Ink[size_t(y) * size_t(kBox.Right) + size_t(x)];
        uint8_t w = want.Ink[size_t(y) * size_t(kBox.Right) + size_t(x)];
        if (g == w) continue;
        // An underline can only add ink below the baseline. A difference on or above the baseline
        // row, or a pixel lighter than in the reference, means that the glyphs themselves changed.
        if (y <= baseline || g < w) glyphsSame = false;
        extra = true;
        extraLo = std::min(extraLo, x);
        extraHi = std::max(extraHi, x + 1);
      }
    EXPECT_TRUE(glyphsSame) << r.name;
    EXPECT_EQ(extra, r.under != nullptr) << r.name;
    if (r.under && extra) {
      // The underline spans exactly the advance of the character.
      Integer before = Calc(r.under, DT_NOPREFIX).Right;
      // For "Fi&le", under is "Fi" and the next character of same is "l", so before is the width
      // of "Fi" and through the width of "Fil". The underline must lie between them, give or take
      // a pixel, and cover at least half that distance.
      Integer through = Calc(String(r.under) + r.same.substr(strlen(r.under), 1), DT_NOPREFIX).Right;
      EXPECT_GE(extraLo, before - 1) << r.name;
      EXPECT_LE(extraHi, through + 1) << r.name;
      EXPECT_GE(extraHi - extraLo, (through - before) / 2) << r.name;
    }
  }
}

TEST(TextRender, RightAndCenterShiftTheLeftAlignedInk) {
  const String text = "Caption";
  const Integer width = Calc(text, 0).Right;
  ASSERT_GT(width, 20);
  TInkTarget left(kBox.Right, kBox.Bottom), right(kBox.Right, kBox.Bottom), center(kBox.Right, kBox.Bottom),
      rtlLeft(kBox.Right, kBox.Bottom);
  Draw(left, text, kBox, DT_LEFT);
  Draw(right, text, kBox, DT_RIGHT);
  Draw(center, text, kBox, DT_CENTER);
  Draw(rtlLeft, text, kBox, DT_LEFT | DT_RTLREADING);
  // Two pixels of slack, since a glyph's ink need not start or end exactly at the edge of its
  // advance.
  EXPECT_LE(left.InkBox().Left, 2);
  EXPECT_GE(right.InkBox().Right, kBox.Right - 2);
  EXPECT_TRUE(right.SameInkShifted(left, kBox.Right - width));
  // Integer division decides the odd pixel: a width of 51 in the 200 wide box shifts the text by
  // 149 / 2 = 74.
  EXPECT_TRUE(center.SameInkShifted(left, (kBox.Right - width) / 2));
  // Alignment does not follow the reading order.
  EXPECT_TRUE(rtlLeft.SameInkShifted(left, 0));

  // Each line is aligned on its own.
  TInkTarget two(kBox.Right, kBox.Bottom);
  Draw(two, "ab\nlonger line", kBox, DT_RIGHT);
  const Integer lh = LineHeight();
  Integer firstRight = 0, secondLeft = kBox.Right, secondRight = 0;
  for (Integer y = 0; y < kBox.Bottom; ++y)
    for (Integer x = 0; x < kBox.Right; ++x) {
      if (!two.InkAt(x, y)) continue;
      // Rows above lh belong to the first line, the rest to the second. The right edges start at
      // 0, so a line without ink fails the checks below.
      if (y < lh) firstRight = std::max(firstRight, x + 1);
      else secondLeft = std::min(secondLeft, x), secondRight = std::max(secondRight, x + 1);
    }
  EXPECT_GE(firstRight, kBox.Right - 2);
  EXPECT_GE(secondRight, kBox.Right - 2);
  // The second line must start left of where "ab" starts, which shows that its position comes from
  // its own width and not from the first line's.
  EXPECT_LT(secondLeft, kBox.Right - Calc("ab", 0).Right);
}

TEST(TextRender, NothingIsDrawnOutsideTheRectangle) {
  const String text = "A caption much wider than its box\nand a second line\nand a third";
  struct Row {
    const char* name;
    TRect r;
  } rows[] = {
      {"inside", {20, 10, 80, 30}},
      {"cut at the top left", {-30, -5, 50, 12}},
      {"cut at the bottom right", {150, 50, 400, 300}},
      {"wholly outside", {300, 100, 400, 200}},
      {"empty", {40, 40, 40, 80}},
      {"inverted", {90, 40, 20, 10}},
      {"at the integer limits", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}},
      {"near the top limit", {INT32_MAX - 10, INT32_MAX - 10, INT32_MAX, INT32_MAX}},
  };
  for (Cardinal align : {DT_LEFT, DT_CENTER, DT_RIGHT}) {
    for (const Row& r : rows) {
      // Underline, strikeout, the opaque background and the prefix added below each bring drawing
      // of their own besides the glyphs, and all of it has to respect the clip.
      TTextStyle st = Style({fsUnderline, fsStrikeOut});
      st.Opaque = true;
      TInkTarget t(kBox.Right, kBox.Bottom);
      Draw(t, "&" + text, r.r, align, st);
      // The allowed area is the rectangle cut to the target: {-30, -5, 50, 12} leaves {0, 0, 50,
      // 12}. For the empty, inverted and wholly outside rows nothing may be drawn.
      TRect inside = IntersectRect(r.r, kBox);
      EXPECT_FALSE(t.InkOutside(inside)) << r.name << " align " << align;
      // A fill that equals its own intersection with the allowed area lies completely within it.
      for (const TRect& f : t.Fills) EXPECT_EQ(IntersectRect(f, inside), f) << r.name;
      // Without this check a renderer that draws nothing would pass the whole table.
      if (String(r.name) == "inside") {
        EXPECT_TRUE(t.AnyInk());
      }
    }
  }
  // DT_NOCLIP lets the text run past the rectangle (but never off the target).
  TInkTarget t(kBox.Right, kBox.Bottom);
  Draw(t, text, {20, 10, 40, 20}, DT_NOCLIP);
  EXPECT_TRUE(t.InkOutside({20, 10, 40, 20}));
  TInkTarget far(kBox.Right, kBox.Bottom);
  // No expectation follows because the target's own assertions do the checking. The start close to
  // INT32_MAX makes the position arithmetic work at the edge of the integer range.
  Draw(far, text, {INT32_MAX - 5, 0, INT32_MAX, 10}, DT_NOCLIP | DT_RIGHT);
}

TEST(TextRender, RightToLeftParagraphPutsTrailingNeutralsFirst) {
  // In a right-to-left paragraph "Hello!" reads as "!Hello" from the left.
  TInkTarget rtl(kBox.Right, kBox.Bottom), ltr(kBox.Right, kBox.Bottom);
  Draw(rtl, "Hello!", kBox, DT_RTLREADING | DT_NOPREFIX);
  Draw(ltr, "!Hello", kBox, DT_NOPREFIX);
  EXPECT_TRUE(rtl.SameInkShifted(ltr, 0));
  TInkTarget plain(kBox.Right, kBox.Bottom);
  Draw(plain, "Hello!", kBox, DT_NOPREFIX);
  // Shows that the match above comes from DT_RTLREADING, since the same text without the flag
  // looks different.
  EXPECT_FALSE(plain.SameInkShifted(ltr, 0));

  // Hebrew reads right to left in either paragraph direction.
  const String hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";  // shalom
  TInkTarget h1(kBox.Right, kBox.Bottom), h2(kBox.Right, kBox.Bottom);
  Draw(h1, hebrew, kBox, 0);
  Draw(h2, hebrew, kBox, DT_RTLREADING);
  EXPECT_TRUE(h1.AnyInk());
  EXPECT_TRUE(h1.SameInkShifted(h2, 0));
  // The prefix underline follows its character into visual order: the first
  // letter of a right-to-left word is underlined at the word's right end.
  TInkTarget hp(kBox.Right, kBox.Bottom);
  Draw(hp, "&" + hebrew, kBox, 0);
  const Integer baseline = TTextEngine::Default().Fonts(Style().Font).Primary().Ascent();
  const Integer width = Calc(hebrew, 0).Right;
  Integer lo = INT32_MAX;
  // Leaving out the pixels that h1 also inks removes the parts of letters below the baseline, so
  // lo is the left end of the ink that the prefix added.
  for (Integer y = baseline + 1; y < kBox.Bottom; ++y)
    for (Integer x = 0; x < kBox.Right; ++x)
      if (hp.InkAt(x, y) && !h1.InkAt(x, y)) lo = std::min(lo, x);
  EXPECT_GT(lo, width / 2);
}

TEST(TextRender, LinesBreakOnlyAtLineBreaks) {
  const Integer lh = LineHeight();
  struct Row {
    const char* name;
    String text;
    Cardinal fmt;
    // 0 stands for a wrapped text whose exact line count depends on the font; that row must be
    // taller than two lines and stay within the box's width.
    Integer lines;
  } rows[] = {
      {"one line", "Caption", 0, 1},
      {"empty text on a single line is one empty line", "", DT_SINGLELINE, 1},
      {"line feed", "a\nb", 0, 2},
      {"carriage return and line feed", "a\r\nb", 0, 2},
      {"carriage return", "a\rb", 0, 2},
      {"trailing break", "a\n", 0, 2},
      {"blank line", "a\n\nb", 0, 3},
      {"single line ignores breaks", "a\r\nb\nc", DT_SINGLELINE, 1},
      {"long line does not wrap without DT_WORDBREAK", "many words in a row that do not fit", 0, 1},
      {"DT_WORDBREAK wraps between words", "many words in a row that do not fit", DT_WORDBREAK, 0},
  };
  for (const Row& r : rows) {
    // The origin is not 0,0, so a height wrongly measured from the target's top, or a rectangle
    // that moves while being measured, shows up.
    TRect box{5, 7, 60, 500};
    TRect calc = box;
    Integer h = RenderText(TTextEngine::Default(), nullptr, Style(), r.text, calc, r.fmt | DT_CALCRECT);
    if (r.lines > 0) {
      EXPECT_EQ(h, r.lines * lh) << r.name;
    } else {
      EXPECT_GT(h, 2 * lh) << r.name;
      EXPECT_LE(calc.Right, box.Right) << r.name;
    }
    EXPECT_EQ(calc.Bottom, box.Top + h) << r.name;
    EXPECT_EQ(calc.Left, box.Left) << r.name;
    EXPECT_EQ(calc.Top, box.Top) << r.name;
    // Drawing answers the same height and puts ink where the lines are.
    TInkTarget t(200, 520);
    EXPECT_EQ(Draw(t, r.text, box, r.fmt), h) << r.name;
    // Empty text leaves no ink, and the default box that InkBox then returns says nothing about
    // where the line was placed.
    if (!r.text.empty()) {
      EXPECT_GE(t.InkBox().Top, box.Top) << r.name;
      EXPECT_LE(t.InkBox().Bottom, box.Top + h) << r.name;
    }
  }
  // The width that DT_CALCRECT reports is the widest line's.
  EXPECT_EQ(Calc("ab\nlonger line\nc", 0).Right, Calc("longer line", 0).Right);
  // DT_CALCRECT draws nothing.
  TInkTarget t(200, 60);
  TRect r = kBox;
  // Here a real target is passed, so it is the flag and not a null target that keeps the text from
  // being drawn.
  RenderText(TTextEngine::Default(), &t, Style(), "Caption", r, DT_CALCRECT);
  EXPECT_FALSE(t.AnyInk());
}

TEST(TextRender, VerticalPlacementOfASingleLine) {
  const Integer lh = LineHeight();
  const TRect box{0, 10, 200, 50};
  struct Row {
    const char* name;
    Cardinal fmt;
    Integer top;     // where the line's cell starts
    // The box is 40 high. With a line height of 20, centring puts the cell at 10 + 10 = 20 and
    // answers 10 + 20 = 30, while bottom alignment puts it at 30 and answers 40.
    Integer answer;  // DrawText's result: the bottom of the text from box.Top
  } rows[] = {
      {"top", DT_SINGLELINE, 10, lh},
      {"vcenter", DT_SINGLELINE | DT_VCENTER, 10 + (40 - lh) / 2, (40 - lh) / 2 + lh},
      {"bottom", DT_SINGLELINE | DT_BOTTOM, 50 - lh, 40},
      {"vcenter needs a single line", DT_VCENTER, 10, lh},
  };
  for (const Row& r : rows) {
    TInkTarget t(200, 60);
    EXPECT_EQ(Draw(t, "Hg", box, r.fmt), r.answer) << r.name;
    TRect ink = t.InkBox();
    EXPECT_GE(ink.Top, r.top) << r.name;
    EXPECT_LE(ink.Bottom, r.top + lh) << r.name;
    // Measuring answers what drawing does.
    TRect calc = box;
    EXPECT_EQ(RenderText(TTextEngine::Default(), nullptr, Style(), "Hg", calc, r.fmt | DT_CALCRECT), r.answer)
        << r.name;
  }
}

TEST(TextRender, MeasuringAnswersWhatDrawingAnswersAtTheEdges) {
  // DT_CALCRECT with DT_VCENTER or DT_BOTTOM answers the offset to the bottom
  // of the text, as drawing does, and 1 where that offset is 0.
  const Integer lh = LineHeight();
  struct Row {
    const char* name;
    TRect box;
    Cardinal fmt;
    // Bottom alignment answers the box's height: 10 - 10 = 0 becomes 1, but 4 - 10 stays -6.
    // Centring a line of height 20 on a box without height puts half of it above the top, which
    // leaves 10.
    Integer answer;
  } rows[] = {
      {"bottom of a box with no height: offset 0 answers 1", {0, 10, 200, 10}, DT_SINGLELINE | DT_BOTTOM, 1},
      {"vcenter of a box with no height", {0, 10, 200, 10}, DT_SINGLELINE | DT_VCENTER, lh / 2},
      {"bottom above the top", {0, 10, 200, 4}, DT_SINGLELINE | DT_BOTTOM, -6},
      {"bottom without a single line stacks from the top", {0, 10, 200, 50}, DT_BOTTOM, lh},
  };
  for (const Row& r : rows) {
    TRect calc = r.box;
    EXPECT_EQ(RenderText(TTextEngine::Default(), nullptr, Style(), "Hg", calc, r.fmt | DT_CALCRECT), r.answer)
        << r.name;
    // The measured rectangle grows down from the box's top whatever the vertical alignment; the
    // placement shows in the answer alone.
    EXPECT_EQ(calc.Bottom, r.box.Top + lh) << r.name;
    TInkTarget t(200, 60);
    EXPECT_EQ(Draw(t, "Hg", r.box, r.fmt), r.answer) << r.name;
  }
}

TEST(TextRender, OpaqueTextFillsEachLinesExtent) {
  const Integer lh = LineHeight();
  TTextStyle st = Style();
  st.Opaque = true;
  TInkTarget t(200, 60);
  Draw(t, "ab\nlonger", {10, 0, 190, 60}, DT_RIGHT, st);
  // Has to stop the test on a mismatch, because the next lines index both entries.
  ASSERT_EQ(t.Fills.size(), 2u);
  // The fill is as wide as its own line and ends at the right edge, 190; the rest of the row stays
  // unfilled.
  EXPECT_EQ(t.Fills[0], Rect(190 - Calc("ab", 0).Right, 0, 190, lh));
  EXPECT_EQ(t.Fills[1], Rect(190 - Calc("longer", 0).Right, lh, 190, 2 * lh));
  TInkTarget clear(200, 60);
  Draw(clear, "ab", {10, 0, 190, 60}, 0);
  EXPECT_TRUE(clear.Fills.empty());
}

TEST(TextRender, UnderlineAndStrikeoutRunUnderTheWholeLine) {
  // Narrow letters with spaces between them leave gaps in the plain text that a continuous line
  // has to bridge.
  const String text = "i i i";
  const Integer width = Calc(text, 0).Right;
  for (TFontStyle s : {fsUnderline, fsStrikeOut}) {
    TInkTarget t(200, 60), plain(200, 60);
    Draw(t, text, kBox, 0, Style({s}));
    Draw(plain, text, kBox, 0);
    // Some row is inked across the whole advance width, where the plain text
    // leaves gaps between the letters.
    bool fullRow = false;
    for (Integer y = 0; y < 60 && !fullRow; ++y) {
      bool all = true, plainAll = true;
      for (Integer x = 0; x < width; ++x) {
        all = all && t.InkAt(x, y);
        plainAll = plainAll && plain.InkAt(x, y);
      }
      // A row counts only if the plain text does not fill it too, so the ink across the gaps must
      // come from the font style.
      fullRow = all && !plainAll;
    }
    EXPECT_TRUE(fullRow) << int(s);
  }
}

TEST(TextRender, OneLineCallsMeasureAndDrawTextAsIs) {
  TPoint e = MeasureTextLine(TTextEngine::Default(), Style().Font, "&Caption");
  // The one-line calls take no format flags and treat an ampersand as an ordinary character, so
  // DT_NOPREFIX gives the matching reference.
  EXPECT_EQ(e.X, Calc("&Caption", DT_NOPREFIX).Right);
  EXPECT_EQ(e.Y, LineHeight());
  EXPECT_EQ(MeasureTextLine(TTextEngine::Default(), Style().Font, "").X, 0);
  TInkTarget t(200, 60), d(200, 60);
  EXPECT_EQ(RenderTextLine(TTextEngine::Default(), t, Style(), 30, 5, "&Caption"), e.X);
  Draw(d, "&Caption", {30, 5, 200, 60}, DT_NOPREFIX);
  EXPECT_TRUE(t.SameInkShifted(d, 0));
  // Clipped only by the target: a start far outside draws nothing, safely.
  TInkTarget far(200, 60);
  RenderTextLine(TTextEngine::Default(), far, Style(), INT32_MAX - 3, INT32_MIN, "Caption");
  EXPECT_FALSE(far.AnyInk());
}

}  // namespace
