// The text engine beneath DrawText and the canvas text members: font lookup
// (fontconfig), rasterising (FreeType, grey-scale anti-aliasing), shaping
// (HarfBuzz), bidirectional ordering (FriBidi) and a glyph cache.
//
// Sections: font requests; faces and their glyph cache; font sets (a face
// plus fallback faces for characters it lacks); laid-out lines; the engine.
//
// The engine keeps every piece of font state itself, keyed by the request
// (name, height, style), so that TFont stays a plain value object. It is used
// from the user-interface thread only. Everything it hands out (faces, glyph
// bitmaps) stays valid until the engine's next Fonts() call that has to load
// a font it has not seen, which may drop faces that were not used for long.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/Utf8.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Text.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;
struct _FcConfig;
struct _FcFontSet;
struct _FcPattern;

// ---------------------------------------------------------- font requests ---

// What a font is asked for by: the name, the height (negative: the character
// height in pixels; positive: the cell height, ascent plus descent; zero: the
// default height) and the style.
struct TFontRequest {
  String Name = "Tahoma";
  Integer Height = -11;
  TFontStyles Style;

  static TFontRequest From(const TFont& Font) { return {Font.Name(), Font.Height(), Font.Style()}; }
  friend bool operator==(const TFontRequest&, const TFontRequest&) = default;
};

// An installed font family and the styles its files offer (no style,
// fsItalic, fsBold, fsBold + fsItalic; in that order, each once).
struct TFontFamilyInfo {
  String Name;
  std::vector<TFontStyles> Styles;
};

// ------------------------------------------------------------------- faces ---

// A glyph's coverage mask: Width x Height bytes, rows of Width bytes, 0 for
// no ink and 255 for full ink. Left is the offset of the first column from
// the pen position, Top the number of rows above the baseline of the first
// row (so the mask's top-left pixel is at pen x + Left, baseline y - Top).
struct TGlyphBitmap {
  Integer Left = 0;
  Integer Top = 0;
  Integer Width = 0;
  Integer Height = 0;
  std::vector<uint8_t> Coverage;
};

// One font file at one pixel size, with the style that has to be synthesised
// because the file lacks it (bold: widened outlines; italic: sheared ones).
class TFontFace {
 public:
  TFontFace(FT_FaceRec_* Face, Integer EmPixels, bool SyntheticBold, bool SyntheticItalic, String File);
  ~TFontFace();
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;

  const String& Family() const { return FFamily; }
  const String& File() const { return FFile; }
  bool IsBold() const { return FBold; }      // the file's own weight is bold
  bool IsItalic() const { return FItalic; }  // the file's own slant is italic or oblique
  bool SyntheticBold() const { return FSyntheticBold; }
  bool SyntheticItalic() const { return FSyntheticItalic; }
  Integer EmPixels() const { return FEmPixels; }
  Integer Ascent() const { return FAscent; }    // pixels above the baseline
  Integer Descent() const { return FDescent; }  // pixels below it
  Integer LineHeight() const { return FAscent + FDescent; }
  // Rows of the underline and strikeout relative to the baseline (positive
  // is below), each at least one pixel thick.
  Integer UnderlineOffset() const { return FUnderlineOffset; }
  Integer UnderlineThickness() const { return FUnderlineThickness; }
  Integer StrikeoutOffset() const { return FStrikeoutOffset; }
  Integer StrikeoutThickness() const { return FStrikeoutThickness; }
  // Extra advance, in 26.6 pixels, that synthetic bold adds to each glyph.
  Integer BoldAdvance() const { return FBoldAdvance; }

  // True when the file maps the character to a glyph of its own.
  bool HasChar(char32_t Ch) const;
  // The rendered glyph, from the cache after the first call. A glyph that
  // cannot be rendered answers an empty bitmap.
  const TGlyphBitmap& Glyph(uint32_t GlyphId);
  size_t CachedGlyphCount() const { return FGlyphs.size(); }
  hb_font_t* HbFont() const { return FHbFont; }

 private:
  FT_FaceRec_* FFace;
  hb_font_t* FHbFont = nullptr;
  String FFamily;
  String FFile;
  Integer FEmPixels;
  bool FBold = false;
  bool FItalic = false;
  bool FSyntheticBold;
  bool FSyntheticItalic;
  Integer FAscent = 0;
  Integer FDescent = 0;
  Integer FUnderlineOffset = 1;
  Integer FUnderlineThickness = 1;
  Integer FStrikeoutOffset = 0;
  Integer FStrikeoutThickness = 1;
  Integer FBoldAdvance = 0;
  std::unordered_map<uint32_t, TGlyphBitmap> FGlyphs;
};

// ------------------------------------------------------------- font sets ---

class TTextEngine;

// The face that a request resolves to, and the faces that fontconfig
// suggests for characters the face lacks (found when first needed).
class TFontSet {
 public:
  TFontFace& Primary() const { return *FPrimary; }
  // The face that draws the character: the primary face when it has it, else
  // the first fallback face that has it, else the primary face (which then
  // draws its "missing glyph" box).
  TFontFace& FaceFor(char32_t Ch);

 private:
  friend class TTextEngine;
  struct TFallback {
    String File;
    Integer Index = 0;
    bool Bold = false;
    bool Italic = false;
    TFontFace* Face = nullptr;  // loaded when first needed
    bool Failed = false;
  };
  TTextEngine* FEngine = nullptr;
  TFontRequest FRequest;
  TFontFace* FPrimary = nullptr;
  bool FFallbacksListed = false;
  std::vector<TFallback> FFallbacks;
  std::unordered_map<char32_t, TFontFace*> FCharFaces;
  uint64_t FLastUse = 0;
};

// ----------------------------------------------------------- laid-out lines ---

// A glyph placed on a line: X is the pen position in pixels from the line's
// left end, Y the offset from the baseline (positive is down). Cluster is the
// index of the first character that the glyph belongs to.
struct TPlacedGlyph {
  TFontFace* Face = nullptr;
  uint32_t GlyphId = 0;
  Int64 X = 0;
  Integer Y = 0;
  uint32_t Cluster = 0;
};

// One line, shaped and in visual order (left to right on the screen).
struct TTextLine {
  std::vector<TPlacedGlyph> Glyphs;
  Int64 Width = 0;  // the advance width in pixels
  // Horizontal spans [first, second) of the characters to underline as
  // prefixes, in pixels from the line's left end.
  std::vector<std::pair<Int64, Int64>> PrefixSpans;
};

// ------------------------------------------------------------------ engine ---

struct TTextEngineOptions {
  // Use this machine's fontconfig configuration and fonts. When false the
  // engine starts with an empty configuration (no fonts), plus FontFiles.
  bool SystemFonts = true;
  // Font files added to the configuration.
  std::vector<String> FontFiles;
  // Files loaded directly when fontconfig finds no font at all.
  std::vector<String> FallbackFiles = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
  };
};

class TTextEngine {
 public:
  TTextEngine() : TTextEngine(TTextEngineOptions()) {}
  explicit TTextEngine(TTextEngineOptions Options);
  ~TTextEngine();
  TTextEngine(const TTextEngine&) = delete;
  TTextEngine& operator=(const TTextEngine&) = delete;

  // The engine that DrawText and the canvases use, made at first use.
  static TTextEngine& Default();

  // The scalable font families that fontconfig lists for this engine,
  // sorted without regard to case.
  std::vector<TFontFamilyInfo> Families() const;

  // The fonts for a request, loaded at the first call for it. Raises
  // EFontError when no font at all can be loaded.
  TFontSet& Fonts(const TFontRequest& Request);

  // Lays out one line of text (line breaks in it are not treated as breaks).
  // Underline, when given, has one entry per character of Text; non-zero
  // marks a character whose glyphs get a prefix underline span. RightToLeft
  // makes the paragraph direction right to left.
  TTextLine Layout(TFontSet& Fonts, const std::u32string& Text, const std::vector<uint8_t>* Underline,
                   bool RightToLeft);

  size_t LoadedFaceCount() const { return FFaces.size(); }
  size_t CachedLineCount() const { return FLines.size(); }

 private:
  friend class TFontSet;
  struct TFaceKey {
    String File;
    Integer Index;
    Integer EmPixels;
    bool Bold;
    bool Italic;
    friend bool operator==(const TFaceKey&, const TFaceKey&) = default;
  };
  struct TCachedFace {
    TFaceKey Key;
    std::unique_ptr<TFontFace> Face;
  };
  struct TCachedSet {
    TFontRequest Request;
    std::unique_ptr<TFontSet> Set;
  };

  _FcPattern* MakePattern(const TFontRequest& Request) const;
  std::unique_ptr<TFontSet> LoadSet(const TFontRequest& Request);
  // The face of a file at a pixel size (Em <= 0: derive from Height), shared
  // by every set that uses it. Null when the file cannot be loaded.
  TFontFace* LoadFace(const String& File, Integer Index, Integer Height, Integer Em, bool SynthBold,
                      bool SynthItalic);
  void ListFallbacks(TFontSet& Set);
  void Evict();
  TTextLine LayoutUncached(TFontSet& Fonts, const std::u32string& Text, const std::vector<uint8_t>* Underline,
                           bool RightToLeft);

  TTextEngineOptions FOptions;
  FT_LibraryRec_* FLibrary = nullptr;
  _FcConfig* FConfig = nullptr;
  hb_buffer_t* FBuffer = nullptr;
  std::vector<TCachedFace> FFaces;
  std::vector<TCachedSet> FSets;
  TFontSet* FLastSet = nullptr;
  uint64_t FClock = 0;
  // Laid-out lines by font set, direction, text and prefix marks: captions
  // are drawn again and again with every repaint.
  std::unordered_map<std::u32string, TTextLine> FLines;
  std::u32string FLineKey;
};

