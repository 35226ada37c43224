/*
 * Keeps one window per form in a map and acts on it through the hooks of TFormWindows: showing
 * opens it if needed, hiding keeps it, destruction erases it. Presenting composes the form into
 * the frame its window holds and passes on the changed rectangle. The free functions at the end
 * turn keys and text into calls on Application.
 */
#include "platform/backend/WindowScreen.h"

#include "platform/backend/Compose.h"
#include "platform/backend/FormWindows.h"
#include "platform/base/Utf8.h"

// ------------------------------------------------------------- windows ---

TFormWindows::TWindow* TFormWindows::Find(TCustomForm* Form) const {
  auto it = FWindows.find(Form);
  return it == FWindows.end() ? nullptr : it->second.get();
}

TFormWindows::TWindow& TFormWindows::Open(TCustomForm* Form) {
  if (TWindow* w = Find(Form)) return *w;
  std::unique_ptr<TWindow> w = NewWindow(Form);
  TWindow& made = *w;
  FWindows[Form] = std::move(w);
  return made;
}

void TFormWindows::Close(TCustomForm* Form) {
  TWindow* w = Find(Form);
  if (!w) return;
  // The hook needs the window alive, so the entry, which owns it, is erased only afterwards.
  CloseWindow(Form, *w);
  FWindows.erase(Form);
}

void TFormWindows::CloseAll() {
  while (!FWindows.empty()) Close(FWindows.begin()->first);
}

// Answers true for a blocked form even when there is no modal window to raise.
bool TFormWindows::ForwardToModal(TCustomForm* Form) {
  if (!Form->InputBlocked()) return false;
  if (TCustomForm* modal = Application->ModalForm())
    if (TWindow* m = Find(modal)) RaiseWindow(modal, *m);
  return true;
}

// ---------------------------------------------------------- the screen ---

TWindowScreen::TWindowScreen(std::unique_ptr<TFormWindows> Windows) : FWindows(std::move(Windows)) {}
TWindowScreen::~TWindowScreen() = default;

void TWindowScreen::FormShown(TCustomForm* Form) { FWindows->ShowWindow(Form, FWindows->Open(Form)); }

void TWindowScreen::FormHidden(TCustomForm* Form) {
  if (TFormWindows::TWindow* w = FWindows->Find(Form)) FWindows->HideWindow(Form, *w);
}

void TWindowScreen::FormDestroyed(TCustomForm* Form) { FWindows->Close(Form); }

void TWindowScreen::FormChanged(TCustomForm* Form) {
  if (TFormWindows::TWindow* w = FWindows->Find(Form)) FWindows->RestyleWindow(Form, *w);
}

// The composition is kept in the window's frame from one present to the
// next, so it redraws, and the screen shows, only what changed since.
void TWindowScreen::Present(TCustomForm* Form) {
  TFormWindows::TWindow* w = FWindows->Find(Form);
  // A hidden form still has its window, so finding one does not mean the form is showing.
  if (!w || !Form->Showing()) return;
  FWindows->ComposingWindow(Form, *w);
  const TRect composed = ComposeControl(Form, *w->Frame);
  // Composition may run paint handlers, which may close the form.
  w = FWindows->Find(Form);
  if (!w) return;
  TRect changed = composed;
  // Converting the frame touches every pixel, so the composed part no longer suffices: an 800 by
  // 600 frame reports (0, 0, 800, 600).
  if (w->Frame->PixelFormat() != pf32bit) {  // what the screens show
    w->Frame->SetPixelFormat(pf32bit);
    changed = Rect(0, 0, w->Frame->Width(), w->Frame->Height());
  }
  FWindows->PresentWindow(Form, *w, changed);
}

// --------------------------------------------------------------- input ---

void KeyInput(TCustomForm* Form, Word Key, TShiftState Shift, bool Down, const TKeyForm& KeyForm) {
  if (!Down) {
    Application->KeyUp(Form, Key, Shift);
    return;
  }
  Application->KeyDown(Form, Key, Shift);
  // Asked after KeyDown, whose handlers may have moved the keys to another form; the character is
  // then dropped.
  if ((Key == VK_RETURN || Key == VK_TAB) && !Shift.Contains(ssCtrl) && KeyForm() == Form)
    Application->CharInput(Form, Key == VK_RETURN ? '\r' : '\t', Shift);
}

void TextInput(TCustomForm* Form, std::string_view Text, TShiftState Shift, const TKeyForm& KeyForm) {
  // Steps by whole characters: "aé" is three bytes, so i goes 0, 1, 3 and two characters are sent.
  for (size_t i = 0; i < Text.size();) {
    const TUtf8Char c = DecodeUtf8At(Text, i);
    i += c.Length;
    if (KeyForm() == Form) Application->CharInput(Form, Char(c.CodePoint), Shift);
  }
}

void ReleaseModifiers() {
  for (Integer vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
    if (GetKeyState(vk) < 0) SetKeyState(vk, false);
}
