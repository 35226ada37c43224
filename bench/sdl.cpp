// The SDL2 screen on an X server: input-to-present latency of a key typed
// into an edit, frames presented per second while the pointer moves over the
// tab control, and the CPU the program uses at rest. Input goes through the X
// test extension (as a device's would); without a display the program runs
// itself under xvfb-run.
//
// The BM_Program rows watch a program from outside, as a user would, through
// the X server alone: the time from starting it to the complete picture of
// its window (the picture it then keeps), its peak resident memory, and the
// time from a key sent to the first changed pixel of an edit. The program is
// the demonstration built beside this benchmark, or the one named in
// ORV_BENCH_PROGRAM (any program with one window, so that another toolkit's
// version of the same window can be measured by the same observer), with
// ORV_BENCH_EDIT=x,y the centre of an edit in its window.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "OrvekTabControl/OrvekTabControl.h"
#include "platform/backend/sdl/SdlScreen.h"
#include "platform/stdctrls/StdCtrls.h"

// After the library's headers: Xlib's macros (KeyPress...) would clash.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

// ------------------------------------------- a program seen from outside ---

std::string ObservedProgram() {
  if (const char* p = std::getenv("ORV_BENCH_PROGRAM"); p && *p) return p;
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string self = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
  return self.substr(0, self.rfind('/')) + "/../demo/demo";
}

// The viewable top-level window of process Pid (_NET_WM_PID), or 0.
Window WindowOf(Display* Dpy, pid_t Pid) {
  const Atom pidAtom = XInternAtom(Dpy, "_NET_WM_PID", False);
  Window root = DefaultRootWindow(Dpy), parent, *kids = nullptr;
  unsigned n = 0;
  Window found = 0;
  if (!XQueryTree(Dpy, root, &root, &parent, &kids, &n)) return 0;
  for (unsigned i = 0; i < n && !found; ++i) {
    Atom type;
    int format;
    unsigned long count, left;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(Dpy, kids[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left, &data) ==
            Success &&
        data && count == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == Pid) {
      XWindowAttributes a;
      if (XGetWindowAttributes(Dpy, kids[i], &a) && a.map_state == IsViewable) found = kids[i];
    }
    if (data) XFree(data);
  }
  if (kids) XFree(kids);
  return found;
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// A digest of the window's pixels in Area (the whole window when empty);
// 0 when it could not be read.
uint64_t PictureDigest(Display* Dpy, Window W, int X = 0, int Y = 0, int Width = 0, int Height = 0) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(Dpy, W, &a)) return 0;
  if (Width <= 0) X = 0, Y = 0, Width = a.width, Height = a.height;
  XImage* img = XGetImage(Dpy, W, X, Y, static_cast<unsigned>(Width), static_cast<unsigned>(Height), AllPlanes, ZPixmap);
  if (!img) return 0;
  uint64_t h = 1469598103934665603ull ^ (uint64_t(a.width) << 32 | uint64_t(a.height));
  for (int y = 0; y < Height; ++y) {
    const unsigned char* row = reinterpret_cast<const unsigned char*>(img->data) + y * img->bytes_per_line;
    for (int x = 0; x < Width * img->bits_per_pixel / 8; ++x) h = (h ^ row[x]) * 1099511628211ull;
  }
  XDestroyImage(img);
  return h ? h : 1;
}

// The program started, with its window's complete picture on the screen.
struct TObserved {
  pid_t Pid = -1;
  Window Win = 0;
  double StartSeconds = 0;  // to the complete picture
  std::string Error;
};

// Starts the program and watches its window until the picture has not
// changed for half a second: the start-up is the time to the first look at
// that picture.
TObserved StartProgram(Display* Dpy) {
  TObserved o;
  std::string program = ObservedProgram();
  std::vector<char*> argv = {program.data(), nullptr};
  const auto t0 = TClock::now();
  if (posix_spawn(&o.Pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    o.Pid = -1;
    o.Error = "cannot start " + program;
    return o;
  }
  struct TLook {
    double At;
    uint64_t Digest;
  };
  std::vector<TLook> looks;
  const auto deadline = t0 + std::chrono::seconds(20);
  while (TClock::now() < deadline) {
    if (!o.Win) o.Win = WindowOf(Dpy, o.Pid);
    if (o.Win) {
      const uint64_t d = PictureDigest(Dpy, o.Win);
      const double at = std::chrono::duration<double>(TClock::now() - t0).count();
      if (d && (looks.empty() || looks.back().Digest != d)) looks.push_back({at, d});
      if (!looks.empty() && at - looks.back().At > 0.5) {
        o.StartSeconds = looks.back().At;
        return o;
      }
    }
    usleep(1000);  // the looks take the X server's time too
  }
  o.Error = "the window did not settle";
  return o;
}

// The peak resident memory of a process, in bytes.
double PeakRss(pid_t Pid) {
  std::ifstream status("/proc/" + std::to_string(Pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) * 1024.0;
  return 0;
}

void EndProgram(pid_t Pid) {
  if (Pid <= 0) return;
  kill(Pid, SIGTERM);
  waitpid(Pid, nullptr, 0);
}

Display* ObserverDisplay() {
  static Display* dpy = [] {
    XSetErrorHandler(IgnoreXErrors);  // windows come and go while programs start
    return XOpenDisplay(nullptr);
  }();
  return dpy;
}

void BM_ProgramStartToCompletePicture(benchmark::State& state) {
  Display* dpy = ObserverDisplay();
  if (!dpy) return state.SkipWithError("no X display");
  double rss = 0;
  for (auto _ : state) {
    TObserved o = StartProgram(dpy);
    if (!o.Error.empty()) {
      EndProgram(o.Pid);
      return state.SkipWithError(o.Error.c_str());
    }
    rss = std::max(rss, PeakRss(o.Pid));
    EndProgram(o.Pid);
    state.SetIterationTime(o.StartSeconds);
  }
  state.counters["peak_rss_MiB"] = rss / (1024.0 * 1024.0);
}
BENCHMARK(BM_ProgramStartToCompletePicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// A key typed into the edit (0, then BackSpace, in turn: the demonstration's
// image position goes from 3 to 30 and back, moving the tabs' images) until
// the first pixel of the edit changes on the screen.
void BM_ProgramKeyToScreen(benchmark::State& state) {
  Display* dpy = ObserverDisplay();
  if (!dpy) return state.SkipWithError("no X display");
  int ex = 220, ey = 398;  // the demonstration's image position edit
  if (const char* e = std::getenv("ORV_BENCH_EDIT")) std::sscanf(e, "%d,%d", &ex, &ey);
  TObserved o = StartProgram(dpy);
  if (!o.Error.empty()) {
    EndProgram(o.Pid);
    return state.SkipWithError(o.Error.c_str());
  }
  // A click gives the edit the focus; the caret then goes to the end.
  XWarpPointer(dpy, None, o.Win, 0, 0, 0, 0, ex, ey);
  XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
  XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
  XSetInputFocus(dpy, o.Win, RevertToParent, CurrentTime);
  KeyCode end = XKeysymToKeycode(dpy, XK_End);
  XTestFakeKeyEvent(dpy, end, True, CurrentTime);
  XTestFakeKeyEvent(dpy, end, False, CurrentTime);
  XSync(dpy, False);
  usleep(300000);
  const int x = std::max(0, ex - 70), y = std::max(0, ey - 10);
  const KeyCode keys[2] = {XKeysymToKeycode(dpy, XK_0), XKeysymToKeycode(dpy, XK_BackSpace)};
  int n = 0;
  for (auto _ : state) {
    const uint64_t before = PictureDigest(dpy, o.Win, x, y, 140, 20);
    const KeyCode k = keys[n++ % 2];
    const auto t0 = TClock::now();
    XTestFakeKeyEvent(dpy, k, True, CurrentTime);
    XTestFakeKeyEvent(dpy, k, False, CurrentTime);
    XFlush(dpy);
    bool changed = false;
    while (!changed && TClock::now() - t0 < std::chrono::seconds(2)) changed = PictureDigest(dpy, o.Win, x, y, 140, 20) != before;
    if (!changed) {
      EndProgram(o.Pid);
      return state.SkipWithError("the key changed nothing in the edit");
    }
    state.SetIterationTime(std::chrono::duration<double>(TClock::now() - t0).count());
    state.PauseTiming();
    usleep(20000);  // the rest of the frame (the tab control follows the edit)
    state.ResumeTiming();
  }
  EndProgram(o.Pid);
}
BENCHMARK(BM_ProgramKeyToScreen)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(100);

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
