// TCommonDialog and MessageDlg.
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/MessageForm.h"
#include "platform/streaming/TypInfo.h"

// Takes over Form and frees it on both paths, including when a handler or Confirm throws. FForm is
// set only while the form is in use. Confirm runs before OnClose, so an OnClose handler already
// sees what Confirm stored; any result other than mrOk skips Confirm.
bool TCommonDialog::RunForm(TCustomForm* Form, const std::function<void()>& Confirm) {
  FForm = Form;
  bool confirmed = false;
  try {
    OnShow(this);
    confirmed = Form->ShowModal() == mrOk;
    if (confirmed) Confirm();
    OnClose(this);
  } catch (...) {
    FForm = nullptr;
    Form->Free();
    throw;
  }
  FForm = nullptr;
  Form->Free();
  return confirmed;
}

TModalResult MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer) {
  // Both this table and icons are indexed by DlgType, so their order has to follow TMsgDlgType.
  static const char* const captions[] = {"Warning", "Error", "Information", "Confirm", ""};
  static const TMessageIcon icons[] = {miWarning, miError, miInformation, miQuestion, miNone};
  struct TKind {
    TMsgDlgBtn Button;
    const char* Caption;
    TModalResult Result;
  };
  static const TKind kinds[] = {{mbYes, "&Yes", mrYes},       {mbNo, "&No", mrNo},          {mbOK, "OK", mrOk},
                                {mbCancel, "Cancel", mrCancel}, {mbAbort, "&Abort", mrAbort}, {mbRetry, "&Retry", mrRetry},
                                {mbIgnore, "&Ignore", mrIgnore}};
  if (Buttons.Empty()) Buttons = TMsgDlgButtons{mbOK};
  std::vector<TMessageButton> buttons;
  Integer cancel = -1, no = -1, ok = -1;
  // Buttons appear in the order of kinds, whatever order the caller named them in.
  for (const TKind& k : kinds)
    if (Buttons.Contains(k.Button)) {
      const Integer index = static_cast<Integer>(buttons.size());
      if (k.Button == mbCancel) cancel = index;
      if (k.Button == mbNo) no = index;
      if (k.Button == mbOK) ok = index;
      buttons.push_back({k.Caption, k.Result});
    }
  // Without a Cancel button, No stands in for it, then an OK that is alone. Yes and No give index
  // 1; Yes and Retry give -1, no cancel button.
  if (cancel < 0) cancel = no >= 0 ? no : (buttons.size() == 1 && ok == 0 ? 0 : -1);
  const String caption = DlgType == mtCustom ? Application->Title() : String(captions[DlgType]);
  return ShowMessageForm(caption, Msg, icons[DlgType], buttons, cancel);
}

// Every program with a common dialog finds the dialogs' classes in descriptions.
namespace {
const bool DialogClassesListed = AddClassRegistration(RegisterDialogClasses);
}  // namespace
