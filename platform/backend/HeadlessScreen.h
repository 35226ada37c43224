// The headless screen: a screen back end without windows, for tests and the
// command-line renderer. Input is injected into a form in its client
// coordinates and routed by the application exactly as a real screen's input
// is (see Forms.h); the picture of a form is composed on request.
#pragma once

#include <deque>
#include <functional>

#include "platform/forms/Forms.h"

class TBitmap;

// The screen without windows (one instance, see Instance): injected input,
// input queued for loops, the message boxes shown, the cursor, and each form's
// composed picture.
class THeadlessScreen : public TScreenDriver {
 public:
  // The headless screen, installed as the application's driver on first use.
  static THeadlessScreen& Instance();

  // --- pointer (the pointer moves to the position first when it is not there)
  void MouseMove(TCustomForm* Form, Integer X, Integer Y, TShiftState Shift = {});
  // A press at (X, Y), routed as a real one.
  void MouseDown(TCustomForm* Form, Integer X, Integer Y, TMouseButton Button = mbLeft, TShiftState Shift = {});
  // A release at (X, Y), routed as a real one.
  void MouseUp(TCustomForm* Form, Integer X, Integer Y, TMouseButton Button = mbLeft, TShiftState Shift = {});
  // Move, press, release.
  void Click(TCustomForm* Form, Integer X, Integer Y, TMouseButton Button = mbLeft, TShiftState Shift = {});
  // Press, release, the second press as a double click, release.
  void DoubleClick(TCustomForm* Form, Integer X, Integer Y, TMouseButton Button = mbLeft, TShiftState Shift = {});
  // Notches of the wheel (positive: away from the user).
  void Wheel(TCustomForm* Form, Integer Notches, Integer X, Integer Y, TShiftState Shift = {});
  // The pointer leaves the form's window.
  void MouseLeave(TCustomForm* Form);

  // --- keyboard (Shift: the modifiers held during the event)
  void KeyDown(TCustomForm* Form, Word Key, TShiftState Shift = {});
  void KeyUp(TCustomForm* Form, Word Key, TShiftState Shift = {});  // A key going up, routed as a real one.
  // Key down and up, without a character.
  void PressKey(TCustomForm* Form, Word Key, TShiftState Shift = {});
  // Key down, the character the key types (letters, digits, Space, Enter,
  // Tab; upper case with Shift) if any, key up.
  void TypeKey(TCustomForm* Form, Word Key, TShiftState Shift = {});
  // One typed character, without key events.
  void TypeChar(TCustomForm* Form, Char Ch, TShiftState Shift = {});
  // Each code point of a UTF-8 text as a typed character.
  void TypeText(TCustomForm* Form, const String& Text);

  // --- window frame
  // The user presses the form's close box (WM_CLOSE).
  void CloseBox(TCustomForm* Form);
  // The user drags the form's frame to a client size; ignored unless the
  // form is Resizable().
  void UserResize(TCustomForm* Form, Integer ClientWidth, Integer ClientHeight);

  // --- input for loops
  // Queues input for the loop that waits next (a modal loop or
  // Application->Run): each PumpEvents(true) runs the oldest one, after the
  // loop processed its messages. With nothing queued PumpEvents(true)
  // answers false, so a modal loop ends with mrCancel and Run returns
  // instead of waiting for ever. PumpEvents(false) runs none.
  void Post(std::function<void()> Input);
  bool PumpEvents(bool Wait) override;
  // Input still queued.
  size_t PostedCount() const { return FPosted.size(); }
  // Drops queued input (tests start clean).
  void ClearPosted() { FPosted.clear(); }

  // --- message boxes: "Caption: Text" of each one shown, oldest first
  const std::vector<String>& Messages() const { return FMessages; }
  void ClearMessages() { FMessages.clear(); }  // Forgets the message boxes recorded so far.
  void MessageShown(const String& Caption, const String& Text) override;

  // --- picture
  // The form as the screen shows it (queued paints done first).
  void Compose(TCustomForm* Form, TBitmap& Target);
  // One pixel of the composed form; CLR_INVALID outside it.
  TColor Pixel(TCustomForm* Form, Integer X, Integer Y);

  // The cursor last set by the application (crDefault at first), and the
  // form it was set for.
  TCursor CurrentCursor() const { return FCursor; }
  TCustomForm* CursorForm() const { return FCursorForm; }  // The form the last cursor was set for; null at first.

  // Forms shown on this screen, bottom first.
  const std::vector<TCustomForm*>& Forms() const { return FForms; }

  void FormShown(TCustomForm* Form) override;
  void FormHidden(TCustomForm* Form) override;
  void FormDestroyed(TCustomForm* Form) override;
  void SetCursor(TCustomForm* Form, TCursor Cursor) override;

 private:
  THeadlessScreen() = default;
  std::vector<TCustomForm*> FForms;
  std::deque<std::function<void()>> FPosted;
  std::vector<String> FMessages;
  TCursor FCursor = crDefault;
  TCustomForm* FCursorForm = nullptr;
};

// Shorthand for THeadlessScreen::Instance().
inline THeadlessScreen& HeadlessScreen() { return THeadlessScreen::Instance(); }
