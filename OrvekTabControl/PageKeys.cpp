// The page keys: Ctrl+Tab and Ctrl+PageDown step to the next shown page,
// Ctrl+Shift+Tab and Ctrl+PageUp to the previous one, wrapping at either
// end, from anywhere in the control or on its pages, as property sheets and
// tab widgets of other toolkits do. The step goes through SetTabIndex, as a
// click on the tab does, so OnChanging may refuse it. A focus that was on the
// page left comes to the control.
#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/Private.h"

void TOrvekTabControl::TPrivate::CMDialogKey(TMessage& Message) {
  // A tab control on one of the pages holding the focus steps its own pages.
  FControl->inherited::WndProc(Message);
  if (Message.Result != 0 || FControl->IsDesigning()) return;
  const TShiftState shift = KeyDataToShiftState(Message.LParam);
  if (!shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return;
  Integer step = 0;
  switch (static_cast<Word>(Message.WParam)) {
    case VK_TAB: step = shift.Contains(ssShift) ? -1 : 1; break;
    case VK_NEXT: step = shift.Contains(ssShift) ? 0 : 1; break;
    case VK_PRIOR: step = shift.Contains(ssShift) ? 0 : -1; break;
    default: break;
  }
  TWinControl* focused = FocusedWindow();
  if (step == 0 || !focused || (focused != FControl && !FControl->ContainsControl(focused))) return;
  const Integer n = FControl->GetPageCount();
  const Integer from = FControl->GetTabIndex();
  // With no active page the first step lands on the first (or last) shown page.
  Integer i = from < 0 ? (step > 0 ? n - 1 : 0) : from;
  for (Integer left = n; left > 0; --left) {
    i = (i + step + n) % n;
    if (i == from) break;
    if (!FControl->IsTabShown(FControl->GetPage(i))) continue;
    Message.Result = 1;  // the key is used, also when OnChanging refuses the step
    // The switch hides the page left, and with it a control there holding
    // the focus; its handlers may free this control.
    TControlGuard self(FControl);
    FControl->SetTabIndex(i);
    // The focus that left with the page comes to the control, where the
    // next page key finds it.
    if (self.Alive() && FControl->CanFocus()) {
      TWinControl* now = FocusedWindow();
      if (!now || (now != FControl && !FControl->ContainsControl(now))) FControl->SetFocus();
    }
    return;
  }
  // No other shown page: the key is still the control's.
  if (from >= 0) Message.Result = 1;
}
