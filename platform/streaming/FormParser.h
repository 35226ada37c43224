// The form-description parser's own helpers. Internal to the reader; the
// tree and ParseFormText are public (FormText.h).
#pragma once

#include "platform/streaming/FormText.h"

namespace formtext {

// Appends the UTF-8 encoding of a code point (at most 0x10FFFF, no surrogate).
void AppendUtf8(String& Out, uint32_t CodePoint);

}  // namespace formtext
