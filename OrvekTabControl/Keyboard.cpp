// The keyboard: arrow keys step the selection along the strip, accelerator
// characters in the captions select a tab from anywhere in the form, focus
// changes re-render the focus line, and the hidden focus button makes the
// active tab's close button a keyboard stop of its own.
//
// Sections: arrow keys; accelerators; focus; the focus button.
#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/Private.h"

// ------------------------------------------------------------ arrow keys ---

void TOrvekTabControl::TPrivate::CNKeyDown(TMessage& Message) {
  TShiftState shift = KeyDataToShiftState(Message.LParam);
  if (shift.Contains(ssShift) || shift.Contains(ssCtrl) || shift.Contains(ssAlt)) {
    FControl->inherited::WndProc(Message);
    return;
  }
  const Integer i = FControl->GetTabIndex();
  const Integer n = FControl->GetPageCount();
  const bool mirrored = StripLayout().IsMirrored();
  // +1 towards the last page, -1 towards the first, 0 when the key does not
  // step along this strip or the step would leave the pages.
  const Integer next = i < n - 1 ? 1 : 0;
  const Integer prev = i > 0 ? -1 : 0;
  Integer step = 0;
  switch (static_cast<Word>(Message.WParam)) {
    case VK_LEFT:
      if (IsHorizontalStrip()) step = mirrored ? next : prev;
      break;
    case VK_RIGHT:
      if (IsHorizontalStrip()) step = mirrored ? prev : next;
      break;
    case VK_UP:
      if (IsSideStrip()) step = prev;
      break;
    case VK_DOWN:
      if (IsSideStrip()) step = next;
      break;
    default: break;
  }
  // Hidden tabs are skipped; running off either end means no step at all
  // (there is no wrap-around).
  while (step != 0) {
    const Integer target = i + step;
    if (target < 0 || target >= n) {
      step = 0;
      break;
    }
    if (FControl->IsTabShown(FControl->GetPage(target))) break;
    step += step > 0 ? 1 : -1;
  }
  if (step == 0) {
    // The platform's default: an arrow key may move the focus on.
    FControl->inherited::WndProc(Message);
    return;
  }
  // Result 0: the key still arrives as a key press, but moves no focus.
  Message.Result = 0;
  FControl->SetTabIndex(i + step);
}

// ---------------------------------------------------------- accelerators ---

void TOrvekTabControl::TPrivate::CMDialogChar(TMessage& Message) {
  const Char ch = static_cast<Char>(Message.WParam);
  for (Integer p = 0; p < FControl->GetPageCount(); ++p) {
    TOrvekTabSheet* page = FControl->GetPage(p);
    // TabVisible itself, also at design time: a hidden tab has no
    // accelerator even where the designer shows it.
    if (IsAccel(ch, page->Caption()) && page->TabVisible() && FControl->CanFocus()) {
      Message.Result = 1;
      FControl->SetTabIndex(p);
      return;
    }
  }
  // The controls on the pages may take it.
  FControl->inherited::WndProc(Message);
}

// ----------------------------------------------------------------- focus ---

void TOrvekTabControl::TPrivate::WMSetFocus(TMessage& Message) {
  // The inherited handler runs the OnExit and OnEnter handlers of the focus
  // change, which may free the control.
  TControlGuard self(FControl);
  FControl->inherited::WndProc(Message);
  if (self.Alive()) RedrawBuffer();
}

void TOrvekTabControl::TPrivate::WMKillFocus(TMessage& Message) {
  FControl->inherited::WndProc(Message);
  RedrawBuffer();
}

// ------------------------------------------------------ the focus button ---

void TOrvekTabControl::TPrivate::FocusButtonEnter(TObject*) {
  FCloseFocused = true;
  if (FDrawCloseButton) RedrawBuffer();
}

void TOrvekTabControl::TPrivate::FocusButtonExit(TObject*) {
  FCloseFocused = false;
  if (FDrawCloseButton) RedrawBuffer();
}

void TOrvekTabControl::TPrivate::FocusButtonClick(TObject*) {
  if (FDrawCloseButton) DoCloseTab();
}
