// The SDL2 screen: one window per shown top-level form.
//
// A form's window shows the form composed from its window surfaces (the same
// composition the headless screen makes), written into the window's own
// surface (or, with ORV_RENDERER, a renderer's texture; see SdlPresent.h) and
// presented only where the picture changed. Idle, PumpEvents(true) sleeps in
// SDL_WaitEvent. Pointer, wheel, keys and typed text (SDL's text input, so
// any keyboard layout and script) go to TApplication in the form's client
// coordinates, as the headless screen injects them.
//
// Windows follow their forms: the title is the Caption; the client area is
// the form's size times Scale(); bsSizeable (and bsSizeToolWin) windows can
// be resized and the form follows, other borders cannot; bsNone gives a
// borderless window above the others; a NoActivate form (a drop-down list)
// gets a popup window that takes no focus (keys typed while it is up go to
// the active form); without biMaximize a window
// is not kept maximised; the window opens where the form is (the form centres
// itself in WorkArea() for poScreenCenter and the others), or where the
// window manager puts it for poDefault and its kin; the form's Left
// and Top follow the window's place. The window manager's close button calls
// the form's Close (so OnCloseQuery and OnClose decide). A modal form's
// window stays above the window of the form that was active when it opened;
// while it runs, a press on (or the focus moving to) a window it blocks
// brings it forward instead.
//
// The cursor over the windows is the system cursor for the control's TCursor
// (crNone hides it). The clipboard service uses the system clipboard while
// the screen is open.
//
// Scale: the integer factor from ORV_SCALE (1 to 8) if set, otherwise from
// the display's DPI (96 DPI is 1); pixels are enlarged without smoothing.
//
// This header names no SDL type, so that code outside the back end can hold
// the screen without SDL's headers.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/backend/WindowScreen.h"

// The SDL2 screen (see the file comment): one per program, chosen by
// Application->Initialize when a display is there.
class TSdlScreen : public TWindowScreen {
 public:
  // Opens SDL's video and answers the screen, or null (with the reason in
  // LastError()) when no display can be opened. One screen per program.
  static TSdlScreen* Open();
  static const String& LastError();  // Why the last Open answered null: the line the program stops with.
  ~TSdlScreen() override;

  bool PumpEvents(bool Wait) override;
  // The usable part of the program's display (without panels), in form
  // pixels.
  TRect WorkArea() const override;
  void SetCursor(TCustomForm* Form, TCursor Cursor) override;

  // The scale factor from form pixels to window pixels.
  Integer Scale() const;
  // The native (X11) window of a shown form, 0 when it has none or the
  // display is not X11.
  unsigned long NativeWindow(TCustomForm* Form) const;
  // Frames presented since the screen opened (all windows).
  uint64_t FramesPresented() const;

 private:
  struct TImpl;
  explicit TSdlScreen(std::unique_ptr<TImpl> Impl);
  TImpl& Impl() const;
};
