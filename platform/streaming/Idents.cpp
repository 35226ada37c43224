// Names of colours, cursors and character sets.
#include "platform/streaming/Idents.h"

#include "platform/base/SysUtils.h"

namespace {
// A reference to system colour number i (its Win32 COLOR_* index).
constexpr Int64 Sys(Int64 i) { return static_cast<Int64>(static_cast<Integer>(0x80000000u | static_cast<uint32_t>(i))); }
}  // namespace

const TIdentMap& ColorIdents() {
  static const TIdentMap map = {
      {0x000000, "clBlack"},
      {0x000080, "clMaroon"},
      {0x008000, "clGreen"},
      {0x008080, "clOlive"},
      {0x800000, "clNavy"},
      {0x800080, "clPurple"},
      {0x808000, "clTeal"},
      {0x808080, "clGray"},
      {0xC0C0C0, "clSilver"},
      {0x0000FF, "clRed"},
      {0x00FF00, "clLime"},
      {0x00FFFF, "clYellow"},
      {0xFF0000, "clBlue"},
      {0xFF00FF, "clFuchsia"},
      {0xFFFF00, "clAqua"},
      {0xFFFFFF, "clWhite"},
      {0xC0DCC0, "clMoneyGreen"},
      {0xF0CAA6, "clSkyBlue"},
      {0xF0FBFF, "clCream"},
      {0xA4A0A0, "clMedGray"},
      {0x1FFFFFFF, "clNone"},
      {0x20000000, "clDefault"},
      {Sys(0), "clScrollBar"},
      {Sys(1), "clBackground"},
      {Sys(2), "clActiveCaption"},
      {Sys(3), "clInactiveCaption"},
      {Sys(4), "clMenu"},
      {Sys(5), "clWindow"},
      {Sys(6), "clWindowFrame"},
      {Sys(7), "clMenuText"},
      {Sys(8), "clWindowText"},
      {Sys(9), "clCaptionText"},
      {Sys(10), "clActiveBorder"},
      {Sys(11), "clInactiveBorder"},
      {Sys(12), "clAppWorkSpace"},
      {Sys(13), "clHighlight"},
      {Sys(14), "clHighlightText"},
      {Sys(15), "clBtnFace"},
      {Sys(16), "clBtnShadow"},
      {Sys(17), "clGrayText"},
      {Sys(18), "clBtnText"},
      {Sys(19), "clInactiveCaptionText"},
      {Sys(20), "clBtnHighlight"},
      {Sys(21), "cl3DDkShadow"},
      {Sys(22), "cl3DLight"},
      {Sys(23), "clInfoText"},
      {Sys(24), "clInfoBk"},
      {Sys(26), "clHotLight"},
      {Sys(27), "clGradientActiveCaption"},
      {Sys(28), "clGradientInactiveCaption"},
      {Sys(29), "clMenuHighlight"},
      {Sys(30), "clMenuBar"},
  };
  return map;
}

const TIdentMap& CursorIdents() {
  static const TIdentMap map = {
      {0, "crDefault"},     {-1, "crNone"},       {-2, "crArrow"},      {-3, "crCross"},
      {-4, "crIBeam"},      {-6, "crSizeNESW"},   {-7, "crSizeNS"},     {-8, "crSizeNWSE"},
      {-9, "crSizeWE"},     {-10, "crUpArrow"},   {-11, "crHourGlass"}, {-12, "crDrag"},
      {-13, "crNoDrop"},    {-14, "crHSplit"},    {-15, "crVSplit"},    {-16, "crMultiDrag"},
      {-17, "crSQLWait"},   {-18, "crNo"},        {-19, "crAppStart"},  {-20, "crHelp"},
      {-21, "crHandPoint"}, {-22, "crSizeAll"},
  };
  return map;
}

const TIdentMap& CharsetIdents() {
  static const TIdentMap map = {
      {0, "ANSI_CHARSET"},         {1, "DEFAULT_CHARSET"},    {2, "SYMBOL_CHARSET"},
      {77, "MAC_CHARSET"},         {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"},
      {130, "JOHAB_CHARSET"},      {134, "GB2312_CHARSET"},   {136, "CHINESEBIG5_CHARSET"},
      {161, "GREEK_CHARSET"},      {162, "TURKISH_CHARSET"},  {163, "VIETNAMESE_CHARSET"},
      {177, "HEBREW_CHARSET"},     {178, "ARABIC_CHARSET"},   {186, "BALTIC_CHARSET"},
      {204, "RUSSIAN_CHARSET"},    {222, "THAI_CHARSET"},     {238, "EASTEUROPE_CHARSET"},
      {255, "OEM_CHARSET"},
  };
  return map;
}

const char* ValueToIdent(const TIdentMap& Map, Int64 Value) {
  for (const TIdentMapEntry& e : Map)
    if (e.Value == Value) return e.Name;
  return nullptr;
}

bool IdentToValue(const TIdentMap& Map, const String& Name, Int64& Value) {
  for (const TIdentMapEntry& e : Map)
    if (SameText(e.Name, Name)) {
      Value = e.Value;
      return true;
    }
  return false;
}

String ColorToString(TColor Color) {
  if (const char* name = ValueToIdent(ColorIdents(), Color)) return name;
  return "$" + IntToHex(static_cast<uint32_t>(Color), 8);
}

bool TryStringToColor(const String& S, TColor& Color) {
  Int64 v = 0;
  if (IdentToValue(ColorIdents(), S, v)) {
    Color = static_cast<TColor>(v);
    return true;
  }
  if (S.empty()) return false;
  // Hexadecimal text is a 32-bit pattern ($80000005 is a system colour);
  // decimal text is a signed value.
  if (S[0] == '$') {
    if (S.size() < 2 || S.size() > 9) return false;
    uint32_t u = 0;
    for (size_t i = 1; i < S.size(); ++i) {
      char c = S[i];
      uint32_t d;
      if (c >= '0' && c <= '9') d = static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') d = static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') d = static_cast<uint32_t>(c - 'A' + 10);
      else return false;
      u = (u << 4) | d;
    }
    Color = static_cast<TColor>(u);
    return true;
  }
  Integer i = 0;
  if (!TryStrToInt(S, i)) return false;
  Color = i;
  return true;
}
