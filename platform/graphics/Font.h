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

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };

using TFontCharset = Byte;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset ARABIC_CHARSET = 178;
constexpr TFontCharset HEBREW_CHARSET = 177;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset SHIFTJIS_CHARSET = 128;
constexpr TFontCharset HANGEUL_CHARSET = 129;
constexpr TFontCharset GB2312_CHARSET = 134;
constexpr TFontCharset CHINESEBIG5_CHARSET = 136;
constexpr TFontCharset GREEK_CHARSET = 161;
constexpr TFontCharset TURKISH_CHARSET = 162;
constexpr TFontCharset VIETNAMESE_CHARSET = 163;
constexpr TFontCharset BALTIC_CHARSET = 186;
constexpr TFontCharset RUSSIAN_CHARSET = 204;
constexpr TFontCharset THAI_CHARSET = 222;
constexpr TFontCharset EASTEUROPE_CHARSET = 238;
constexpr TFontCharset OEM_CHARSET = 255;

class TFont : public TPersistent {
  DECLARE_CLASS(TFont, TPersistent)

  // A new font: "Tahoma", height -11 (8 points), no style, clWindowText,
  // DEFAULT_CHARSET.
  TFont();

  const String& Name() const { return FName; }
  void SetName(const String& Value);
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value);
  Integer Size() const;
  void SetSize(Integer Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  Integer PixelsPerInch() const { return 96; }

  // Copies name, height, style, colour, charset and pitch from another TFont
  // and fires OnChange once.
  void Assign(TPersistent* Source) override;

  // Fired after every change (each setter, and Assign), with the font as Sender.
  TNotifyEvent OnChange;

 protected:
  void Changed();

 private:
  String FName;
  Integer FHeight;
  TFontStyles FStyle;
  TColor FColor;
  TFontCharset FCharset;
  TFontPitch FPitch = fpDefault;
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
