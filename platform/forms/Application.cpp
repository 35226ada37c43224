// TApplication: message processing, the form list, and the routing of raw
// input (pointer, wheel, keys, characters) to the controls of a form.
#include <algorithm>

#include "platform/controls/Accessible.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Graphics.h"

// Drives the program: Run shows the main form, then handles messages, painting and driver events
// until Terminate is called or the main form is gone. Input enters through MouseMove, KeyDown and
// their like, which turn away blocked forms, hold the modifiers down, pick a target and send it a
// window message. The pointer goes to the capture control or the one RouteTarget finds, keys to
// the focus. The end of FShownForms is the top form. Handlers may free forms and controls at
// almost any step, so FormDestroyed and ControlDestroyed clear the pointers kept here.
TApplication* Application = new TApplication(nullptr);

namespace {

// Holds the modifier keys of an injected event down for its duration.
class TModifierScope {
 public:
  // Presses just the modifiers that Shift names and that are not down yet, so keys already held
  // stay held afterwards.
  TModifierScope(TShiftState Shift, Integer KeyOfEvent) : FKey(KeyOfEvent) {
    Hold(VK_SHIFT, Shift.Contains(ssShift), 0);
    Hold(VK_CONTROL, Shift.Contains(ssCtrl), 1);
    Hold(VK_MENU, Shift.Contains(ssAlt), 2);
  }
  ~TModifierScope() {
    for (int i = 0; i < 3; ++i)
      if (FChanged[i] && FVk[i] != FKey) SetKeyState(FVk[i], false);
  }
  TModifierScope(const TModifierScope&) = delete;
  TModifierScope& operator=(const TModifierScope&) = delete;

 private:
  void Hold(Integer vk, bool want, int slot) {
    FVk[slot] = vk;
    // GetKeyState is negative while a key is down, so 0 or more means it is up.
    FChanged[slot] = want && GetKeyState(vk) >= 0;
    if (FChanged[slot]) SetKeyState(vk, true);
  }
  // The virtual key of a key event; 0, which matches none of the three modifiers, for pointer and
  // character input.
  Integer FKey;
  Integer FVk[3] = {0, 0, 0};
  bool FChanged[3] = {false, false, false};
};

WPARAM ButtonFlag(TMouseButton b) {
  switch (b) {
    case mbLeft: return MK_LBUTTON;
    case mbRight: return MK_RBUTTON;
    default: return MK_MBUTTON;
  }
}

Cardinal ButtonMessage(TMouseButton b, int kind) {  // kind 0 down, 1 up, 2 double
  // Relies on the message numbers following each other as down, up, double click: WM_RBUTTONDOWN +
  // 2 is WM_RBUTTONDBLCLK.
  Cardinal base = b == mbLeft ? WM_LBUTTONDOWN : (b == mbRight ? WM_RBUTTONDOWN : WM_MBUTTONDOWN);
  return base + static_cast<Cardinal>(kind);
}

}  // namespace

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  SetControlDestroyedHook([this](TControl* c) { ControlDestroyed(c); });
  InstallDropDownWindows();
}

void TApplication::Destroy() {
  // The hook captures this object, so it is removed before anything is torn down.
  SetControlDestroyedHook(nullptr);
  for (TBitmap* b : FIcon) b->Free();
  FIcon.clear();
  inherited::Destroy();
}

void TApplication::SetIcon(const std::vector<const TBitmap*>& Sizes) {
  // The copies are made before the old bitmaps are freed, so Sizes may hold pointers that Icon()
  // answered. Null and empty bitmaps are skipped.
  std::vector<TBitmap*> copies;
  for (const TBitmap* b : Sizes) {
    if (!b || b->Empty()) continue;
    copies.push_back(new TBitmap());
    copies.back()->Assign(const_cast<TBitmap*>(b));
  }
  for (TBitmap* b : FIcon) b->Free();
  FIcon = std::move(copies);
}

// The bitmaps stay owned by the application; the pointers hold until the next SetIcon.
std::vector<const TBitmap*> TApplication::Icon() const { return {FIcon.begin(), FIcon.end()}; }

// ---------------------------------------------------------- processing ---

void TApplication::ProcessMessages() {
  // Work done while painting (a paint that invalidates again) waits for the
  // next round; a bounded number of rounds keeps a control that invalidates
  // itself on every paint from holding the caller forever.
  for (int round = 0; round < 16; ++round) {
    bool any = ProcessPostedMessages();
    if (FDriver && !FDriver->PumpEvents(false)) Terminate();
    // The call stands left of the || so that painting happens even when messages were already
    // processed in this round.
    any = PaintQueuedWindows() || any;
    orv_access::Flush();
    if (!any) break;
  }
  // Code may have changed a Cursor, or freed the control under the pointer.
  UpdateCursor();
  if (FDriver) {
    // Goes through a copy, as the shown list may change meanwhile, and skips forms that have left
    // the list since.
    std::vector<TCustomForm*> shown = FShownForms;
    for (TCustomForm* f : shown)
      if (std::find(FShownForms.begin(), FShownForms.end(), f) != FShownForms.end()) FDriver->Present(f);
  }
}

void TApplication::Run() {
  // An exception from a handler ends just the step it happened in: it is passed to HandleException
  // and the loop goes on.
  auto guarded = [this](auto&& work) {
    try {
      work();
    } catch (const std::exception& e) {
      HandleException(e);
    }
  };
  guarded([this] {
    if (FMainForm && !FMainForm->Visible()) FMainForm->Show();
  });
  // FormDestroyed sets FMainForm to null, so freeing the main form ends the loop. Without a driver
  // a single round is run.
  while (!FTerminated && FMainForm) {
    guarded([this] { ProcessMessages(); });
    if (FTerminated || !FDriver) break;
    guarded([this] {
      OnIdle(this);
      if (!FTerminated && !FDriver->PumpEvents(true)) Terminate();
    });
  }
  // The forms go while the application is whole; a form's OnDestroy or
  // OnClose handler may free another one, so each round looks afresh.
  for (;;) {
    TCustomForm* form = nullptr;
    for (Integer i = ComponentCount() - 1; i >= 0 && !form; --i) form = dynamic_cast<TCustomForm*>(Components(i));
    if (!form) break;
    form->Free();
  }
  // Cleared so that a later Run does not end at once.
  FTerminated = false;
}

void TApplication::HandleException(const std::exception& E) {
  FLastExceptionMessage = E.what();
  if (OnException.Assigned()) {
    OnException(this, E);
    return;
  }
  // An exception raised while the message box is up does not open a second box; its text is merely
  // kept in FLastExceptionMessage.
  if (FShowingException) return;
  FShowingException = true;
  try {
    MessageBox(FLastExceptionMessage, FTitle.empty() ? String("Error") : FTitle, MB_OK | MB_ICONERROR);
  } catch (...) {
    // The flag must be cleared on this way out too, or no later exception would be shown.
    FShowingException = false;
    throw;
  }
  FShowingException = false;
}

void TApplication::EndModal(TCustomForm* Form, const std::vector<HWND>& Blocked) {
  auto it = std::find(FModalForms.begin(), FModalForms.end(), Form);
  if (it != FModalForms.end()) FModalForms.erase(it);
  // Blocked holds window handles, not pointers, so a form freed during the modal run is not
  // touched. FInputBlocked is a count: a form blocked by two nested modal forms takes input again
  // after both have ended.
  for (HWND h : Blocked)
    if (auto* f = dynamic_cast<TCustomForm*>(FindControl(h)); f && f->FInputBlocked > 0) --f->FInputBlocked;
}

// --------------------------------------------------------------- forms ---

void TApplication::FormCreated(TCustomForm* Form) { FForms.push_back(Form); }

void TApplication::FormShown(TCustomForm* Form) {
  // A form already in the list keeps its place; ActivateForm is what moves it to the top.
  if (std::find(FShownForms.begin(), FShownForms.end(), Form) == FShownForms.end()) FShownForms.push_back(Form);
  if (FDriver) FDriver->FormShown(Form);
}

void TApplication::ActivateForm(TCustomForm* Form) {
  if (!Form || !Form->Visible() || Form->IsDestroying() || Form->FNoActivate) return;
  // The active form is the last one in the shown list (the top one).
  auto it = std::find(FShownForms.begin(), FShownForms.end(), Form);
  // With A, B, C shown, activating A gives B, C, A. A form that is already last is left there.
  if (it != FShownForms.end() && it + 1 != FShownForms.end()) {
    FShownForms.erase(it);
    FShownForms.push_back(Form);
  }
  if (FActiveForm == Form) {
    // The form is active already, so no handlers fire; the focus is brought back only when it lies
    // outside the form.
    TWinControl* f = FocusedWindow();
    if (!f || !Form->ContainsControl(f)) Form->SetWindowFocusHere();
    return;
  }
  TCustomForm* old = FActiveForm;
  // Set before the handlers run, so they see the new active form and a nested call for it does not
  // fire them again.
  FActiveForm = Form;
  // The handlers may free the form (its teardown then activates another).
  TControlGuard form(Form);
  if (old) old->OnDeactivate(old);
  if (!form.Alive()) return;
  Form->OnActivate(Form);
  // OnActivate may have freed the form or activated another; taking the focus then would steal it
  // from that one.
  if (form.Alive() && FActiveForm == Form) Form->SetWindowFocusHere();
}

void TApplication::FormHidden(TCustomForm* Form) {
  auto it = std::find(FShownForms.begin(), FShownForms.end(), Form);
  if (it != FShownForms.end()) FShownForms.erase(it);
  // The references into the form are dropped first, before the handlers below can run. The control
  // under the pointer still gets its CM_MOUSELEAVE here.
  if (FMouseControl && Form->ContainsControl(FMouseControl)) SetMouseControl(nullptr);
  if (TControl* cap = GetCaptureControl(); cap && Form->ContainsControl(cap)) SetCaptureControl(nullptr);
  // The next press on the form will then be preceded by a move, which finds the control under the
  // pointer anew.
  if (FPointerForm == Form) FPointerKnown = false;
  // The focus leaving the form and the other form's activation run handlers,
  // which may free this form; its teardown then told the driver.
  TControlGuard form(Form);
  if (FActiveForm == Form) {
    FActiveForm = nullptr;
    if (TWinControl* f = FocusedWindow(); f && Form->ContainsControl(f)) SetWindowFocus(nullptr);
    if (form.Alive()) Form->OnDeactivate(Form);
    if (!FShownForms.empty()) ActivateForm(FShownForms.back());
  }
  if (FDriver && form.Alive()) FDriver->FormHidden(Form);
}

void TApplication::FormDestroyed(TCustomForm* Form) {
  auto drop = [Form](std::vector<TCustomForm*>& v) {
    auto it = std::find(v.begin(), v.end(), Form);
    if (it != v.end()) v.erase(it);
  };
  drop(FForms);
  drop(FShownForms);
  // Cleared directly, not through SetMouseControl, so no CM_MOUSELEAVE goes to a control of a form
  // being torn down.
  if (FMouseControl && Form->ContainsControl(FMouseControl)) FMouseControl = nullptr;
  if (TControl* cap = GetCaptureControl(); cap && Form->ContainsControl(cap)) SetCaptureControl(nullptr);
  if (FPointerForm == Form) {
    FPointerForm = nullptr;
    FPointerKnown = false;
  }
  // Forgotten so that UpdateCursor does not take a new form at the same address for this one and
  // skip setting its cursor.
  if (FCursorForm == Form) FCursorForm = nullptr;
  if (FMainForm == Form) FMainForm = nullptr;
  if (FActiveForm == Form) {
    FActiveForm = nullptr;
    if (!FShownForms.empty()) ActivateForm(FShownForms.back());
  }
  if (FDriver) FDriver->FormDestroyed(Form);
}

void TApplication::ControlDestroyed(TControl* Control) {
  if (FMouseControl == Control) FMouseControl = nullptr;
  // The popup and its owner are dropped together, whichever of the two goes.
  if (FPopupOwner == Control || FPopup == Control) SetPopup(nullptr, nullptr);
  for (TCustomForm* f : FForms) f->ControlDestroyed(Control);
}

// ------------------------------------------------------------ pointer ---

TControl* TApplication::RouteTarget(TCustomForm* Form, Integer X, Integer Y) const {
  // X and Y are relative to the form's client area; a point outside it has no target.
  if (!Form || !Form->Showing() || !Form->ClientRect().Contains(X, Y)) return nullptr;
  TWinControl* cur = Form;
  TPoint p{X, Y};
  for (;;) {
    TControl* child = cur->ControlAtPos(p, true, true);
    // A disabled control's area belongs to its parent.
    if (!child || !child->Enabled()) return cur;
    // Moves the point into the child's coordinates: (50, 40) in the parent is (20, 30) in a child
    // at (30, 10).
    p = {WrapSub(p.X, child->Left()), WrapSub(p.Y, child->Top())};
    auto* win = dynamic_cast<TWinControl*>(child);
    // A control that is not a TWinControl ends the descent; a windowed one is searched in turn.
    if (!win) return child;
    cur = win;
  }
}

void TApplication::SetMouseControl(TControl* Control) {
  if (FMouseControl == Control) return;
  TControl* old = FMouseControl;
  // Stored before the messages go out, because the leave handler may move the pointer's control
  // again or free the new one. The enter message is sent only if Control is still the current one.
  FMouseControl = Control;
  if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
  if (Control && FMouseControl == Control) Control->Perform(CM_MOUSEENTER, 0, 0);
}

void TApplication::UpdateCursor() {
  if (!FPointerKnown || !FPointerForm) return;
  TControl* under = FMouseControl ? FMouseControl : RouteTarget(FPointerForm, FPointer.X, FPointer.Y);
  if (!under) return;
  TCursor cursor = under->ShownCursor();
  // The driver is told only when the form or the cursor differs from what it was last given.
  if (FCursorForm == FPointerForm && FCursor == cursor) return;
  FCursorForm = FPointerForm;
  FCursor = cursor;
  if (FDriver) FDriver->SetCursor(FPointerForm, cursor);
}

void TApplication::SendMouse(TControl* Target, Cardinal Msg, TCustomForm*, Integer X, Integer Y, WPARAM Keys) {
  // Target is null when nothing is captured and the pointer is over no control; the message is
  // then dropped.
  if (!Target) return;
  TPoint p = Target->ScreenToClient({X, Y});
  Target->Perform(Msg, Keys, PointToLParam(p.X, p.Y));
}

void TApplication::MouseMove(TCustomForm* Form, Integer X, Integer Y, TShiftState Shift) {
  if (Blocked(Form)) return;
  TModifierScope mods(Shift, 0);
  FPointerKnown = true;
  FPointerForm = Form;
  FPointer = {X, Y};
  // The control under the pointer is tracked even during a capture, so enter and leave still fire;
  // the move itself goes to the capture control.
  SetMouseControl(RouteTarget(Form, X, Y));
  UpdateCursor();
  TControl* target = GetCaptureControl() ? GetCaptureControl() : FMouseControl;
  SendMouse(target, WM_MOUSEMOVE, Form, X, Y, ShiftStateToKeys(Shift) | FButtons);
}

void TApplication::MouseDown(TCustomForm* Form, TMouseButton Button, Integer X, Integer Y, TShiftState Shift,
                             bool DoubleClick) {
  if (FPopup && Form != FPopup) {
    // A press outside the popup and its owner closes the popup first (also
    // a press on a form that a modal form keeps from taking input).
    TControl* at = RouteTarget(Form, X, Y);
    if (!at || (at != FPopupOwner && !FPopupOwner->ContainsControl(at))) {
      // Kept in a local because SetPopup clears FPopupOwner, and the owner still has to hear that
      // its list was closed.
      TWinControl* owner = FPopupOwner;
      SetPopup(nullptr, nullptr);
      owner->Perform(CM_CANCELMODE, 0, 0);
    }
  }
  if (Blocked(Form)) return;
  // A real pointer gets to the place of a press by moving there.
  if (!FPointerKnown || FPointerForm != Form || FPointer != TPoint{X, Y}) MouseMove(Form, X, Y, Shift);
  // Comes before the target is chosen, since the activation handlers may change the capture or the
  // control under the pointer.
  ActivateForm(Form);
  TModifierScope mods(Shift, 0);
  FButtons |= ButtonFlag(Button);
  TControl* target = GetCaptureControl() ? GetCaptureControl() : FMouseControl;
  SendMouse(target, ButtonMessage(Button, DoubleClick ? 2 : 0), Form, X, Y, ShiftStateToKeys(Shift) | FButtons);
}

void TApplication::MouseUp(TCustomForm* Form, TMouseButton Button, Integer X, Integer Y, TShiftState Shift) {
  if (Blocked(Form)) {
    // The button is up whatever the form: a press made before the modal
    // form opened must not stay held.
    FButtons &= ~ButtonFlag(Button);
    if (FButtons == 0) SetCaptureControl(nullptr);
    return;
  }
  if (!FPointerKnown || FPointerForm != Form || FPointer != TPoint{X, Y}) MouseMove(Form, X, Y, Shift);
  TModifierScope mods(Shift, 0);
  // Taken out before the message is sent: the keys of an up message tell which buttons are still
  // down, while those of a down message include the new one.
  FButtons &= ~ButtonFlag(Button);
  TControl* target = GetCaptureControl() ? GetCaptureControl() : FMouseControl;
  SendMouse(target, ButtonMessage(Button, 1), Form, X, Y, ShiftStateToKeys(Shift) | FButtons);
  // The capture lasts until the last button is up: with left and right held, releasing the left
  // one keeps it.
  if (FButtons == 0) SetCaptureControl(nullptr);
}

void TApplication::MouseWheel(TCustomForm* Form, Integer Delta, Integer X, Integer Y, TShiftState Shift) {
  if (Blocked(Form)) return;
  TModifierScope mods(Shift, 0);
  // Keys go in the low word and the distance in the high word; -120 becomes 0xFF88, which reads as
  // -120 again when taken as a signed 16-bit value.
  WPARAM w = MakeWParam(static_cast<Word>(ShiftStateToKeys(Shift) | FButtons),
                        static_cast<Word>(static_cast<uint32_t>(Delta)));
  for (TControl* c = KeyTarget(Form); c;) {
    // The parent's handle is read first, as the handler may free c. The wheel starts at the
    // focused control and climbs until a control answers nonzero.
    HWND parent = c->Parent() ? c->Parent()->Handle() : nullptr;
    if (c->Perform(WM_MOUSEWHEEL, w, PointToLParam(X, Y)) != 0) return;
    c = FindControl(parent);
  }
}

void TApplication::MouseLeave(TCustomForm* Form) {
  if (FMouseControl && Form && Form->ContainsControl(FMouseControl)) SetMouseControl(nullptr);
  // The position is now out of date, so the next press makes a move first even at the same place.
  if (FPointerForm == Form) FPointerKnown = false;
}

// ---------------------------------------------------------------- keys ---

TWinControl* TApplication::KeyTarget(TCustomForm* Form) {
  // Keys given to a drop-down list belong to the form it drops from.
  if (Form && Form == FPopup && FPopupOwner) Form = GetParentForm(FPopupOwner);
  if (!Form || !Form->Showing()) return nullptr;
  // Key input brings its form to the top, and this may move the focus, so the focus is read
  // afterwards.
  ActivateForm(Form);
  TWinControl* f = FocusedWindow();
  // The form itself takes the keys when the focus is outside it.
  return f && Form->ContainsControl(f) ? f : Form;
}

void TApplication::KeyDown(TCustomForm* Form, Word Key, TShiftState Shift) {
  if (Blocked(Form)) return;
  TModifierScope mods(Shift, Key);
  // Recorded before the target is looked up, so the key counts as down even when no control takes
  // it.
  SetKeyState(Key, true);
  TWinControl* target = KeyTarget(Form);
  if (!target) return;
  bool alt = GetKeyState(VK_MENU) < 0;
  LPARAM keyData = 1 | (alt ? KF_ALTDOWN_BIT : 0);
  // Alt held, or F10 by itself, makes a system key, as on Windows.
  Cardinal msg = alt || Key == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN;
  HWND wnd = target->Handle();
  // The control is first offered the key as a CN_ message; a nonzero answer uses it up and the key
  // message proper is not sent.
  if (target->Perform(CN_BASE + msg, Key, keyData) != 0) return;
  // The key message was meant for that window; it may be gone by now.
  SendMessage(wnd, msg, Key, keyData);
}

void TApplication::KeyUp(TCustomForm* Form, Word Key, TShiftState Shift) {
  if (Blocked(Form)) return;
  TModifierScope mods(Shift, Key);
  SetKeyState(Key, false);
  TWinControl* target = KeyTarget(Form);
  if (!target) return;
  bool alt = GetKeyState(VK_MENU) < 0;
  // Repeat count 1 with the two top bits set, which in a Windows key-up message mean that the key
  // was down and is being released.
  LPARAM keyData = static_cast<LPARAM>(static_cast<int32_t>(0xC0000001u)) | (alt ? KF_ALTDOWN_BIT : 0);
  Cardinal msg = alt || Key == VK_F10 ? WM_SYSKEYUP : WM_KEYUP;
  HWND wnd = target->Handle();
  if (target->Perform(CN_BASE + msg, Key, keyData) != 0) return;
  SendMessage(wnd, msg, Key, keyData);
}

void TApplication::CharInput(TCustomForm* Form, Char Ch, TShiftState Shift) {
  if (Blocked(Form)) return;
  TModifierScope mods(Shift, 0);
  TWinControl* target = KeyTarget(Form);
  if (!target) return;
  bool alt = GetKeyState(VK_MENU) < 0;
  LPARAM keyData = 1 | (alt ? KF_ALTDOWN_BIT : 0);
  // Alt is read inside the modifier scope, so ssAlt in Shift is enough to make this a WM_SYSCHAR.
  Cardinal msg = alt ? WM_SYSCHAR : WM_CHAR;
  HWND wnd = target->Handle();
  if (target->Perform(CN_BASE + msg, Ch, keyData) != 0) return;
  SendMessage(wnd, msg, Ch, keyData);
}
