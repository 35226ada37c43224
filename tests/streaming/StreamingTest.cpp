#include <gtest/gtest.h>

#include "Fixture.h"
#include "platform/streaming/Idents.h"

namespace {

class Streaming : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    LoadLog().clear();
    FLiveBefore = TTestBox::Live;
  }
  void TearDown() override {
    for (TTestForm* f : FForms) f->Free();
    EXPECT_EQ(TTestBox::Live, FLiveBefore) << "components left behind";
  }
  TTestForm* NewForm() {
    FForms.push_back(new TTestForm(nullptr));
    return FForms.back();
  }

  std::vector<TTestForm*> FForms;
  int FLiveBefore = 0;
};

// A form with a value of every kind that differs from its default, a widget
// left at its defaults, a property that a derived class never stores, a
// forward reference and a non-visual component (listed first by the form).
// Level has no default, so it is always written.
const char* const FullForm =
    "object Form1: TTestForm\n"
    "  Width = 300\n"
    "  OnClick = Button1Click\n"
    "  object Plain1: TComponent\n"
    "    Tag = 7\n"
    "  end\n"
    "  object Box1: TTestBox\n"
    "    object Widget1: TTestWidget\n"
    "      OnClick = Button1Click\n"
    "      Count = -5\n"
    "      Size = 4000000000\n"
    "      Level = 200\n"
    "      Active = False\n"
    "      Shape = wsTriangle\n"
    "      Edges = []\n"
    "      Caption = 'it''s'#13#10'\xC3\xBC'\n"
    "      Color = clBlue\n"
    "      Accent = $00123456\n"
    "      Font.Charset = ARABIC_CHARSET\n"
    "      Font.Color = clWindowText\n"
    "      Font.Height = -13\n"
    "      Font.Name = 'Arial'\n"
    "      Font.Style = [fsBold, fsUnderline]\n"
    "      Items.Strings = (\n"
    "        'one'\n"
    "        'two')\n"
    "      Buddy = Widget2\n"
    "      OnQuery = Widget1Query\n"
    "      Data = {\n"
    "        0001AB}\n"
    "    end\n"
    "  end\n"
    "  object Widget2: TTestFixedWidget\n"
    "    Level = 0\n"
    "    Active = True\n"
    "    Font.Charset = DEFAULT_CHARSET\n"
    "    Font.Color = clWindowText\n"
    "    Font.Height = -11\n"
    "    Font.Name = 'Tahoma'\n"
    "    Font.Style = []\n"
    "  end\n"
    "end\n";

TEST_F(Streaming, WritesOnlyStoredValuesAndReadsThemBack) {
  TTestForm* form = NewForm();
  form->SetName("Form1");
  form->SetWidth(300);
  form->OnClick = TNotifyEvent(form, &TTestForm::Button1Click, "Button1Click");
  auto* box = new TTestBox(form);
  box->SetName("Box1");
  box->SetParentComponent(form);
  auto* w = new TTestWidget(form);
  w->SetName("Widget1");
  w->SetParentComponent(box);
  auto* fixed = new TTestFixedWidget(form);
  fixed->SetName("Widget2");
  fixed->SetParentComponent(form);
  fixed->SetWidth(50);     // never stored by this class
  fixed->SetActive(true);  // its default is False
  auto* plain = new TComponent(form);
  plain->SetName("Plain1");
  plain->SetTag(7);

  w->OnClick = TNotifyEvent(form, &TTestForm::Button1Click, "Button1Click");
  w->SetCount(-5);
  w->SetSize(4000000000u);
  w->SetLevel(200);
  w->SetActive(false);
  w->SetShape(wsTriangle);  // which also stores Accent
  w->SetEdges({});
  w->SetCaption("it's\r\n\xC3\xBC");
  w->SetColor(0xFF0000);
  w->SetAccent(0x123456);
  w->Font()->SetCharset(ARABIC_CHARSET);
  w->Font()->SetHeight(-13);
  w->Font()->SetName("Arial");
  w->Font()->SetStyle({fsBold, fsUnderline});
  w->Items()->Add("one");
  w->Items()->Add("two");
  w->SetBuddy(fixed);
  w->OnQuery = TWidgetQuery(form, &TTestForm::Widget1Query, "Widget1Query");
  w->SetData(String("\x00\x01\xAB", 3));

  const String text = WriteComponentToText(form);
  EXPECT_EQ(text, FullForm);

  TTestForm* copy = NewForm();
  ReadComponentFromText(text, copy);
  EXPECT_EQ(copy->Name(), "Form1");
  EXPECT_EQ(copy->Width(), 300);
  ASSERT_EQ(copy->ComponentCount(), 4);
  ASSERT_EQ(copy->Children().size(), 2u);
  ASSERT_EQ(copy->Children()[0]->Children().size(), 1u);
  auto* w2 = dynamic_cast<TTestWidget*>(copy->Children()[0]->Children()[0]);
  ASSERT_NE(w2, nullptr);
  EXPECT_EQ(copy->Widget1, w2) << "the root's field takes the component of its name";
  EXPECT_EQ(w2->Count(), -5);
  EXPECT_EQ(w2->Size(), 4000000000u);
  EXPECT_EQ(w2->Level(), 200);
  EXPECT_FALSE(w2->Active());
  EXPECT_EQ(w2->Edges(), TWidgetEdges{});
  EXPECT_EQ(w2->Caption(), "it's\r\n\xC3\xBC");
  EXPECT_EQ(w2->Accent(), 0x123456);
  EXPECT_EQ(w2->Font()->Charset(), ARABIC_CHARSET);
  EXPECT_EQ(w2->Font()->Style(), TFontStyles({fsBold, fsUnderline}));
  EXPECT_EQ(w2->Items()->Text(), w->Items()->Text());
  EXPECT_EQ(w2->Buddy(), copy->Children()[1]);
  EXPECT_EQ(w2->Data(), String("\x00\x01\xAB", 3));
  EXPECT_EQ(dynamic_cast<TTestFixedWidget*>(copy->Children()[1])->Width(), 100);

  // Events are bound to the new root's methods.
  w2->OnClick(w2);
  ASSERT_EQ(copy->Clicks.size(), 1u);
  EXPECT_EQ(copy->Clicks[0], w2);
  EXPECT_TRUE(form->Clicks.empty());
  bool allow = true;
  w2->OnQuery(w2, allow);
  EXPECT_FALSE(allow);

  EXPECT_EQ(WriteComponentToText(copy), text);
}

TEST_F(Streaming, DefaultValuesAndFailedStoredTestsAreNotWritten) {
  TTestForm* form = NewForm();
  auto* w = new TTestWidget(form);
  w->SetParentComponent(form);
  w->SetShape(wsSquare);
  w->SetAccent(0x123456);  // not stored unless the shape is a triangle
  EXPECT_EQ(WriteComponentToText(form),
            // Unnamed components; the font has no defaults, so it is written whole.
            "object TTestForm\n"
            "  object TTestWidget\n"
            "    Level = 0\n"
            "    Shape = wsSquare\n"
            "    Font.Charset = DEFAULT_CHARSET\n"
            "    Font.Color = clWindowText\n"
            "    Font.Height = -11\n"
            "    Font.Name = 'Tahoma'\n"
            "    Font.Style = []\n"
            "  end\n"
            "end\n");
}

}  // namespace
