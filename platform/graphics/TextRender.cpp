// Sections: clipping helpers; preparing lines (breaks, prefixes, word
// breaking); drawing one laid-out line; RenderText and the one-line calls.
//
// Positions are computed in 64 bits and clipped before they are handed to
// the target, so rectangles near the integer limits cannot overflow.
#include "platform/graphics/TextRender.h"

#include <algorithm>

namespace {

// ------------------------------------------------------------ clipping ---

struct TClip {
  Int64 Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
};

TClip ToClip(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

TClip Intersect(const TClip& a, const TClip& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

// Blends the part of a mask at (x, y) that lies inside clip.
void BlendClipped(TTextTarget& target, const TClip& clip, Int64 x, Int64 y, const uint8_t* mask, Integer w,
                  Integer h, Integer stride, TColor color) {
  TClip c = Intersect(clip, {x, y, x + w, y + h});
  if (c.Empty()) return;
  const uint8_t* first = mask + size_t(c.Top - y) * size_t(stride) + size_t(c.Left - x);
  target.Blend(static_cast<Integer>(c.Left), static_cast<Integer>(c.Top), first, static_cast<Integer>(c.Right - c.Left),
               static_cast<Integer>(c.Bottom - c.Top), stride, color);
}

// Full coverage over a rectangle (underlines, strikeouts).
void FillClipped(TTextTarget& target, const TClip& clip, const TClip& r, TColor color) {
  TClip c = Intersect(clip, r);
  if (c.Empty()) return;
  Integer w = static_cast<Integer>(c.Right - c.Left), h = static_cast<Integer>(c.Bottom - c.Top);
  std::vector<uint8_t> full(size_t(w) * size_t(h), 255);
  target.Blend(static_cast<Integer>(c.Left), static_cast<Integer>(c.Top), full.data(), w, h, w, color);
}

// ------------------------------------------------------ preparing lines ---

// A line's characters and, per character, whether it is underlined as a
// prefix.
struct TPrepared {
  std::u32string Text;
  std::vector<uint8_t> Marks;
  bool AnyMark = false;
};

// Characters that shaping would show as boxes: a tab is a blank, a line
// break inside a single line is left out.
void AppendShown(TPrepared& p, char32_t c, bool mark) {
  if (c == U'\r' || c == U'\n') return;
  p.Text.push_back(c == U'\t' ? U' ' : c);
  p.Marks.push_back(mark ? 1 : 0);
  p.AnyMark = p.AnyMark || mark;
}

// One line with its prefixes processed: a single '&' is dropped and marks
// the character after it; "&&" is one '&'; a '&' at the end is dropped. Only
// the first MaxLineChars characters of a line are laid out.
TPrepared PrepareLine(const std::u32string& s, size_t from, size_t to, bool prefixes) {
  to = std::min(to, from + MaxLineChars);
  TPrepared p;
  p.Text.reserve(to - from);
  p.Marks.reserve(to - from);
  for (size_t i = from; i < to; ++i) {
    if (prefixes && s[i] == U'&') {
      if (i + 1 >= to) break;
      ++i;
      AppendShown(p, s[i], s[i] != U'&');
      continue;
    }
    AppendShown(p, s[i], false);
  }
  return p;
}

// Text decoded for laying out: a single line (whose breaks do not count) only
// as far as it is laid out, so that a caption of millions of characters costs
// what its first MaxLineChars cost.
std::u32string DecodeShown(const String& Text, bool Single) {
  if (!Single || Text.size() <= MaxLineChars) return DecodeUtf8(Text);
  size_t chars = 0, end = 0;
  for (; end < Text.size(); ++end)
    if ((static_cast<unsigned char>(Text[end]) & 0xC0) != 0x80 && chars++ == MaxLineChars) break;
  return DecodeUtf8(Text.substr(0, end));
}

// The text's lines: breaks at "\r\n", "\n" and "\r", or none for a single line.
std::vector<TPrepared> PrepareLines(const std::u32string& s, bool single, bool prefixes) {
  std::vector<TPrepared> lines;
  if (single) {
    lines.push_back(PrepareLine(s, 0, s.size(), prefixes));
    return lines;
  }
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != U'\r' && s[i] != U'\n') continue;
    lines.push_back(PrepareLine(s, start, i, prefixes));
    if (s[i] == U'\r' && i + 1 < s.size() && s[i + 1] == U'\n') ++i;
    start = i + 1;
  }
  lines.push_back(PrepareLine(s, start, s.size(), prefixes));
  return lines;
}

TTextLine LayoutPart(TTextEngine& engine, TFontSet& fonts, const TPrepared& p, size_t from, size_t to, bool rtl) {
  if (from == 0 && to == p.Text.size())
    return engine.Layout(fonts, p.Text, p.AnyMark ? &p.Marks : nullptr, rtl);
  std::u32string text = p.Text.substr(from, to - from);
  std::vector<uint8_t> marks(p.Marks.begin() + static_cast<std::ptrdiff_t>(from),
                             p.Marks.begin() + static_cast<std::ptrdiff_t>(to));
  return engine.Layout(fonts, text, p.AnyMark ? &marks : nullptr, rtl);
}

// Greedy word breaking: as many words per line as fit in maxWidth; a word
// wider than that stands on a line of its own. Blanks at a break are dropped.
void WrapLine(TTextEngine& engine, TFontSet& fonts, const TPrepared& p, bool rtl, Int64 maxWidth,
              std::vector<TTextLine>& out) {
  TTextLine whole = LayoutPart(engine, fonts, p, 0, p.Text.size(), rtl);
  if (whole.Width <= maxWidth) {
    out.push_back(std::move(whole));
    return;
  }
  const size_t n = p.Text.size();
  auto blank = [&](size_t i) { return p.Text[i] == U' '; };
  size_t start = 0;
  while (start < n) {
    // Candidate ends: after each word (before the blanks that follow it).
    size_t best = start;
    bool have = false;
    TTextLine bestLine;
    size_t i = start;
    while (i < n) {
      while (i < n && !blank(i)) ++i;
      TTextLine part = LayoutPart(engine, fonts, p, start, i, rtl);
      if (have && part.Width > maxWidth) break;
      bool fits = part.Width <= maxWidth;
      have = true;
      best = i;
      bestLine = std::move(part);
      if (!fits) break;
      while (i < n && blank(i)) ++i;
    }
    out.push_back(std::move(bestLine));
    start = best;
    while (start < n && blank(start)) ++start;
  }
}

// ------------------------------------------------------- drawing a line ---

struct TLineFlags {
  bool Glyphs = true;
  bool Prefixes = true;
};

void DrawLine(TTextTarget& target, const TTextStyle& style, TFontSet& fonts, TTextLine& line, Int64 x0, Int64 top,
              const TClip& clip, TLineFlags flags) {
  TFontFace& face = fonts.Primary();
  Int64 baseline = top + face.Ascent();
  if (style.Opaque) {
    TClip bg = Intersect(clip, {x0, top, x0 + line.Width, top + face.LineHeight()});
    if (!bg.Empty())
      target.FillBackground(Rect(static_cast<Integer>(bg.Left), static_cast<Integer>(bg.Top), static_cast<Integer>(bg.Right),
                                 static_cast<Integer>(bg.Bottom)));
  }
  if (flags.Glyphs) {
    for (const TPlacedGlyph& g : line.Glyphs) {
      const TGlyphBitmap& bm = g.Face->Glyph(g.GlyphId);
      if (bm.Coverage.empty()) continue;
      BlendClipped(target, clip, x0 + g.X + bm.Left, baseline + g.Y - bm.Top, bm.Coverage.data(), bm.Width,
                   bm.Height, bm.Width, style.Color);
    }
    if (style.Font.Style.Contains(fsUnderline)) {
      Int64 y = baseline + face.UnderlineOffset();
      FillClipped(target, clip, {x0, y, x0 + line.Width, y + face.UnderlineThickness()}, style.Color);
    }
    if (style.Font.Style.Contains(fsStrikeOut)) {
      Int64 y = baseline + face.StrikeoutOffset();
      FillClipped(target, clip, {x0, y, x0 + line.Width, y + face.StrikeoutThickness()}, style.Color);
    }
  }
  if (flags.Prefixes) {
    Int64 y = baseline + face.UnderlineOffset();
    for (auto [lo, hi] : line.PrefixSpans)
      FillClipped(target, clip, {x0 + lo, y, x0 + hi, y + face.UnderlineThickness()}, style.Color);
  }
}

Int64 FloorDiv2(Int64 v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

}  // namespace

// ----------------------------------------------------------- RenderText ---

Integer RenderText(TTextEngine& Engine, TTextTarget* Target, const TTextStyle& Style, const String& Text,
                   TRect& Rect, Cardinal Format) {
  TFontSet& fonts = Engine.Fonts(Style.Font);
  const Int64 lineHeight = fonts.Primary().LineHeight();
  const bool single = (Format & DT_SINGLELINE) != 0;
  const bool rtl = (Format & DT_RTLREADING) != 0;

  std::vector<TPrepared> prepared = PrepareLines(DecodeShown(Text, single), single, (Format & DT_NOPREFIX) == 0);
  std::vector<TTextLine> lines;
  lines.reserve(prepared.size());
  const Int64 rectWidth = Int64(Rect.Right) - Rect.Left;
  for (const TPrepared& p : prepared) {
    if ((Format & DT_WORDBREAK) && !single)
      WrapLine(Engine, fonts, p, rtl, rectWidth, lines);
    else
      lines.push_back(LayoutPart(Engine, fonts, p, 0, p.Text.size(), rtl));
  }

  Int64 width = 0;
  for (const TTextLine& l : lines) width = std::max(width, l.Width);
  const Int64 height = Int64(lines.size()) * lineHeight;

  Int64 top = Rect.Top;
  if (single && (Format & DT_BOTTOM))
    top = Int64(Rect.Bottom) - lineHeight;
  else if (single && (Format & DT_VCENTER))
    top = FloorDiv2(Int64(Rect.Top) + Rect.Bottom - lineHeight);
  // With DT_VCENTER or DT_BOTTOM the answer is where the text ends below
  // Rect.Top, also when measuring; 0 is the failure answer, so an offset of
  // 0 is reported as 1.
  Int64 answer = height;
  if (Format & (DT_VCENTER | DT_BOTTOM)) {
    answer = top - Rect.Top + height;
    if (answer == 0) answer = 1;
  }

  if (Format & DT_CALCRECT) {
    Rect.Right = SaturateToInteger(Int64(Rect.Left) + width);
    // Measuring no text gives an empty rectangle, though the answer is
    // still the height of the line it would take; a single line keeps that
    // line's height in the rectangle too.
    const bool none = Text.empty() && !single;
    Rect.Bottom = none ? Rect.Top : SaturateToInteger(Int64(Rect.Top) + height);
    return SaturateToInteger(answer);
  }

  if (Target) {
    TClip clip = ToClip(Target->Bounds());
    if (!(Format & DT_NOCLIP)) clip = Intersect(clip, ToClip(Rect));
    if (!clip.Empty()) {
      TLineFlags flags;
      flags.Glyphs = (Format & DT_PREFIXONLY) == 0;
      flags.Prefixes = (Format & DT_HIDEPREFIX) == 0;
      Int64 y = top;
      for (TTextLine& line : lines) {
        Int64 x = Rect.Left;
        if (Format & DT_RIGHT)
          x = Int64(Rect.Right) - line.Width;
        else if (Format & DT_CENTER)
          x = FloorDiv2(Int64(Rect.Left) + Rect.Right - line.Width);
        if (y >= clip.Bottom) break;
        if (y + lineHeight > clip.Top) DrawLine(*Target, Style, fonts, line, x, y, clip, flags);
        y += lineHeight;
      }
    }
  }
  return SaturateToInteger(answer);
}

TPoint MeasureTextLine(TTextEngine& Engine, const TFontRequest& Font, const String& Text) {
  TFontSet& fonts = Engine.Fonts(Font);
  std::u32string text = DecodeShown(Text, true);
  TPrepared p = PrepareLine(text, 0, text.size(), false);
  TTextLine line = Engine.Layout(fonts, p.Text, nullptr, false);
  return {SaturateToInteger(line.Width), fonts.Primary().LineHeight()};
}

Integer RenderTextLine(TTextEngine& Engine, TTextTarget& Target, const TTextStyle& Style, Integer X, Integer Y,
                       const String& Text) {
  TFontSet& fonts = Engine.Fonts(Style.Font);
  std::u32string text = DecodeShown(Text, true);
  TPrepared p = PrepareLine(text, 0, text.size(), false);
  TTextLine line = Engine.Layout(fonts, p.Text, nullptr, false);
  DrawLine(Target, Style, fonts, line, X, Y, ToClip(Target.Bounds()), TLineFlags{true, false});
  return SaturateToInteger(line.Width);
}
