// The browser screen (WebAssembly, emscripten): every shown form in the
// page's one canvas.
//
// The canvas is the desktop: its size follows the page's, in form pixels of
// a whole factor of the device's pixels (devicePixelRatio rounded), so the
// pictures stay crisp. Forms are composed (the same composition the other
// screens make) and stacked bottom first; a bordered form gets a frame with
// a title bar (its caption and a close box) drawn with the library's
// canvas, and is moved by dragging its title. Only the rectangles that
// changed are uploaded to the canvas.
//
// Input comes from the page's events: the pointer goes to the form under it
// (to the form it was pressed on while a button is held), keys to the
// active form, text from a hidden text field (typed characters, IME
// compositions) and the clipboard service reads and writes the browser's
// clipboard. A form that a modal form blocks takes no input; a press on it
// brings the modal form to the top instead. The cursor of the control under
// the pointer is the canvas's CSS cursor. The work area is the canvas less
// room for a title bar.
//
// PumpEvents(true) sleeps (Asyncify) until an event arrives; nothing wakes
// the program while no input comes.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/backend/WindowScreen.h"

// The browser screen (see the file comment): one per page, every form drawn in
// the page's canvas.
class TWebScreen : public TWindowScreen {
 public:
  // The screen, made on the first call; the page must hold a canvas with
  // the id "canvas".
  static TWebScreen* Open();
  ~TWebScreen() override;

  bool PumpEvents(bool Wait) override;
  TRect WorkArea() const override;
  void SetCursor(TCustomForm* Form, TCursor Cursor) override;

  // The height of a bordered form's title bar and the width of its frame.
  static constexpr Integer TitleHeight = 22;
  static constexpr Integer FrameWidth = 2;  // The frame's width on each side of a bordered form, in form pixels.

  struct TImpl;

 private:
  explicit TWebScreen(std::unique_ptr<TImpl> Impl);
  TImpl& Impl() const;
};
