/*
 * Keeps one program-wide list of screen entries, sorted by falling rank, and opens one of them at
 * startup. Back ends fill the list through RegisterScreen, which has to happen before
 * TApplication::Initialize takes its copy. ChooseScreen only decides from that copy; Initialize
 * acts on the result, handing the opened driver to SetDriver or ending the process.
 */
#include "platform/forms/ScreenRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Built on first use, so registrations made by initialisers in other source files work in whatever
// order those run.
std::vector<TScreenEntry>& Entries() {
  static std::vector<TScreenEntry> entries;
  return entries;
}

[[noreturn]] void Stop(const String& Line) {
  std::fprintf(stderr, "%s\n", Line.c_str());
  std::fflush(stderr);
  std::exit(2);
}

const char* ObstacleOf(const TScreenEntry& Entry) { return Entry.Obstacle ? Entry.Obstacle() : nullptr; }

}  // namespace

bool RegisterScreen(const TScreenEntry& Entry) {
  std::vector<TScreenEntry>& all = Entries();
  auto same = std::find_if(all.begin(), all.end(),
                           [&](const TScreenEntry& e) { return std::strcmp(e.Name, Entry.Name) == 0; });
  if (same == all.end()) {
    // Highest rank first; a new entry goes after those of its rank.
    auto at = std::find_if(all.begin(), all.end(), [&](const TScreenEntry& e) { return e.Rank < Entry.Rank; });
    // With ranks 20, 10 and 0 in the list, a new 10 lands just before the 0.
    all.insert(at, Entry);
  } else if (!same->Open && Entry.Open) {
    *same = Entry;  // the screen itself replaces its placeholder
    // The real entry may carry another rank than its placeholder, so its old position may no
    // longer fit.
    std::stable_sort(all.begin(), all.end(), [](const TScreenEntry& a, const TScreenEntry& b) { return a.Rank > b.Rank; });
  }
  return true;
}

std::vector<TScreenEntry> RegisteredScreens() { return Entries(); }

TScreenChoice ChooseScreen(const char* Asked, const std::vector<TScreenEntry>& Entries) {
  const String want = Asked ? Asked : "";
  if (!want.empty()) {
    for (const TScreenEntry& e : Entries) {
      if (want != e.Name) continue;
      // Asked before the Open test, so a placeholder with an Obstacle explains itself in its own
      // words.
      if (const char* why = ObstacleOf(e)) return {nullptr, why};
      if (!e.Open) return {nullptr, "ORV_SCREEN=" + want + ": this program was built without that screen"};
      // Points into the caller's vector, which must outlive the choice.
      return {&e, {}};
    }
    String names;
    for (size_t i = 0; i < Entries.size(); ++i)
      names += (i == 0 ? "" : i + 1 == Entries.size() ? " or " : ", ") + String(Entries[i].Name);
    return {nullptr, "ORV_SCREEN: unknown screen \"" + want + "\" (use " + names + ")"};
  }
  for (const TScreenEntry& e : Entries)
    if (e.Open && !ObstacleOf(e)) return {&e, {}};
  return {nullptr, "no screen: this program was linked without one (link Orvek::Screen)"};
}

void TApplication::Initialize() {
  const std::vector<TScreenEntry> entries = RegisteredScreens();
  const TScreenChoice choice = ChooseScreen(std::getenv("ORV_SCREEN"), entries);
  if (!choice.Error.empty()) Stop(choice.Error);
  TScreenDriver* screen = choice.Entry->Open();
  if (!screen) Stop(choice.Entry->OpenFailure);
  SetDriver(screen);
}
