// Choosing the screen: ORV_SCREEN asks, otherwise the usable screen of the
// highest rank; placeholders explain a screen the program was built without,
// whichever registers first.
#include <gtest/gtest.h>

#include "platform/backend/HeadlessScreen.h"
#include "platform/backend/Screen.h"

namespace {

bool DisplayThere = false;
TScreenDriver* Opened() { return &HeadlessScreen(); }
const char* NoDisplay() { return DisplayThere ? nullptr : "no display"; }

TEST(ScreenChoice, AskedOrByRank) {
  const std::vector<TScreenEntry> entries = {
      {.Name = "web", .Rank = 20, .Obstacle = [] { return "ORV_SCREEN=web: built without it"; }},
      {.Name = "sdl", .Rank = 10, .Obstacle = NoDisplay, .Open = Opened},
      {.Name = "headless", .Rank = 0, .Open = Opened},
  };
  struct TCase {
    const char* Asked;
    bool Display;
    const char* Taken;  // or the line the program stops with
  };
  for (const TCase& c : {
           TCase{nullptr, false, "headless"},
           TCase{"", true, "sdl"},  // the placeholder above it is never taken
           TCase{"headless", true, "headless"},
           TCase{"sdl", true, "sdl"},
           TCase{"sdl", false, "no display"},
           TCase{"web", true, "ORV_SCREEN=web: built without it"},
           TCase{"sideways", true, "ORV_SCREEN: unknown screen \"sideways\" (use web, sdl or headless)"},
       }) {
    SCOPED_TRACE(String(c.Asked ? c.Asked : "(unset)") + (c.Display ? " with a display" : ""));
    DisplayThere = c.Display;
    const TScreenChoice choice = ChooseScreen(c.Asked, entries);
    EXPECT_EQ(choice.Entry ? String(choice.Entry->Name) : choice.Error, c.Taken);
    EXPECT_EQ(choice.Entry == nullptr, !choice.Error.empty());
  }
  EXPECT_EQ(ChooseScreen(nullptr, {}).Error, "no screen: this program was linked without one (link Orvek::Screen)");
}

TEST(ScreenChoice, RegistrationKeepsRankOrderAndReplacesPlaceholders) {
  ASSERT_TRUE(OrvBackendScreens);  // this program links the headless screen, not the SDL2 one
  RegisterScreen({.Name = "late", .Rank = 5, .Open = Opened});
  RegisterScreen({.Name = "late", .Rank = 30});  // a placeholder after the screen: ignored
  RegisterScreen({.Name = "early", .Rank = 30});
  RegisterScreen({.Name = "early", .Rank = 30, .Open = Opened});
  RegisterScreen({.Name = "early", .Rank = 1, .Open = Opened});  // a second screen of the name: ignored
  String order;
  for (const TScreenEntry& e : RegisteredScreens())
    order += String(e.Name) + (e.Open ? "" : "?") + "=" + IntToStr(e.Rank) + " ";
  EXPECT_EQ(order, "early=30 sdl?=10 late=5 headless=0 ");
  const TScreenChoice sdl = ChooseScreen("sdl", RegisteredScreens());
  EXPECT_EQ(sdl.Error, "ORV_SCREEN=sdl: this program was built without the SDL2 screen");
}

}  // namespace
