// The clipboard service of the window layer: text that controls copy to and
// paste from. It delegates to an installable back end, so that a screen with
// a system clipboard can plug it in; without one, the clipboard is a text
// kept in this process (the headless screen and the tests use that).
#pragma once

#include "platform/base/Classes.h"

// A place the clipboard's text lives in (the system clipboard of a screen).
class TClipboardBackend {
 public:
  virtual ~TClipboardBackend() = default;
  virtual String GetText() = 0;  // the text it holds now (empty when none)
  virtual void SetText(const String& Text) = 0;  // replaces the text it holds
};

// Installs Backend (not owned; it must outlive its installation); null puts
// the in-process clipboard back.
void SetClipboardBackend(TClipboardBackend* Backend);

// The clipboard as controls see it: text copied to and pasted from the
// installed back end (or the in-process text).
class TClipboard {
 public:
  // The clipboard's text (empty when it holds none).
  String AsText() const;
  // Puts Value on the clipboard, replacing what was there.
  void SetAsText(const String& Value);
  // True when the clipboard holds a non-empty text.
  bool HasText() const { return !AsText().empty(); }
};

// The clipboard (never null).
TClipboard* Clipboard();
