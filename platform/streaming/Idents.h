// Names of particular values in form descriptions: cursors and character
// sets. (Colour names are the graphics layer's: ColorToIdent, IdentToColor.)
#pragma once

#include "platform/streaming/TypInfo.h"

// crDefault, crArrow, crHandPoint ...
const TIdentMap& CursorIdents();
// ANSI_CHARSET, DEFAULT_CHARSET, ARABIC_CHARSET ...
const TIdentMap& CharsetIdents();

// The name of Value in Map, or null.
const char* ValueToIdent(const TIdentMap& Map, Int64 Value);
// The value of Name (compared without case) in Map; false when absent.
bool IdentToValue(const TIdentMap& Map, const String& Name, Int64& Value);
