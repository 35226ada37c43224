// Colours of the class library.
//
// A TColor is a 32-bit integer: 0x00BBGGRR for a plain colour (red in the low
// byte), or a reference to a system colour (the high bit set, the low byte the
// system colour's index), resolved with ColorToRGB.
#pragma once

#include "platform/base/Types.h"

using TColor = Integer;
