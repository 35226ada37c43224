// The screens a program can run on, and how Application->Initialize() picks
// one. The forms layer knows no screen: each back end registers an entry
// here, and Initialize chooses among the registered ones.
//
// Choosing. The environment variable ORV_SCREEN names the screen to take
// ("headless", "sdl", ...). When it names a registered screen, that screen is
// taken, or the program stops with its Obstacle's line when it has one. When
// ORV_SCREEN is unset or empty, the usable screen of the highest Rank is
// taken (the SDL2 screen when a display is there, the headless one
// otherwise). A screen that is taken but does not open stops the program with
// its OpenFailure line; so does an ORV_SCREEN value no entry names, with a line
// that lists the names. Stopping prints the one line on stderr and exits with
// status 2.
//
// Registering a screen (a new back end does these two things):
//
//   1. In one of its source files, register an entry from a namespace-scope
//      initialiser:
//
//        const bool Registered = RegisterScreen({.Name = "web", .Rank = 20,
//            .Open = []() -> TScreenDriver* { return TWebScreen::Open(); }});
//
//   2. In CMake, link the back end's library into orv_screen (CMakeLists.txt,
//      beside the SDL2 screen's), whole (WHOLE_ARCHIVE), so that the
//      initialiser is kept in static builds; list it with --whole-archive in the
//      pkg-config file the same way (cmake/OrvekInstall.cmake).
//
// A screen that a build may leave out can have a placeholder registered by
// platform/backend (an entry without Open), so that asking for it explains
// itself; the real entry, when linked, replaces it whatever the order.
#pragma once

#include <vector>

#include "platform/forms/Forms.h"

// A screen back end as the registry knows it: its name, its rank, what keeps it
// from being taken, how to open it and what to say when that fails.
struct TScreenEntry {
  // The ORV_SCREEN value that asks for this screen.
  const char* Name = "";
  // Among the screens usable without being asked for, the highest rank is
  // taken (the headless screen is 0).
  Integer Rank = 0;
  // Why the screen cannot be taken now, as the line the program stops with
  // when it is asked for; null (or a null function) when it can be taken.
  const char* (*Obstacle)() = nullptr;
  // Opens the screen and answers it (it lives as long as the program), or
  // null when it cannot open. A placeholder has none and is never taken.
  TScreenDriver* (*Open)() = nullptr;
  // The line the program stops with when Open answers null.
  const char* OpenFailure = "the screen could not be opened";
};

// Adds an entry (or replaces the placeholder of the same name). Answers true,
// so that it can initialise a namespace-scope constant. A second real entry of
// a name already registered is ignored.
bool RegisterScreen(const TScreenEntry& Entry);

// The registered entries, placeholders included, highest rank first (equal
// ranks in the order of registration).
std::vector<TScreenEntry> RegisteredScreens();

// What the choice concluded: the entry to open, or the line to stop with
// (Error not empty; Entry null).
struct TScreenChoice {
  const TScreenEntry* Entry = nullptr;  // The entry to open; null when the choice ended in an error.
  String Error;  // The line to stop with; empty when an entry was chosen.
};

// The choice for an ORV_SCREEN value (null or empty when unset) among the
// given entries (highest rank first, as RegisteredScreens answers them).
TScreenChoice ChooseScreen(const char* Asked, const std::vector<TScreenEntry>& Entries);
