// Helpers the tab control fixtures share: the access to the control's
// internals, adding captioned sheets and reaching the hidden focus button.
#pragma once

#include <vector>

#include "OrvekTabControl/Internal.h"

// The control's internals, for the checks that need them.
using Access = TOrvekTabControlAccess;

// A sheet owned by Owner and parented to Tab, with a caption.
inline TOrvekTabSheet* AddSheetTo(TOrvekTabControl* Tab, TComponent* Owner, const String& Caption) {
  auto* s = new TOrvekTabSheet(Owner);
  s->SetParent(Tab);
  s->SetCaption(Caption);
  return s;
}

// One sheet per letter, captioned with the letter.
inline std::vector<TOrvekTabSheet*> AddSheetsTo(TOrvekTabControl* Tab, TComponent* Owner, const String& Letters) {
  std::vector<TOrvekTabSheet*> v;
  for (char c : Letters) v.push_back(AddSheetTo(Tab, Owner, String(1, c)));
  return v;
}

// The hidden focus button (the control's first child); clicking it is the
// keyboard's close request.
inline TButton* FocusButtonOf(TOrvekTabControl* Tab) { return dynamic_cast<TButton*>(Tab->Controls(0)); }
