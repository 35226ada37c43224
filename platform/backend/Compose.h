// Composition of window surfaces into one picture, as a screen shows them.
#pragma once

#include "platform/controls/Controls.h"

class TBitmap;

// Paints every queued window first, then draws Control's surface into
// Target (resized to Control's size) and, over it, the surfaces of its
// showing windowed descendants: parents first, each child in z-order,
// clipped to its parent's client area.
void ComposeControl(TWinControl* Control, TBitmap& Target);
