// The SDL2 screen's dealings with the desktop (see SdlDesktop.h). Sections:
// libX11 (loaded at run time); identity and messages; scale; window hints;
// icon; frame centring; Wayland decorations and parents.
#include "platform/backend/sdl/SdlDesktop.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <type_traits>

#include "platform/graphics/Graphics.h"

namespace sdldesktop {

namespace {

// ---------------------------------------------------------------- libX11 ---

// The few Xlib calls SDL offers nothing for. The library is opened when
// first needed; without it (a Wayland-only system) every X11 hint is
// skipped, as on other video drivers.
struct TXlib {
  decltype(&XOpenDisplay) OpenDisplay = nullptr;
  decltype(&XCloseDisplay) CloseDisplay = nullptr;
  decltype(&XResourceManagerString) ResourceManagerString = nullptr;
  decltype(&XInternAtom) InternAtom = nullptr;
  decltype(&XChangeProperty) ChangeProperty = nullptr;
  decltype(&XDeleteProperty) DeleteProperty = nullptr;
  decltype(&XGetWindowProperty) GetWindowProperty = nullptr;
  decltype(&XFree) Free = nullptr;
  decltype(&XSendEvent) SendEvent = nullptr;
  decltype(&XMoveWindow) MoveWindow = nullptr;
  decltype(&XSync) Sync = nullptr;
  decltype(&XFlush) Flush = nullptr;
  bool Ready = false;

  TXlib() {
    void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    auto get = [lib](auto& Fn, const char* Name) {
      Fn = reinterpret_cast<std::remove_reference_t<decltype(Fn)>>(dlsym(lib, Name));
      return Fn != nullptr;
    };
    Ready = get(OpenDisplay, "XOpenDisplay") && get(CloseDisplay, "XCloseDisplay") &&
            get(ResourceManagerString, "XResourceManagerString") && get(InternAtom, "XInternAtom") &&
            get(ChangeProperty, "XChangeProperty") && get(DeleteProperty, "XDeleteProperty") &&
            get(GetWindowProperty, "XGetWindowProperty") && get(Free, "XFree") && get(SendEvent, "XSendEvent") &&
            get(MoveWindow, "XMoveWindow") && get(Sync, "XSync") && get(Flush, "XFlush");
  }
};

const TXlib& Xlib() {
  static const TXlib lib;
  return lib;
}

// An SDL window's X11 display and window, when it is one and libX11 is there.
struct TX11Window {
  Display* Dpy = nullptr;
  Window Win = 0;
  explicit operator bool() const { return Dpy && Win; }
  Atom A(const char* Name) const { return Xlib().InternAtom(Dpy, Name, False); }
};

TX11Window X11Of(SDL_Window* W) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!W || !Xlib().Ready || !SDL_GetWindowWMInfo(W, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

// A 32-bit property as longs (Xlib's format for 32-bit items); empty when
// unset or of another format.
std::vector<long> LongProperty(const TX11Window& X, Window Of, Atom Name, Atom Type) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> out;
  if (Xlib().GetWindowProperty(X.Dpy, Of, Name, 0, 1024, False, Type, &type, &format, &count, &after, &data) ==
          Success &&
      data && format == 32)
    out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
  if (data) Xlib().Free(data);
  return out;
}

void SetLongProperty(const TX11Window& X, Atom Name, Atom Type, const std::vector<long>& Items) {
  Xlib().ChangeProperty(X.Dpy, X.Win, Name, Type, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(Items.data()), static_cast<int>(Items.size()));
}

bool Set(const char* Name) {
  const char* v = std::getenv(Name);
  return v && *v;
}

}  // namespace

// ------------------------------------------------- identity and messages ---

void SetIdentity(const String& ClassName, const String& Title) {
  if (!ClassName.empty()) {
    // SDL reads these when its video starts (X11's WM_CLASS, the Wayland
    // app id); a user's own setting stays.
    setenv("SDL_VIDEO_X11_WMCLASS", ClassName.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", ClassName.c_str(), 0);
  }
  if (!Title.empty()) SDL_SetHint(SDL_HINT_APP_NAME, Title.c_str());
}

String OpenError(const char* SdlError) {
  auto named = [](const char* Var) { return String("\"") + std::getenv(Var) + "\" (" + Var + ")"; };
  String which;
  if (Set("DISPLAY")) which = "the X display " + named("DISPLAY");
  if (Set("WAYLAND_DISPLAY")) which += (which.empty() ? "the Wayland display " : " nor the Wayland display ") + named("WAYLAND_DISPLAY");
  if (which.empty()) which = "a display for SDL_VIDEODRIVER \"" + String(std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "") + "\"";
  String why = SdlError && *SdlError ? " (SDL: " + String(SdlError) + ")" : String();
  return "cannot open " + which + ": nothing answers there or it refuses this user" + why +
         "; start its server, or run under xvfb-run";
}

// ------------------------------------------------------------------ scale ---

namespace {

// Xft.dpi from the X resources the desktop publishes on the display
// (RESOURCE_MANAGER), as toolkits read it; 0 when not set.
double XftDpi() {
  if (!Xlib().Ready || !Set("DISPLAY")) return 0;
  Display* d = Xlib().OpenDisplay(nullptr);
  if (!d) return 0;
  double dpi = 0;
  if (const char* res = Xlib().ResourceManagerString(d)) {
    for (const char* line = res; *line;) {
      const char* end = std::strchr(line, '\n');
      String l(line, end ? end : line + std::strlen(line));
      if (l.rfind("Xft.dpi:", 0) == 0) dpi = std::strtod(l.c_str() + 8, nullptr);
      if (!end) break;
      line = end + 1;
    }
  }
  Xlib().CloseDisplay(d);
  return std::isfinite(dpi) && dpi > 0 ? dpi : 0;
}

}  // namespace

Integer Scale(String& Warning) {
  Warning.clear();
  const char* s = std::getenv("ORV_SCALE");
  if (s && *s) {
    Integer v = 0;
    if (TryStrToInt(s, v) && v >= 1 && v <= 8) return v;
  }
  double dpi = XftDpi();
  if (dpi <= 0) {
    float ddpi = 0, hdpi = 0, vdpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0 && hdpi > 0) dpi = hdpi;
  }
  Integer scale = dpi > 0 ? std::clamp<Integer>(static_cast<Integer>(dpi / 96.0), 1, 4) : 1;
  if (s && *s)
    Warning = "ORV_SCALE=\"" + String(s) + "\" ignored: use a whole number from 1 to 8 (the scale is " +
              IntToStr(scale) + ", from the display)";
  return scale;
}

// ----------------------------------------------------------- window hints ---

namespace {

// The window manager's functions and decorations (the Motif hints every
// X11 window manager reads).
enum : long {
  MwmHintsFunctions = 1,
  MwmHintsDecorations = 2,
  MwmFuncResize = 2,
  MwmFuncMove = 4,
  MwmFuncMinimize = 8,
  MwmFuncMaximize = 16,
  MwmFuncClose = 32,
  MwmDecorBorder = 2,
  MwmDecorResizeH = 4,
  MwmDecorTitle = 8,
  MwmDecorMenu = 16,
  MwmDecorMinimize = 32,
  MwmDecorMaximize = 64,
};

// A dialog: bsDialog, or any form while it is modal.
bool IsDialog(const TCustomForm* Form) { return Form->BorderStyle() == bsDialog || Form->Modal(); }

std::vector<long> MotifHints(const TCustomForm* Form) {
  const TFormBorderStyle b = Form->BorderStyle();
  const TBorderIcons icons = Form->BorderIcons();
  if (b == bsNone) return {MwmHintsFunctions | MwmHintsDecorations, MwmFuncMove | MwmFuncClose, 0, 0, 0};
  long functions = MwmFuncMove, decorations = MwmDecorBorder | MwmDecorTitle;
  if (icons.Contains(biSystemMenu)) {
    functions |= MwmFuncClose;
    decorations |= MwmDecorMenu;
  }
  const bool sizeable = Form->Resizable();
  if (sizeable) {
    functions |= MwmFuncResize;
    decorations |= MwmDecorResizeH;
  }
  // A dialog has only its close box; a fixed border is never maximised.
  if (!IsDialog(Form) && icons.Contains(biSystemMenu)) {
    if (icons.Contains(biMinimize)) {
      functions |= MwmFuncMinimize;
      decorations |= MwmDecorMinimize;
    }
    if (icons.Contains(biMaximize) && sizeable) {
      functions |= MwmFuncMaximize;
      decorations |= MwmDecorMaximize;
    }
  }
  return {MwmHintsFunctions | MwmHintsDecorations, functions, decorations, 0, 0};
}

}  // namespace

void ApplyHints(SDL_Window* Sdl, const TCustomForm* Form) {
  const TX11Window x = X11Of(Sdl);
  if (!x) return;
  const Atom motif = x.A("_MOTIF_WM_HINTS");
  SetLongProperty(x, motif, motif, MotifHints(Form));
  // The type: SDL gives popups and tool windows theirs; a dialog is typed
  // here, and a form that stopped being one is normal again.
  const TFormBorderStyle b = Form->BorderStyle();
  if (!Form->NoActivate() && b != bsToolWindow && b != bsSizeToolWin && b != bsNone) {
    const Atom type = x.A("_NET_WM_WINDOW_TYPE");
    SetLongProperty(x, type, XA_ATOM,
                    {static_cast<long>(x.A(IsDialog(Form) ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL"))});
  }
  // The modal state: written into the state list before the window is
  // mapped, asked of the window manager while it is.
  const Atom state = x.A("_NET_WM_STATE"), modal = x.A("_NET_WM_STATE_MODAL");
  const bool want = Form->Modal();
  const bool mapped = (SDL_GetWindowFlags(Sdl) & SDL_WINDOW_SHOWN) != 0;
  if (!mapped) {
    std::vector<long> states = LongProperty(x, x.Win, state, XA_ATOM);
    std::erase(states, static_cast<long>(modal));
    if (want) states.push_back(static_cast<long>(modal));
    if (states.empty()) Xlib().DeleteProperty(x.Dpy, x.Win, state);
    else SetLongProperty(x, state, XA_ATOM, states);
  } else {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = x.Win;
    e.xclient.message_type = state;
    e.xclient.format = 32;
    e.xclient.data.l[0] = want ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
    e.xclient.data.l[1] = static_cast<long>(modal);
    e.xclient.data.l[3] = 1;  // from an application
    Xlib().SendEvent(x.Dpy, DefaultRootWindow(x.Dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  }
  Xlib().Flush(x.Dpy);
}

// ------------------------------------------------------------------- icon ---

void SetIcon(SDL_Window* Sdl, const std::vector<const TBitmap*>& Sizes) {
  const TX11Window x = X11Of(Sdl);
  if (!x) return;
  // Width, height, then the pixels as ARGB, row by row, for each size.
  std::vector<long> data;
  for (const TBitmap* b : Sizes) {
    if (!b || b->Empty()) continue;
    data.push_back(b->Width());
    data.push_back(b->Height());
    const bool alpha = b->PixelFormat() == pf32bit;
    for (Integer y = 0; y < b->Height(); ++y) {
      const Byte* row = b->ScanLine(y);
      const Integer step = b->BytesPerPixel();
      for (Integer px = 0; px < b->Width(); ++px) {
        const Byte* p = row + px * step;
        const unsigned long a = alpha ? p[3] : 255;
        data.push_back(static_cast<long>((a << 24) | (static_cast<unsigned long>(p[2]) << 16) |
                                         (static_cast<unsigned long>(p[1]) << 8) | p[0]));
      }
    }
  }
  const Atom icon = x.A("_NET_WM_ICON");
  if (data.empty()) Xlib().DeleteProperty(x.Dpy, x.Win, icon);
  else SetLongProperty(x, icon, XA_CARDINAL, data);
  Xlib().Flush(x.Dpy);
}

// --------------------------------------------------------- frame centring ---

bool CentreFrame(SDL_Window* Sdl) {
  const TX11Window x = X11Of(Sdl);
  if (!x) return false;
  const Window root = DefaultRootWindow(x.Dpy);
  const Atom request = x.A("_NET_REQUEST_FRAME_EXTENTS"), extents = x.A("_NET_FRAME_EXTENTS");
  // Only a window manager that says it answers the request is asked (no
  // wait without one).
  const std::vector<long> supported = LongProperty(x, root, x.A("_NET_SUPPORTED"), XA_ATOM);
  if (std::find(supported.begin(), supported.end(), static_cast<long>(request)) == supported.end()) return false;
  std::vector<long> frame = LongProperty(x, x.Win, extents, XA_CARDINAL);
  if (frame.size() != 4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = x.Win;
    e.xclient.message_type = request;
    e.xclient.format = 32;
    Xlib().SendEvent(x.Dpy, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    Xlib().Flush(x.Dpy);
    // The window manager answers at once; a quarter of a second bounds the
    // wait for one that is busy.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    while ((frame = LongProperty(x, x.Win, extents, XA_CARDINAL)).size() != 4 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (frame.size() != 4) return false;
  // Left, right, top, bottom. The window manager puts the frame's corner
  // where the window is asked to be (north-west gravity): the frame keeps
  // the centre the window had.
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(Sdl, &wx, &wy);
  const long fx = wx - (frame[0] + frame[1]) / 2, fy = wy - (frame[2] + frame[3]) / 2;
  Xlib().MoveWindow(x.Dpy, x.Win, static_cast<int>(fx), static_cast<int>(fy));
  Xlib().Flush(x.Dpy);
  return true;
}

// ------------------------------------------ Wayland decorations, parents ---

namespace {
bool OnWayland() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "wayland") == 0;
}
}  // namespace

bool FrameAgainAfter(const SDL_WindowEvent& E) {
  // libdecor draws the title bar into sub-surfaces of the window, whose new
  // pictures wait for the window's own next commit; it drops the pictures
  // shown until then, so without a frame the title bar vanishes. The
  // compositor restyles it when the window is shown, activated or left, or
  // changes state, and SDL 2.26 passes no event for a restyle alone: these
  // events come with one.
  switch (E.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      break;
    default:
      return false;
  }
  return OnWayland();
}

void ShownModalFor(SDL_Window* Sdl, SDL_Window* Owner) {
  if (Sdl && Owner && OnWayland()) SDL_SetWindowModalFor(Sdl, Owner);
}

namespace {

// The three calls releasing a window's libdecor frame, from the libraries
// SDL has already loaded (none is loaded here).
struct TDecorLib {
  void* (*ProxyUserData)(void*) = nullptr;     // wl_proxy_get_user_data
  const void* (*ProxyListener)(void*) = nullptr;  // wl_proxy_get_listener
  void (*FrameUnref)(void*) = nullptr;         // libdecor_frame_unref
  bool Ready = false;

  TDecorLib() {
    void* wl = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    void* decor = dlopen("libdecor-0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (wl && decor) {
      ProxyUserData = reinterpret_cast<void* (*)(void*)>(dlsym(wl, "wl_proxy_get_user_data"));
      ProxyListener = reinterpret_cast<const void* (*)(void*)>(dlsym(wl, "wl_proxy_get_listener"));
      FrameUnref = reinterpret_cast<void (*)(void*)>(dlsym(decor, "libdecor_frame_unref"));
      Ready = ProxyUserData && ProxyListener && FrameUnref;
    }
    // The handles stay open: the libraries stay loaded by SDL anyway.
  }
};

// True when Address lies in libdecor itself.
bool InLibdecor(const void* Address) {
  Dl_info info{};
  return Address && dladdr(Address, &info) && info.dli_fname && std::strstr(info.dli_fname, "libdecor-0.so");
}

}  // namespace

void BeforeDestroy(SDL_Window* Sdl) {
  if (!Sdl || !OnWayland()) return;
  static const TDecorLib lib;
  if (!lib.Ready) return;
  if (SDL_GetWindowFlags(Sdl) & SDL_WINDOW_SHOWN) SDL_HideWindow(Sdl);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(Sdl, &info) || info.subsystem != SDL_SYSWM_WAYLAND || !info.info.wl.xdg_toplevel) return;
  // The toplevel is libdecor's when libdecor listens to it; its user data
  // is then the frame (SDL's own toplevels, where the compositor draws the
  // decorations, are SDL's to end).
  void* toplevel = info.info.wl.xdg_toplevel;
  if (!InLibdecor(lib.ProxyListener(toplevel))) return;
  if (void* frame = lib.ProxyUserData(toplevel)) lib.FrameUnref(frame);
}

}  // namespace sdldesktop
