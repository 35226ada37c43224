// Sections: family substitutes; faces; font sets; the engine (lookup,
// loading, eviction); layout (itemising, bidi, shaping, prefix spans).
#include "platform/graphics/TextEngine.h"

#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The largest em size rasterised. Larger requests are drawn at this size:
// a mask per glyph of a few megabytes is the most a caption may cost.
constexpr Integer MaxEmPixels = 1000;
// Font sets kept before the least recently used are dropped.
constexpr size_t MaxSets = 48;
// Laid-out lines kept before the line cache starts again, and the longest
// line that is cached.
constexpr size_t MaxCachedLines = 2048;
constexpr size_t MaxCachedLineLength = 256;
// The em size used for a height of zero (the platform's default height).
constexpr Integer DefaultEmPixels = 11;

Integer ClampEm(Int64 em) { return static_cast<Integer>(std::clamp<Int64>(em, 1, MaxEmPixels)); }

// Font units to whole pixels, rounded up (metrics that must hold the ink).
Integer UnitsToPixelsCeil(Int64 units, Integer em, Integer upem) {
  if (upem <= 0) return 0;
  Int64 n = units * em;
  // Integer division truncates toward zero, which is already rounding up for a negative value. At
  // em 11 and 2048 units per em, 1901 units (10.2 pixels) give 11 and -483 units (-2.6) give -2.
  return static_cast<Integer>(n >= 0 ? (n + upem - 1) / upem : -((-n) / upem));
}

Integer UnitsToPixelsRound(Int64 units, Integer em, Integer upem) {
  if (upem <= 0) return 0;
  Int64 n = units * em;
  // Halves round away from zero here, unlike Round26_6, which rounds them up.
  return static_cast<Integer>(n >= 0 ? (n + upem / 2) / upem : -((-n + upem / 2) / upem));
}

// 26.6 to whole pixels, rounded to the nearest (halves up), also for negatives.
Int64 Round26_6(Int64 v) {
  Int64 q = v + 32;
  // Division alone would truncate negatives toward zero, so the second branch makes it a floor:
  // -64 gives q = -32 and the answer -1, not 0. Halves go up on both sides: 96 (1.5 pixels) gives
  // 2 and -96 gives -1.
  return q >= 0 ? q / 64 : -((-q + 63) / 64);
}

// The answer only decides whether LayoutUncached runs FriBidi. A range that is too wide costs
// time, but a strong right-to-left character missed here would leave its line in logical order.
bool IsRtlChar(char32_t c) {
  // Hebrew, Arabic, Syriac, Thaana, NKo, Samaritan, Mandaic, the Arabic
  // supplements and presentation forms, and the right-to-left marks: below
  // U+0590 and outside these no strong right-to-left character exists, so a
  // left-to-right line without any of them needs no bidi pass.
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
         c == 0x200F || c == 0x202B || c == 0x202E || c == 0x2067 || (c >= 0x10800 && c <= 0x10FFF) ||
         (c >= 0x1E800 && c <= 0x1EFFF);
}

// L1 is the rule of the Unicode bidirectional algorithm that puts whitespace at the end of a line
// back to the paragraph level.
bool IsWhitespaceForL1(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A); }

}  // namespace

// ------------------------------------------------------ family substitutes ---

std::vector<String> FontFamilyCandidates(const String& Name) {
  // DejaVu Sans is a humanist sans of Tahoma's build; Liberation Sans has
  // Arial's metrics and serves for MS Sans Serif, the Arial-like UI face.
  if (SameText(Name, "Tahoma")) return {Name, "DejaVu Sans", "Liberation Sans", "Noto Sans"};
  if (SameText(Name, "MS Sans Serif") || SameText(Name, "Microsoft Sans Serif"))
    return {Name, "Liberation Sans", "DejaVu Sans", "Noto Sans"};
  if (SameText(Name, "Arial")) return {Name, "Liberation Sans", "DejaVu Sans", "Noto Sans"};
  if (Name.empty()) return {"DejaVu Sans", "Liberation Sans"};
  return {Name};
}

// ------------------------------------------------------------------ faces ---

TFontFace::TFontFace(FT_FaceRec_* Face, Integer EmPixels, bool SyntheticBold, bool SyntheticItalic, String File)
    : FFace(Face),
      FFile(std::move(File)),
      FEmPixels(EmPixels),
      FSyntheticBold(SyntheticBold),
      FSyntheticItalic(SyntheticItalic) {
  // FreeType leaves family_name null when the file gives none, and a String must not be built from
  // a null pointer.
  FFamily = Face->family_name ? Face->family_name : "";
  FBold = (Face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  FItalic = (Face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  // A width of 0 means the same as the height. The size has to be set before the size metrics are
  // read and before the HarfBuzz font is made below, since that takes its scale from the face's
  // current size.
  FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(EmPixels));

  Integer upem = Face->units_per_EM;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(Face, FT_SFNT_OS2));
  if (FT_IS_SCALABLE(Face) && upem > 0) {
    // The cell is the Windows ascent and descent when the file has them: what
    // the platform's text height is measured by.
    Int64 asc = Face->ascender, desc = -Face->descender;
    // FreeType marks an absent OS/2 table with version 0xFFFF. The sum guards against tables whose
    // Windows fields are zero; in both cases the face's general ascender and descender stay in
    // use.
    if (os2 && os2->version != 0xFFFF && (os2->usWinAscent + os2->usWinDescent) > 0) {
      asc = os2->usWinAscent;
      desc = os2->usWinDescent;
    }
    FAscent = UnitsToPixelsCeil(asc, EmPixels, upem);
    FDescent = UnitsToPixelsCeil(desc, EmPixels, upem);
    FUnderlineThickness = std::max(1, UnitsToPixelsRound(Face->underline_thickness, EmPixels, upem));
    // FreeType's underline position is the centre of the stroke, negative below the baseline;
    // taking off half the thickness gives the top row. With position -130, thickness 90, em 40 and
    // 1000 units per em, the thickness is 4 and the offset 5 - 2 = 3.
    FUnderlineOffset = std::max(1, UnitsToPixelsRound(-Int64(Face->underline_position), EmPixels, upem) -
                                       FUnderlineThickness / 2);
    if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
      FStrikeoutThickness = std::max(1, UnitsToPixelsRound(os2->yStrikeoutSize, EmPixels, upem));
      // The font measures upward from the baseline and the offsets here count downward, hence the
      // sign. The position is the top of the stroke, so no half thickness is taken off.
      FStrikeoutOffset = -UnitsToPixelsRound(os2->yStrikeoutPosition, EmPixels, upem);
    } else {
      FStrikeoutThickness = FUnderlineThickness;
      FStrikeoutOffset = -(FAscent / 3);
    }
  } else {
    // A bitmap font has no usable font units, so the cell comes from the selected size's 26.6
    // metrics, rounded up. The underline fields and the strikeout thickness keep their defaults of
    // one pixel.
    FAscent = static_cast<Integer>((Face->size->metrics.ascender + 63) >> 6);
    FDescent = static_cast<Integer>((-Face->size->metrics.descender + 63) >> 6);
    FStrikeoutOffset = -(FAscent / 3);
  }
  // At least one row below the baseline is needed, or the fitting step that follows could reduce
  // the underline to no thickness.
  if (FDescent < 1) FDescent = 1;
  // The underline stays within the cell, so a line's background holds it.
  if (FUnderlineOffset + FUnderlineThickness > FDescent) {
    FUnderlineThickness = std::min(FUnderlineThickness, FDescent);
    // Moves the stroke up until its last row is the last row of the cell: with descent 3, offset 2
    // and thickness 2, the offset becomes 1.
    FUnderlineOffset = FDescent - FUnderlineThickness;
  }
  // One twenty-fourth of the em in 26.6, rounded to whole pixels and at least one. Em 11 gives 29,
  // which rounds to 0 and is raised to 64; em 48 gives 128, two pixels.
  if (FSyntheticBold) FBoldAdvance = std::max<Integer>(64, (EmPixels * 64 / 24 + 32) & ~63);

  FHbFont = hb_ft_font_create_referenced(Face);
  // These must stay the flags that Glyph() loads with, so that the advances used for shaping
  // belong to the same hinted outlines that are drawn.
  hb_ft_font_set_load_flags(FHbFont, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
}

TFontFace::~TFontFace() {
  // The HarfBuzz font holds its own reference to the face, so both calls are needed before
  // FreeType frees it.
  hb_font_destroy(FHbFont);
  FT_Done_Face(FFace);
}

bool TFontFace::HasChar(char32_t Ch) const { return FT_Get_Char_Index(FFace, Ch) != 0; }

const TGlyphBitmap& TFontFace::Glyph(uint32_t GlyphId) {
  auto it = FGlyphs.find(GlyphId);
  if (it != FGlyphs.end()) return it->second;
  // The entry is made before rendering, so a glyph that fails leaves its empty bitmap in the cache
  // and is not tried again. References into an unordered_map survive later insertions, so returned
  // bitmaps stay put while the cache grows.
  TGlyphBitmap& g = FGlyphs[GlyphId];
  if (FT_Load_Glyph(FFace, GlyphId, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return g;
  FT_GlyphSlot slot = FFace->glyph;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (FSyntheticItalic) {
      // A shear about the baseline: x' = x + 0.2 y.
      FT_Matrix shear{0x10000, 0x3333, 0, 0x10000};
      FT_Outline_Transform(&slot->outline, &shear);
    }
    // Widens the outline horizontally only, by the same amount that LayoutUncached adds to the
    // advance, so the space between letters is kept.
    if (FSyntheticBold) FT_Outline_EmboldenXY(&slot->outline, FBoldAdvance, 0);
  }
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
  const FT_Bitmap& bm = slot->bitmap;
  // A blank such as the space ends here with an empty mask; its advance comes from shaping and is
  // not affected.
  if (bm.width == 0 || bm.rows == 0 || !bm.buffer) return g;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO) return g;
  g.Left = slot->bitmap_left;
  g.Top = slot->bitmap_top;
  g.Width = static_cast<Integer>(bm.width);
  g.Height = static_cast<Integer>(bm.rows);
  g.Coverage.resize(size_t(bm.width) * bm.rows);
  for (unsigned y = 0; y < bm.rows; ++y) {
    // A negative pitch is read as rows stored bottom first: with three rows, output row 0 comes
    // from stored row 2. The coverage rows are packed without the padding that the pitch may
    // include.
    const unsigned char* row = bm.pitch >= 0 ? bm.buffer + size_t(y) * unsigned(bm.pitch)
                                             : bm.buffer + size_t(bm.rows - 1 - y) * unsigned(-bm.pitch);
    uint8_t* dst = g.Coverage.data() + size_t(y) * bm.width;
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      // Stretches the grey range to 0..255: with 17 levels, the value 8 becomes 8 * 255 / 16 =
      // 127. The 255 used for a missing count also avoids dividing by zero.
      unsigned levels = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
      for (unsigned x = 0; x < bm.width; ++x) dst[x] = static_cast<uint8_t>(row[x] * 255u / levels);
    } else {
      // One bit per pixel, highest bit first: x = 10 reads byte 1 with mask 0x20.
      for (unsigned x = 0; x < bm.width; ++x) dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    }
  }
  return g;
}

// -------------------------------------------------------------- font sets ---

TFontFace& TFontSet::FaceFor(char32_t Ch) {
  if (FPrimary->HasChar(Ch)) return *FPrimary;
  auto it = FCharFaces.find(Ch);
  if (it != FCharFaces.end()) return *it->second;
  // Stays the primary face if no fallback has the character, and that result is cached below as
  // well, so the fallbacks are searched once per missing character.
  TFontFace* found = FPrimary;
  if (!FFallbacksListed) FEngine->ListFallbacks(*this);
  for (TFallback& f : FFallbacks) {
    if (f.Failed) continue;
    if (!f.Face) {
      bool wantBold = FRequest.Style.Contains(fsBold), wantItalic = FRequest.Style.Contains(fsItalic);
      // Passing the primary's em makes LoadFace ignore the height, so fallback glyphs have the
      // same em size as their neighbours. A style is synthesised only when it was requested and
      // the file lacks it.
      f.Face = FEngine->LoadFace(f.File, f.Index, FRequest.Height, FPrimary->EmPixels(), wantBold && !f.Bold,
                                 wantItalic && !f.Italic);
      if (!f.Face) {
        // Remembered so that a file that cannot be opened is not tried again for each new
        // character.
        f.Failed = true;
        continue;
      }
    }
    if (f.Face->HasChar(Ch)) {
      found = f.Face;
      break;
    }
  }
  FCharFaces.emplace(Ch, found);
  return *found;
}

// ----------------------------------------------------------------- engine ---

TTextEngine::TTextEngine(TTextEngineOptions Options) : FOptions(std::move(Options)) {
  // A failure is not reported here: with a null library LoadFace answers null for every file, and
  // the first Fonts() call raises EFontError.
  if (FT_Init_FreeType(&FLibrary) != 0) FLibrary = nullptr;
  FConfig = FOptions.SystemFonts ? FcInitLoadConfigAndFonts() : FcConfigCreate();
  if (FConfig) {
    for (const String& f : FOptions.FontFiles)
      FcConfigAppFontAddFile(FConfig, reinterpret_cast<const FcChar8*>(f.c_str()));
  }
  FBuffer = hb_buffer_create();
}

TTextEngine::~TTextEngine() {
  // Order matters: sets point at faces, and faces must be released while the FreeType library
  // still exists. Left to the members' own destruction, the faces would go after FT_Done_FreeType.
  FSets.clear();
  FFaces.clear();
  hb_buffer_destroy(FBuffer);
  if (FConfig) FcConfigDestroy(FConfig);
  if (FLibrary) FT_Done_FreeType(FLibrary);
}

TTextEngine& TTextEngine::Default() {
  static TTextEngine engine;
  return engine;
}

// The caller owns the returned pattern and must destroy it. Families are added in order of
// preference, and the two substitution calls are required before matching or sorting.
FcPattern* TTextEngine::MakePattern(const TFontRequest& Request) const {
  FcPattern* pat = FcPatternCreate();
  for (const String& family : FontFamilyCandidates(Request.Name))
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, Request.Style.Contains(fsBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, Request.Style.Contains(fsItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(FConfig, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  return pat;
}

namespace {

// The file, index and own style of a matched font.
struct TMatchedFile {
  String File;
  Integer Index = 0;
  bool Bold = false;
  bool Italic = false;
};

bool ReadMatch(FcPattern* font, TMatchedFile& out) {
  FcChar8* file = nullptr;
  // The string belongs to the pattern, so it is copied into out before the caller destroys the
  // pattern.
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
  out.File = reinterpret_cast<const char*>(file);
  // These defaults stand when the pattern lacks a property, so such a font counts as index 0,
  // regular and upright.
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(font, FC_SLANT, 0, &slant);
  out.Index = index;
  // Demibold already counts as bold and is not widened further; a medium weight does not, so a
  // bold request synthesises it. Likewise an oblique slant counts as italic.
  out.Bold = weight >= FC_WEIGHT_DEMIBOLD;
  out.Italic = slant != FC_SLANT_ROMAN;
  return true;
}

}  // namespace

TFontFace* TTextEngine::LoadFace(const String& File, Integer Index, Integer Height, Integer Em, bool SynthBold,
                                 bool SynthItalic) {
  if (!FLibrary) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(FLibrary, File.c_str(), Index, &face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes <= 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  if (Em <= 0) {
    if (Height < 0) {
      Em = ClampEm(-Int64(Height));
    } else if (Height == 0) {
      Em = DefaultEmPixels;
    } else {
      // A positive height is the cell: find the em whose cell it is.
      Int64 cell = Int64(face->ascender) - face->descender;
      auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      if (os2 && os2->version != 0xFFFF && (os2->usWinAscent + os2->usWinDescent) > 0)
        cell = Int64(os2->usWinAscent) + os2->usWinDescent;
      Em = cell > 0 ? ClampEm((Int64(Height) * face->units_per_EM + cell / 2) / cell) : ClampEm(Height);
    }
  }
  Em = ClampEm(Em);
  TFaceKey key{File, Index, Em, SynthBold, SynthItalic};
  for (TCachedFace& c : FFaces) {
    if (c.Key == key) {
      FT_Done_Face(face);
      return c.Face.get();
    }
  }
  if (!FT_IS_SCALABLE(face)) FT_Select_Size(face, 0);
  auto f = std::make_unique<TFontFace>(face, Em, SynthBold, SynthItalic, File);
  TFontFace* result = f.get();
  FFaces.push_back({key, std::move(f)});
  return result;
}

std::unique_ptr<TFontSet> TTextEngine::LoadSet(const TFontRequest& Request) {
  auto set = std::make_unique<TFontSet>();
  set->FEngine = this;
  set->FRequest = Request;
  bool wantBold = Request.Style.Contains(fsBold), wantItalic = Request.Style.Contains(fsItalic);
  String tried;
  if (FConfig) {
    FcPattern* pat = MakePattern(Request);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(FConfig, pat, &result);
    TMatchedFile m;
    if (font && ReadMatch(font, m)) {
      set->FPrimary = LoadFace(m.File, m.Index, Request.Height, 0, wantBold && !m.Bold, wantItalic && !m.Italic);
      if (!set->FPrimary) tried += " " + m.File;
    }
    if (font) FcPatternDestroy(font);
    FcPatternDestroy(pat);
  }
  for (size_t i = 0; !set->FPrimary && i < FOptions.FallbackFiles.size(); ++i) {
    // No style is read for these files, so the whole requested style is synthesised.
    set->FPrimary = LoadFace(FOptions.FallbackFiles[i], 0, Request.Height, 0, wantBold, wantItalic);
    tried += " " + FOptions.FallbackFiles[i];
  }
  if (!set->FPrimary) {
    String families;
    for (const String& f : FontFamilyCandidates(Request.Name)) families += (families.empty() ? "" : ", ") + f;
    throw EFontError("No font could be loaded for \"" + Request.Name + "\": fontconfig found none of " + families +
                     " and no fallback file could be opened (tried:" + (tried.empty() ? String(" none") : tried) +
                     ")");
  }
  return set;
}

void TTextEngine::ListFallbacks(TFontSet& Set) {
  // Set before anything can return, so an empty list is not asked for again.
  Set.FFallbacksListed = true;
  if (!FConfig) return;
  FcPattern* pat = MakePattern(Set.FRequest);
  FcResult result = FcResultNoMatch;
  // FcTrue trims fonts that add no characters beyond those sorted before them. Here the files are
  // only noted; FaceFor opens them one at a time as needed.
  FcFontSet* fonts = FcFontSort(FConfig, pat, FcTrue, nullptr, &result);
  if (fonts) {
    for (int i = 0; i < fonts->nfont; ++i) {
      TMatchedFile m;
      if (!ReadMatch(fonts->fonts[i], m)) continue;
      if (m.File == Set.FPrimary->File()) continue;
      TFontSet::TFallback f;
      f.File = m.File;
      f.Index = m.Index;
      f.Bold = m.Bold;
      f.Italic = m.Italic;
      Set.FFallbacks.push_back(std::move(f));
    }
    FcFontSetDestroy(fonts);
  }
  FcPatternDestroy(pat);
}

void TTextEngine::Evict() {
  if (FSets.size() <= MaxSets) return;
  // Cached lines point at faces that may go now.
  FLines.clear();
  while (FSets.size() > MaxSets) {
    auto oldest = std::min_element(FSets.begin(), FSets.end(), [](const TCachedSet& a, const TCachedSet& b) {
      return a.Set->FLastUse < b.Set->FLastUse;
    });
    if (oldest->Set.get() == FLastSet) FLastSet = nullptr;
    FSets.erase(oldest);
  }
  // Faces that no set uses any more go too.
  std::vector<const TFontFace*> used;
  for (const TCachedSet& s : FSets) {
    used.push_back(s.Set->FPrimary);
    for (const auto& f : s.Set->FFallbacks)
      if (f.Face) used.push_back(f.Face);
  }
  std::erase_if(FFaces, [&](const TCachedFace& c) {
    return std::find(used.begin(), used.end(), c.Face.get()) == used.end();
  });
}

TFontSet& TTextEngine::Fonts(const TFontRequest& Request) {
  ++FClock;
  if (FLastSet && FLastSet->FRequest == Request) {
    FLastSet->FLastUse = FClock;
    return *FLastSet;
  }
  for (TCachedSet& c : FSets) {
    if (c.Request == Request) {
      FLastSet = c.Set.get();
      FLastSet->FLastUse = FClock;
      return *FLastSet;
    }
  }
  // LoadSet may throw; nothing has been cached at that point, so the next call for this request
  // tries again.
  std::unique_ptr<TFontSet> set = LoadSet(Request);
  set->FLastUse = FClock;
  FLastSet = set.get();
  FSets.push_back({Request, std::move(set)});
  Evict();
  return *FLastSet;
}

// ----------------------------------------------------------------- layout ---

namespace {

// Characters Start up to but not including End. An odd level means the run reads right to left.
struct TRun {
  size_t Start;
  size_t End;
  TFontFace* Face;
  FriBidiLevel Level;
  hb_script_t Script;
};

// Such characters stay in the face of the character before them. Giving a mark a face of its own
// would split the run, and HarfBuzz could no longer attach it to its base.
bool IsMarkOrIgnorable(hb_unicode_funcs_t* uf, char32_t c) {
  hb_unicode_general_category_t gc = hb_unicode_general_category(uf, c);
  return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
         gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK || gc == HB_UNICODE_GENERAL_CATEGORY_FORMAT ||
         gc == HB_UNICODE_GENERAL_CATEGORY_CONTROL || c == 0xFE0F || c == 0xFE0E;
}

}  // namespace

TTextLine TTextEngine::Layout(TFontSet& Fonts, const std::u32string& Text, const std::vector<uint8_t>* Underline,
                              bool RightToLeft) {
  if (Text.size() > MaxCachedLineLength) return LayoutUncached(Fonts, Text, Underline, RightToLeft);
  // The key: the set's address, the direction, the text, then the indices
  // of the marked characters.
  auto addr = reinterpret_cast<uintptr_t>(&Fonts);
  FLineKey.clear();
  FLineKey.push_back(static_cast<char32_t>(addr & 0xFFFFFFFFu));
  FLineKey.push_back(static_cast<char32_t>(uint64_t(addr) >> 32));
  FLineKey.push_back(RightToLeft ? 1 : 0);
  FLineKey.append(Text);
  FLineKey.push_back(0xFFFFFFFFu);
  if (Underline)
    for (size_t i = 0; i < Underline->size() && i < Text.size(); ++i)
      if ((*Underline)[i]) FLineKey.push_back(static_cast<char32_t>(i));
  auto it = FLines.find(FLineKey);
  if (it != FLines.end()) return it->second;
  if (FLines.size() >= MaxCachedLines) FLines.clear();
  TTextLine line = LayoutUncached(Fonts, Text, Underline, RightToLeft);
  FLines.emplace(FLineKey, line);
  return line;
}

TTextLine TTextEngine::LayoutUncached(TFontSet& Fonts, const std::u32string& Text,
                                      const std::vector<uint8_t>* Underline, bool RightToLeft) {
  TTextLine line;
  const size_t n = Text.size();
  if (n == 0) return line;
  // FriBidi and HarfBuzz count in int; a longer line is cut, not overrun.
  const size_t len = std::min<size_t>(n, size_t(1) << 28);

  // Levels: a left-to-right line without right-to-left characters is all at
  // level 0; anything else goes through the bidi algorithm.
  std::vector<FriBidiLevel> levels(len, RightToLeft ? 1 : 0);
  bool needBidi = RightToLeft;
  for (size_t i = 0; i < len && !needBidi; ++i) needBidi = IsRtlChar(Text[i]);
  if (needBidi) {
    std::vector<FriBidiCharType> types(len);
    std::vector<FriBidiBracketType> brackets(len);
    auto* chars = reinterpret_cast<const FriBidiChar*>(Text.data());
    fribidi_get_bidi_types(chars, static_cast<FriBidiStrIndex>(len), types.data());
    fribidi_get_bracket_types(chars, static_cast<FriBidiStrIndex>(len), types.data(), brackets.data());
    FriBidiParType dir = RightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(len), &dir,
                                            levels.data()) == 0)
      std::fill(levels.begin(), levels.end(), RightToLeft ? 1 : 0);
    // Whitespace at the end of the line takes the paragraph level.
    for (size_t i = len; i > 0 && IsWhitespaceForL1(Text[i - 1]); --i) levels[i - 1] = RightToLeft ? 1 : 0;
  }

  // Runs of one face, one level and one script.
  hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
  std::vector<TRun> runs;
  {
    std::vector<hb_script_t> scripts(len);
    hb_script_t last = HB_SCRIPT_INVALID;
    for (size_t i = 0; i < len; ++i) {
      hb_script_t s = hb_unicode_script(uf, Text[i]);
      // Punctuation, digits and marks join the script before them, so they do not split runs. In
      // "(abc)" the closing bracket becomes Latin here, and the opening one in the backward pass.
      if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN) s = last;
      scripts[i] = s;
      if (s != HB_SCRIPT_INVALID) last = s;
    }
    // Leading common characters take the first real script.
    for (size_t i = len; i > 0; --i)
      if (scripts[i - 1] == HB_SCRIPT_INVALID) scripts[i - 1] = i < len ? scripts[i] : HB_SCRIPT_COMMON;
    TFontFace* prevFace = &Fonts.Primary();
    for (size_t i = 0; i < len; ++i) {
      TFontFace* face = (i > 0 && IsMarkOrIgnorable(uf, Text[i])) ? prevFace : &Fonts.FaceFor(Text[i]);
      prevFace = face;
      if (!runs.empty() && runs.back().Face == face && runs.back().Level == levels[i] &&
          runs.back().Script == scripts[i]) {
        runs.back().End = i + 1;
      } else {
        runs.push_back({i, i + 1, face, levels[i], scripts[i]});
      }
    }
  }

  // Visual order of the runs: from the highest level down to the lowest odd
  // level, reverse every sequence of runs at that level or above.
  std::vector<size_t> order(runs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (needBidi) {
    // The lowest odd level is the lowest level present, rounded up to odd.
    FriBidiLevel maxLevel = 0, minLevel = std::numeric_limits<FriBidiLevel>::max();
    for (const TRun& r : runs) {
      maxLevel = std::max(maxLevel, r.Level);
      minLevel = std::min(minLevel, r.Level);
    }
    const int minOdd = minLevel | 1;
    // With run levels 0 1 2 1 0 for runs A B C D E, level 2 reverses C alone and level 1 reverses
    // B C D, giving A D C B E.
    for (int lvl = maxLevel; lvl >= minOdd && lvl > 0; --lvl) {
      for (size_t i = 0; i < order.size();) {
        if (runs[order[i]].Level < lvl) {
          ++i;
          continue;
        }
        size_t j = i;
        while (j < order.size() && runs[order[j]].Level >= lvl) ++j;
        std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
      }
    }
  }

  // Shape each run in visual order; HarfBuzz answers right-to-left runs with
  // their glyphs already left to right.
  Int64 pen = 0;  // 26.6
  for (size_t oi : order) {
    const TRun& r = runs[oi];
    hb_buffer_clear_contents(FBuffer);
    // The whole line is passed with the run as a range in it, so Arabic letters join correctly
    // across run borders and cluster values are indices into Text, not into the run.
    hb_buffer_add_utf32(FBuffer, reinterpret_cast<const uint32_t*>(Text.data()), static_cast<int>(len),
                        static_cast<unsigned>(r.Start), static_cast<int>(r.End - r.Start));
    hb_buffer_set_direction(FBuffer, (r.Level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(FBuffer, r.Script);
    hb_buffer_set_language(FBuffer, hb_language_get_default());
    hb_shape(r.Face->HbFont(), FBuffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(FBuffer, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(FBuffer, &count);
    size_t firstGlyph = line.Glyphs.size();
    for (unsigned g = 0; g < count; ++g) {
      TPlacedGlyph pg;
      pg.Face = r.Face;
      pg.GlyphId = info[g].codepoint;
      pg.Cluster = info[g].cluster;
      // The pen stays unrounded so that errors do not add up: with advances of 416 (6.5 pixels)
      // the glyphs stand at 0, 7 and 13, where rounded advances would give 14.
      pg.X = Round26_6(pen + pos[g].x_offset);
      pg.Y = static_cast<Integer>(-Round26_6(pos[g].y_offset));
      line.Glyphs.push_back(pg);
      Int64 adv = pos[g].x_advance;
      // Glyphs without an advance, such as combining marks, get no bold widening either, so they
      // stay over their base.
      if (adv != 0) adv += r.Face->BoldAdvance();
      pen += adv;
    }
    if (Underline) {
      // A marked character is underlined under the glyphs of the cluster it
      // falls in (a ligature or a base with its marks underlines as a whole).
      std::vector<uint32_t> clusters;
      for (size_t g = firstGlyph; g < line.Glyphs.size(); ++g) clusters.push_back(line.Glyphs[g].Cluster);
      std::sort(clusters.begin(), clusters.end());
      clusters.erase(std::unique(clusters.begin(), clusters.end()), clusters.end());
      for (size_t c = r.Start; c < r.End && c < Underline->size(); ++c) {
        if (!(*Underline)[c] || clusters.empty()) continue;
        // Finds the last cluster that starts at or before the character: with clusters 4 and 6,
        // character 5 belongs to cluster 4.
        auto it = std::upper_bound(clusters.begin(), clusters.end(), static_cast<uint32_t>(c));
        if (it == clusters.begin()) continue;
        uint32_t cl = *(it - 1);
        Int64 lo = INT64_MAX, hi = INT64_MIN;
        for (size_t g = firstGlyph; g < line.Glyphs.size(); ++g) {
          Int64 adv = pos[g - firstGlyph].x_advance;
          if (adv != 0) adv += r.Face->BoldAdvance();
          if (line.Glyphs[g].Cluster == cl) {
            // Takes the shaping offset back out to recover the pen position, so the span covers
            // the cluster's advance and not its shifted ink.
            Int64 x0 = line.Glyphs[g].X - Round26_6(pos[g - firstGlyph].x_offset);
            lo = std::min(lo, x0);
            hi = std::max(hi, x0 + Round26_6(adv));
          }
        }
        // A cluster with no advance leaves lo equal to hi and gets no span.
        if (lo < hi) line.PrefixSpans.push_back({lo, hi});
      }
    }
  }
  line.Width = Round26_6(pen);
  return line;
}
