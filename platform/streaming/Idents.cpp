// Names of colours, cursors and character sets.
#include "platform/streaming/Idents.h"

#include "platform/base/SysUtils.h"

// Translates between numbers and names for cursors and character sets. Each table is built on the
// first call of its function and handed out by reference from then on, and the two lookups below
// work on whichever table they are given, one in each direction.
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

// Scans in table order, so the first entry wins if a value appears twice. A value without an
// entry, such as -5 among the cursors, gives null, which callers must check.
const char* ValueToIdent(const TIdentMap& Map, Int64 Value) {
  for (const TIdentMapEntry& e : Map)
    if (e.Value == Value) return e.Name;
  return nullptr;
}

// Value is written only on a match and keeps its old content otherwise; "CRARROW" finds -2.
bool IdentToValue(const TIdentMap& Map, const String& Name, Int64& Value) {
  for (const TIdentMapEntry& e : Map)
    if (SameText(e.Name, Name)) {
      Value = e.Value;
      return true;
    }
  return false;
}
