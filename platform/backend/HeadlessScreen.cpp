/*
 * Turns calls into pointer, key and character events that go straight to Application, and records
 * what comes back through the driver methods: shown forms, cursor and message texts. Injected
 * events run at once inside the call, whereas posted input waits in a queue until a loop asks
 * PumpEvents to wait. Pictures come from ComposeControl on request, so nothing is drawn between
 * calls. Forms are held as plain pointers, which stay valid only because FormHidden and
 * FormDestroyed remove them.
 */
#include "platform/backend/HeadlessScreen.h"

#include <algorithm>

#include "platform/backend/Compose.h"
#include "platform/graphics/Graphics.h"

THeadlessScreen& THeadlessScreen::Instance() {
  static THeadlessScreen* screen = [] {
    auto* s = new THeadlessScreen();  // lives as long as the program
    Application->SetDriver(s);
    return s;
  }();
  // Another driver may have been installed since the last call, so each call puts this one back
  // before any input is sent.
  if (Application->Driver() != screen) Application->SetDriver(screen);
  return *screen;
}

void THeadlessScreen::MouseMove(TCustomForm* Form, Integer X, Integer Y, TShiftState Shift) {
  Application->MouseMove(Form, X, Y, Shift);
}

void THeadlessScreen::MouseDown(TCustomForm* Form, Integer X, Integer Y, TMouseButton Button, TShiftState Shift) {
  Application->MouseDown(Form, Button, X, Y, Shift);
}

void THeadlessScreen::MouseUp(TCustomForm* Form, Integer X, Integer Y, TMouseButton Button, TShiftState Shift) {
  Application->MouseUp(Form, Button, X, Y, Shift);
}

void THeadlessScreen::Click(TCustomForm* Form, Integer X, Integer Y, TMouseButton Button, TShiftState Shift) {
  Application->MouseMove(Form, X, Y, Shift);
  Application->MouseDown(Form, Button, X, Y, Shift);
  Application->MouseUp(Form, Button, X, Y, Shift);
}

void THeadlessScreen::DoubleClick(TCustomForm* Form, Integer X, Integer Y, TMouseButton Button, TShiftState Shift) {
  Click(Form, X, Y, Button, Shift);
  Application->MouseDown(Form, Button, X, Y, Shift, true);
  Application->MouseUp(Form, Button, X, Y, Shift);
}

void THeadlessScreen::Wheel(TCustomForm* Form, Integer Notches, Integer X, Integer Y, TShiftState Shift) {
  // Notches become wheel units: 2 gives 240, -1 gives -120.
  Application->MouseWheel(Form, WrapMul(Notches, WHEEL_DELTA), X, Y, Shift);
}

void THeadlessScreen::MouseLeave(TCustomForm* Form) { Application->MouseLeave(Form); }

void THeadlessScreen::KeyDown(TCustomForm* Form, Word Key, TShiftState Shift) {
  Application->KeyDown(Form, Key, Shift);
}

void THeadlessScreen::KeyUp(TCustomForm* Form, Word Key, TShiftState Shift) { Application->KeyUp(Form, Key, Shift); }

void THeadlessScreen::PressKey(TCustomForm* Form, Word Key, TShiftState Shift) {
  Application->KeyDown(Form, Key, Shift);
  Application->KeyUp(Form, Key, Shift);
}

void THeadlessScreen::TypeKey(TCustomForm* Form, Word Key, TShiftState Shift) {
  Char ch = 0;
  // Key 'A' (65) gives 65 + 32 = 'a' without Shift. Digits ignore Shift, and a key outside these
  // cases leaves ch at 0, so only its key events are sent.
  if (Key >= 'A' && Key <= 'Z') ch = Shift.Contains(ssShift) ? Key : Key + ('a' - 'A');
  else if (Key >= '0' && Key <= '9') ch = Key;
  else if (Key == VK_SPACE) ch = ' ';
  else if (Key == VK_RETURN) ch = '\r';
  else if (Key == VK_TAB) ch = '\t';
  Application->KeyDown(Form, Key, Shift);
  // With Ctrl held the key is a shortcut, not text: Ctrl+A sends key down and up but no character.
  if (ch && !Shift.Contains(ssCtrl)) Application->CharInput(Form, ch, Shift);
  Application->KeyUp(Form, Key, Shift);
}

void THeadlessScreen::TypeChar(TCustomForm* Form, Char Ch, TShiftState Shift) {
  Application->CharInput(Form, Ch, Shift);
}

void THeadlessScreen::TypeText(TCustomForm* Form, const String& Text) {
  for (size_t i = 0; i < Text.size();) {
    unsigned char c = static_cast<unsigned char>(Text[i]);
    // The lead byte's high bits give the sequence length; a stray continuation byte counts as one
    // character of its own value.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text is sent byte by byte instead of reading past it.
    if (i + n > Text.size()) n = 1;
    // For C3 A9, n is 2 and the mask 0x1F leaves 3; then (3 << 6) | 0x29 gives E9, the letter é.
    Char cp = n == 1 ? c : (c & (0x7F >> n));
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(Text[i + k]) & 0x3F);
    Application->CharInput(Form, cp);
    i += n;
  }
}

void THeadlessScreen::Compose(TCustomForm* Form, TBitmap& Target) { ComposeControl(Form, Target); }

TColor THeadlessScreen::Pixel(TCustomForm* Form, Integer X, Integer Y) {
  // The temporary bitmap becomes the form's last composed picture, so the next Compose into a
  // caller's own bitmap draws everything again.
  TBitmap* b = new TBitmap();
  TColor c = CLR_INVALID;
  try {
    Compose(Form, *b);
    c = b->GetPixel(X, Y);
  } catch (...) {
    b->Free();
    throw;
  }
  b->Free();
  return c;
}

void THeadlessScreen::FormShown(TCustomForm* Form) {
  auto it = std::find(FForms.begin(), FForms.end(), Form);
  // A form shown again moves to the top and is never listed twice.
  if (it != FForms.end()) FForms.erase(it);
  FForms.push_back(Form);
}

void THeadlessScreen::FormHidden(TCustomForm* Form) {
  auto it = std::find(FForms.begin(), FForms.end(), Form);
  if (it != FForms.end()) FForms.erase(it);
}

void THeadlessScreen::FormDestroyed(TCustomForm* Form) {
  // Covers a form destroyed while still shown; one already hidden is simply not found.
  FormHidden(Form);
  if (FCursorForm == Form) FCursorForm = nullptr;
}

void THeadlessScreen::SetCursor(TCustomForm* Form, TCursor Cursor) {
  FCursorForm = Form;
  FCursor = Cursor;
}

void THeadlessScreen::CloseBox(TCustomForm* Form) {
  if (Form && !Form->InputBlocked()) Form->Perform(WM_CLOSE, 0, 0);
}

void THeadlessScreen::UserResize(TCustomForm* Form, Integer ClientWidth, Integer ClientHeight) {
  if (!Form || !Form->Resizable() || Form->InputBlocked()) return;
  Form->SetClientWidth(ClientWidth);
  Form->SetClientHeight(ClientHeight);
}

void THeadlessScreen::Post(std::function<void()> Input) { FPosted.push_back(std::move(Input)); }

bool THeadlessScreen::PumpEvents(bool Wait) {
  // True here means "carry on", and the queue stays untouched.
  if (!Wait) return true;
  if (FPosted.empty()) return false;
  // Taken off the queue first: the input may run a loop of its own that
  // takes the next ones.
  std::function<void()> input = std::move(FPosted.front());
  FPosted.pop_front();
  // Input that throws is already off the queue, so it does not run a second time.
  input();
  return true;
}

void THeadlessScreen::MessageShown(const String& Caption, const String& Text) {
  FMessages.push_back(Caption + ": " + Text);
}
