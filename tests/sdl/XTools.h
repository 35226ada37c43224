// Helpers for driving and reading real windows on the test's X server: input
// through xdotool (the X test extension, as a user's devices), and Xlib for
// what a window manager or a screenshot tool would read.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/graphics/Graphics.h"

extern char** environ;

namespace xtools {

// Starts a program with its arguments (no shell) and answers its process
// id; -1 when it cannot start. Env: variables to set ("NAME=value") or,
// without '=', to remove; OutFile, ErrFile: where its stdout and stderr go
// (empty: ours).
inline pid_t SpawnAsync(std::vector<std::string> Args, const std::vector<std::string>& Env = {},
                        const std::string& ErrFile = {}, const std::string& OutFile = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    bool replaced = false;
    for (auto& o : Env) replaced |= o.substr(0, o.find('=')) == v.substr(0, v.find('='));
    if (!replaced) env.push_back(v);
  }
  for (auto& o : Env)
    if (o.find('=') != std::string::npos) env.push_back(o);
  std::vector<char*> argv, envp;
  for (auto& a : Args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (!ErrFile.empty()) posix_spawn_file_actions_addopen(&fa, 2, ErrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!OutFile.empty()) posix_spawn_file_actions_addopen(&fa, 1, OutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

// The exit code of a started program once it ends; -1 when it did not
// start or was killed.
inline int ExitCode(pid_t Pid) {
  int status = 0;
  if (Pid < 0 || waitpid(Pid, &status, 0) != Pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a program to its end (see SpawnAsync) and answers its exit code.
inline int Spawn(std::vector<std::string> Args, const std::vector<std::string>& Env = {},
                 const std::string& ErrFile = {}) {
  return ExitCode(SpawnAsync(std::move(Args), Env, ErrFile));
}

// A file name of this process's own in the temporary directory (other
// programs running this suite at the same time use theirs).
inline std::string TempFile(const std::string& Name) {
  return "/tmp/orv-sdl-" + std::to_string(getpid()) + "-" + Name + ".txt";
}

inline std::string ReadFile(const std::string& Name) {
  std::ifstream in(Name);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// This program's own file.
inline std::string ProgramPath() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

inline int Xdo(std::vector<std::string> Args) {
  Args.insert(Args.begin(), "xdotool");
  return Spawn(std::move(Args));
}

// Processes the application's messages (and so the screen's events and
// presents) until Done answers true or Ms milliseconds have passed.
inline bool WaitFor(const std::function<bool()>& Done, int Ms = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
  for (;;) {
    Application->ProcessMessages();
    if (Done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The test's own connection to the X server.
// Windows of the program under test come and go while these helpers walk
// the tree, so a request on a window that just vanished (BadWindow) is
// answered as "no such window" instead of ending the test program, as Xlib's
// default handler would.
inline int IgnoreVanishedWindows(Display*, XErrorEvent* E) {
  if (E->error_code == BadWindow || E->error_code == BadDrawable || E->error_code == BadMatch) return 0;
  char text[256] = {};
  XGetErrorText(E->display, E->error_code, text, sizeof text);
  std::fprintf(stderr, "X error: %s (request %d)\n", text, E->request_code);
  std::abort();
}

inline Display* Dpy() {
  static Display* d = [] {
    Display* opened = XOpenDisplay(nullptr);
    XSetErrorHandler(IgnoreVanishedWindows);
    return opened;
  }();
  return d;
}

inline bool Viewable(Window W) {
  XWindowAttributes a;
  return W && XGetWindowAttributes(Dpy(), W, &a) && a.map_state == IsViewable;
}

// The window's top-left on the screen.
inline TPoint ScreenPos(Window W) {
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(Dpy(), W, DefaultRootWindow(Dpy()), 0, 0, &x, &y, &child);
  return {x, y};
}

// Processes messages while a started program runs (so that this program
// can answer it), then answers its exit code; -1 after TimeoutMs.
inline int ExitCodeServing(pid_t Pid, int TimeoutMs = 10000) {
  int status = 0;
  bool ended = WaitFor([&] { return waitpid(Pid, &status, WNOHANG) == Pid; }, TimeoutMs);
  return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The window's pixels as the X server holds them, in a pf32bit bitmap.
inline void Screenshot(Window W, Integer Width, Integer Height, TBitmap& Out) {
  Out.SetPixelFormat(pf32bit);
  Out.SetSize(0, 0);
  XImage* img = XGetImage(Dpy(), W, 0, 0, Width, Height, AllPlanes, ZPixmap);
  if (!img) return;
  Out.SetSize(Width, Height);
  for (Integer y = 0; y < Height; ++y) {
    Byte* row = Out.ScanLine(y);
    for (Integer x = 0; x < Width; ++x) {
      unsigned long p = XGetPixel(img, x, y);
      row[4 * x + 0] = static_cast<Byte>(p & img->blue_mask);
      row[4 * x + 1] = static_cast<Byte>((p & img->green_mask) >> 8);
      row[4 * x + 2] = static_cast<Byte>((p & img->red_mask) >> 16);
      row[4 * x + 3] = 255;
    }
  }
  XDestroyImage(img);
}

// The serial number of the cursor the server shows now (each cursor has
// its own); 0 when unknown.
inline unsigned long CursorSerial() {
  XFixesCursorImage* c = XFixesGetCursorImage(Dpy());
  if (!c) return 0;
  unsigned long serial = c->cursor_serial;
  XFree(c);
  return serial;
}

// What a window manager does when its close button is pressed: asks the
// client to close the window (WM_DELETE_WINDOW).
inline void AskToClose(Window W) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = W;
  e.xclient.message_type = XInternAtom(Dpy(), "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(Dpy(), "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(Dpy(), W, False, NoEventMask, &e);
  XFlush(Dpy());
}

// Puts the keysyms on spare keys of the server's keyboard (as a layout
// with those characters would have them), so that xdotool types them with
// keys that stay in place rather than remapping one while the program reads
// its events. Answers false when no spare key is left.
inline bool AddToKeyboard(const std::vector<KeySym>& Syms) {
  int lo = 0, hi = 0, per = 0;
  XDisplayKeycodes(Dpy(), &lo, &hi);
  KeySym* map = XGetKeyboardMapping(Dpy(), static_cast<KeyCode>(lo), hi - lo + 1, &per);
  size_t next = 0;
  for (int k = hi; k >= lo && next < Syms.size(); --k) {
    bool spare = true;
    for (int i = 0; i < per; ++i) spare &= map[(k - lo) * per + i] == NoSymbol;
    if (!spare) continue;
    KeySym sym[2] = {Syms[next], Syms[next]};
    XChangeKeyboardMapping(Dpy(), k, 2, sym, 1);
    ++next;
  }
  XFree(map);
  XSync(Dpy(), False);
  return next == Syms.size();
}

// The size limits the window gives the window manager (0 when unset).
struct TSizeHints {
  int MinW = 0, MinH = 0, MaxW = 0, MaxH = 0;
};
inline TSizeHints SizeHints(Window W) {
  XSizeHints h{};
  long supplied = 0;
  TSizeHints r;
  if (!XGetWMNormalHints(Dpy(), W, &h, &supplied)) return r;
  if (h.flags & PMinSize) r.MinW = h.min_width, r.MinH = h.min_height;
  if (h.flags & PMaxSize) r.MaxW = h.max_width, r.MaxH = h.max_height;
  return r;
}

// A window's 32-bit property (atoms, cardinals) as numbers; empty when unset.
inline std::vector<long> LongProperty(Window W, const char* Name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> out;
  if (XGetWindowProperty(Dpy(), W, XInternAtom(Dpy(), Name, False), 0, 1 << 20, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) == Success &&
      data && format == 32)
    out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
  if (data) XFree(data);
  return out;
}

// The names of the atoms a window's property lists (its type, its state,
// the actions a window manager allows), e.g. "_NET_WM_STATE_MODAL".
inline std::vector<std::string> AtomNames(Window W, const char* Name) {
  std::vector<std::string> names;
  for (long a : LongProperty(W, Name)) {
    char* n = XGetAtomName(Dpy(), static_cast<Atom>(a));
    names.push_back(n ? n : "");
    if (n) XFree(n);
  }
  return names;
}

// The window's WM_CLASS: instance and class.
inline std::pair<std::string, std::string> WmClass(Window W) {
  XClassHint h{};
  std::pair<std::string, std::string> r;
  if (XGetClassHint(Dpy(), W, &h)) {
    r = {h.res_name ? h.res_name : "", h.res_class ? h.res_class : ""};
    if (h.res_name) XFree(h.res_name);
    if (h.res_class) XFree(h.res_class);
  }
  return r;
}

}  // namespace xtools
