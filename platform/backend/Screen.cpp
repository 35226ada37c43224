#include "platform/backend/Screen.h"

#include <cstdio>
#include <cstdlib>

#include "platform/backend/HeadlessScreen.h"

const char* const SNoDisplay = "no display: set DISPLAY or WAYLAND_DISPLAY, or run under xvfb-run";

namespace {

TScreenMaker& WindowedMaker() {
  static TScreenMaker maker = nullptr;
  return maker;
}

bool Set(const char* Name) {
  const char* v = std::getenv(Name);
  return v && *v;
}

[[noreturn]] void Stop(const String& Line) {
  std::fprintf(stderr, "%s\n", Line.c_str());
  std::fflush(stderr);
  std::exit(2);
}

}  // namespace

void RegisterWindowedScreen(TScreenMaker Maker) { WindowedMaker() = Maker; }

TScreenDecision ChooseScreen(const char* OrvScreen, bool DisplayPresent, bool WindowedLinked) {
  String want = OrvScreen ? OrvScreen : "";
  if (want == "headless") return {TScreenKind::Headless, {}};
  if (want == "sdl") {
    if (!WindowedLinked) return {TScreenKind::Headless, "ORV_SCREEN=sdl: this program was built without the SDL2 screen"};
    if (!DisplayPresent) return {TScreenKind::Windowed, SNoDisplay};
    return {TScreenKind::Windowed, {}};
  }
  if (!want.empty()) return {TScreenKind::Headless, "ORV_SCREEN: unknown screen \"" + want + "\" (use sdl or headless)"};
  if (WindowedLinked && DisplayPresent) return {TScreenKind::Windowed, {}};
  return {TScreenKind::Headless, {}};
}

void TApplication::Initialize() {
  TScreenDecision d =
      ChooseScreen(std::getenv("ORV_SCREEN"), Set("DISPLAY") || Set("WAYLAND_DISPLAY"), WindowedMaker() != nullptr);
  if (!d.Error.empty()) Stop(d.Error);
  if (d.Kind == TScreenKind::Headless) {
    HeadlessScreen();  // installs itself
    return;
  }
  String why;
  TScreenDriver* screen = WindowedMaker()(why);
  if (!screen) Stop(why.empty() ? String(SNoDisplay) : why);
  SetDriver(screen);
}
