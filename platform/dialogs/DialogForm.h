// The form a common dialog is built on: a fixed-size dialog window centred
// on the main form, with helpers that name and place its controls.
#pragma once

#include "platform/forms/Forms.h"
#include "platform/stdctrls/StdCtrls.h"

// A dialog form: bsDialog with only a close box, centred on the main form, with
// helpers that make its controls.
class TDialogForm : public TForm {
  DECLARE_CLASS(TDialogForm, TForm)

  // A hidden dialog titled Caption whose client area is ClientWidth x
  // ClientHeight.
  TDialogForm(const String& Caption, Integer ClientWidth, Integer ClientHeight);

 protected:
  // Names C (so that it can be found with FindComponent), places it in
  // Parent's client area and shows it there; answers C.
  template <class T>
  T* Place(T* C, TWinControl* Parent, const char* Name, Integer Left, Integer Top, Integer Width, Integer Height) {
    C->SetName(Name);
    C->SetBounds(Left, Top, Width, Height);
    C->SetParent(Parent);
    return C;
  }
  // A label whose accelerator focuses Focus.
  TLabel* AddLabel(TWinControl* Parent, const char* Caption, Integer Left, Integer Top, TWinControl* Focus);
  // A button of this form named Name with Caption, Width x 23 at (Left, Top).
  TButton* AddButton(const char* Name, const char* Caption, Integer Left, Integer Top, Integer Width);
  // "OKButton" (the default one, mrOk) and "CancelButton" (the cancel one,
  // mrCancel), Width wide, the second at (Left + DX, Top + DY).
  void AddOKCancel(Integer Left, Integer Top, Integer Width, Integer DX, Integer DY);
};
