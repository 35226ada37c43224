// hello-tabs: a form holding a tab control with three pages and a button on
// the first page. Run it as it is to get a window; with --check it runs
// headless instead, clicks the button through the headless screen, checks
// what happened and prints one line (this is how the project's tests use it).
#include <cstdio>
#include <cstring>

#include "OrvekTabControl/OrvekTabControl.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/forms/Forms.h"
#include "platform/stdctrls/StdCtrls.h"

namespace {

// The application's own form, built in code (a form description would do
// the same through the streaming layer).
class THelloForm : public TForm {
 public:
  explicit THelloForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Hello, tabs");
    SetBounds(0, 0, 360, 240);
    SetPosition(poScreenCenter);

    Tabs = new TOrvekTabControl(this);
    Tabs->SetParent(this);
    Tabs->SetAlign(alClient);
    const char* const Captions[] = {"&First", "&Second", "&Third"};
    for (const char* Caption : Captions) {
      auto* Sheet = new TOrvekTabSheet(this);
      Sheet->SetParent(Tabs);  // a page is a child of the control
      Sheet->SetCaption(Caption);
    }
    Tabs->SetTabIndex(0);

    Button = new TButton(this);
    Button->SetParent(Tabs->Pages(0));
    Button->SetBounds(16, 16, 100, 28);
    Button->SetCaption("&Next page");
    Button->OnClick = [this](TObject*) { Tabs->SetTabIndex(Tabs->TabIndex() + 1); };
  }

  TOrvekTabControl* Tabs = nullptr;
  TButton* Button = nullptr;
};

// Clicks the button on the headless screen and checks the page moved on.
int Check(THelloForm* Form) {
  Form->Show();
  Application->ProcessMessages();
  TPoint At = Form->Button->ClientToParent(TPoint{10, 10}, Form);
  HeadlessScreen().Click(Form, At.X, At.Y);
  Application->ProcessMessages();
  bool Ok = Form->Tabs->PageCount() == 3 && Form->Tabs->TabIndex() == 1;
  std::printf("hello-tabs: %d pages, page %d active after the click: %s\n", Form->Tabs->PageCount(),
              Form->Tabs->TabIndex(), Ok ? "ok" : "FAILED");
  return Ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool CheckOnly = argc > 1 && std::strcmp(argv[1], "--check") == 0;
  Application->Initialize();
  THelloForm* Form = nullptr;
  Application->CreateForm(Form);
  if (CheckOnly) return Check(Form);
  Application->Run();
  return 0;
}
