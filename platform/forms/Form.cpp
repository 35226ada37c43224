// TCustomForm: showing and hiding, closing, the active control, the focus
// chain (CM_EXIT / CM_ENTER) and the dialog keys.
#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/graphics/Graphics.h"

namespace {
const char* const SCannotFocus = "Cannot focus a disabled or invisible window";
}

TCustomForm* GetParentForm(const TControl* Control) {
  if (!Control) return nullptr;
  const TControl* c = Control;
  while (c->Parent()) c = c->Parent();
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  FVisible = false;
  FColor = clBtnFace;
  FParentColor = false;
  FParentFont = false;
  FParentBiDiMode = false;
  FParentShowHint = false;
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetBounds(0, 0, 320, 240);
  Application->FormCreated(this);
}

void TCustomForm::Destroy() {
  OnDestroy(this);
  Application->FormDestroyed(this);
  inherited::Destroy();
}

void TCustomForm::DoCreate() { OnCreate(this); }

// ------------------------------------------------------ showing, closing ---

void TCustomForm::Show() {
  if (FVisible) {
    Application->ActivateForm(this);
    return;
  }
  SetVisible(true);
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::VisibleChanged() {
  TControlGuard self(this);
  if (FVisible) {
    HandleNeeded();
    OnShow(this);
    if (!self.Alive() || !FVisible) return;  // OnShow freed or hid it again
    Application->FormShown(this);
    if (!FActiveControl && !IsDesigning()) FActiveControl = FindNextControl(nullptr, true, true, false);
    Application->ActivateForm(this);
  } else {
    OnHide(this);
    if (self.Alive()) Application->FormHidden(this);
  }
}

void TCustomForm::Close() {
  // A handler that frees the form (instead of answering caFree) ends it.
  TControlGuard self(this);
  bool canClose = true;
  OnCloseQuery(this, canClose);
  if (!self.Alive() || !canClose) return;
  TCloseAction action = caHide;
  OnClose(this, action);
  if (!self.Alive() || action == caNone) return;
  if (Application->MainForm() == this) Application->Terminate();
  else if (action == caHide || action == caMinimize) Hide();
  else if (action == caFree) Release();
}

void TCustomForm::Release() { PostMessage(Handle(), CM_RELEASE, 0, 0); }

bool TCustomForm::Active() const { return Application->ActiveForm() == this; }

// ------------------------------------------------------------- focus ---

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (FActiveControl == Control) {
    if (Active()) SetWindowFocusHere();
    return;
  }
  if (Control && (Control == this || GetParentForm(Control) != this || (!IsLoading() && !Control->CanFocus())))
    throw EInvalidOperation(SCannotFocus);
  FActiveControl = Control;
  if (!IsLoading() && Active()) SetWindowFocusHere();
}

void TCustomForm::SetWindowFocusHere() {
  TWinControl* target = FActiveControl && !IsDesigning() ? FActiveControl : this;
  SetWindowFocus(target);
}

void TCustomForm::FocusControl(TWinControl* Control) {
  if (Control == this) Control = nullptr;
  bool wasActive = Active();
  TControlGuard self(this);
  SetActiveControl(Control);
  if (!wasActive && self.Alive()) Application->ActivateForm(this);
}

void TCustomForm::SetFocusedControl(TWinControl* Control) {
  FActiveControl = Control != this ? Control : nullptr;
  ++FFocusCount;
  const Integer count = FFocusCount;
  if (!FFocusedControl) FFocusedControl = this;
  // Leave the controls that do not hold the new one, from the innermost
  // out; then enter the controls down to it. A handler that moves the focus
  // again ends this round (its own round does the rest); one that frees the
  // form or the control receiving the focus ends it too. A control freed on
  // the way is dropped from the chain as it dies (ControlDestroyed).
  TControlGuard self(this), target(Control);
  auto goOn = [&] { return self.Alive() && target.Alive() && count == FFocusCount; };
  while (FFocusedControl && !FFocusedControl->ContainsControl(Control)) {
    TWinControl* leaving = FFocusedControl;
    FFocusedControl = leaving->Parent();
    if (leaving->IsDestroying()) continue;  // a dying control runs no more events
    leaving->Perform(CM_EXIT, 0, 0);
    if (!goOn()) return;
  }
  if (!FFocusedControl) FFocusedControl = this;
  while (FFocusedControl != Control) {
    TWinControl* step = Control;
    while (step->Parent() && step->Parent() != FFocusedControl) step = step->Parent();
    if (step->Parent() != FFocusedControl) break;  // not below the chain: nothing to enter
    FFocusedControl = step;
    step->Perform(CM_ENTER, 0, 0);
    if (!goOn()) return;
  }
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
  if (Removing && FFocusedControl && Control->ContainsControl(FFocusedControl)) FFocusedControl = Control->Parent();
  if (FActiveControl && Control->ContainsControl(FActiveControl)) {
    FActiveControl = nullptr;
    if (Active()) SetWindowFocusHere();
  } else if (TWinControl* f = FocusedWindow(); f && Control->ContainsControl(f)) {
    SetWindowFocusHere();
  }
}

void TCustomForm::ControlDestroyed(TControl* Control) {
  if (FActiveControl == Control) FActiveControl = nullptr;
  if (FFocusedControl == Control) FFocusedControl = this;
}

// -------------------------------------------------------- dialog keys ---

void TCustomForm::HandleDialogKey(TMessage& Message) {
  if (GetKeyState(VK_MENU) >= 0) {
    Word vk = static_cast<Word>(Message.WParam);
    switch (vk) {
      case VK_TAB:
        if (GetKeyState(VK_CONTROL) >= 0) {
          SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
          Message.Result = 1;
          return;
        }
        break;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        if (FActiveControl && FActiveControl->Parent()) {
          FActiveControl->Parent()->SelectNext(FActiveControl, vk == VK_RIGHT || vk == VK_DOWN, false);
          Message.Result = 1;
        }
        return;
      default:
        break;
    }
  }
  inherited::WndProc(Message);
}

void TCustomForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGKEY:
      HandleDialogKey(Message);
      return;
    case CM_VISIBLECHANGED:
      inherited::WndProc(Message);
      VisibleChanged();
      return;
    case CM_RELEASE:
      Free();
      return;
    case WM_CLOSE:
      Close();
      return;
    default:
      inherited::WndProc(Message);
  }
}

void TCustomForm::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  inherited::GetChildren(Proc, Root);
  if (Root != this) return;
  for (Integer i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (!c->HasParent()) Proc(c);
  }
}
