/*
 * Exercises font lookup, line layout and UTF-8 decoding against the fonts installed on the test
 * machine, so expectations are stated as relations between results rather than fixed pixel values.
 * A request built by the first helper goes to an engine's Fonts, the resulting font set goes to
 * Layout, and the placed glyphs lead back through their Face to bitmaps whose columns or coverage
 * are compared. Most tests share the default engine; those that need other options or a cache of
 * their own construct a local one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/graphics/TextEngine.h"

namespace {

// The fallback test compares File() with this exact path, so the font has to be installed here.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A negative height asks for an em size in pixels, so the default of -11 means an 11 pixel em.
TFontRequest Request(const String& name, Integer height = -11, TFontStyles style = {}) {
  TFontRequest r;
  r.Name = name;
  r.Height = height;
  r.Style = style;
  return r;
}

// The pixel columns that a laid-out glyph of the given cluster covers.
std::pair<Int64, Int64> ClusterInk(TTextLine& line, uint32_t cluster) {
  // The inverted start values let the first matching glyph set both ends. The right end is
  // exclusive: X 10, Left 1 and Width 5 give {11, 16}. A cluster without glyphs returns the
  // inverted pair.
  Int64 lo = INT64_MAX, hi = INT64_MIN;
  for (const TPlacedGlyph& g : line.Glyphs) {
    if (g.Cluster != cluster) continue;
    const TGlyphBitmap& bm = g.Face->Glyph(g.GlyphId);
    lo = std::min(lo, g.X + bm.Left);
    hi = std::max(hi, g.X + bm.Left + bm.Width);
  }
  return {lo, hi};
}

// Adds up the coverage of all the pixels, so a heavier drawing of the same letter gives a larger
// sum.
Int64 InkSum(TFontFace& face, uint32_t glyph) {
  const TGlyphBitmap& bm = face.Glyph(glyph);
  Int64 sum = 0;
  for (uint8_t c : bm.Coverage) sum += c;
  return sum;
}

TEST(TextEngine, WindowsFamiliesResolveToInstalledLookAlikes) {
  TTextEngine& e = TTextEngine::Default();
  for (const char* name : {"Tahoma", "MS Sans Serif", "Arial"}) {
    TFontFace& face = e.Fonts(Request(name)).Primary();
    // Which look-alike is installed varies by machine, so any family in the candidate list is
    // accepted.
    std::vector<String> candidates = FontFamilyCandidates(name);
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), face.Family()), candidates.end())
        << name << " resolved to " << face.Family();
    // Bold and italic come from the family's own faces or are synthesised.
    TFontFace& bold = e.Fonts(Request(name, -11, {fsBold})).Primary();
    EXPECT_TRUE(bold.IsBold() || bold.SyntheticBold()) << name;
    TFontFace& italic = e.Fonts(Request(name, -11, {fsItalic})).Primary();
    EXPECT_TRUE(italic.IsItalic() || italic.SyntheticItalic()) << name;
  }
}

TEST(TextEngine, HeightSelectsEmOrCell) {
  TTextEngine& e = TTextEngine::Default();
  TFontFace& em = e.Fonts(Request("Tahoma", -20)).Primary();
  EXPECT_EQ(em.EmPixels(), 20);
  EXPECT_GT(em.LineHeight(), 20);  // the cell holds accents and descenders too
  TFontFace& cell = e.Fonts(Request("Tahoma", 20)).Primary();
  // The cell height has to be met through a scaled em, so one pixel of rounding is allowed.
  EXPECT_NEAR(cell.LineHeight(), 20, 1);
  EXPECT_LT(cell.EmPixels(), 20);
  EXPECT_GT(e.Fonts(Request("Tahoma", 0)).Primary().EmPixels(), 0);
  // Absurd heights are drawn at the nearest size that can be drawn.
  for (Integer h : {INT32_MIN, INT32_MAX, -1000000, 1}) {
    // INT32_MIN is the hard case: its magnitude does not fit in 32 bits, so a plain negation would
    // overflow.
    TFontFace& f = e.Fonts(Request("Tahoma", h)).Primary();
    EXPECT_GE(f.EmPixels(), 1) << h;
    EXPECT_LE(f.EmPixels(), 1000) << h;
  }
}

TEST(TextEngine, NoFontAtAllRaisesEFontErrorNamingTheRequest) {
  TTextEngineOptions none;
  none.SystemFonts = false;
  none.FallbackFiles = {"/nonexistent/font.ttf"};
  // A local engine keeps these crippled options away from the default engine that other tests
  // share.
  TTextEngine e(none);
  try {
    e.Fonts(Request("Tahoma"));
    // Reached when Fonts returns normally; without it a missing exception would pass unnoticed.
    FAIL() << "no exception";
  } catch (const EFontError& err) {
    EXPECT_NE(err.Message().find("\"Tahoma\""), String::npos) << err.Message();
    EXPECT_NE(err.Message().find("DejaVu Sans"), String::npos) << err.Message();
    EXPECT_NE(err.Message().find("/nonexistent/font.ttf"), String::npos) << err.Message();
  }
  // Still an EOutOfResources for code that catches the platform's class.
  EXPECT_THROW(e.Fonts(Request("Arial")), EOutOfResources);
}

TEST(TextEngine, FallbackFileServesWithoutFontconfigAndSynthesisesStyles) {
  TTextEngineOptions opts;
  opts.SystemFonts = false;
  // The first path does not exist, so the engine has to move on to the second one.
  opts.FallbackFiles = {"/nonexistent/font.ttf", kDejaVu};
  TTextEngine e(opts);
  TFontFace& plain = e.Fonts(Request("Tahoma", -16)).Primary();
  EXPECT_EQ(plain.File(), kDejaVu);
  EXPECT_FALSE(plain.SyntheticBold());
  TFontFace& bold = e.Fonts(Request("Tahoma", -16, {fsBold})).Primary();
  TFontFace& italic = e.Fonts(Request("Tahoma", -16, {fsItalic})).Primary();
  // Fatal checks, because the comparisons below mean nothing if a real bold or italic face was
  // found.
  ASSERT_TRUE(bold.SyntheticBold());
  ASSERT_TRUE(italic.SyntheticItalic());

  // Synthetic bold inks more and advances further; synthetic italic leans
  // (the top row's ink lies right of the bottom row's).
  std::u32string text = U"l";
  TTextLine lp = e.Layout(e.Fonts(Request("Tahoma", -16)), text, nullptr, false);
  TTextLine lb = e.Layout(e.Fonts(Request("Tahoma", -16, {fsBold})), text, nullptr, false);
  ASSERT_EQ(lp.Glyphs.size(), 1u);
  ASSERT_EQ(lb.Glyphs.size(), 1u);
  // Demands over a quarter more ink: a plain sum of 1000 needs a bold sum above 1250.
  EXPECT_GT(InkSum(bold, lb.Glyphs[0].GlyphId), InkSum(plain, lp.Glyphs[0].GlyphId) * 5 / 4);
  EXPECT_GT(lb.Width, lp.Width);
  // One font file serves both faces, so the glyph id from the plain layout names the same letter
  // here.
  const TGlyphBitmap& it = italic.Glyph(lp.Glyphs[0].GlyphId);
  // Gives the leftmost column in the row with more than half coverage, skipping faint antialiased
  // edges, or -1 if there is none.
  auto firstInk = [&](Integer row) {
    for (Integer x = 0; x < it.Width; ++x)
      if (it.Coverage[size_t(row) * size_t(it.Width) + size_t(x)] > 128) return x;
    return -1;
  };
  // Keeps rows 1 and Height - 2 inside the bitmap and apart from each other.
  ASSERT_GT(it.Height, 4);
  EXPECT_GT(firstInk(1), firstInk(it.Height - 2));
}

TEST(TextEngine, ArabicIsJoinedAndRunsRightToLeft) {
  TTextEngine& e = TTextEngine::Default();
  TFontSet& fonts = e.Fonts(Request("Tahoma", -16));
  // "سلم": seen, lam, meem; joined, each letter takes another form than alone.
  std::u32string word = U"\u0633\u0644\u0645";
  TTextLine joined = e.Layout(fonts, word, nullptr, false);
  ASSERT_EQ(joined.Glyphs.size(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    TTextLine alone = e.Layout(fonts, word.substr(i, 1), nullptr, false);
    ASSERT_EQ(alone.Glyphs.size(), 1u);
    // Found by cluster, so the check does not depend on the order in which Glyphs holds the
    // letters.
    auto g = std::find_if(joined.Glyphs.begin(), joined.Glyphs.end(), [&](auto& p) { return p.Cluster == i; });
    ASSERT_NE(g, joined.Glyphs.end());
    EXPECT_NE(g->GlyphId, alone.Glyphs[0].GlyphId) << "letter " << i << " not joined";
  }
  // In either paragraph direction the first letter is the rightmost.
  for (bool rtl : {false, true}) {
    TTextLine line = e.Layout(fonts, word, nullptr, rtl);
    EXPECT_GT(ClusterInk(line, 0).first, ClusterInk(line, 2).first) << "rtl " << rtl;
  }
}

TEST(TextEngine, MixedTextOrdersByParagraphDirection) {
  TTextEngine& e = TTextEngine::Default();
  TFontSet& fonts = e.Fonts(Request("Tahoma", -16));
  // "abc שלם": a Latin word then a Hebrew word (clusters 0-2, 4-6).
  std::u32string text = U"abc \u05E9\u05DC\u05DD";
  struct Row {
    bool rtl;
    bool latinLeft;
  } rows[] = {{false, true}, {true, false}};
  for (const Row& r : rows) {
    TTextLine line = e.Layout(fonts, text, nullptr, r.rtl);
    auto a = ClusterInk(line, 0), c = ClusterInk(line, 2), shin = ClusterInk(line, 4), mem = ClusterInk(line, 6);
    EXPECT_LT(a.first, c.first) << "Latin reads left to right";
    EXPECT_GT(shin.first, mem.first) << "Hebrew reads right to left";
    // Compares the last Latin letter with the last Hebrew one. Left to right the line shows a b c,
    // then mem to shin, so c lies left of mem; right to left the Hebrew block comes first and c
    // lies right of mem.
    EXPECT_EQ(c.first < mem.first, r.latinLeft) << "rtl " << r.rtl;
  }
  // A right-to-left paragraph puts a trailing neutral at its left end.
  TTextLine bang = e.Layout(fonts, U"Hello!", nullptr, true);
  EXPECT_LT(ClusterInk(bang, 5).first, ClusterInk(bang, 0).first);
  TTextLine ltr = e.Layout(fonts, U"Hello!", nullptr, false);
  EXPECT_GT(ClusterInk(ltr, 5).first, ClusterInk(ltr, 0).first);
}

TEST(TextEngine, MissingCharactersComeFromAFallbackFace) {
  TTextEngine& e = TTextEngine::Default();
  TFontSet& fonts = e.Fonts(Request("Arial", -16));
  TFontFace& primary = fonts.Primary();
  // Hebrew alef and Arabic alef; whichever the primary face lacks comes from
  // a face that has it.
  for (char32_t ch : {U'\u05D0', U'\u0627'}) {
    TFontFace& f = fonts.FaceFor(ch);
    EXPECT_TRUE(f.HasChar(ch)) << std::hex << uint32_t(ch);
    // A primary face that has the letter may serve it itself, so a different face is required just
    // when it lacks it.
    if (!primary.HasChar(ch)) {
      EXPECT_NE(&f, &primary);
    }
  }
}

TEST(TextEngine, ManyFontsStayBoundedAndEvictionLeavesNothingDangling) {
  // A fresh engine, so the face count reflects this test's requests alone.
  TTextEngine e;
  const std::u32string text = U"Caption";
  TTextLine first = e.Layout(e.Fonts(Request("Tahoma", -10)), text, nullptr, false);
  // Heights -11 to -199 make 189 distinct requests. Odd heights take Arial, since h % 2 is -1 and
  // therefore true, and even ones take Tahoma.
  for (Integer h = -11; h > -200; --h) {
    TTextLine line = e.Layout(e.Fonts(Request(h % 2 ? "Arial" : "Tahoma", h)), text, nullptr, false);
    ASSERT_FALSE(line.Glyphs.empty());
    // Bitmaps are fetched while the line is fresh, before another request can evict its face.
    for (const TPlacedGlyph& g : line.Glyphs) g.Face->Glyph(g.GlyphId);
  }
  EXPECT_LT(e.LoadedFaceCount(), 100u);
  // The first font comes back (loaded again) and lays out as before.
  TTextLine again = e.Layout(e.Fonts(Request("Tahoma", -10)), text, nullptr, false);
  // Only the glyph count and width of the first line are read, because its Face pointers may refer
  // to an evicted face.
  ASSERT_EQ(again.Glyphs.size(), first.Glyphs.size());
  EXPECT_EQ(again.Width, first.Width);
  for (const TPlacedGlyph& g : again.Glyphs) EXPECT_GT(g.Face->Glyph(g.GlyphId).Width, 0);
}

TEST(TextEngine, DecodeUtf8ReplacesMalformedSequences) {
  // A broken multi-byte sequence yields one U+FFFD as a whole, so E0 80 AF gives one, while two
  // invalid leads FF C0 give two. When adding rows, mind that a hex escape swallows any following
  // hex digit; "\x82z" works because z is not one.
  struct Row {
    const char* name;
    String in;
    std::u32string out;
  } rows[] = {
      {"ascii", "aZ", U"aZ"},
      {"two three four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
      {"lone continuation", "a\x80z", U"a\uFFFDz"},
      {"truncated at end", "a\xE2\x82", U"a\uFFFD"},
      {"truncated before ascii", "\xE2\x82z", U"\uFFFDz"},
      {"overlong", "\xE0\x80\xAF", U"\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
      {"invalid lead", "\xFF\xC0", U"\uFFFD\uFFFD"},
  };
  for (const Row& r : rows) EXPECT_EQ(DecodeUtf8(r.in), r.out) << r.name;
}

}  // namespace
