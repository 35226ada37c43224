// The colour buttons and the font button with their modal dialogs, confirmed
// and cancelled through input queued for the dialog's loop.
#include <functional>

#include "demo/DemoFixture.h"
#include "platform/dialogs/Dialogs.h"

namespace {

// A modal dialog keeps the click that opened it from returning, so each test hands over its dialog
// input in advance as a closure, then checks the control once the dialog is gone.
class DialogsTest : public DemoFixture {
 protected:
  // Clicks Button; Input runs on the dialog's form once it is up.
  void ClickWithDialog(TButton* Button, TCommonDialog* Dialog, const std::function<void(TCustomForm*)>& Input) {
    // Guards the last check below: a dialog that was never shown has no form either, so the null
    // form alone would pass.
    bool ran = false;
    // Queued before the click, because Click comes back only after the dialog has closed. The
    // closure holds references to this call's locals, so it has to run before the call ends.
    Screen().Post([&] {
      ran = true;
      // A failed ASSERT leaves only this closure: Input is skipped, and the checks after the click
      // still run.
      ASSERT_NE(Dialog->Form(), nullptr);
      Input(Dialog->Form());
    });
    Click(Button);
    EXPECT_TRUE(ran) << "the dialog was shown";
    EXPECT_EQ(Dialog->Form(), nullptr) << "and closed";
  }
  template <class T>
  static T* Find(TCustomForm* F, const char* Name) {
    // An unknown name and a component of another type both end as null here, and the failure
    // prints the name.
    auto* c = dynamic_cast<T*>(F->FindComponent(Name));
    EXPECT_NE(c, nullptr) << Name;
    return c;
  }
};

TEST_F(DialogsTest, AConfirmedColourIsSetAndTheSchemeListShowsCustom) {
  const TColor before = Tab->BackColor1();
  TColor shown = clNone;
  ClickWithDialog(Form->Button1, Form->ColorD, [&](TCustomForm* dialog) {
    shown = Form->ColorD->Color();
    ClickOn(dialog, Find<TButton>(dialog, "DefineButton"));
    ClickOn(dialog, Find<TEdit>(dialog, "HexEdit"));
    // Selects the edit's old text so that the typed colour replaces it instead of joining it.
    Screen().PressKey(dialog, 'A', {ssCtrl});
    Screen().TypeText(dialog, "#102030");
    Screen().PressKey(dialog, VK_RETURN);
  });
  EXPECT_EQ(shown, before) << "the dialog opens on the property's colour";
  // The hex text gives red, green and blue in that order, while RGB() keeps red in the lowest
  // byte, so #102030 becomes the value 0x302010.
  EXPECT_EQ(Tab->BackColor1(), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(Tab->ColorScheme(), csCustom);
  EXPECT_EQ(Form->ComboBox4->ItemIndex(), csCustom);
  EXPECT_EQ(Form->ComboBox4->Items()->Strings(Form->ComboBox4->ItemIndex()), "csCustom");
}

// Each colour button opens the dialog on its own colour and sets that one.
TEST_F(DialogsTest, EachColourButtonSetsItsOwnColour) {
  struct Row {
    TButton* Button;
    // A getter rather than a value, since the property is read before the dialog and again after
    // it.
    std::function<TColor()> Property;
  };
  const Row rows[] = {
      {Form->Button1, [&] { return Tab->BackColor1(); }},
      {Form->Button2, [&] { return Tab->BackColor2(); }},
      {Form->Button3, [&] { return Tab->BoxColor1(); }},
      {Form->Button4, [&] { return Tab->BoxColor2(); }},
      {Form->Button9, [&] { return Tab->OverColor(); }},
      {Form->Button10, [&] { return Tab->ArrowColor(); }},
      {Form->Button8, [&] { return Tab->FocusLineColor(); }},
      {Form->Button7, [&] { return Tab->CloseButtonColor(); }},
  };
  Integer n = 0;
  for (const Row& r : rows) {
    const TColor before = r.Property();
    TColor shown = clNone;
    // Each row gets its own blue byte, #102031 for the first and #102038 for the eighth, so a
    // button that set another row's property would fail its check.
    const String hex = "#1020" + IntToHex(0x30 + ++n, 2);
    ClickWithDialog(r.Button, Form->ColorD, [&](TCustomForm* dialog) {
      shown = Form->ColorD->Color();
      ClickOn(dialog, Find<TButton>(dialog, "DefineButton"));
      ClickOn(dialog, Find<TEdit>(dialog, "HexEdit"));
      Screen().PressKey(dialog, 'A', {ssCtrl});
      Screen().TypeText(dialog, hex);
      Screen().PressKey(dialog, VK_RETURN);
    });
    EXPECT_EQ(shown, before) << r.Button->Caption();
    EXPECT_EQ(r.Property(), RGB(0x10, 0x20, 0x30 + n)) << r.Button->Caption();
  }
}

TEST_F(DialogsTest, ACancelledColourChangesNothing) {
  // Leaves csCustom out of the starting state: a confirmed colour switches the scheme to csCustom,
  // so only another scheme, here csBlue, can show that cancelling did not.
  Click(Form->ComboBox4);
  Screen().PressKey(Form, VK_ESCAPE);
  Screen().PressKey(Form, VK_DOWN);
  ASSERT_EQ(Tab->ColorScheme(), csBlue);
  const TColor before = Tab->BoxColor1();
  ClickWithDialog(Form->Button3, Form->ColorD, [&](TCustomForm* dialog) {
    ClickOn(dialog, Find<TButton>(dialog, "DefineButton"));
    ClickOn(dialog, Find<TEdit>(dialog, "HexEdit"));
    Screen().TypeText(dialog, "#FF0000");
    Screen().PressKey(dialog, VK_ESCAPE);
  });
  EXPECT_EQ(Tab->BoxColor1(), before);
  EXPECT_EQ(Tab->ColorScheme(), csBlue);
  EXPECT_EQ(Form->ComboBox4->ItemIndex(), csBlue);
}

TEST_F(DialogsTest, TheFontDialogStartsFromTheControlsFontAndAConfirmedFontReachesThePages) {
  String opened;
  ClickWithDialog(Form->Button11, Form->FontDialog1, [&](TCustomForm* dialog) {
    opened = Form->FontDialog1->Font()->Name();
    ClickOn(dialog, Find<TCheckBox>(dialog, "UnderlineCheck"));
    Screen().PressKey(dialog, VK_RETURN);
  });
  EXPECT_EQ(opened, "Tahoma");
  // Only the underline box was clicked, so the name and height have to come through the dialog
  // unchanged.
  EXPECT_EQ(Tab->Font()->Name(), "Tahoma");
  EXPECT_EQ(Tab->Font()->Height(), -11);
  EXPECT_TRUE(Tab->Font()->Style().Contains(fsUnderline));
  // The editor page's label takes its parent's font; the link labels keep
  // their own.
  EXPECT_TRUE(Form->Label19->Font()->Style().Contains(fsUnderline));
  EXPECT_EQ(Form->Label20->Font()->Name(), "Arial");

  // The box is clicked a second time, which would take the underline off again; the underline
  // staying on shows that Escape dropped the change.
  ClickWithDialog(Form->Button11, Form->FontDialog1, [&](TCustomForm* dialog) {
    ClickOn(dialog, Find<TCheckBox>(dialog, "UnderlineCheck"));
    Screen().PressKey(dialog, VK_ESCAPE);
  });
  EXPECT_TRUE(Tab->Font()->Style().Contains(fsUnderline)) << "cancelled: unchanged";
}

}  // namespace
