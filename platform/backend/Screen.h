// The back ends' side of choosing a screen (platform/forms/ScreenRegistry.h
// chooses): the headless screen's entry, the placeholders of the screens a
// build may leave out, and what the windowed screens share.
//
// This library registers the headless screen (name "headless", rank 0, always
// usable) and a placeholder for the SDL2 screen ("sdl"), which the SDL2 screen
// replaces when it is linked (target orv_screen): asked for without it, the
// program stops naming what is missing. The SDL2 screen is usable when a
// display is there (DISPLAY or WAYLAND_DISPLAY set) and stops the program with
// SNoDisplay when none can be opened.
#pragma once

#include "platform/forms/ScreenRegistry.h"

// The line the program stops with when no display is set: "no display: set
// DISPLAY or WAYLAND_DISPLAY, or run under xvfb-run".
extern const char* const SNoDisplay;

// The obstacle of a screen that needs a display: SNoDisplay when neither
// DISPLAY nor WAYLAND_DISPLAY is set, null otherwise.
const char* NeedsDisplay();

// Defined beside the headless screen's registration: programs that link
// orv_screen keep it through the linker option --undefined=OrvBackendScreens,
// so that the headless screen is registered in static builds too.
extern "C" const bool OrvBackendScreens;
