// The SDL2 screen on an X server: input-to-present latency of a key typed
// into an edit, frames presented per second while the pointer moves over the
// tab control, and the CPU the program uses at rest. Input goes through the X
// test extension (as a device's would); without a display the program runs
// itself under xvfb-run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "OrvekTabControl/OrvekTabControl.h"
#include "platform/backend/sdl/SdlScreen.h"
#include "platform/stdctrls/StdCtrls.h"

// After the library's headers: Xlib's macros (KeyPress...) would clash.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;

// A form at the screen's top-left (so its client coordinates are the
// screen's) with an edit and the demonstration's tab control.
struct TScene {
  TScene() {
    Application->Initialize();
    Screen = dynamic_cast<TSdlScreen*>(Application->Driver());
    Dpy = XOpenDisplay(nullptr);
    if (!Screen || !Dpy) return;
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 460, 470);
    Form->SetBorderStyle(bsSingle);
    Form->SetCaption("Orvek bench");
    Edit = new TEdit(Form);
    Edit->SetBounds(10, 10, 200, 21);
    Edit->SetParent(Form);
    Tabs = new TOrvekTabControl(Form);
    Tabs->SetBounds(10, 50, 425, 393);
    Tabs->SetParent(Form);
    Tabs->SetTabsPosition(bpLeft);
    for (const char* c : {"Pontrel", "Support", "Test Tab 1"}) {
      auto* s = new TOrvekTabSheet(Form);
      s->SetParent(Tabs);
      s->SetCaption(c);
    }
    Tabs->SetTabIndex(0);
    Form->Show();
    Edit->SetFocus();
    Settle(2000);
    Win = Screen->NativeWindow(Form);
    XSetInputFocus(Dpy, Win, RevertToParent, CurrentTime);
    XFlush(Dpy);
    Settle(200);
  }
  bool Ready() const { return Screen && Dpy && Win; }

  // Processes everything for Ms milliseconds.
  void Settle(int Ms) {
    auto end = TClock::now() + std::chrono::milliseconds(Ms);
    while (TClock::now() < end) Application->ProcessMessages();
  }
  // Processes until a new frame was presented; answers false after a second.
  bool AwaitFrame(uint64_t Before) {
    auto end = TClock::now() + std::chrono::seconds(1);
    while (Screen->FramesPresented() == Before)
      if (Application->ProcessMessages(), TClock::now() > end) return false;
    return true;
  }

  TSdlScreen* Screen = nullptr;
  Display* Dpy = nullptr;
  TForm* Form = nullptr;
  TEdit* Edit = nullptr;
  TOrvekTabControl* Tabs = nullptr;
  Window Win = 0;
};

TScene& Scene() {
  static TScene* scene = new TScene();  // one window for every benchmark
  return *scene;
}

void BM_KeyToPresent(benchmark::State& state) {
  TScene& s = Scene();
  if (!s.Ready()) return state.SkipWithError("no SDL2 screen");
  KeyCode key = XKeysymToKeycode(s.Dpy, XK_a);
  for (auto _ : state) {
    if (s.Edit->TextLength() > 20) s.Edit->SetText("");
    s.Settle(0);
    uint64_t before = s.Screen->FramesPresented();
    auto t0 = TClock::now();
    XTestFakeKeyEvent(s.Dpy, key, True, CurrentTime);
    XTestFakeKeyEvent(s.Dpy, key, False, CurrentTime);
    XFlush(s.Dpy);
    if (!s.AwaitFrame(before)) return state.SkipWithError("the key brought no frame");
    state.SetIterationTime(std::chrono::duration<double>(TClock::now() - t0).count());
  }
}
BENCHMARK(BM_KeyToPresent)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_PointerOverTabsFrames(benchmark::State& state) {
  TScene& s = Scene();
  if (!s.Ready()) return state.SkipWithError("no SDL2 screen");
  // The centres of the two tabs that are not active, in turn: every move
  // changes the hovered tab, so every move has something to show.
  TPoint at[2];
  for (int i = 0; i < 2; ++i) {
    TRect r = s.Tabs->GetTabRect(i + 1);
    at[i] = {s.Tabs->Left() + (r.Left + r.Right) / 2, s.Tabs->Top() + (r.Top + r.Bottom) / 2};
  }
  int screen = DefaultScreen(s.Dpy);
  uint64_t first = s.Screen->FramesPresented();
  int n = 0;
  for (auto _ : state) {
    uint64_t before = s.Screen->FramesPresented();
    TPoint p = at[n++ % 2];
    XTestFakeMotionEvent(s.Dpy, screen, p.X, p.Y, CurrentTime);
    XFlush(s.Dpy);
    if (!s.AwaitFrame(before)) return state.SkipWithError("the move brought no frame");
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(s.Screen->FramesPresented() - first), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PointerOverTabsFrames)->Unit(benchmark::kMicrosecond)->Iterations(500);

// The program's own CPU time while its loop waits for input for two seconds
// (an xdotool started beforehand ends the wait with a key).
void BM_IdleCpu(benchmark::State& state) {
  TScene& s = Scene();
  if (!s.Ready()) return state.SkipWithError("no SDL2 screen");
  for (auto _ : state) {
    bool done = false;
    s.Form->SetKeyPreview(true);
    s.Form->OnKeyDown = [&](TObject*, Word& k, TShiftState) { done |= k == VK_F12; };
    std::vector<std::string> args = {"xdotool", "sleep", "2", "key", "F12"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    s.Settle(100);
    pid_t pid;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0)
      return state.SkipWithError("xdotool not found");
    rusage r0, r1;
    getrusage(RUSAGE_SELF, &r0);
    auto t0 = TClock::now();
    while (!done) {  // Application->Run's loop
      Application->ProcessMessages();
      if (!done) s.Screen->PumpEvents(true);
    }
    double wall = std::chrono::duration<double>(TClock::now() - t0).count();
    getrusage(RUSAGE_SELF, &r1);
    waitpid(pid, nullptr, 0);
    auto secs = [](const timeval& a, const timeval& b) { return (b.tv_sec - a.tv_sec) + (b.tv_usec - a.tv_usec) / 1e6; };
    double cpu = secs(r0.ru_utime, r1.ru_utime) + secs(r0.ru_stime, r1.ru_stime);
    state.SetIterationTime(wall);
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    s.Form->OnKeyDown = {};
  }
}
BENCHMARK(BM_IdleCpu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  const char* d = std::getenv("DISPLAY");
  if ((!d || !*d) && !std::getenv("ORV_BENCH_XVFB")) {
    setenv("ORV_BENCH_XVFB", "1", 1);
    setenv("ORV_SCREEN", "sdl", 1);
    std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -nolisten tcp"};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    std::vector<char*> cargs;
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    execvp("xvfb-run", cargs.data());
    std::perror("xvfb-run");
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
