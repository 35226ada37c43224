/*
 * Builds forms in code or from literal descriptions, then checks what the streaming writer stores
 * and what the reader restores or refuses. The round trip registers a form class, writes a form
 * built in code, reads the text into a second form and compares both the text and the live
 * objects. The other tests pin down the exact text of an untouched form, the size limit with its
 * error positions, and edit heights that follow the font. Registration has to come before a
 * TMainForm is written or read, since handlers and fields are found by name.
 */
#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/StdCtrls.h"
#include "platform/streaming/Streaming.h"

namespace {

// A form class with handlers and a field, as an application declares one.
class TMainForm : public TForm {
  DECLARE_CLASS(TMainForm, TForm)
  using TForm::TForm;

  // Logs the button's caption rather than a bare word, so the entry shows whether the OK field was
  // already filled when the event ran.
  void FormCreate(TObject*) { Log.push_back("create " + String(OK ? OK->Caption() : "no button")); }
  void OKClick(TObject*) { Log.push_back("click"); }
  void Closing(TObject*, TCloseAction&) {}

  // Nothing in BuildForm assigns this; it is the reader that fills it, through the Field
  // registration, from the component named OK.
  TButton* OK = nullptr;
  std::vector<String> Log;
};

// The strings are what a description holds for events and fields, so they must match the names
// given to the events in BuildForm. Both tests that use TMainForm call this, so registering again
// in the same process has to work.
void RegisterMainForm() {
  RegisterClass<TMainForm>()
      .Method("FormCreate", &TMainForm::FormCreate)
      .Method("OKClick", &TMainForm::OKClick)
      .Method("Closing", &TMainForm::Closing)
      .Field("OK", &TMainForm::OK);
}

using FormPtr = TOwnedPtr<TMainForm>;

// A form as a designer leaves it: its own settings, buttons in a tab order
// that differs from their order on the form, one with a font of its own, and
// a picture.
FormPtr BuildForm() {
  FormPtr f(new TMainForm(nullptr));
  f->SetName("MainForm");
  f->SetCaption("Demo \xE2\x80\x94 1");
  f->SetClientWidth(400);
  f->SetClientHeight(300);
  f->SetBorderStyle(bsSingle);
  f->SetBorderIcons({biSystemMenu, biMinimize});
  f->SetPosition(poScreenCenter);
  f->Font()->SetName("MS Sans Serif");
  // The third argument is the handler's name as registered; the text can carry only that name, not
  // the method pointer.
  f->OnCreate = TNotifyEvent(f.get(), &TMainForm::FormCreate, "FormCreate");
  f->OnClose = TCloseEvent(f.get(), &TMainForm::Closing, "Closing");
  const char* names[] = {"OK", "Cancel", "Help"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new TButton(f.get());
    b->SetName(names[i]);
    b->SetParent(f.get());
    // Left edges fall at 8, 88 and 168, leaving 5 pixels between buttons 75 wide.
    b->SetBounds(8 + 80 * i, 260, 75, 25);
    b->SetCaption(names[i]);
  }
  auto* ok = dynamic_cast<TButton*>(f->FindComponent("OK"));
  auto* help = dynamic_cast<TButton*>(f->FindComponent("Help"));
  // Tab order and order of creation now disagree, so a reader that rebuilt one from the other
  // would be caught.
  help->SetTabOrder(0);  // Help, OK, Cancel
  ok->SetDefault(true);
  ok->OnClick = TNotifyEvent(f.get(), &TMainForm::OKClick, "OKClick");
  // Changing the font takes Help off its parent's font, while Cancel stays on it; the round trip
  // checks ParentFont for both.
  help->Font()->SetName("Arial");
  help->Font()->SetStyle({fsBold});
  help->SetAnchors({akRight, akBottom});
  auto* img = new TImage(f.get());
  img->SetName("Logo");
  img->SetParent(f.get());
  img->SetBounds(8, 8, 2, 3);
  img->Picture()->Bitmap()->SetSize(2, 3);
  // Marks one pixel in the last column and last row of the 2 by 3 picture, so swapped axes or
  // flipped rows would move it.
  img->Picture()->Bitmap()->Canvas()->SetPixels(1, 2, clRed);
  return f;
}

TEST(PlatformClasses, FormRoundTripKeepsTreeTabOrderFontsPicturesAndEvents) {
  RegisterMainForm();
  FormPtr f = BuildForm();
  const String text = WriteComponentToText(f.get());

  FormPtr g(new TMainForm(nullptr));
  ReadComponentFromText(text, g.get());
  // Equal text covers what the writer stores. The checks below look at what text alone can't show:
  // the bound field, the handlers and the parents.
  EXPECT_EQ(WriteComponentToText(g.get()), text);

  ASSERT_NE(g->OK, nullptr);
  EXPECT_EQ(g->Log, std::vector<String>{"create OK"}) << "OnCreate once, after the fields are set";
  EXPECT_EQ(g->Caption(), f->Caption());
  EXPECT_EQ(g->ClientWidth(), 400);
  EXPECT_EQ(g->BorderIcons(), TBorderIcons({biSystemMenu, biMinimize}));
  EXPECT_FALSE(g->Visible()) << "a form is shown by code";
  // Three buttons and the image; the tab order list below holds just the three buttons.
  ASSERT_EQ(g->ControlCount(), 4);
  EXPECT_EQ(g->OK->Parent(), g.get());
  EXPECT_TRUE(g->OK->Default());
  std::vector<TWinControl*> order;
  g->GetTabOrderList(order);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0]->Name(), "Help");
  EXPECT_EQ(order[1]->Name(), "OK");
  EXPECT_EQ(order[2]->Name(), "Cancel");
  auto* help = dynamic_cast<TButton*>(g->FindComponent("Help"));
  EXPECT_FALSE(help->ParentFont());
  EXPECT_EQ(help->Font()->Name(), "Arial");
  EXPECT_TRUE(dynamic_cast<TButton*>(g->FindComponent("Cancel"))->ParentFont());
  TBitmap* before = dynamic_cast<TImage*>(f->FindComponent("Logo"))->Picture()->Bitmap();
  TBitmap* after = dynamic_cast<TImage*>(g->FindComponent("Logo"))->Picture()->Bitmap();
  ASSERT_EQ(after->Width(), 2);
  ASSERT_EQ(after->Height(), 3);
  EXPECT_EQ(after->GetPixel(1, 2), clRed);
  for (Integer y = 0; y < 3; ++y)
    for (Integer x = 0; x < 2; ++x) EXPECT_EQ(after->GetPixel(x, y), before->GetPixel(x, y)) << x << "," << y;
  // The entry lands in g's own log, which shows that the handler name was bound to the form being
  // read and not to f.
  g->OK->OnClick(g->OK);
  EXPECT_EQ(g->Log.back(), "click");
}

TEST(PlatformClasses, DefaultsAreNotStored) {
  RegisterMainForm();
  FormPtr f(new TMainForm(nullptr));
  auto* b = new TButton(f.get());
  b->SetParent(f.get());
  auto* img = new TImage(f.get());
  img->SetParent(f.get());
  // Positions and sizes have no default; a form states its font in full.
  EXPECT_EQ(WriteComponentToText(f.get()),
            "object TMainForm\n"
            "  Left = 0\n"
            "  Top = 0\n"
            "  Font.Charset = DEFAULT_CHARSET\n"
            "  Font.Color = clWindowText\n"
            "  Font.Height = -11\n"
            "  Font.Name = 'Tahoma'\n"
            "  Font.Style = []\n"
            "  ClientWidth = 320\n"
            "  ClientHeight = 240\n"
            "  object TButton\n"
            "    Left = 0\n"
            "    Top = 0\n"
            "    Width = 75\n"
            "    Height = 25\n"
            "    TabOrder = 0\n"
            "  end\n"
            "  object TImage\n"
            "    Left = 0\n"
            "    Top = 0\n"
            "    Width = 105\n"
            "    Height = 105\n"
            "  end\n"
            "end\n");
}

// Descriptions share the controls' size limit: a larger size is refused with
// its place, the largest is read.
TEST(PlatformClasses, SizesPastTheLargestSideAreRefusedWithTheirPlace) {
  // One past the limit, 8193, the number the second row's message spells out; a changed limit
  // means changing the messages too.
  const String big = IntToStr(MaxControlSide + 1);
  // Line and Column count from 1, and Column is where the value starts: two spaces, "ClientWidth"
  // and " = " take 16 columns, so 20000 begins at 17.
  const struct {
    String Text;
    Integer Line, Column;
    String Message;
  } rows[] = {
      {"object F: TForm\n  ClientWidth = 20000\nend\n", 2, 17, "Value 20000 is out of range for property F.ClientWidth (0 to 8192)"},
      {"object F: TForm\n  object B: TButton\n    Height = " + big + "\n  end\nend\n", 3, 14,
       "Value 8193 is out of range for property B.Height (0 to 8192)"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Text);
    // A fresh form for each row keeps a half-read description from affecting the next one.
    TOwnedPtr<TForm> f(new TForm(nullptr));
    try {
      ReadComponentFromText(r.Text, f.get());
      // Unlike FAIL, this doesn't leave the test, so the remaining rows still run.
      ADD_FAILURE() << "read";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Line(), r.Line);
      EXPECT_EQ(e.Column(), r.Column);
      // Searches within the message because what() may carry the place in front of this text.
      EXPECT_NE(String(e.what()).find(r.Message), String::npos) << e.what();
    }
  }
  TOwnedPtr<TForm> f(new TForm(nullptr));
  // The limit itself is allowed: 8192 is read, 8193 is refused above.
  ReadComponentFromText("object F: TForm\n  ClientWidth = 8192\n  ClientHeight = 2\nend\n", f.get());
  EXPECT_EQ(f->ClientWidth(), MaxControlSide);
}

// A stored Height gives way to the font's once the description is read.
TEST(PlatformClasses, ReadDescriptionSizesAutoSizedEditsFromTheirFont) {
  const String text =
      "object Host: TForm\n"
      "  Font.Height = -16\n"
      "  Font.Name = 'Tahoma'\n"
      "  Font.Style = [fsBold]\n"
      "  object Sized: TEdit\n    Left = 8\n    Top = 8\n    Width = 81\n    Height = 21\n  end\n"
      "  object Fixed: TEdit\n    Left = 8\n    Top = 40\n    Width = 81\n    Height = 21\n"
      "    AutoSize = False\n  end\n"
      "end\n";
  TOwnedPtr<TForm> host(new TForm(nullptr));
  ReadComponentFromText(text, host.get());
  auto* sized = dynamic_cast<TEdit*>(host->FindComponent("Sized"));
  auto* fixed = dynamic_cast<TEdit*>(host->FindComponent("Fixed"));
  ASSERT_TRUE(sized && fixed);
  // Sized has no AutoSize line and so takes the default, which sizes it. Its stored 21 becomes 27
  // from the bold font of height -16 that it takes from the form; the width stays as stored.
  EXPECT_EQ(sized->Height(), 27);
  EXPECT_EQ(sized->Width(), 81);
  // Same font and same stored height, but AutoSize = False keeps the 21.
  EXPECT_EQ(fixed->Height(), 21);
  EXPECT_NE(WriteComponentToText(host.get()).find("AutoSize = False"), String::npos);
}

}  // namespace
