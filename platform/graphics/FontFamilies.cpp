// The installed font families, for font pickers.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>

#include "platform/base/SysUtils.h"
#include "platform/graphics/TextEngine.h"

// Lists the scalable families fontconfig knows, each with the plain, italic, bold and bold-italic
// faces found for it, and asks the text engine which family a requested name and style end up
// drawn with.
std::vector<String> MappedFontFamilies() { return {"Arial", "MS Sans Serif", "Tahoma"}; }

std::vector<TFontFamilyInfo> TTextEngine::Families() const {
  std::vector<TFontFamilyInfo> out;
  if (!FConfig) return out;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcObjectSet* props = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, nullptr);
  FcFontSet* fonts = pat && props ? FcFontList(FConfig, pat, props) : nullptr;
  // Keyed by the upper-case name, so that families differing only in case
  // are one entry; bit 0 of the value: italic, bit 1: bold.
  std::map<String, std::pair<String, unsigned>> families;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcPattern* f = fonts->fonts[i];
    FcChar8* family = nullptr;
    if (FcPatternGetString(f, FC_FAMILY, 0, &family) != FcResultMatch || !family || !*family) continue;
    // These values stand when a pattern lacks a plain integer weight or slant, so such a face
    // counts as plain.
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(f, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(f, FC_SLANT, 0, &slant);
    String name = reinterpret_cast<const char*>(family);
    // The first spelling met is kept for display; later faces only add style bits.
    auto& entry = families.try_emplace(UpperCase(name), name, 0u).first->second;
    // One bit per combination: a bold oblique face shifts by 1 + 2 = 3 and sets 8.
    entry.second |= 1u << ((slant != FC_SLANT_ROMAN ? 1 : 0) + (weight >= FC_WEIGHT_BOLD ? 2 : 0));
  }
  // The family strings belong to this set, so they are copied into the map before it goes.
  if (fonts) FcFontSetDestroy(fonts);
  if (props) FcObjectSetDestroy(props);
  if (pat) FcPatternDestroy(pat);
  for (auto& [key, value] : families) {
    TFontFamilyInfo info{value.first, {}};
    // The order must match the bit numbers set above.
    const TFontStyles kinds[] = {TFontStyles{}, TFontStyles{fsItalic}, TFontStyles{fsBold},
                                 TFontStyles{fsBold, fsItalic}};
    for (unsigned k = 0; k < 4; ++k)
      if (value.second & (1u << k)) info.Styles.push_back(kinds[k]);
    out.push_back(std::move(info));
  }
  return out;
}

String DrawnFontFamily(const String& Name, TFontStyles Style) {
  TFontRequest request;
  request.Name = Name;
  request.Style = Style;
  return TTextEngine::Default().Fonts(request).Primary().Family();
}
