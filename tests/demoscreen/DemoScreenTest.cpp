// The demonstration program end to end on a real X server: the program is
// started as a user starts it, driven with xdotool, and the tab control's
// part of its window is compared with the headless composition of the same
// window driven through the same steps in this process.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "demo/DemoFixture.h"
#include "sdl/XTools.h"

// Xlib names the mouse buttons Button1 to Button5; here they are the form's.
#undef Button5
#undef Button1

namespace {

using namespace std::chrono_literals;

const char* const Title = "TOrvekTabControl v1.0.1 Demo";

// A window with this title below Parent, or 0.
Window FindWindowBelow(Window Parent, const char* Name) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(xtools::Dpy(), Parent, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* title = nullptr;
    if (XFetchName(xtools::Dpy(), children[i], &title) && title) {
      if (std::strcmp(title, Name) == 0) found = children[i];
      XFree(title);
    }
    if (!found) found = FindWindowBelow(children[i], Name);
  }
  if (children) XFree(children);
  return found;
}

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The viewable window with this title, or 0. Windows come and go while the
// program starts: one that went away between being listed and being read,
// or between being found and asked whether it is viewable, is passed over
// (Xlib's default would end this process).
Window FindViewableWindow(const char* Name) {
  Display* d = xtools::Dpy();  // opened first: opening sets the suite's handler, restored below
  XErrorHandler old = XSetErrorHandler(IgnoreXError);
  Window found = FindWindowBelow(DefaultRootWindow(d), Name);
  if (found && !xtools::Viewable(found)) found = 0;
  XSync(xtools::Dpy(), False);
  XSetErrorHandler(old);
  return found;
}

// The demo program, started without waiting; killed if the test leaves it
// running.
class TDemoProcess {
 public:
  // The real program's leak check is left to the headless suites, which
  // close the same window with pages added: under a real screen the system
  // libraries below SDL (D-Bus, Xlib, the GL drivers) keep allocations and
  // threads for the whole process, and LeakSanitizer's exit-time scan of
  // those threads can itself crash.
  bool Start(const std::vector<std::string>& Extra = {}) {
    std::vector<std::string> env;
    auto replaced = [&](const char* E) {
      for (const std::string& x : Extra) {
        const std::string name = x.substr(0, x.find('=')) + "=";
        if (std::strncmp(E, name.c_str(), name.size()) == 0) return true;
      }
      return std::strncmp(E, "ASAN_OPTIONS=", 13) == 0;
    };
    for (char** e = environ; *e; ++e)
      if (!replaced(*e)) env.push_back(*e);
    for (const std::string& x : Extra)  // a name alone removes the variable
      if (x.find('=') != std::string::npos) env.push_back(x);
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(DEMO_PATH), nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (!FOut.empty()) posix_spawn_file_actions_addopen(&fa, 1, FOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!FErr.empty()) posix_spawn_file_actions_addopen(&fa, 2, FErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool ok = posix_spawn(&FPid, DEMO_PATH, &fa, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&fa);
    return ok;
  }
  // Where its standard output goes (set before Start); empty: ours.
  void SetOutput(const std::string& File) { FOut = File; }
  // Where its standard error goes (set before Start); empty: ours.
  void SetErrors(const std::string& File) { FErr = File; }
  // Its exit code once it ended within the time, else -1.
  int Wait(std::chrono::milliseconds Limit) {
    const auto end = std::chrono::steady_clock::now() + Limit;
    while (FPid > 0 && std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(FPid, &status, WNOHANG) == FPid) {
        FPid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(10ms);
    }
    return -1;
  }
  ~TDemoProcess() {
    if (FPid > 0) {
      kill(FPid, SIGKILL);
      waitpid(FPid, nullptr, 0);
    }
  }

 private:
  pid_t FPid = 0;
  std::string FOut, FErr;
};

// The pixels of Area (form coordinates) that differ between the two pictures.
int Differences(TBitmap* A, TBitmap* B, TRect Area) {
  int n = 0;
  for (Integer y = Area.Top; y < Area.Bottom; ++y)
    for (Integer x = Area.Left; x < Area.Right; ++x)
      if ((A->GetPixel(x, y) & 0xFFFFFF) != (B->GetPixel(x, y) & 0xFFFFFF)) ++n;
  return n;
}

// One step a user takes: a click or a move at a point of the window, a key
// (xdotool's name for it and its virtual-key code) or typed text.
struct TStep {
  enum { Click, Key, Text, Move } Kind;
  TPoint At;
  String What;
  Word VirtualKey = 0;
};

TEST(DemoScreen, AddTypeWidthAndCloseATabLookAsTheHeadlessComposition) {
  // The steps, planned on the headless window: "Add", a 0 typed after the
  // width (1500: the widest tabs that fit), the close button (custom, so
  // that where it is drawn is known) clicked, the pointer left on the
  // form's background.
  HeadlessScreen();
  TOwnedPtr<TForm1> form(new TForm1(nullptr));
  form->Show();
  Application->ProcessMessages();
  BitmapPtr start(new TBitmap);
  HeadlessScreen().Compose(form.get(), *start);
  auto centre = [&](TControl* c) { return form->ScreenToClient(c->ClientToScreen({c->Width() / 2, c->Height() / 2})); };
  TOrvekTabControl* tab = form->OrvekTabControl1;
  TPoint closeAt{-1, -1};
  TOrvekTabOnDrawCloseButton draw = tab->OnDrawCloseButton();
  tab->SetOnDrawCloseButton([&](TObject* s, TCanvas* c, Integer l, Integer t, TOrvekTabButtonState st, bool f) {
    closeAt = form->ScreenToClient(tab->ClientToScreen({l + 8, t + 8}));
    draw(s, c, l, t, st, f);
  });
  std::vector<TStep> steps = {
      {TStep::Click, centre(form->Button5), ""},
      {TStep::Click, centre(form->Edit1), ""},
      {TStep::Key, {}, "End", VK_END},
      {TStep::Text, {}, "0"},
      {TStep::Click, centre(form->CheckBox3), ""},
      {TStep::Click, centre(form->CheckBox4), ""},
  };
  auto play = [&](const TStep& s) {
    switch (s.Kind) {
      case TStep::Click: HeadlessScreen().Click(form.get(), s.At.X, s.At.Y); break;
      case TStep::Move: HeadlessScreen().MouseMove(form.get(), s.At.X, s.At.Y); break;
      case TStep::Key: HeadlessScreen().PressKey(form.get(), s.VirtualKey); break;
      case TStep::Text: HeadlessScreen().TypeText(form.get(), s.What); break;
    }
    Application->ProcessMessages();
  };
  for (const TStep& s : steps) play(s);
  ASSERT_GT(tab->TabsWidth(), 150u);
  ASSERT_EQ(form->Edit1->Text(), IntToStr(tab->TabsWidth()));
  ASSERT_GE(closeAt.X, 0) << "the close button was drawn";
  steps.push_back({TStep::Click, closeAt, ""});
  steps.push_back({TStep::Move, {300, 4}, ""});
  play(steps[steps.size() - 2]);
  play(steps.back());
  ASSERT_EQ(tab->PageCount(), 3) << "the added page was closed";
  const TRect area = Rect(tab->Left(), tab->Top(), tab->Left() + tab->Width(), tab->Top() + tab->Height());
  BitmapPtr expected(new TBitmap);
  HeadlessScreen().Compose(form.get(), *expected);
  form.reset();
  ASSERT_GT(Differences(start.get(), expected.get(), area), 0) << "the steps change the control's picture";

  // The same steps on the program's own window.
  TDemoProcess demo;
  ASSERT_TRUE(demo.Start());
  Window w = 0;
  ASSERT_TRUE(xtools::WaitFor([&] { return (w = FindViewableWindow(Title)) != 0; }, 20000))
      << "the demo's window did not appear";
  const std::string id = std::to_string(w);
  for (const TStep& s : steps) {
    switch (s.Kind) {
      case TStep::Click:
      case TStep::Move:
        xtools::Xdo({"mousemove", "--window", id, std::to_string(s.At.X), std::to_string(s.At.Y)});
        if (s.Kind == TStep::Click) xtools::Xdo({"click", "1"});
        break;
      case TStep::Key: xtools::Xdo({"key", "--clearmodifiers", s.What}); break;
      case TStep::Text: xtools::Xdo({"type", "--delay", "30", s.What}); break;
    }
    std::this_thread::sleep_for(100ms);
  }
  BitmapPtr shot(new TBitmap);
  int differing = -1;
  xtools::WaitFor([&] {
    xtools::Screenshot(w, expected->Width(), expected->Height(), *shot);
    differing = shot->Width() == expected->Width() ? Differences(shot.get(), expected.get(), area) : -1;
    return differing == 0;
  }, 10000);
  if (differing != 0) {
    expected->SaveToPNG("demo-screen-expected.png");
    shot->SaveToPNG("demo-screen-actual.png");
  }
  EXPECT_EQ(differing, 0) << "pixels of the tab control that differ (pictures: demo-screen-*.png)";

  // Closing the window ends the program cleanly.
  xtools::AskToClose(w);
  EXPECT_EQ(demo.Wait(10s), 0);
}

// The program on the desktop: the class its windows are grouped by (the
// desktop entry's name) and its icon in several sizes.
TEST(DemoScreen, WindowCarriesTheProgramsClassAndIcon) {
  TDemoProcess demo;
  ASSERT_TRUE(demo.Start());
  Window w = 0;
  ASSERT_TRUE(xtools::WaitFor([&] { return (w = FindViewableWindow(Title)) != 0; }, 20000));
  EXPECT_EQ(xtools::WmClass(w), (std::pair<std::string, std::string>{"orvek-demo", "orvek-demo"}));
  // _NET_WM_ICON: width, height, then width x height pixels, for each size.
  const std::vector<long> icon = xtools::LongProperty(w, "_NET_WM_ICON");
  std::vector<long> sizes;
  for (size_t at = 0; at + 2 <= icon.size() && icon[at] > 0 && icon[at] == icon[at + 1];
       at += 2 + static_cast<size_t>(icon[at] * icon[at + 1]))
    sizes.push_back(icon[at]);
  EXPECT_EQ(sizes, (std::vector<long>{16, 24, 32, 48, 64, 128}));
  ASSERT_GT(icon.size(), 2u + 16 * 16);
  EXPECT_EQ(static_cast<unsigned long>(icon[2]) >> 24, 0u) << "the corner is transparent";
  xtools::AskToClose(w);
  EXPECT_EQ(demo.Wait(10s), 0);
}

// A close request right after the first input ends the program: eight fresh
// runs, each one click on "Add" and then the window manager's request.
TEST(DemoScreen, CloseRequestAfterAClickEndsTheProgramEveryTime) {
  HeadlessScreen();
  TOwnedPtr<TForm1> form(new TForm1(nullptr));
  const TPoint add = form->ScreenToClient(form->Button5->ClientToScreen({10, 10}));
  form.reset();
  for (int run = 1; run <= 8; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    TDemoProcess demo;
    ASSERT_TRUE(demo.Start());
    Window w = 0;
    ASSERT_TRUE(xtools::WaitFor([&] { return (w = FindViewableWindow(Title)) != 0; }, 20000));
    const std::string id = std::to_string(w);
    xtools::Xdo({"mousemove", "--window", id, std::to_string(add.X), std::to_string(add.Y)});
    xtools::Xdo({"click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300 + 150 * run));
    xtools::AskToClose(w);
    EXPECT_EQ(demo.Wait(1s), 0) << "the close request was not answered within a second";
  }
}

// Without a window the program says what it did.
TEST(DemoProgram, HeadlessScreenSaysWhatItDid) {
  const std::string out = "/tmp/orv-demo-headless-" + std::to_string(getpid()) + ".txt";
  TDemoProcess demo;
  demo.SetOutput(out);
  ASSERT_TRUE(demo.Start({"ORV_SCREEN=headless"}));
  EXPECT_EQ(demo.Wait(20s), 0);
  std::ifstream in(out);
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(out.c_str());
  EXPECT_NE(said.find("demo: no window (ORV_SCREEN=headless)"), std::string::npos) << said;
}

}  // namespace

// --------------------------------------------- under a window manager ---
//
// Run by scripts/test-desktop.sh on an X server with openbox; on a display
// without a window manager they skip.
namespace {

bool WindowManagerRunning() { return !xtools::LongProperty(DefaultRootWindow(xtools::Dpy()), "_NET_SUPPORTING_WM_CHECK").empty(); }

bool Has(const std::vector<std::string>& Names, const std::string& Name) {
  return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

// The clients the window manager manages, bottom to top.
std::vector<long> Stacking() { return xtools::LongProperty(DefaultRootWindow(xtools::Dpy()), "_NET_CLIENT_LIST_STACKING"); }

// Asks the window manager to close a window, as its close button does.
void CloseThroughWindowManager(Window W) {
  Display* d = xtools::Dpy();
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = W;
  e.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[1] = 2;  // from a pager: the user's own request
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(d);
}

// The window with its frame, on the screen: left, top, right, bottom.
TRect FrameRect(Window W) {
  const std::vector<long> f = xtools::LongProperty(W, "_NET_FRAME_EXTENTS");
  XWindowAttributes a{};
  XGetWindowAttributes(xtools::Dpy(), W, &a);
  const TPoint at = xtools::ScreenPos(W);
  if (f.size() != 4) return Rect(at.X, at.Y, at.X + a.width, at.Y + a.height);
  return Rect(at.X - f[0], at.Y - f[2], at.X + a.width + f[1], at.Y + a.height + f[3]);
}

// Centre of a control of the demo's window, in the window's coordinates.
TPoint CentreOf(TForm1* Form, TControl* C) {
  return Form->ScreenToClient(C->ClientToScreen({C->Width() / 2, C->Height() / 2}));
}

void ClickAt(Window W, TPoint At) {
  xtools::Xdo({"mousemove", "--window", std::to_string(W), std::to_string(At.X), std::to_string(At.Y)});
  xtools::Xdo({"click", "1"});
}

int Unlike(TBitmap* A, TBitmap* B) {
  if (A->Width() != B->Width() || A->Height() != B->Height()) return -1;
  return Differences(A, B, Rect(0, 0, A->Width(), A->Height()));
}

}  // namespace

TEST(WindowManager, MainWindowIsFramedCentredAsSeenAndClosedThroughTheWindowManager) {
  if (!WindowManagerRunning()) GTEST_SKIP() << "no window manager on this display";
  TDemoProcess demo;
  ASSERT_TRUE(demo.Start());
  Window main = 0;
  ASSERT_TRUE(xtools::WaitFor([&] {
    main = FindViewableWindow(Title);
    return main && xtools::LongProperty(main, "_NET_FRAME_EXTENTS").size() == 4 &&
           !xtools::LongProperty(main, "_NET_WM_ALLOWED_ACTIONS").empty();
  }, 20000)) << "the demo's window was not framed";
  // Its border icons are the system menu and minimise, its border fixed.
  const std::vector<std::string> actions = xtools::AtomNames(main, "_NET_WM_ALLOWED_ACTIONS");
  for (const char* a : {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE"})
    EXPECT_TRUE(Has(actions, a)) << a;
  for (const char* a : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
    EXPECT_FALSE(Has(actions, a)) << a;
  // Centred as the person sees it: the frame's centre is the work area's.
  const std::vector<long> area = xtools::LongProperty(DefaultRootWindow(xtools::Dpy()), "_NET_WORKAREA");
  ASSERT_GE(area.size(), 4u);
  xtools::WaitFor([] { return false; }, 200);
  const TRect frame = FrameRect(main);
  EXPECT_NEAR((frame.Left + frame.Right) / 2.0, area[0] + area[2] / 2.0, 1.0);
  EXPECT_NEAR((frame.Top + frame.Bottom) / 2.0, area[1] + area[3] / 2.0, 1.0);

  // The window manager's close ends the program cleanly.
  CloseThroughWindowManager(main);
  EXPECT_EQ(demo.Wait(10s), 0);
}

// The colour and font dialogs: modal dialogs with only a close box, kept
// above the main window, which takes no input meanwhile; then the main
// window minimised and restored shows the same picture.
TEST(WindowManager, DialogsAboveTheirBlockedOwnerAndMinimiseKeepsThePicture) {
  if (!WindowManagerRunning()) GTEST_SKIP() << "no window manager on this display";
  HeadlessScreen();
  TOwnedPtr<TForm1> layout(new TForm1(nullptr));
  const TPoint add = CentreOf(layout.get(), layout->Button5), colour = CentreOf(layout.get(), layout->Button1),
               font = CentreOf(layout.get(), layout->Button11);
  layout.reset();
  TDemoProcess demo;
  ASSERT_TRUE(demo.Start());
  Window main = 0;
  ASSERT_TRUE(xtools::WaitFor([&] {
    main = FindViewableWindow(Title);
    return main && xtools::LongProperty(main, "_NET_FRAME_EXTENTS").size() == 4;
  }, 20000)) << "the demo's window was not framed";
  BitmapPtr before(new TBitmap), after(new TBitmap);
  XWindowAttributes attrs{};
  XGetWindowAttributes(xtools::Dpy(), main, &attrs);
  // Opens the dialog a button shows and answers its window.
  // The dialog is the managed, viewable window transient for the main one
  // (the same window may come back when a dialog is opened again).
  auto openDialog = [&](TPoint Button) {
    ClickAt(main, Button);
    Window dialog = 0;
    xtools::WaitFor([&] {
      for (long c : xtools::LongProperty(DefaultRootWindow(xtools::Dpy()), "_NET_CLIENT_LIST")) {
        Window owner = 0;
        if (static_cast<Window>(c) != main && xtools::Viewable(c) &&
            XGetTransientForHint(xtools::Dpy(), static_cast<Window>(c), &owner) && owner == main &&
            !xtools::LongProperty(c, "_NET_WM_ALLOWED_ACTIONS").empty())
          dialog = static_cast<Window>(c);
      }
      return dialog != 0;
    }, 10000);
    return dialog;
  };
  // Closed through the window manager; done once it is off the client list.
  auto closeDialog = [&](Window Dialog) {
    CloseThroughWindowManager(Dialog);
    return xtools::WaitFor([&] {
      const std::vector<long> clients = xtools::LongProperty(DefaultRootWindow(xtools::Dpy()), "_NET_CLIENT_LIST");
      return !xtools::Viewable(Dialog) &&
             std::find(clients.begin(), clients.end(), static_cast<long>(Dialog)) == clients.end();
    }, 10000);
  };
  for (TPoint button : {colour, font}) {
    SCOPED_TRACE(button == colour ? "the colour dialog" : "the font dialog");
    // The owner's picture after the dialog came and went.
    Window dialog = openDialog(button);
    ASSERT_NE(dialog, 0u) << "no dialog appeared";
    ASSERT_TRUE(closeDialog(dialog)) << "the dialog did not close";
    xtools::WaitFor([] { return false; }, 300);
    xtools::Screenshot(main, attrs.width, attrs.height, *before);

    dialog = openDialog(button);
    ASSERT_NE(dialog, 0u) << "no dialog appeared";
    EXPECT_TRUE(Has(xtools::AtomNames(dialog, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_DIALOG"));
    EXPECT_TRUE(Has(xtools::AtomNames(dialog, "_NET_WM_STATE"), "_NET_WM_STATE_MODAL"));
    // Only a close box and a title are asked for: no minimise or maximise
    // button. Openbox takes the Motif decorations all or nothing and still
    // draws both buttons, so what is checked is what we ask, and that it
    // allows no maximise or resize.
    const std::vector<long> motif = xtools::LongProperty(dialog, "_MOTIF_WM_HINTS");
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_EQ(motif[2] & (32 | 64), 0) << "decorations " << motif[2];
    const std::vector<std::string> dialogActions = xtools::AtomNames(dialog, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(Has(dialogActions, "_NET_WM_ACTION_CLOSE"));
    for (const char* a : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
      EXPECT_FALSE(Has(dialogActions, a)) << a;
    Window owner = 0;
    XGetTransientForHint(xtools::Dpy(), dialog, &owner);
    EXPECT_EQ(owner, main);
    // The owner takes no input while the dialog is up ("Add" would add a
    // page), and the dialog stays above it.
    ClickAt(main, add);
    xtools::WaitFor([] { return false; }, 300);
    const auto above = [&] {
      const std::vector<long> order = Stacking();
      const auto at = [&](Window W) { return std::find(order.begin(), order.end(), static_cast<long>(W)) - order.begin(); };
      return at(dialog) > at(main) && at(dialog) < static_cast<long>(order.size());
    };
    EXPECT_TRUE(xtools::WaitFor(above, 3000)) << "the dialog is above its owner";
    ASSERT_TRUE(closeDialog(dialog)) << "the dialog did not close";
    int differing = -1;
    xtools::WaitFor([&] {
      xtools::Screenshot(main, attrs.width, attrs.height, *after);
      return (differing = Unlike(before.get(), after.get())) == 0;
    }, 3000);
    EXPECT_EQ(differing, 0) << "the click on the blocked owner changed it";
  }

  // Minimised and restored, the window shows the same picture.
  xtools::Screenshot(main, attrs.width, attrs.height, *before);
  xtools::Xdo({"windowminimize", std::to_string(main)});
  EXPECT_TRUE(xtools::WaitFor([&] { return !xtools::Viewable(main); }, 10000)) << "not minimised";
  xtools::Xdo({"windowactivate", std::to_string(main)});
  EXPECT_TRUE(xtools::WaitFor([&] { return xtools::Viewable(main); }, 10000)) << "not restored";
  int differing = -1;
  xtools::WaitFor([&] {
    xtools::Screenshot(main, attrs.width, attrs.height, *after);
    return (differing = Unlike(before.get(), after.get())) == 0;
  }, 5000);
  EXPECT_EQ(differing, 0) << "the restored window's picture differs";

  // The window manager's close ends the program cleanly.
  CloseThroughWindowManager(main);
  EXPECT_EQ(demo.Wait(10s), 0);
}

// ------------------------------------------------------------- Wayland ---
//
// Run by scripts/test-desktop.sh with weston on its X11 backend: the X
// server this suite reads is the one weston shows its output on, and the
// demo gets only WAYLAND_DISPLAY. Skipped elsewhere.

namespace {

// The xdg_toplevel ids a protocol log (WAYLAND_DEBUG) gave titles to, by
// title, and whether it holds a request.
struct TWaylandLog {
  std::string Text;
  std::string Toplevel(const std::string& Title) const {
    const std::string tail = ".set_title(\"" + Title + "\")";
    const size_t at = Text.find(tail);
    if (at == std::string::npos) return {};
    const size_t from = Text.rfind("xdg_toplevel@", at);
    return from == std::string::npos ? std::string() : Text.substr(from, at - from);
  }
  bool Has(const std::string& Request) const { return Text.find(Request) != std::string::npos; }
  // The wl_surface a toplevel was made for ("wl_surface@N"), or empty.
  std::string Surface(const std::string& Toplevel) const {
    const size_t made = Text.find(".get_toplevel(new id " + Toplevel + ")");
    const size_t line = Text.rfind('\n', made);
    if (made == std::string::npos || line == std::string::npos) return {};
    const size_t from = Text.find("xdg_surface@", line);
    const std::string role = Text.substr(from, made - from);
    const size_t at = Text.find("new id " + role + ", wl_surface@");
    if (at == std::string::npos) return {};
    const size_t s = at + 9 + role.size();
    return Text.substr(s, Text.find(')', s) - s);
  }
  // The surface the keyboard is on now, from its last enter or leave.
  std::string KeyboardOn() const {
    std::string on;
    for (size_t at = Text.find("wl_keyboard@"); at != std::string::npos; at = Text.find("wl_keyboard@", at + 1)) {
      const size_t end = Text.find('\n', at);
      const std::string event = Text.substr(at, end - at);
      const size_t surface = event.find("wl_surface@");
      if (event.find(".enter(") != std::string::npos && surface != std::string::npos)
        on = event.substr(surface, event.find(',', surface) - surface);
      else if (event.find(".leave(") != std::string::npos)
        on.clear();
    }
    return on;
  }
};

// The compositor follows the X pointer's moves by their distance: it is
// taken off its output (the X screen's far corner) and brought back, where
// the compositor takes its place as it is.
void PointAtOutput(const XWindowAttributes& Screen, Integer X, Integer Y) {
  xtools::Xdo({"mousemove", std::to_string(Screen.width - 1), std::to_string(Screen.height - 1)});
  xtools::Xdo({"mousemove", std::to_string(X), std::to_string(Y)});
}

}  // namespace

TEST(Wayland, DemoDrawsItsFrameWithDecorationsGivesItsDialogAParentAndClosesByItsCloseBox) {
  const char* socket = std::getenv("ORV_TEST_WAYLAND_DISPLAY");
  if (!socket || !*socket) GTEST_SKIP() << "no Wayland compositor given (ORV_TEST_WAYLAND_DISPLAY)";
  HeadlessScreen();
  TOwnedPtr<TForm1> form(new TForm1(nullptr));
  form->Show();
  Application->ProcessMessages();
  BitmapPtr expected(new TBitmap);
  HeadlessScreen().Compose(form.get(), *expected);
  const TPoint font = form->ScreenToClient(form->Button11->ClientToScreen({form->Button11->Width() / 2,
                                                                           form->Button11->Height() / 2}));
  form.reset();

  // The compositor's output, as it shows it on the X server (no X
  // compositor: the root window holds what is on the screen).
  const Window output = DefaultRootWindow(xtools::Dpy());
  XWindowAttributes attrs{};
  XGetWindowAttributes(xtools::Dpy(), output, &attrs);

  // The compositor draws its cursor into its output: the pointer goes to
  // the output's bottom-right corner (weston's output is 1024 x 768 at the
  // X screen's corner), away from where windows open.
  PointAtOutput(attrs, 1020, 764);
  BitmapPtr desktop(new TBitmap), shot(new TBitmap);
  xtools::Screenshot(output, attrs.width, attrs.height, *desktop);
  TDemoProcess demo;
  const std::string log = "/tmp/orv-wayland-" + std::to_string(getpid()) + ".txt";
  demo.SetErrors(log);
  ASSERT_TRUE(demo.Start({"DISPLAY", std::string("WAYLAND_DISPLAY=") + socket, "WAYLAND_DEBUG=1"}));
  TWaylandLog said;
  auto read = [&] { said.Text = xtools::ReadFile(log); };

  // The first complete frame: the whole headless picture somewhere on the
  // compositor's screen (the window's place is the compositor's choice).
  const Integer w = expected->Width(), h = expected->Height();
  TPoint at{-1, -1};
  auto found = [&] {
    for (Integer y = 0; y + h <= shot->Height(); ++y)
      for (Integer x = 0; x + w <= shot->Width(); ++x) {
        bool same = true;
        for (Integer yy = 0; yy < h && same; ++yy)
          for (Integer xx = 0; xx < w && same; ++xx)
            same = (shot->GetPixel(x + xx, y + yy) & 0xFFFFFF) == (expected->GetPixel(xx, yy) & 0xFFFFFF);
        if (same) {
          at = {x, y};
          return true;
        }
      }
    return false;
  };
  // The compositor draws no decorations: the title bar above the frame
  // (24 pixels high, drawn by the application) covers the desktop there.
  const Integer bar = 24;
  auto titleBar = [&] {
    if (at.Y < bar) return false;
    Integer covered = 0;
    for (Integer y = at.Y - bar + 2; y < at.Y - 2; ++y)
      for (Integer x = at.X; x < at.X + w; ++x)
        if ((shot->GetPixel(x, y) & 0xFFFFFF) != (desktop->GetPixel(x, y) & 0xFFFFFF)) ++covered;
    return covered * 10 >= (bar - 4) * w * 9;
  };
  auto save = [&] {
    shot->SaveToPNG("wayland-actual.png");
    expected->SaveToPNG("wayland-expected.png");
  };
  const bool shown = xtools::WaitFor([&] {
    xtools::Screenshot(output, attrs.width, attrs.height, *shot);
    return found() && titleBar();
  }, 20000);
  if (!shown) save();
  ASSERT_GE(at.X, 0) << "the demo's picture did not appear whole (pictures: wayland-*.png)";
  EXPECT_TRUE(shown) << "no title bar above the window at " << at.X << ", " << at.Y << " (pictures: wayland-*.png)";

  // The application's identity, and the font dialog's parent.
  read();
  const std::string owner = said.Toplevel(Title);
  ASSERT_FALSE(owner.empty()) << said.Text.substr(0, 4000);
  EXPECT_TRUE(said.Has(owner + ".set_app_id(\"orvek-demo\")"));
  PointAtOutput(attrs, at.X + font.X, at.Y + font.Y);
  xtools::Xdo({"click", "1"});
  std::string dialog;
  EXPECT_TRUE(xtools::WaitFor([&] {
    read();
    dialog = said.Toplevel("Font");
    return !dialog.empty() && said.Has(dialog + ".set_parent(" + owner + ")");
  }, 10000)) << "the dialog (" << dialog << ") was not made a child of " << owner;
  EXPECT_TRUE(xtools::WaitFor([&] {
    read();
    return !said.Surface(dialog).empty() && said.KeyboardOn() == said.Surface(dialog);
  }, 10000)) << "the dialog (" << said.Surface(dialog) << ") has not the keyboard: " << said.KeyboardOn();
  // Escape closes the dialog, and its role on the compositor ends with it
  // (one left behind takes the compositor's events for a window that is
  // gone). The owner's title bar, redrawn as it lost and took back the
  // keyboard, is still there.
  xtools::Xdo({"key", "Escape"});
  EXPECT_TRUE(xtools::WaitFor([&] {
    read();
    return !dialog.empty() && said.Has(dialog + ".destroy()");
  }, 10000)) << "the dialog's toplevel (" << dialog << ") was not destroyed";
  const bool kept = xtools::WaitFor([&] {
    xtools::Screenshot(output, attrs.width, attrs.height, *shot);
    return titleBar();
  }, 5000);
  if (!kept) save();
  EXPECT_TRUE(kept) << "the title bar went when the dialog took the keyboard (pictures: wayland-*.png)";

  // The close box, the title bar's last 32 pixels, ends the program
  // cleanly.
  PointAtOutput(attrs, at.X + w - 16, at.Y - bar / 2);
  xtools::Xdo({"click", "1"});
  EXPECT_EQ(demo.Wait(10s), 0);
  if (HasFailure()) std::printf("the demo's protocol log: %s\n", log.c_str());
  else std::remove(log.c_str());
}
