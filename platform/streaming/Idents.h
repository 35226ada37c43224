// Names of particular values in form descriptions: colours, cursors and
// character sets.
#pragma once

#include "platform/graphics/Color.h"
#include "platform/streaming/TypInfo.h"

// clBlack ... clWhite, clMoneyGreen ... clMedGray, clNone, clDefault and the
// system colours clScrollBar ... clMenuBar.
const TIdentMap& ColorIdents();
// crDefault, crArrow, crHandPoint ...
const TIdentMap& CursorIdents();
// ANSI_CHARSET, DEFAULT_CHARSET, ARABIC_CHARSET ...
const TIdentMap& CharsetIdents();

// The name of Value in Map, or null.
const char* ValueToIdent(const TIdentMap& Map, Int64 Value);
// The value of Name (compared without case) in Map; false when absent.
bool IdentToValue(const TIdentMap& Map, const String& Name, Int64& Value);

// A colour's text as the writer gives it: its name, else $00BBGGRR.
String ColorToString(TColor Color);
// A colour's name, decimal or $hexadecimal text; false for anything else.
bool TryStringToColor(const String& S, TColor& Color);
