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
  // Hidden at once, freed once the messages queued now are handled: the
  // close may come from inside this form's own input (a click on an item),
  // or from a key that a screen gave this form, whose release follows.
  void Dismiss() override {
    FOwner = nullptr;
    if (Application->Popup() == this) Application->SetPopup(nullptr, nullptr);
    Hide();
    Release();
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
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && FOwner) FOwner->ListMouseDown(X, Y);
  }
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override {
    if (FOwner) FOwner->ListMouseMove(X, Y);
    inherited::MouseMove(Shift, X, Y);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    inherited::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft && FOwner) FOwner->ListClick(X, Y);
  }
 private:
  TComboBox* FOwner;
  TCanvas* FCanvas = nullptr;
};

}  // namespace

void InstallDropDownWindows() {
  SetDropDownWindowFactory([](TComboBox* Owner) -> TDropDownWindow* { return new TDropDownForm(Owner); });
}
