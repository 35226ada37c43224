// The SDL2 screen. Sections: keys (SDL to virtual-key codes); windows
// (creation, following the form); presenting; events (pointer, keys, text,
// window events); opening and registration.
#include "platform/backend/sdl/SdlScreen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/backend/FormWindows.h"
#include "platform/backend/Screen.h"
#include "platform/backend/sdl/SdlAccess.h"
#include "platform/backend/sdl/SdlDesktop.h"
#include "platform/backend/sdl/SdlPresent.h"
#include "platform/controls/Clipboard.h"
#include "platform/graphics/Graphics.h"

namespace {

// ---------------------------------------------------------------- keys ---

// The virtual key of an SDL key. Letters and digits go by the key's place
// when the layout's symbol is not a Latin letter or digit (a Cyrillic or
// Greek layout), as the platform's virtual keys do; 0 for keys without one.
Word VirtualKey(SDL_Keycode Sym, SDL_Scancode Code) {
  if (Sym >= SDLK_a && Sym <= SDLK_z) return static_cast<Word>('A' + (Sym - SDLK_a));
  if (Sym >= SDLK_0 && Sym <= SDLK_9) return static_cast<Word>('0' + (Sym - SDLK_0));
  if (Sym >= SDLK_F1 && Sym <= SDLK_F12) return static_cast<Word>(VK_F1 + (Sym - SDLK_F1));
  if (Sym >= SDLK_KP_1 && Sym <= SDLK_KP_9) return static_cast<Word>(VK_NUMPAD0 + 1 + (Sym - SDLK_KP_1));
  switch (Sym) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_LGUI: return VK_LWIN;
    case SDLK_RGUI: return VK_RWIN;
    case SDLK_APPLICATION: return VK_APPS;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return VK_SCROLL;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    default: break;
  }
  // Punctuation and letters of other layouts: by the key's place.
  if (Code >= SDL_SCANCODE_A && Code <= SDL_SCANCODE_Z) return static_cast<Word>('A' + (Code - SDL_SCANCODE_A));
  if (Code >= SDL_SCANCODE_1 && Code <= SDL_SCANCODE_9) return static_cast<Word>('1' + (Code - SDL_SCANCODE_1));
  switch (Code) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH: return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    case SDL_SCANCODE_NONUSBACKSLASH: return VK_OEM_102;
    default: return 0;
  }
}

TShiftState ShiftOf(Uint16 Mod) {
  TShiftState s;
  if (Mod & KMOD_SHIFT) s.Include(ssShift);
  if (Mod & KMOD_CTRL) s.Include(ssCtrl);
  if (Mod & KMOD_ALT) s.Include(ssAlt);
  return s;
}

// The state for typed text: Alt only for a plain Alt (AltGr, which layouts
// use to type characters, is no Alt for text), no Ctrl.
TShiftState TextShift(Uint16 Mod) {
  TShiftState s;
  if (Mod & KMOD_SHIFT) s.Include(ssShift);
  if ((Mod & KMOD_LALT) && !(Mod & (KMOD_MODE | KMOD_CTRL))) s.Include(ssAlt);
  return s;
}

Integer FloorDiv(Integer V, Integer D) { return V >= 0 ? V / D : -((-V + D - 1) / D); }

}  // namespace

// ------------------------------------------------------------- windows ---

struct TSdlScreen::TImpl : TFormWindows {
  // Frame is what the window shows; Bounds the form's bounds as last given
  // to the window.
  struct TWindow : TFormWindows::TWindow {
    SDL_Window* Window = nullptr;
    TSdlPresenter* Presenter = nullptr;
    bool Dirty = true;  // present even if the picture did not change
    bool FrameCentred = false;  // the frame's centre was set once, before the first map
  };
  static TWindow& Of(TFormWindows::TWindow& W) { return static_cast<TWindow&>(W); }

  Integer Scale = 1;
  uint64_t Frames = 0;
  std::map<Uint32, TCustomForm*> ById;
  bool Quit = false;  // the user asked to quit (SIGINT, SIGTERM, the session)
  Integer ButtonsHeld = 0;
  TCustomForm* LeftWhileHeld = nullptr;  // the pointer left during a drag
  std::map<SDL_SystemCursor, SDL_Cursor*> Cursors;

  // The system clipboard behind the clipboard service.
  struct TClipboardText : TClipboardBackend {
    String GetText() override {
      char* t = SDL_GetClipboardText();
      String r = t ? t : "";
      SDL_free(t);
      return r;
    }
    void SetText(const String& Text) override { SDL_SetClipboardText(Text.c_str()); }
  } Clipboard;

  ~TImpl() override {
    SetClipboardBackend(nullptr);
    CloseAll();
    for (auto& c : Cursors) SDL_FreeCursor(c.second);
    SDL_Quit();
  }

  static SDL_SystemCursor SystemCursor(TCursor C) {
    switch (C) {
      case crIBeam: return SDL_SYSTEM_CURSOR_IBEAM;
      case crCross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
      case crSizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
      case crSizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
      case crSizeNS: case crVSplit: return SDL_SYSTEM_CURSOR_SIZENS;
      case crSizeWE: case crHSplit: return SDL_SYSTEM_CURSOR_SIZEWE;
      case crSizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
      case crHourGlass: case crSQLWait: return SDL_SYSTEM_CURSOR_WAIT;
      case crAppStart: return SDL_SYSTEM_CURSOR_WAITARROW;
      case crNo: case crNoDrop: return SDL_SYSTEM_CURSOR_NO;
      case crHandPoint: return SDL_SYSTEM_CURSOR_HAND;
      default: return SDL_SYSTEM_CURSOR_ARROW;  // crDefault, crArrow, crUpArrow, crDrag, crHelp...
    }
  }

  void ShowCursor(TCursor C) {
    if (C == crNone) {
      SDL_ShowCursor(SDL_DISABLE);
      return;
    }
    SDL_SystemCursor id = SystemCursor(C);
    SDL_Cursor*& cur = Cursors[id];
    if (!cur) cur = SDL_CreateSystemCursor(id);
    if (cur) SDL_SetCursor(cur);
    SDL_ShowCursor(SDL_ENABLE);
  }

  TCustomForm* FormOf(Uint32 Id) const {
    auto it = ById.find(Id);
    return it == ById.end() ? nullptr : it->second;
  }
  TWindow* Find(TCustomForm* Form) const { return static_cast<TWindow*>(TFormWindows::Find(Form)); }

  // The display the program's windows are on: the main form's.
  int Display() const {
    TCustomForm* main = Application->MainForm();
    TWindow* m = main ? Find(main) : nullptr;
    return m ? std::max(0, SDL_GetWindowDisplayIndex(m->Window)) : 0;
  }

  static Uint32 BorderFlags(const TCustomForm* Form) {
    Uint32 flags = 0;
    TFormBorderStyle b = Form->BorderStyle();
    if (Form->Resizable()) flags |= SDL_WINDOW_RESIZABLE;
    if (b == bsNone) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
    // A form that never becomes active (a drop-down list) is a popup the
    // window manager gives no focus to, so keys stay with the active form.
    if (Form->NoActivate()) flags |= SDL_WINDOW_POPUP_MENU;
    if (b == bsToolWindow || b == bsSizeToolWin) flags |= SDL_WINDOW_UTILITY;
    return flags;
  }

  std::unique_ptr<TFormWindows::TWindow> NewWindow(TCustomForm* Form) override {
    // The form has placed itself (centring happens in the forms layer, in
    // WorkArea); only the default positions are left to the window manager.
    TPosition pos = Form->Position();
    bool wmPlaces = pos == poDefault || pos == poDefaultPosOnly || pos == poDefaultSizeOnly;
    int x = wmPlaces ? int(SDL_WINDOWPOS_UNDEFINED_DISPLAY(Display())) : Form->Left() * Scale;
    int y = wmPlaces ? int(SDL_WINDOWPOS_UNDEFINED_DISPLAY(Display())) : Form->Top() * Scale;
    auto made = std::make_unique<TWindow>();
    TWindow& w = *made;
    w.Title = Form->Caption();
    w.Window = SDL_CreateWindow(w.Title.c_str(), x, y, std::max(1, Form->Width() * Scale),
                                std::max(1, Form->Height() * Scale), SDL_WINDOW_HIDDEN | BorderFlags(Form));
    if (!w.Window) throw EInvalidOperation("Cannot create a window: " + String(SDL_GetError()));
    try {
      w.Presenter = new TSdlPresenter(w.Window);
    } catch (...) {
      SDL_DestroyWindow(w.Window);
      throw;
    }
    if (wmPlaces) {  // the form learns where its window went
      SDL_GetWindowPosition(w.Window, &x, &y);
      Form->SetBounds(FloorDiv(x, Scale), FloorDiv(y, Scale), Form->Width(), Form->Height());
    }
    w.Bounds = Form->BoundsRect();
    sdldesktop::ApplyHints(w.Window, Form);
    sdldesktop::SetIcon(w.Window, Application->Icon());
    ById[SDL_GetWindowID(w.Window)] = Form;
    return made;
  }

  void ShowWindow(TCustomForm* Form, TFormWindows::TWindow& Window) override {
    TWindow* w = &Of(Window);
    // The form active until now (the application activates a shown form
    // after telling the screen).
    TCustomForm* before = Application->ActiveForm();
    w->Dirty = true;
    SDL_Window* owner = nullptr;
    if (Form->Modal() && before && before != Form)
      if (TWindow* b = Find(before)) SDL_SetWindowModalFor(w->Window, owner = b->Window);
    sdldesktop::ApplyHints(w->Window, Form);  // a form shown modal is a dialog now
    const TPosition pos = Form->Position();
    if (!w->FrameCentred && (pos == poScreenCenter || pos == poDesktopCenter || pos == poMainFormCenter ||
                             pos == poOwnerFormCenter)) {
      w->FrameCentred = true;
      sdldesktop::CentreFrame(w->Window);
    }
    if (!Form->NoActivate()) {
      SDL_ShowWindow(w->Window);
      sdldesktop::ShownModalFor(w->Window, owner);
      SDL_RaiseWindow(w->Window);
      return;
    }
    // SDL gives a popup window the keyboard when it maps it; the keyboard
    // stays where it was.
    SDL_Window* keys = SDL_GetKeyboardFocus();
    SDL_ShowWindow(w->Window);
    if (keys && keys != w->Window) SDL_SetWindowInputFocus(keys);
  }

  void HideWindow(TCustomForm* /*Form*/, TFormWindows::TWindow& Window) override {
    KeepKeyboard(Of(Window).Window);
    SDL_HideWindow(Of(Window).Window);
  }

  void CloseWindow(TCustomForm* Form, TFormWindows::TWindow& Window) override {
    TWindow& w = Of(Window);
    KeepKeyboard(w.Window);
    ById.erase(SDL_GetWindowID(w.Window));
    delete w.Presenter;
    sdldesktop::BeforeDestroy(w.Window);
    SDL_DestroyWindow(w.Window);
    if (LeftWhileHeld == Form) LeftWhileHeld = nullptr;
  }

  void RaiseWindow(TCustomForm* /*Form*/, TFormWindows::TWindow& Window) override {
    SDL_RaiseWindow(Of(Window).Window);
  }

  // Gives the window what changed on the form since the last look: title,
  // size and place.
  void Follow(TCustomForm* Form, TWindow& W) {
    if (W.Title != Form->Caption()) {
      W.Title = Form->Caption();
      SDL_SetWindowTitle(W.Window, W.Title.c_str());
    }
    TRect r = Form->BoundsRect();
    if (r == W.Bounds) return;
    if (r.Width() != W.Bounds.Width() || r.Height() != W.Bounds.Height())
      SDL_SetWindowSize(W.Window, std::max(1, r.Width() * Scale), std::max(1, r.Height() * Scale));
    if (r.Left != W.Bounds.Left || r.Top != W.Bounds.Top) SDL_SetWindowPosition(W.Window, r.Left * Scale, r.Top * Scale);
    W.Bounds = r;
  }

  // The border style or icons changed while shown.
  void RestyleWindow(TCustomForm* Form, TFormWindows::TWindow& Window) override {
    TWindow& W = Of(Window);
    Uint32 want = BorderFlags(Form);
    SDL_SetWindowResizable(W.Window, (want & SDL_WINDOW_RESIZABLE) ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowBordered(W.Window, (want & SDL_WINDOW_BORDERLESS) ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowAlwaysOnTop(W.Window, (want & SDL_WINDOW_ALWAYS_ON_TOP) ? SDL_TRUE : SDL_FALSE);
    sdldesktop::ApplyHints(W.Window, Form);  // after SDL's own, which rewrite the decorations
    Follow(Form, W);
  }

  // When a window holding the keyboard goes, the active form's window
  // takes it (X would otherwise leave it nowhere after a popup).
  void KeepKeyboard(SDL_Window* Going) {
    if (SDL_GetKeyboardFocus() != Going) return;
    TCustomForm* active = Application->ActiveForm();
    TWindow* a = active ? Find(active) : nullptr;
    if (a && a->Window != Going && (SDL_GetWindowFlags(a->Window) & SDL_WINDOW_SHOWN)) SDL_SetWindowInputFocus(a->Window);
  }

  // ---------------------------------------------------------- presenting ---

  // The window takes the form's title, size and place before the form is
  // composed; the texture then takes only what changed.
  void ComposingWindow(TCustomForm* Form, TFormWindows::TWindow& Window) override { Follow(Form, Of(Window)); }

  void PresentWindow(TCustomForm* /*Form*/, TFormWindows::TWindow& Window, TRect Changed) override {
    TWindow& w = Of(Window);
    if (!w.Dirty && Changed.IsEmpty()) return;
    Draw(w, Changed);
  }

  void Draw(TWindow& W, TRect Changed) {
    W.Presenter->Show(*W.Frame, Changed, Scale, W.Dirty);
    W.Dirty = false;
    ++Frames;
  }

  // -------------------------------------------------------------- events ---

  TPoint Point(Sint32 X, Sint32 Y) const { return {FloorDiv(X, Scale), FloorDiv(Y, Scale)}; }

  static bool MouseButton(Uint8 Button, TMouseButton& Out) {
    switch (Button) {
      case SDL_BUTTON_LEFT: Out = mbLeft; return true;
      case SDL_BUTTON_RIGHT: Out = mbRight; return true;
      case SDL_BUTTON_MIDDLE: Out = mbMiddle; return true;
      default: return false;
    }
  }

  void PointerOutside(TCustomForm* Form) {
    if (ButtonsHeld > 0) LeftWhileHeld = Form;  // the drag goes on; leave on release
    else Application->MouseLeave(Form);
  }

  void WindowEvent(const SDL_WindowEvent& E) {
    TCustomForm* form = FormOf(E.windowID);
    TWindow* w = form ? Find(form) : nullptr;
    if (!w) return;
    if (sdldesktop::FrameAgainAfter(E)) w->Dirty = true;
    switch (E.event) {
      case SDL_WINDOWEVENT_EXPOSED:
        w->Dirty = true;
        break;
      case SDL_WINDOWEVENT_CLOSE:
        // The close box of a window a modal form blocks is input like any other.
        if (ForwardToModal(form)) break;
        form->Close();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (ForwardToModal(form)) break;
        if (form->Visible() && !form->Active()) form->Show();
        break;
      case SDL_WINDOWEVENT_LEAVE:
        PointerOutside(form);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        ReleaseModifiers();
        break;
      case SDL_WINDOWEVENT_MOVED: {
        TPoint p = Point(E.data1, E.data2);
        w->Bounds = Rect(p.X, p.Y, p.X + w->Bounds.Width(), p.Y + w->Bounds.Height());
        form->SetBounds(p.X, p.Y, form->Width(), form->Height());
        break;
      }
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        w->Dirty = true;
        if (form->Resizable()) {
          Integer cw = std::max(1, E.data1 / Scale), ch = std::max(1, E.data2 / Scale);
          w->Bounds = Rect(form->Left(), form->Top(), form->Left() + cw, form->Top() + ch);
          form->SetBounds(form->Left(), form->Top(), cw, ch);  // its handlers may free it
        }
        break;
      case SDL_WINDOWEVENT_MAXIMIZED:
        if (!form->BorderIcons().Contains(biMaximize)) SDL_RestoreWindow(w->Window);
        break;
      default:
        break;
    }
  }

  // The form that keys typed in a window go to: the active form when the
  // window's form never becomes active.
  TCustomForm* KeyForm(Uint32 Id) const {
    TCustomForm* f = FormOf(Id);
    if (f && f->NoActivate() && Application->ActiveForm()) return Application->ActiveForm();
    return f;
  }

  // Answers false for a request to quit.
  bool Handle(const SDL_Event& E) {
    if (HandleSdlAccessEvent(E)) return true;
    switch (E.type) {
      case SDL_QUIT:
        // Terminated, so that a modal loop waiting now ends too and the
        // request is not lost once it has returned.
        Application->Terminate();
        return false;
      case SDL_WINDOWEVENT:
        WindowEvent(E.window);
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The drawing device was lost: every window is drawn again, on new
        // textures after a device reset.
        ForEach([&](TCustomForm*, TFormWindows::TWindow& Window) {
          TWindow& w = Of(Window);
          if (E.type == SDL_RENDER_DEVICE_RESET) w.Presenter->DeviceReset();
          w.Dirty = true;
        });
        break;
      case SDL_MOUSEMOTION:
        if (TCustomForm* f = FormOf(E.motion.windowID)) {
          TPoint p = Point(E.motion.x, E.motion.y);
          Application->MouseMove(f, p.X, p.Y, ShiftOf(SDL_GetModState()));
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        TCustomForm* f = FormOf(E.button.windowID);
        TMouseButton b;
        if (!f || !MouseButton(E.button.button, b)) break;
        TPoint p = Point(E.button.x, E.button.y);
        TShiftState s = ShiftOf(SDL_GetModState());
        if (E.type == SDL_MOUSEBUTTONDOWN) {
          if (ForwardToModal(f)) break;
          // Held buttons keep the pointer's events coming to this window
          // when it is dragged out, until the last is released.
          if (ButtonsHeld++ == 0) SDL_CaptureMouse(SDL_TRUE);
          Application->MouseDown(f, b, p.X, p.Y, s, E.button.clicks >= 2 && E.button.clicks % 2 == 0);
        } else {
          if (ButtonsHeld > 0 && --ButtonsHeld == 0) SDL_CaptureMouse(SDL_FALSE);
          Application->MouseUp(f, b, p.X, p.Y, s);
          if (ButtonsHeld == 0 && LeftWhileHeld) {
            TCustomForm* left = LeftWhileHeld;  // cleared if its window closed meanwhile
            LeftWhileHeld = nullptr;
            if (FormOf(E.button.windowID) != left || !Rect(0, 0, left->Width(), left->Height()).Contains(p.X, p.Y))
              Application->MouseLeave(left);
          }
        }
        break;
      }
      case SDL_MOUSEWHEEL:
        if (TCustomForm* f = FormOf(E.wheel.windowID)) {
          Sint32 y = E.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -E.wheel.y : E.wheel.y;
          if (y == 0) break;
          TPoint p = Point(E.wheel.mouseX, E.wheel.mouseY);
          Application->MouseWheel(f, WrapMul(y, WHEEL_DELTA), p.X, p.Y, ShiftOf(SDL_GetModState()));
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        TCustomForm* f = KeyForm(E.key.windowID);
        Word vk = VirtualKey(E.key.keysym.sym, E.key.keysym.scancode);
        if (!f || !vk) break;
        Uint32 id = E.key.windowID;
        KeyInput(f, vk, ShiftOf(E.key.keysym.mod), E.type == SDL_KEYDOWN, [this, id] { return KeyForm(id); });
        break;
      }
      case SDL_TEXTINPUT:
        if (TCustomForm* f = KeyForm(E.text.windowID)) {
          Uint32 id = E.text.windowID;
          TextInput(f, E.text.text, TextShift(SDL_GetModState()), [this, id] { return KeyForm(id); });
        }
        break;
      default:
        break;
    }
    return true;
  }
};

// ---------------------------------------------------------- the screen ---

namespace {
String& ErrorText() {
  static String text;
  return text;
}
}  // namespace

TSdlScreen::TSdlScreen(std::unique_ptr<TImpl> Impl) : TWindowScreen(std::move(Impl)) {}
TSdlScreen::~TSdlScreen() = default;

TSdlScreen::TImpl& TSdlScreen::Impl() const { return static_cast<TImpl&>(Windows()); }

const String& TSdlScreen::LastError() { return ErrorText(); }

TSdlScreen* TSdlScreen::Open() {
  static TSdlScreen* screen = nullptr;
  if (screen) return screen;
  // Closing the last window is the form's business (OnCloseQuery, OnClose),
  // not a request to quit; the first click on another window of the
  // program reaches its controls.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Real windows only: without a desktop display SDL would fall back to a
  // console or off-screen driver, which is no screen for people. An
  // SDL_VIDEODRIVER in the environment still decides.
  // A display variable names the driver to try (a Wayland try without a
  // Wayland display would print its own complaint).
  auto set = [](const char* v) { return std::getenv(v) && *std::getenv(v); };
  String drivers = set("DISPLAY") ? "x11" : "";
  if (set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (drivers.empty() && !set("SDL_VIDEODRIVER")) {
    ErrorText() = SNoDisplay;
    return nullptr;
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
  sdldesktop::SetIdentity(Application->WindowClass(), Application->Title());
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    ErrorText() = sdldesktop::OpenError(SDL_GetError());
    return nullptr;
  }
  auto impl = std::make_unique<TImpl>();
  String warning;
  impl->Scale = sdldesktop::Scale(warning);
  if (!warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
  SDL_StartTextInput();
  SetClipboardBackend(&impl->Clipboard);
  screen = new TSdlScreen(std::move(impl));  // lives as long as the program
  return screen;
}

bool TSdlScreen::PumpEvents(bool Wait) {
  // Once the user asked to quit, no more input comes (modal loops end).
  if (Impl().Quit) return false;
  SDL_Event e;
  bool go = true;
  // Work left for the application (a paint queued while painting, a message
  // posted after the last round) is no time to sleep.
  if (Wait && !HasQueuedPaints() && !HasPostedMessages()) {
    if (!SDL_WaitEvent(&e)) return true;
    go = Impl().Handle(e);
  }
  while (go && SDL_PollEvent(&e)) go = Impl().Handle(e);
  Impl().Quit = !go;
  return go;
}

TRect TSdlScreen::WorkArea() const {
  SDL_Rect r{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(Impl().Display(), &r) != 0) SDL_GetDisplayBounds(Impl().Display(), &r);
  Integer s = Impl().Scale;
  return Rect(FloorDiv(r.x, s), FloorDiv(r.y, s), FloorDiv(r.x + r.w, s), FloorDiv(r.y + r.h, s));
}

void TSdlScreen::SetCursor(TCustomForm* /*Form*/, TCursor Cursor) { Impl().ShowCursor(Cursor); }

Integer TSdlScreen::Scale() const { return Impl().Scale; }

uint64_t TSdlScreen::FramesPresented() const { return Impl().Frames; }

unsigned long TSdlScreen::NativeWindow(TCustomForm* Form) const {
  TImpl::TWindow* w = Impl().Find(Form);
  if (!w) return 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w->Window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return static_cast<unsigned long>(info.info.x11.window);
}

// ------------------------------------------------------- registration ---

namespace {
// Linked into a program (target orv_screen), this makes the SDL2 screen the
// one Application->Initialize() takes when a display is there.
char OpenFailureLine[1024] = "no display: set DISPLAY or WAYLAND_DISPLAY, or run under xvfb-run";
const bool Registered = RegisterScreen({.Name = "sdl", .Rank = 10, .Obstacle = NeedsDisplay,
                                        .Open = []() -> TScreenDriver* {
                                          TSdlScreen* s = TSdlScreen::Open();
                                          // The line names the display and why (read once Open failed).
                                          if (!s) std::snprintf(OpenFailureLine, sizeof OpenFailureLine, "%s",
                                                                TSdlScreen::LastError().c_str());
                                          if (s) StartSdlAccessBridge(s->Scale());
                                          return s;
                                        },
                                        .OpenFailure = OpenFailureLine});
}  // namespace
