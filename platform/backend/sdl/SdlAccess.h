// The accessibility bridge on the SDL2 screen: started with the screen, it
// wakes the screen's loop with an event of its own whenever the bridge has
// work, and that event runs the bridge on the user-interface thread.
#pragma once

#include <SDL.h>

#include "platform/base/Types.h"

// Starts the bridge when one is linked and wanted (see AccessBridge.h).
void StartSdlAccessBridge(Integer Scale);
// Serves the bridge for its own event; false for any other event.
bool HandleSdlAccessEvent(const SDL_Event& Event);
