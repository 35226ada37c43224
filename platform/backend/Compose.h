// Composition of window surfaces into one picture, as a screen shows them.
#pragma once

#include "platform/controls/Controls.h"

class TBitmap;

// Paints every queued window first, then draws Control's surface into
// Target (resized to Control's size) and, over it, the surfaces of its
// showing windowed descendants: parents first, each child in z-order,
// clipped to its parent's client area. When Target is the picture the last
// composition of Control made and nothing else wrote it since, only what
// changed meanwhile is drawn. Answers the bounds of what was drawn (empty:
// Target already showed the windows as they are).
TRect ComposeControl(TWinControl* Control, TBitmap& Target);
