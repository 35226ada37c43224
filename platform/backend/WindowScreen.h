// What the screens that give each shown form a window of its own share (the
// SDL2 screen's system windows, the web screen's windows on its page): the
// windows kept by form, each holding the form's composition from one present
// to the next, made when the form is first shown and released when it is
// destroyed.
//
// A screen's own part (TFormWindows, platform/backend/FormWindows.h, not
// installed) says what a window is there and what showing, hiding, closing,
// restyling and presenting one does; this class keeps the bookkeeping in one
// place so that the screens cannot drift apart in it.
#pragma once

#include <memory>

#include "platform/forms/Forms.h"

class TFormWindows;

// A screen driver whose shown forms each have a window.
class TWindowScreen : public TScreenDriver {
 public:
  ~TWindowScreen() override;

  // Makes the form's window the first time, then shows it.
  void FormShown(TCustomForm* Form) override;
  // Hides the form's window, which is kept for the next show.
  void FormHidden(TCustomForm* Form) override;
  // Closes the form's window and releases it.
  void FormDestroyed(TCustomForm* Form) override;
  // Composes the form into its window's picture (32-bit pixels) and shows
  // what changed.
  void Present(TCustomForm* Form) override;
  // Gives the form's window the form's border style and icons.
  void FormChanged(TCustomForm* Form) override;

  TWindowScreen(const TWindowScreen&) = delete;
  TWindowScreen& operator=(const TWindowScreen&) = delete;

 protected:
  // The screen keeps Windows, its own part, as long as it lives.
  explicit TWindowScreen(std::unique_ptr<TFormWindows> Windows);
  // The screen's own part, as given to the constructor.
  TFormWindows& Windows() const { return *FWindows; }

 private:
  std::unique_ptr<TFormWindows> FWindows;
};
