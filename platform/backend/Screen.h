// The choice of screen when an application starts (TApplication::Initialize,
// defined here because it is the screen back ends that a program links).
//
// The environment variable ORV_SCREEN decides: "headless" takes the headless
// screen, "sdl" the SDL2 screen (real windows); unset or empty takes the SDL2
// screen when a display is there (DISPLAY or WAYLAND_DISPLAY set) and the
// program was linked with it (target orv_screen), the headless screen
// otherwise. When the SDL2 screen is taken and no display variable is set,
// the program stops with the line SNoDisplay on stderr and exit code 2; when
// a display is named but cannot be opened, with a line naming it; an
// unknown ORV_SCREEN value stops it the same way, naming the value.
#pragma once

#include "platform/forms/Forms.h"

enum class TScreenKind : uint8_t { Headless, Windowed };

// What the screen choice concluded: the screen to take, or a line to print
// before stopping (Error not empty).
struct TScreenDecision {
  TScreenKind Kind = TScreenKind::Headless;
  String Error;
};

extern const char* const SNoDisplay;

// The decision for an ORV_SCREEN value (null when unset), whether a display
// variable is set and whether the program has a windowed screen.
TScreenDecision ChooseScreen(const char* OrvScreen, bool DisplayPresent, bool WindowedLinked);

// A windowed screen registers its maker here (the SDL2 screen does, when it
// is linked). The maker answers null when no display can be opened, with
// the line to print (which display, and why) in Error.
using TScreenMaker = TScreenDriver* (*)(String& Error);
void RegisterWindowedScreen(TScreenMaker Maker);
