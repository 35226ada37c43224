// Form descriptions holding the standard controls: a round trip of every
// class with its published properties and events, and the reader's errors.
#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/graphics/Font.h"
#include "platform/stdctrls/StdCtrls.h"
#include "platform/streaming/Streaming.h"

namespace {

// One counter serves every handler, so a single number tells whether anything fired during loading
// and how many events fired afterwards.
class TPanelForm : public TForm {
  DECLARE_CLASS(TPanelForm, TForm)
  using TForm::TForm;
  void Clicked(TObject*) { ++Clicks; }
  int Clicks = 0;
};

// Four names lead to the same method. Each handler named in Description needs its entry here,
// under exactly that name.
void RegisterPanelForm() {
  RegisterClass<TPanelForm>()
      .Method("CheckBox1Click", &TPanelForm::Clicked)
      .Method("Label23Click", &TPanelForm::Clicked)
      .Method("Edit1Change", &TPanelForm::Clicked)
      .Method("ComboBox1Change", &TPanelForm::Clicked);
}

using FormPtr = TOwnedPtr<TPanelForm>;

// A description in the shape of the demonstration window's panels.
const char* const Description = R"(object Form1: TPanelForm
  Left = 0
  Top = 0
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  ClientWidth = 745
  ClientHeight = 569
  Caption = 'Panel'
  object GroupBox2: TGroupBox
    Left = 8
    Top = 8
    Width = 297
    Height = 153
    TabOrder = 0
    Caption = 'Tabs'
    Ctl3D = False
    ParentCtl3D = False
    object Label3: TLabel
      Left = 8
      Top = 64
      Width = 39
      Height = 13
      Caption = 'Position'
      FocusControl = CheckBox1
    end
    object CheckBox1: TCheckBox
      Left = 160
      Top = 64
      Width = 129
      Height = 17
      OnClick = CheckBox1Click
      TabOrder = 0
      Caption = 'Rotate Tabs'
    end
    object CheckBox2: TCheckBox
      Left = 8
      Top = 128
      Width = 129
      Height = 17
      TabOrder = 1
      Alignment = taLeftJustify
      AllowGrayed = True
      Caption = 'RightToLeft'
      State = cbGrayed
    end
    object Edit1: TEdit
      Left = 56
      Top = 96
      Width = 81
      Height = 21
      TabOrder = 2
      AutoSelect = False
      MaxLength = 5
      ReadOnly = True
      Text = '150'
      OnChange = Edit1Change
      Ctl3D = True
      ParentCtl3D = False
    end
    object ComboBox1: TComboBox
      Left = 56
      Top = 60
      Width = 97
      Height = 21
      TabOrder = 3
      Style = csDropDownList
      Items.Strings = (
        'bpAbove'
        'bpBelow'
        'bpLeft'
        'bpRight')
      ItemIndex = 2
      OnChange = ComboBox1Change
    end
    object ComboBox5: TComboBox
      Left = 8
      Top = 88
      Width = 241
      Height = 21
      TabOrder = 4
      DropDownCount = 4
      Items.Strings = (
        '0'
        '1')
      Text = 'typed'
    end
  end
  object Edit15: TEdit
    Left = 8
    Top = 32
    Width = 241
    Height = 21
    Anchors = [akLeft, akTop, akRight]
    TabOrder = 1
    Text = 'Test Tab 1'
  end
  object Label23: TLabel
    Left = 16
    Top = 88
    Width = 137
    Height = 13
    Cursor = crHandPoint
    Font.Charset = ARABIC_CHARSET
    Font.Color = clBlue
    Font.Height = -11
    Font.Name = 'Tahoma'
    Font.Style = [fsUnderline]
    ParentFont = False
    OnClick = Label23Click
    Alignment = taCenter
    AutoSize = False
    Caption = 'someone@orvek.example'
    Layout = tlCenter
    Transparent = True
    WordWrap = True
  end
end
)";

// Description is compared whole with the writer's output, so it must keep the writer's property
// order, spacing and omission of defaults. A property added to it has to stand where the writer
// puts it, and one at its default value has to stay out.
TEST(StdControlsStreaming, DescriptionWithEveryStandardControlRoundTrips) {
  RegisterPanelForm();
  FormPtr f(new TPanelForm(nullptr));
  ReadComponentFromText(Description, f.get());
  // Label3's width is what its caption measures in its font (AutoSize).
  const String written = WriteComponentToText(f.get());
  EXPECT_EQ(written, Description);
  // The second form is read from the written text, not from Description, and the object checks
  // below use this one.
  FormPtr g(new TPanelForm(nullptr));
  ReadComponentFromText(written, g.get());
  EXPECT_EQ(WriteComponentToText(g.get()), written);

  auto* label = dynamic_cast<TLabel*>(g->FindComponent("Label3"));
  auto* rotate = dynamic_cast<TCheckBox*>(g->FindComponent("CheckBox1"));
  auto* rtl = dynamic_cast<TCheckBox*>(g->FindComponent("CheckBox2"));
  auto* link = dynamic_cast<TLabel*>(g->FindComponent("Label23"));
  auto* box = dynamic_cast<TGroupBox*>(g->FindComponent("GroupBox2"));
  ASSERT_TRUE(label && rotate && rtl && link && box);
  // Label3 names CheckBox1 before the description reaches that control, so the reference can't be
  // settled at the moment it is read.
  EXPECT_EQ(label->FocusControl(), rotate);
  EXPECT_EQ(label->Parent(), box);
  EXPECT_EQ(box->Caption(), "Tabs");
  EXPECT_EQ(rtl->State(), cbGrayed);
  // Neither check box has a Ctl3D line of its own; the False comes from GroupBox2.
  EXPECT_FALSE(rtl->Ctl3D());
  EXPECT_FALSE(rotate->Ctl3D()) << "from its flat group box";
  EXPECT_EQ(rtl->Alignment(), taLeftJustify);
  EXPECT_EQ(link->Cursor(), crHandPoint);
  EXPECT_TRUE(link->Transparent());
  EXPECT_EQ(link->Font()->Color(), clBlue);
  EXPECT_EQ(link->Width(), 137);  // fixed size
  EXPECT_EQ(link->Layout(), tlCenter);
  auto* edit = dynamic_cast<TEdit*>(g->FindComponent("Edit1"));
  auto* caption = dynamic_cast<TEdit*>(g->FindComponent("Edit15"));
  ASSERT_TRUE(edit && caption);
  EXPECT_EQ(edit->Text(), "150");
  EXPECT_EQ(edit->MaxLength(), 5);
  EXPECT_TRUE(edit->ReadOnly());
  EXPECT_FALSE(edit->AutoSelect());
  // Edit1 states both Ctl3D = True and ParentCtl3D = False, because following the parent would
  // make it flat like the check boxes.
  EXPECT_FALSE(edit->ParentCtl3D());
  EXPECT_TRUE(edit->Ctl3D()) << "its own, under a flat group box";
  // Edit15 has no ParentCtl3D line, so this is the default: it follows the form.
  EXPECT_TRUE(caption->ParentCtl3D());
  EXPECT_EQ(caption->Anchors(), TAnchors({akLeft, akTop, akRight}));
  auto* list = dynamic_cast<TComboBox*>(g->FindComponent("ComboBox1"));
  auto* editable = dynamic_cast<TComboBox*>(g->FindComponent("ComboBox5"));
  ASSERT_TRUE(list && editable);
  EXPECT_EQ(list->Style(), csDropDownList);
  EXPECT_EQ(list->Items()->Count(), 4);
  EXPECT_EQ(list->ItemIndex(), 2);
  // ItemIndex counts from 0, so 2 picks the third string, bpLeft. The description has no Text line
  // for this box; its text comes from the chosen item.
  EXPECT_EQ(list->Text(), "bpLeft");
  // ComboBox5 has no Style line, so this checks the default style.
  EXPECT_EQ(editable->Style(), csDropDown);
  EXPECT_EQ(editable->Text(), "typed");
  // Its text, "typed", is neither of the items "0" and "1", so no item is selected.
  EXPECT_EQ(editable->ItemIndex(), -1);
  EXPECT_EQ(editable->DropDownCount(), 4);
  EXPECT_EQ(editable->ItemHeight(), 13) << "a box that draws its items takes their height from the font";
  EXPECT_EQ(editable->ControlCount(), 1) << "the editor is the box's own, not in the description";
  // This must come before the three triggers below, which raise the same counter.
  EXPECT_EQ(g->Clicks, 0) << "no handler runs while loading";
  // Checking the box in code raises OnClick, the first of the three counted calls.
  rotate->SetChecked(true);
  link->OnClick(link);
  // ReadOnly doesn't stop a change made by code, and the new text differs from "150", so OnChange
  // fires. With the check box and the direct call on the label that makes 3.
  edit->SetText("151");
  EXPECT_EQ(g->Clicks, 3);
  // Description has no Checked line, so a match can only come from CheckBox1, checked just above.
  EXPECT_NE(WriteComponentToText(g.get()).find("Checked = True"), String::npos);
}

TEST(StdControlsStreaming, UnknownPropertyOfAStandardControlNamesLineAndColumn) {
  RegisterPanelForm();
  FormPtr f(new TPanelForm(nullptr));
  const char* text =
      "object Form1: TPanelForm\n"
      "  object Label1: TLabel\n"
      "    Captoin = 'x'\n"
      "  end\n"
      "end\n";
  try {
    ReadComponentFromText(text, f.get());
    FAIL() << "read an unknown property";
  } catch (const Exception& e) {
    // The whole message is compared, prefix included, so rewording it or changing the format of
    // the place breaks this test.
    EXPECT_STREQ(e.what(), "Line 3, column 5: Property Captoin does not exist in TLabel");
  }
  // Label1 had been opened before its property failed; the failed read must not leave it on the
  // form.
  EXPECT_EQ(f->ComponentCount(), 0);
}

}  // namespace
