/*
 * Registers two screen entries during static initialisation and checks the environment for a
 * display.
 */
#include "platform/backend/Screen.h"

#include <cstdlib>

#include "platform/backend/HeadlessScreen.h"

const char* const SNoDisplay = "no display: set DISPLAY or WAYLAND_DISPLAY, or run under xvfb-run";

namespace {

bool Set(const char* Name) {
  const char* v = std::getenv(Name);
  // A variable that is set but empty counts as unset.
  return v && *v;
}

}  // namespace

const char* NeedsDisplay() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") ? nullptr : SNoDisplay; }

// Computing this value registers the entries; the second is tried only when the first answers
// true.
extern "C" const bool OrvBackendScreens =
    RegisterScreen({.Name = "headless", .Rank = 0, .Open = []() -> TScreenDriver* { return &HeadlessScreen(); }}) &&
    RegisterScreen({.Name = "sdl",
                    .Rank = 10,
                    .Obstacle = [] { return "ORV_SCREEN=sdl: this program was built without the SDL2 screen"; }});
