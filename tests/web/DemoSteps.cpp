// The browser test's script and its expected pictures: drives the
// demonstration window on the headless screen as the browser test then
// drives the page, and writes
//
//   OUT/steps.json  the steps, each point in the client coordinates of the
//                   form it is on
//   OUT/NAME.png    the main form's picture at each checkpoint NAME
//
//   web_demo_steps OUT
//
// Steps: {"do": "click", "in", "x", "y", "what"}, {"do": "key", "key"} (a key name
// as the browser automation library writes it), {"do": "windows", "count"}
// (the forms the page shows), {"do": "picture", "name"}, {"do": "link",
// "x", "y", "url"} (a click that asks for a new tab with the address).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "OrvekTabControl/Layout.h"
#include "OrvekTabControl/OrvekTabControl.h"
#include "demo/Unit1.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/graphics/Graphics.h"
#include "platform/stdctrls/StdCtrls.h"

namespace {

THeadlessScreen& Screen() { return HeadlessScreen(); }

std::string Quoted(const std::string& S) {
  std::string r = "\"";
  for (char c : S) {
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r + "\"";
}

class TSteps {
 public:
  TSteps(std::string Dir, TForm1* Form) : FDir(std::move(Dir)), FForm(Form) {}

  // A click at P of On's client area. On is the main form or the form
  // shown last (a drop-down list: "in": "top"), whose place the page
  // decides.
  void Click(const std::string& What, TCustomForm* On, TPoint P) {
    Add("{\"do\": \"click\", \"in\": \"" + std::string(On == FForm ? "main" : "top") + "\", \"x\": " +
        std::to_string(P.X) + ", \"y\": " + std::to_string(P.Y) + ", \"what\": " + Quoted(What) + "}");
    Screen().Click(On, P.X, P.Y);
    Application->ProcessMessages();
  }
  void ClickControl(const std::string& What, const TControl* C) {
    Click(What, FForm, FForm->ScreenToClient(C->ClientToScreen({C->Width() / 2, C->Height() / 2})));
  }
  void Key(const std::string& Name, Word Vk, TShiftState Shift = {}) {
    Add("{\"do\": \"key\", \"key\": " + Quoted(Name) + "}");
    TCustomForm* to = Application->ModalForm() ? Application->ModalForm() : FForm;
    Screen().PressKey(to, Vk, Shift);
    Application->ProcessMessages();
  }
  // Characters typed with their keys, as a browser's keyboard types them.
  void Type(const std::string& Digits) {
    for (char c : Digits) {
      Add("{\"do\": \"key\", \"key\": " + Quoted(std::string(1, c)) + "}");
      Screen().TypeKey(FForm, static_cast<Word>(c));
    }
    Application->ProcessMessages();
  }
  void Windows(int Count, const std::string& What = "") {
    Add("{\"do\": \"windows\", \"count\": " + std::to_string(Count) + ", \"what\": " + Quoted(What) + "}");
  }
  // A step the browser takes that happened here otherwise.
  void Note(std::string Json) { Add(std::move(Json)); }
  void Picture(const std::string& Name) {
    Add("{\"do\": \"picture\", \"name\": " + Quoted(Name) + "}");
    TBitmap picture;
    Screen().Compose(FForm, picture);
    picture.SaveToPNG(FDir + "/" + Name + ".png");
  }
  void Link(const TControl* C, const std::string& Url) {
    const TPoint p = FForm->ScreenToClient(C->ClientToScreen({C->Width() / 2, C->Height() / 2}));
    Add("{\"do\": \"link\", \"x\": " + std::to_string(p.X) + ", \"y\": " + std::to_string(p.Y) +
        ", \"url\": " + Quoted(Url) + "}");
  }
  void Write() {
    std::ofstream out(FDir + "/steps.json");
    out << "{\"width\": " << FForm->Width() << ", \"height\": " << FForm->Height() << ", \"steps\": [\n";
    for (size_t i = 0; i < FSteps.size(); ++i) out << "  " << FSteps[i] << (i + 1 < FSteps.size() ? ",\n" : "\n");
    out << "]}\n";
    if (!out) throw Exception("cannot write " + FDir + "/steps.json");
  }

 private:
  void Add(std::string S) { FSteps.push_back(std::move(S)); }
  std::string FDir;
  TForm1* FForm;
  std::vector<std::string> FSteps;
};

// The middle of a tab of the tab control, in its client coordinates.
TPoint TabMiddle(TOrvekTabControl* Tab, Integer Page) {
  const TOrvekTabLayout layout = Tab->Layout();
  for (const TOrvekTabPlace& p : layout.Places)
    if (p.PageIndex == Page) return {(p.Box.Left + p.Box.Right) / 2, (p.Box.Top + p.Box.Bottom) / 2};
  throw Exception("page " + std::to_string(Page) + " has no tab in view");
}

void Run(const std::string& Dir) {
  TForm1* form = nullptr;
  Application->SetDriver(&Screen());
  Application->CreateForm(form);
  form->Show();
  Application->ProcessMessages();
  TSteps s(Dir, form);
  TOrvekTabControl* tab = form->OrvekTabControl1;
  s.Picture("start");

  s.Click("the Support tab", form, form->ScreenToClient(tab->ClientToScreen(TabMiddle(tab, 1))));
  s.Picture("support-tab");

  s.ClickControl("Add", form->Button5);
  s.Picture("page-added");

  // A page closed by its close button.
  s.ClickControl("Draw Close Button", form->CheckBox3);
  s.Picture("close-button-shown");
  {
    const TOrvekTabLayout layout = tab->Layout();
    const TOrvekTabPlace* place = nullptr;
    for (const TOrvekTabPlace& p : layout.Places)
      if (p.PageIndex == tab->TabIndex()) place = &p;
    if (!place) throw Exception("the active page has no tab in view");
    const TRect b = TOrvekTabLayout::UncoveredPart(place->CloseButton, layout.EndPatch());
    if (b.IsEmpty()) throw Exception("the active tab shows no close button");
    s.Click("the active tab's close button", form,
            form->ScreenToClient(tab->ClientToScreen({(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2})));
  }
  s.Picture("page-closed");

  // The strip's side from the Position box's list.
  s.ClickControl("the Position box", form->ComboBox1);
  s.Windows(2, "the drop-down list");
  TCustomForm* list = Application->Popup();
  if (!list) throw Exception("the Position box dropped no list");
  const Integer item = form->ComboBox1->Items()->IndexOf("bpAbove");
  const Integer h = form->ComboBox1->ItemHeight();
  s.Click("bpAbove in the list", list, {list->ClientWidth() / 2, 1 + item * h + h / 2});
  s.Windows(1);
  s.Picture("strip-on-top");

  // The page box's top margin retyped.
  s.ClickControl("the Top margin edit", form->Edit5);
  s.Key("Control+A", 'A', {ssCtrl});
  s.Type("12");
  s.Picture("margin-typed");

  // The font dialog, opened and left with Escape (here pressed from inside
  // its modal loop).
  bool dialogUp = false;
  Screen().Post([&] {
    dialogUp = Application->ModalForm() != nullptr;
    if (dialogUp) Screen().PressKey(Application->ModalForm(), VK_ESCAPE);
  });
  s.ClickControl("Font", form->Button11);
  if (!dialogUp) throw Exception("the Font button showed no dialog");
  s.Windows(2, "the font dialog");
  s.Note("{\"do\": \"key\", \"key\": \"Escape\"}");
  s.Windows(1);
  s.Picture("font-dialog-closed");

  // The homepage link, on the first page.
  s.Click("the first tab", form, form->ScreenToClient(tab->ClientToScreen(TabMiddle(tab, 0))));
  s.Picture("first-tab");
  s.Link(form->Label25, tab->Homepage());
  s.Write();
  form->Free();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: web_demo_steps OUT\n");
    return 2;
  }
  try {
    Run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "web_demo_steps: %s\n", e.what());
    return 1;
  }
  return 0;
}
