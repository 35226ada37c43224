// The font dialog: installed families listed, the style list following the
// family, OK copying the choice into the font as one change, Cancel keeping
// it, the effects option.
#include <algorithm>

#include "DialogFixture.h"
#include "platform/graphics/TextEngine.h"

namespace {

class FontDialogTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    Dialog = new TFontDialog(nullptr);
    Dialog->Font()->SetName("MS Sans Serif");
    Dialog->Font()->SetHeight(-11);
    Dialog->Font()->OnChange = TNotifyEvent([this](TObject*) { ++Changes; });
  }
  void TearDown() override {
    Dialog->Free();
    DialogFixture::TearDown();
  }
  // Clicks the list's item Index (scrolled into view first, as the user
  // would scroll to it).
  void ClickItem(TDialogListBox* List, Integer Index) {
    List->SetItemIndex(Index);
    List->SetItemIndex(-1);
    ClickAt(List, 10, 2 + (Index - List->TopIndex()) * List->ItemHeight() + 2);
  }
  TFontDialog* Dialog = nullptr;
  int Changes = 0;
};

TEST_F(FontDialogTest, ListsTheInstalledFamiliesAndTheMappedNamesWithTheirStyles) {
  const std::vector<TFontFamilyInfo> installed = TTextEngine::Default().Families();
  ASSERT_FALSE(installed.empty());
  Run(Dialog, [&](TCustomForm* f) {
    auto* families = Find<TDialogListBox>(f, "FamilyList");
    const std::vector<String>& items = families->Items();
    for (const TFontFamilyInfo& family : installed)
      EXPECT_NE(std::find(items.begin(), items.end(), family.Name), items.end()) << family.Name;
    for (const char* mapped : {"Arial", "MS Sans Serif", "Tahoma"})
      EXPECT_NE(std::find(items.begin(), items.end(), mapped), items.end()) << mapped;
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(),
                               [](const String& a, const String& b) { return UpperCase(a) < UpperCase(b); }));
    EXPECT_EQ(families->SelectedText(), "MS Sans Serif");
    // Picking a family lists the styles its files offer.
    const TFontFamilyInfo& first = installed.front();
    ClickItem(families, static_cast<Integer>(std::find(items.begin(), items.end(), first.Name) - items.begin()));
    EXPECT_EQ(families->SelectedText(), first.Name);
    EXPECT_EQ(Find<TDialogListBox>(f, "StyleList")->Items().size(), first.Styles.size());
    Screen->PressKey(f, VK_ESCAPE);
  });
}

TEST_F(FontDialogTest, OKCopiesTheWholeChoiceIntoTheFontAsOneChange) {
  Dialog->Font()->SetColor(clWindowText);
  Changes = 0;
  EXPECT_TRUE(Run(Dialog, [&](TCustomForm* f) {
    auto* families = Find<TDialogListBox>(f, "FamilyList");
    families->SetFocus();
    Screen->TypeChar(f, 't');  // the next family beginning with T
    EXPECT_EQ(families->SelectedText(), "Tahoma");
    auto* styles = Find<TDialogListBox>(f, "StyleList");
    styles->SetFocus();
    Screen->PressKey(f, VK_END);  // bold italic, the last style
    TypeInto(f, Find<TEdit>(f, "SizeEdit"), "14");
    Find<TCheckBox>(f, "StrikeOutCheck")->SetFocus();
    Screen->PressKey(f, VK_SPACE);
    Find<TComboBox>(f, "ColorCombo")->SetFocus();
    Screen->TypeChar(f, 'r');  // type-ahead: "Red"
    // The script from its drop-down list, by the mouse.
    auto* scripts = Find<TComboBox>(f, "ScriptCombo");
    ClickAt(scripts, 5, 5);
    ASSERT_TRUE(scripts->DroppedDown());
    const Integer arabic = scripts->Items()->IndexOf("Arabic");
    while (scripts->HighlightIndex() < arabic) Screen->PressKey(f, VK_DOWN);
    Screen->PressKey(f, VK_RETURN);  // picks the highlighted item; the dialog stays
    EXPECT_FALSE(scripts->DroppedDown());
    EXPECT_EQ(scripts->Text(), "Arabic");
    EXPECT_EQ(Changes, 0);  // nothing reaches the font before OK
    Find<TButton>(f, "OKButton")->SetFocus();
    Screen->PressKey(f, VK_RETURN);
  }));
  EXPECT_EQ(Changes, 1);
  TFont* font = Dialog->Font();
  EXPECT_EQ(font->Name(), "Tahoma");
  EXPECT_EQ(font->Size(), 14);
  EXPECT_EQ(font->Style(), (TFontStyles{fsBold, fsItalic, fsStrikeOut}));
  EXPECT_EQ(font->Color(), clRed);
  EXPECT_EQ(font->Charset(), ARABIC_CHARSET);
}

TEST_F(FontDialogTest, CancelChangesNothingAndBadSizesAreRefused) {
  Dialog->Font()->SetColor(RGB(1, 2, 3));  // in no list: kept as it is
  Dialog->Font()->SetCharset(ARABIC_CHARSET);
  Changes = 0;
  String sizeShown;
  EXPECT_FALSE(Run(Dialog, [&](TCustomForm* f) {
    auto* size = Find<TEdit>(f, "SizeEdit");
    TypeInto(f, size, "0");
    Find<TDialogListBox>(f, "FamilyList")->SetFocus();
    sizeShown = size->Caption();
    Find<TCheckBox>(f, "UnderlineCheck")->Toggle();
    Screen->PressKey(f, VK_ESCAPE);
  }));
  EXPECT_EQ(sizeShown, "8");  // 0 was refused; the field shows the size kept
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Dialog->Font()->Color(), RGB(1, 2, 3));
  // And OK without a change keeps a colour and character set no list holds.
  EXPECT_TRUE(Run(Dialog, [&](TCustomForm* f) { Screen->PressKey(f, VK_RETURN); }));
  EXPECT_EQ(Dialog->Font()->Color(), RGB(1, 2, 3));
  EXPECT_EQ(Dialog->Font()->Charset(), ARABIC_CHARSET);
  EXPECT_EQ(Dialog->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(Dialog->Font()->Height(), -11);
}

TEST_F(FontDialogTest, APressOnTheBlockedMainFormClosesAnOpenListButGoesNoFurther) {
  TOwnedPtr<TForm> main(new TForm(nullptr));
  main->SetBounds(0, 0, 200, 100);
  int clicks = 0;
  main->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
  main->Show();
  Run(Dialog, [&](TCustomForm* f) {
    auto* scripts = Find<TComboBox>(f, "ScriptCombo");
    ClickAt(scripts, 5, 5);
    ASSERT_TRUE(scripts->DroppedDown());
    Screen->Click(main.get(), 50, 50);
    EXPECT_FALSE(scripts->DroppedDown());
    EXPECT_EQ(Application->ModalForm(), f);
    Screen->PressKey(f, VK_ESCAPE);
  });
  EXPECT_EQ(clicks, 0);
}

TEST_F(FontDialogTest, EffectsAreOfferedOnlyWithFdEffects) {
  EXPECT_TRUE(Dialog->Options().Contains(fdEffects));
  for (bool effects : {true, false}) {
    Dialog->SetOptions(effects ? TFontDialogOptions{fdEffects} : TFontDialogOptions{});
    Run(Dialog, [&](TCustomForm* f) {
      EXPECT_EQ(Find<TGroupBox>(f, "EffectsGroup")->Visible(), effects);
      Screen->PressKey(f, VK_ESCAPE);
    });
  }
}

TEST_F(FontDialogTest, ReferencePicture) {
  Dialog->Font()->SetStyle({fsUnderline});
  Run(Dialog, [&](TCustomForm* f) {
    // The family list shows whatever fonts this machine has.
    ExpectPicture(f, "font_dialog", Find<TDialogListBox>(f, "FamilyList")->BoundsRect());
  });
}

}  // namespace
