// The drop-down window of combo boxes: a borderless top-level form above
// everything that never takes the focus; the combo box draws its list and
// answers the pointer over it.
#include <memory>

#include "platform/forms/Forms.h"
#include "platform/graphics/Graphics.h"
#include "platform/stdctrls/StdCtrls.h"

namespace {

class TDropDownForm : public TCustomForm, public TDropDownWindow {
  DECLARE_CLASS(TDropDownForm, TCustomForm)

 public:
  explicit TDropDownForm(TComboBox* Owner) : TCustomForm(nullptr), FOwner(Owner) {
    SetBorderStyle(bsNone);
    SetNoActivate(true);
    FControlStyle.Include(csOpaque);
    FCanvas = new TCanvas();
  }

  void Open(const TRect& OwnerBounds, Integer Height) override {
    Integer top = OwnerBounds.Bottom;
    if (TScreenDriver* d = Application->Driver()) {
      TRect work = d->WorkArea();
      if (top + Height > work.Bottom && OwnerBounds.Top - Height >= work.Top) top = OwnerBounds.Top - Height;
    }
    SetBounds(OwnerBounds.Left, top, OwnerBounds.Width(), Height);
    Show();
    Application->SetPopup(this, FOwner);
  }
  void Invalidate() override { TCustomForm::Invalidate(); }
  void Dismiss() override {
    FOwner = nullptr;
    if (Application->Popup() == this) Application->SetPopup(nullptr, nullptr);
    if (FInInput) {
      Hide();
      Release();
    } else {
      Free();
    }
  }
  TWinControl* Window() override { return this; }

 protected:
  void Destroy() override {
    FreeAndNil(FCanvas);
    inherited::Destroy();
  }
  void PaintWindow() override {
    if (!Surface() || !FOwner) return;
    FCanvas->SetTarget(Surface());
    FOwner->PaintList(FCanvas, Width(), Height());
  }
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override {
    if (FOwner) FOwner->ListMouseMove(X, Y);
    inherited::MouseMove(Shift, X, Y);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    inherited::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || !FOwner) return;
    // Picking closes the list, which frees this form only after the input.
    FInInput = true;
    FOwner->ListClick(X, Y);
    FInInput = false;
  }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_MOUSEWHEEL && FOwner) {
      FOwner->ListWheel(static_cast<int16_t>(HiWord(Message.WParam)) / WHEEL_DELTA);
      Message.Result = 1;
      return;
    }
    inherited::WndProc(Message);
  }

 private:
  TComboBox* FOwner;
  bool FInInput = false;
  TCanvas* FCanvas = nullptr;
};

}  // namespace

void InstallDropDownWindows() {
  SetDropDownWindowFactory([](TComboBox* Owner) -> TDropDownWindow* { return new TDropDownForm(Owner); });
}
