// Library-internal: the window registry and the paint queue, shared by the
// control sources. Not for use outside platform/controls.
#pragma once

#include "platform/controls/Controls.h"

// Internal to the library: kept out of the symbols a shared build exports.
#pragma GCC visibility push(hidden)

namespace orv_controls {

HWND RegisterWindow(TWinControl* Control);
void UnregisterWindow(HWND Wnd);
// The paint queue: a window is queued once however often it is invalidated,
// and only while it shows (a designer's windows always); taking one out costs
// no search.
void QueuePaint(TWinControl* Control);
void UnqueuePaint(TWinControl* Control);
bool IsPaintQueued(const TWinControl* Control);
// Root came to show (it or a parent was shown, or it found a shown
// parent): its showing windows are queued. Root went out of sight: its
// windows leave the queue.
void QueueShown(TControl* Root);
void UnqueueTree(TControl* Root);
// Forgets every routing reference to a dying control (focus, capture) and
// calls the installed hook.
void ControlDying(TControl* Control);

}  // namespace orv_controls

#pragma GCC visibility pop
