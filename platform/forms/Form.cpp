// TCustomForm: showing and hiding, closing, the active control, the focus
// chain (CM_EXIT / CM_ENTER) and the dialog keys.
#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/graphics/Graphics.h"
#include "platform/streaming/TypInfo.h"

namespace {
const char* const SCannotFocus = "Cannot focus a disabled or invisible window";
const char* const SCannotShowModal = "Cannot make a visible window modal";
}

TCustomForm* GetParentForm(const TControl* Control) {
  if (!Control) return nullptr;
  const TControl* c = Control;
  while (c->Parent()) c = c->Parent();
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  using D = TCustomFormDefaults;
  FVisible = D::Visible;
  FColor = D::Color;
  FParentColor = D::ParentColor;
  FParentFont = D::ParentFont;
  FParentBiDiMode = D::ParentBiDiMode;
  FParentShowHint = D::ParentShowHint;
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
    if (!FPositioned) {
      FPositioned = true;
      ApplyPosition();
    }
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

void TCustomForm::ApplyPosition() {
  if (IsDesigning()) return;
  TCustomForm* around = nullptr;
  switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter: break;
    case poMainFormCenter: around = Application->MainForm(); break;
    case poOwnerFormCenter: around = dynamic_cast<TCustomForm*>(Owner()); break;
    default: return;
  }
  TRect area = Application->Driver() ? Application->Driver()->WorkArea() : TScreenDriver().WorkArea();
  if (around && around != this && around->Showing()) area = around->BoundsRect();
  // Centred in 64 bits: a huge form or work area must not wrap round.
  auto centre = [](Integer lo, Integer hi, Integer size) {
    return SaturateToInteger((static_cast<Int64>(lo) + hi - size) / 2);
  };
  SetBounds(centre(area.Left, area.Right, Width()), centre(area.Top, area.Bottom, Height()), Width(), Height());
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  FBorderStyle = Value;
  if (Showing() && Application->Driver()) Application->Driver()->FormChanged(this);
}

void TCustomForm::SetWindowState(TWindowState Value) {
  if (FWindowState == Value) return;
  FWindowState = Value;
  if (Showing() && Application->Driver()) Application->Driver()->FormChanged(this);
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  FBorderIcons = Value;
  if (Showing() && Application->Driver()) Application->Driver()->FormChanged(this);
}

TModalResult TCustomForm::ShowModal() {
  if (FVisible || !FEnabled || FModal) throw EInvalidOperation(SCannotShowModal);
  // The forms showing now take no input until this one closes; they are
  // held by handle, since a handler may free any of them meanwhile.
  std::vector<HWND> blocked;
  for (TCustomForm* f : Application->FShownForms)
    if (f != this) {
      ++f->FInputBlocked;
      blocked.push_back(f->Handle());
    }
  const TControlGuard self(this);
  auto alive = [&self] { return self.Alive(); };
  FModal = true;
  FModalResult = mrNone;
  Application->FModalForms.push_back(this);
  auto finish = [&] {
    if (alive()) FModal = false;
    Application->EndModal(this, blocked);
    if (alive() && FVisible) Hide();
  };
  TModalResult result = mrCancel;
  try {
    Show();
    bool closed = false;
    // One piece of the loop; then, once ModalResult is set (by a handler,
    // or by the loop when no input will come), the form is asked whether
    // it may close. A refusal clears ModalResult and the wait goes on.
    auto step = [&](auto&& work) {
      try {
        work();
      } catch (const std::exception& e) {
        Application->HandleException(e);
      }
      if (!alive() || !FModalResult) return alive() && FVisible;
      try {
        closed = CloseModal();
      } catch (const std::exception& e) {
        if (alive()) FModalResult = mrNone;
        Application->HandleException(e);
      }
      return alive() && FVisible && !closed;
    };
    bool starved = false;
    while (step([] { Application->ProcessMessages(); }) && step([&] {
             TScreenDriver* d = Application->Driver();
             starved = Application->Terminated() || !d || !d->PumpEvents(true);
             if (starved) FModalResult = mrCancel;
           })) {
      // Nobody is left to answer a form that refuses to close: it ends
      // with mrCancel rather than wait for ever.
      if (starved) break;
    }
    if (alive()) {
      result = FModalResult ? FModalResult : mrCancel;
      FModalResult = result;
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return result;
}

bool TCustomForm::CloseModal() {
  bool canClose = true;
  OnCloseQuery(this, canClose);
  TCloseAction action = caNone;
  if (canClose) {
    action = caHide;
    OnClose(this, action);
  }
  if (action == caNone) {
    FModalResult = mrNone;
    return false;
  }
  if (action == caFree) Release();
  return true;
}

void TCustomForm::Close() {
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  // A handler that frees the form (instead of answering caFree) ends it.
  TControlGuard self(this);
  bool canClose = true;
  OnCloseQuery(this, canClose);
  if (!self.Alive() || !canClose) return;
  TCloseAction action = caHide;
  OnClose(this, action);
  if (!self.Alive() || action == caNone) return;
  if (Application->MainForm() == this) Application->Terminate();
  else if (action == caHide) Hide();
  else if (action == caMinimize) SetWindowState(wsMinimized);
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
    case CM_BUTTONMODALRESULT:
      if (FModal) FModalResult = static_cast<TModalResult>(Message.WParam);
      return;
    case CM_TEXTCHANGED:
      inherited::WndProc(Message);
      if (Showing() && Application->Driver()) Application->Driver()->FormChanged(this);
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

// Every program with a form finds the forms' and standard controls' classes
// in descriptions.
namespace {
const bool FormClassesListed = AddClassRegistration(RegisterFormClasses);
}  // namespace
