// UTF-8, the encoding of every String of the class library, with one rule
// for bad bytes everywhere text is decoded (drawing, carets, hotkeys, typed
// text, descriptions):
//
// A well-formed sequence is the shortest encoding of a code point up to
// U+10FFFF that is no surrogate. Where none starts, the reader takes one
// U+FFFD: for a byte that cannot start a sequence (a continuation byte, C0,
// C1, F5 to FF), that byte alone; for a sequence cut short (a lead byte
// followed by fewer continuation bytes than it announces), the lead and the
// continuation bytes it has; for a complete sequence that is overlong, a
// surrogate or beyond U+10FFFF, the whole sequence. Editing steps through a
// sequence cut short byte by byte (TUtf8Char::CutShort), so that a caret can
// stop between its bytes and remove them one at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Types.h"

// One code point read from Text at byte Index (Index < Text.size()): the
// code point (U+FFFD for bad bytes, by the rule above), the bytes it took (at
// least 1), and whether those are a sequence cut short.
struct TUtf8Char {
  char32_t CodePoint;  // the code point read (U+FFFD for bad bytes)
  size_t Length;  // how many bytes it took (at least 1)
  bool CutShort = false;  // true when those bytes are a sequence cut short
};
// See TUtf8Char: the code point at byte Index of Text.
TUtf8Char DecodeUtf8At(std::string_view Text, size_t Index);

// The code points of Text, by the rule above.
std::u32string DecodeUtf8(std::string_view Text);

// The byte offsets at which Text's characters start, as editing steps
// through them (a sequence cut short byte by byte), then Text.size().
std::vector<size_t> Utf8Boundaries(std::string_view Text);

// Appends the UTF-8 encoding of CodePoint; a surrogate or a value beyond
// U+10FFFF appends nothing.
void AppendUtf8(String& Out, char32_t CodePoint);
// The UTF-8 encoding of CodePoint alone (empty for a surrogate or a value
// beyond U+10FFFF).
String EncodeUtf8(char32_t CodePoint);
