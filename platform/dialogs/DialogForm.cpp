/*
 * Sets up a dialog window of fixed client size and fills it with labels and buttons that the form
 * owns. The OK and Cancel buttons carry the modal results that end the form's modal run.
 */
#include "platform/dialogs/DialogForm.h"

// The form has no owner, so whoever creates it must see that it is freed.
TDialogForm::TDialogForm(const String& Caption, Integer ClientWidth, Integer ClientHeight) : TForm(nullptr) {
  SetCaption(Caption);
  SetBorderStyle(bsDialog);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  SetPosition(poMainFormCenter);
  SetClientWidth(ClientWidth);
  SetClientHeight(ClientHeight);
}

TLabel* TDialogForm::AddLabel(TWinControl* Parent, const char* Caption, Integer Left, Integer Top, TWinControl* Focus) {
  auto* label = new TLabel(this);
  label->SetCaption(Caption);
  // Every label gets the same 60 by 13 box, whatever its caption.
  label->SetBounds(Left, Top, 60, 13);
  label->SetFocusControl(Focus);
  label->SetParent(Parent);
  return label;
}

TButton* TDialogForm::AddButton(const char* Name, const char* Caption, Integer Left, Integer Top, Integer Width) {
  auto* b = Place(new TButton(this), this, Name, Left, Top, Width, 23);
  b->SetCaption(Caption);
  return b;
}

// The offsets choose the layout: DX = 0 with DY = 30 stacks the buttons, while DY = 0 with DX
// above Width sets them side by side.
void TDialogForm::AddOKCancel(Integer Left, Integer Top, Integer Width, Integer DX, Integer DY) {
  TButton* ok = AddButton("OKButton", "OK", Left, Top, Width);
  ok->SetDefault(true);
  ok->SetModalResult(mrOk);
  TButton* cancel = AddButton("CancelButton", "Cancel", Left + DX, Top + DY, Width);
  cancel->SetCancel(true);
  cancel->SetModalResult(mrCancel);
}
