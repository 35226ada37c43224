// The message form behind Application->MessageBox and MessageDlg: a modal
// dialog with an icon, a wrapped text and a row of buttons.
#pragma once

#include <vector>

#include "platform/forms/Forms.h"

enum TMessageIcon : uint8_t { miNone, miError, miWarning, miInformation, miQuestion };

struct TMessageButton {
  String Caption;
  TModalResult Result;
};

// Shows the message form modally (centred on the active form, or on the
// screen) and answers the ModalResult of the button chosen; the close box
// answers mrCancel. The first button is the default one (Enter), the
// button at CancelIndex the cancel one (Escape); -1: none. Tells the screen
// driver (MessageShown) before the form opens.
TModalResult ShowMessageForm(const String& Caption, const String& Text, TMessageIcon Icon,
                             const std::vector<TMessageButton>& Buttons, Integer CancelIndex);
