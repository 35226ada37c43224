// A windowed screen's own part (see WindowScreen.h): the windows it keeps by
// form, and what showing, hiding, closing, restyling, raising and presenting
// a window does on that screen. A screen's implementation derives from
// TFormWindows, its window record from TFormWindows::TWindow, and answers the
// hooks below; TWindowScreen calls them in the same order on every screen.
//
// Internal to the back ends: not installed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "platform/forms/Forms.h"
#include "platform/graphics/Graphics.h"

// The windows a windowed screen keeps by form, and the hooks through which
// TWindowScreen shows, hides, closes, restyles, raises and presents them.
class TFormWindows {
 public:
  // What every windowed screen keeps of a form's window; a screen's own
  // window record derives from it.
  struct TWindow {
    TOwnedPtr<TBitmap> Frame{new TBitmap()};  // the form's composition, kept from one present to the next
    TRect Bounds;  // the form's bounds as the window last took them
    String Title;  // the caption as the window last took it
    virtual ~TWindow() = default;
  };

  virtual ~TFormWindows() = default;

  // The form's window, or null while it has none.
  TWindow* Find(TCustomForm* Form) const;
  // The form's window, made (NewWindow) when it has none.
  TWindow& Open(TCustomForm* Form);
  // Closes (CloseWindow) and releases the form's window, if it has one.
  void Close(TCustomForm* Form);
  // Closes every window (a screen's teardown).
  void CloseAll();
  // Fn(Form, Window) for every window, in no particular order.
  template <class F>
  void ForEach(F&& Fn) const {
    for (const auto& [form, window] : FWindows) Fn(form, *window);
  }

  // A press on (or the focus moving to) a form that a modal form blocks
  // brings the modal form's window forward instead (RaiseWindow): answers
  // whether Form was blocked, so that the input goes no further.
  bool ForwardToModal(TCustomForm* Form);

 protected:
  friend class TWindowScreen;

  // The hooks, each for a form and its window.
  // A new window for a form being shown the first time (throws when the
  // screen cannot make one).
  virtual std::unique_ptr<TWindow> NewWindow(TCustomForm* Form) = 0;
  // The form is shown (again).
  virtual void ShowWindow(TCustomForm* Form, TWindow& Window) = 0;
  // The form is hidden; its window is kept.
  virtual void HideWindow(TCustomForm* Form, TWindow& Window) = 0;
  // The window goes: release what the screen holds for it besides the record.
  virtual void CloseWindow(TCustomForm* Form, TWindow& Window) = 0;
  // The form's border style or icons changed.
  virtual void RestyleWindow(TCustomForm* Form, TWindow& Window) = 0;
  // Brings the window to the front.
  virtual void RaiseWindow(TCustomForm* Form, TWindow& Window) = 0;
  // Before the form is composed into Window.Frame, for a screen that gives
  // the window the form's place and size first.
  virtual void ComposingWindow(TCustomForm* /*Form*/, TWindow& /*Window*/) {}
  // Window.Frame holds the form's picture in 32-bit pixels; Changed is what
  // changed in it since the last present (all of it when the frame was new
  // or its pixel format changed), empty when nothing did.
  virtual void PresentWindow(TCustomForm* Form, TWindow& Window, TRect Changed) = 0;

 private:
  std::map<TCustomForm*, std::unique_ptr<TWindow>> FWindows;
};

// ----------------------------------------------------------- input ---
// Keys and text go to the application the same way on every windowed screen.

// Where keys go now: a handler may close the form they went to, or move the
// keyboard elsewhere.
using TKeyForm = std::function<TCustomForm*()>;

// Key went down (Down) or up in Form with Shift held. Text input brings no
// characters for Enter and Tab; the keys type them, as on the headless
// screen, unless Ctrl is held or the key's handler sent the keys to another
// form.
void KeyInput(TCustomForm* Form, Word Key, TShiftState Shift, bool Down, const TKeyForm& KeyForm);

// Each code point of typed Text (UTF-8, bad bytes read by the library's one
// rule) as a character typed in Form, as long as the keys still go there.
void TextInput(TCustomForm* Form, std::string_view Text, TShiftState Shift, const TKeyForm& KeyForm);

// The screen lost the keyboard: the releases of keys held now go elsewhere,
// so the modifiers must not stay down here.
void ReleaseModifiers();
