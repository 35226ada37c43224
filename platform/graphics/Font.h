// TFont: the description of a font used by canvases and controls.
//
// Height follows the class library: a negative height is the character height
// in pixels (the em size), a positive one the cell height (ascent plus
// descent). Size is in points at PixelsPerInch (96): Size = -Height * 72 / 96.
// The family names "Tahoma", "MS Sans Serif" and "Arial" are served by
// look-alike fonts of this machine.
#pragma once

#include <vector>

#include "platform/base/Classes.h"
#include "platform/graphics/Color.h"

// A style a font may have: bold, italic, underlined, struck out (each drawn
// by the text engine).
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;  // the styles a font has; empty for plain text

// Whether a font should be fixed-pitch or proportional; kept and stored, but
// the family alone chooses the font drawn.
enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };

// A font's character set: kept for form descriptions and the font dialog;
// text is UTF-8 and every charset draws the same.
using TFontCharset = Byte;
constexpr TFontCharset ANSI_CHARSET = 0;  // Western
constexpr TFontCharset DEFAULT_CHARSET = 1;  // the default (a new font's)
constexpr TFontCharset ARABIC_CHARSET = 178;  // Arabic
constexpr TFontCharset HEBREW_CHARSET = 177;  // Hebrew
constexpr TFontCharset SYMBOL_CHARSET = 2;  // symbol fonts
constexpr TFontCharset SHIFTJIS_CHARSET = 128;  // Japanese
constexpr TFontCharset HANGEUL_CHARSET = 129;  // Korean
constexpr TFontCharset GB2312_CHARSET = 134;  // simplified Chinese
constexpr TFontCharset CHINESEBIG5_CHARSET = 136;  // traditional Chinese
constexpr TFontCharset GREEK_CHARSET = 161;  // Greek
constexpr TFontCharset TURKISH_CHARSET = 162;  // Turkish
constexpr TFontCharset VIETNAMESE_CHARSET = 163;  // Vietnamese
constexpr TFontCharset BALTIC_CHARSET = 186;  // Baltic
constexpr TFontCharset RUSSIAN_CHARSET = 204;  // Cyrillic
constexpr TFontCharset THAI_CHARSET = 222;  // Thai
constexpr TFontCharset EASTEUROPE_CHARSET = 238;  // Central European
constexpr TFontCharset OEM_CHARSET = 255;  // the console's code page

// What a new font's pitch is, which a form description leaves out (the
// other values a description states in full).
struct TFontDefaults {
  static constexpr TFontPitch Pitch = fpDefault;  // The family's own pitch.
};

// A font description: family, height, style, colour, charset and pitch. Every
// setter fires OnChange.
class TFont : public TPersistent {
  DECLARE_CLASS(TFont, TPersistent)

  // A new font: "Tahoma", height -11 (8 points), no style, clWindowText,
  // DEFAULT_CHARSET.
  TFont();

  const String& Name() const { return FName; }  // the family name
  // Sets the family (an unknown family draws with fontconfig's choice); fires
  // OnChange.
  void SetName(const String& Value);
  // Negative: the em size in pixels; positive: the cell height (see above).
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value);  // sets Height (0: the default height); fires OnChange
  Integer Size() const;  // the size in points, -Height * 72 / 96 rounded
  void SetSize(Integer Value);  // sets Height to -Value * 96 / 72 rounded; fires OnChange
  TFontStyles Style() const { return FStyle; }  // bold, italic, underline and strike-out
  void SetStyle(TFontStyles Value);  // sets the style; fires OnChange
  TColor Color() const { return FColor; }  // the text colour (resolved with ColorToRGB when drawn)
  void SetColor(TColor Value);  // sets the text colour; fires OnChange
  // The character set (does not change what is drawn).
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset Value);  // sets the character set; fires OnChange
  TFontPitch Pitch() const { return FPitch; }  // the pitch asked for (does not change what is drawn)
  void SetPitch(TFontPitch Value);  // sets the pitch; fires OnChange
  Integer PixelsPerInch() const { return 96; }  // always 96, the resolution Size is counted at

  // Copies name, height, style, colour, charset and pitch from another TFont
  // and fires OnChange once.
  void Assign(TPersistent* Source) override;

  // Fired after every change (each setter, and Assign), with the font as Sender.
  TNotifyEvent OnChange;

 protected:
  void Changed();  // fires OnChange; a derived font calls it after changing what it adds

 private:
  String FName;
  Integer FHeight;
  TFontStyles FStyle;
  TColor FColor;
  TFontCharset FCharset;
  TFontPitch FPitch = TFontDefaults::Pitch;
};

// The installed families tried, in order, for a family name. The Windows
// family names "Tahoma", "MS Sans Serif" and "Arial" (compared without case)
// come first with look-alikes of this machine after them; any other name
// stands alone, and fontconfig adds its own defaults behind it.
std::vector<String> FontFamilyCandidates(const String& Name);
// The Windows family names that FontFamilyCandidates maps to look-alikes:
// "Arial", "MS Sans Serif", "Tahoma".
std::vector<String> MappedFontFamilies();
// The family this machine draws text of the family Name in Style with: the
// first of its candidates that is installed, or what fontconfig picked when
// none is.
String DrawnFontFamily(const String& Name, TFontStyles Style = {});
