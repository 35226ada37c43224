// The message form behind Application->MessageBox and MessageDlg: a modal
// dialog with an icon, a wrapped text and a row of buttons.
#pragma once

#include <vector>

#include "platform/forms/Forms.h"

// The icon a message form shows left of its text; miNone shows none.
enum TMessageIcon : uint8_t { miNone, miError, miWarning, miInformation, miQuestion };

// One button of a message form: its caption (with an '&' accelerator if wanted)
// and what choosing it answers.
struct TMessageButton {
  String Caption;  // The button's text; an '&' underlines the next character.
  TModalResult Result;  // The ModalResult the form answers when this button is chosen.
};

// Shows the message form modally (centred on the active form, or on the
// screen) and answers the ModalResult of the button chosen; the close box
// answers mrCancel. The first button is the default one (Enter), the
// button at CancelIndex the cancel one (Escape); -1: none. Tells the screen
// driver (MessageShown) before the form opens.
TModalResult ShowMessageForm(const String& Caption, const String& Text, TMessageIcon Icon,
                             const std::vector<TMessageButton>& Buttons, Integer CancelIndex);
