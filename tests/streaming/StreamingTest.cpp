/*
 * Writes component trees to text with WriteComponentToText, reads text into forms with
 * ReadComponentFromText, and checks the results as exact text, as property values and as the order
 * of load steps. The fixture owns each form handed out by NewForm and frees it in TearDown, where
 * a count of live boxes shows whether components outlived their form. Two things are shared
 * between tests: the registered classes, which the reader looks up by name, and the load log,
 * which is cleared before each test. The last part is a table of faulty texts, each of which must
 * raise one error with its position and leave the form as it was.
 */
#include <gtest/gtest.h>

#include "Fixture.h"

namespace {

class Streaming : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before every test in the process, so registering the same classes again has to be
    // harmless. It comes first because the reader finds a class by the name in the text.
    RegisterTestClasses();
    LoadLog().clear();
    // The count is compared with this starting value and not with zero, so boxes that were alive
    // before the test do not make it fail.
    FLiveBefore = TTestBox::Live;
  }
  void TearDown() override {
    // Freeing a form also destroys the components it owns, so this has to happen before the count
    // is compared.
    for (TTestForm* f : FForms) f->Free();
    EXPECT_EQ(TTestBox::Live, FLiveBefore) << "components left behind";
  }
  // The form has no owner, so the list is the only thing that frees it. A test must not free a
  // form it got from here.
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

// A full round trip: a tree built in code must give exactly FullForm, the text must rebuild an
// equal tree in a second form, and that form must write the same text again.
TEST_F(Streaming, WritesOnlyStoredValuesAndReadsThemBack) {
  TTestForm* form = NewForm();
  form->SetName("Form1");
  form->SetWidth(300);
  form->OnClick = TNotifyEvent(form, &TTestForm::Button1Click, "Button1Click");
  auto* box = new TTestBox(form);
  box->SetName("Box1");
  // Owner and parent are separate. The form owns every component here, while the parent decides
  // the nesting in the text, so Widget1 is owned by the form but written inside Box1.
  box->SetParentComponent(form);
  auto* w = new TTestWidget(form);
  w->SetName("Widget1");
  w->SetParentComponent(box);
  auto* fixed = new TTestFixedWidget(form);
  fixed->SetName("Widget2");
  fixed->SetParentComponent(form);
  fixed->SetWidth(50);     // never stored by this class
  fixed->SetActive(true);  // its default is False
  // It gets no parent, so it counts among the form's components but not among its children.
  auto* plain = new TComponent(form);
  plain->SetName("Plain1");
  plain->SetTag(7);

  w->OnClick = TNotifyEvent(form, &TTestForm::Button1Click, "Button1Click");
  w->SetCount(-5);
  // Above 2147483647, so a signed 32-bit path anywhere in the writer or reader would turn it
  // negative.
  w->SetSize(4000000000u);
  w->SetLevel(200);
  w->SetActive(false);
  w->SetShape(wsTriangle);  // which also stores Accent
  // An empty set is a value like any other: it differs from the default, so it is written as [].
  w->SetEdges({});
  w->SetCaption("it's\r\n\xC3\xBC");
  // Red is in the low byte of a colour, so 0xFF0000 is blue and is written as clBlue. The accent
  // below has no name and is written as eight hex digits, $00123456.
  w->SetColor(0xFF0000);
  w->SetAccent(0x123456);
  w->Font()->SetCharset(ARABIC_CHARSET);
  w->Font()->SetHeight(-13);
  w->Font()->SetName("Arial");
  w->Font()->SetStyle({fsBold, fsUnderline});
  w->Items()->Add("one");
  w->Items()->Add("two");
  // Widget1 is written before Widget2, so on reading this name turns up before the component it
  // refers to exists.
  w->SetBuddy(fixed);
  w->OnQuery = TWidgetQuery(form, &TTestForm::Widget1Query, "Widget1Query");
  // The length is given because the first byte is zero; without it the string would end there and
  // be empty.
  w->SetData(String("\x00\x01\xAB", 3));

  const String text = WriteComponentToText(form);
  // Comparing the whole text also fixes the order of properties and components and the
  // indentation, not just the values.
  EXPECT_EQ(text, FullForm);

  TTestForm* copy = NewForm();
  ReadComponentFromText(text, copy);
  EXPECT_EQ(copy->Name(), "Form1");
  EXPECT_EQ(copy->Width(), 300);
  // Four are owned (Plain1, Box1, Widget1, Widget2), but only Box1 and Widget2 are direct children
  // of the form.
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
  // The reference must lead to the copy's own Widget2, not to the one in the form that was
  // written.
  EXPECT_EQ(w2->Buddy(), copy->Children()[1]);
  EXPECT_EQ(w2->Data(), String("\x00\x01\xAB", 3));
  // The source had 50, but the class does not store Width, so the copy keeps the 100 it was
  // created with.
  EXPECT_EQ(dynamic_cast<TTestFixedWidget*>(copy->Children()[1])->Width(), 100);

  // Events are bound to the new root's methods.
  w2->OnClick(w2);
  ASSERT_EQ(copy->Clicks.size(), 1u);
  EXPECT_EQ(copy->Clicks[0], w2);
  // The text holds only the method's name, which is looked up in the form being read, so the form
  // that was written must not see the click.
  EXPECT_TRUE(form->Clicks.empty());
  // Starts as true so that the false below proves that Widget1Query ran and that its change to the
  // reference argument came back.
  bool allow = true;
  w2->OnQuery(w2, allow);
  EXPECT_FALSE(allow);

  // Also covers what was not compared one by one above, such as Shape, Color, the font's name and
  // height, and the Tag of Plain1.
  EXPECT_EQ(WriteComponentToText(copy), text);
}

TEST_F(Streaming, DefaultValuesAndFailedStoredTestsAreNotWritten) {
  TTestForm* form = NewForm();
  auto* w = new TTestWidget(form);
  w->SetParentComponent(form);
  // Differs from the default, so it is written, but it is not the triangle that the stored test of
  // Accent asks for.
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

namespace {

// The load log records each Width setter and each Loaded call, so one comparison shows the order
// of the phases.
TEST_F(Streaming, SetsPropertiesWhileLoadingThenResolvesReferencesThenCallsLoaded) {
  TTestForm* form = NewForm();
  ReadComponentFromText(
      "object Form1: TTestForm\n"
      "  object Box1: TTestBox\n"
      "    Width = 5\n"
      "    object Widget1: TTestWidget\n"
      "      Width = 6\n"
      "      Buddy = Box2\n"
      "    end\n"
      "  end\n"
      "  object Box2: TTestBox\n"
      "    Width = 7\n"
      "  end\n"
      "end\n",
      form);
  // The setters run in text order while the loading flag is set. Loaded then runs root first, and
  // Widget1 already sees its buddy there although Box2 comes later in the text and has not had its
  // own Loaded call yet.
  EXPECT_EQ(LoadLog(), (std::vector<String>{"Box1.Width loading", "Widget1.Width loading", "Box2.Width loading",
                                            "Loaded Form1", "Loaded Box1", "Loaded Widget1 buddy=Box2",
                                            "Loaded Box2"}));
  // The flags have to be cleared on nested components too, and Widget1 is owned by the form
  // although its parent is Box1.
  for (Integer i = 0; i < form->ComponentCount(); ++i) {
    EXPECT_FALSE(form->Components(i)->ComponentState().Contains(csLoading));
    EXPECT_FALSE(form->Components(i)->ComponentState().Contains(csReading));
    EXPECT_EQ(form->Components(i)->Owner(), form);
  }
  EXPECT_FALSE(form->IsLoading());
  EXPECT_EQ(form->Children().size(), 2u);
}

TEST_F(Streaming, DeferredPositionsAreSetInIncreasingOrderOnceAllSiblingsExist) {
  // Set one by one as read, A at 2 and B at 1 would be clamped among too few
  // siblings, and C at 0 would then give C, A, B.
  TTestForm* form = NewForm();
  // Applied in increasing order from A, B, C: C to 0 gives C, A, B, then B to 1 gives C, B, A, and
  // A is already at 2.
  ReadComponentFromText(
      "object Form1: TTestForm\n"
      "  object A: TTestTabbed\n    TabPosition = 2\n  end\n"
      "  object B: TTestTabbed\n    TabPosition = 1\n  end\n"
      "  object C: TTestTabbed\n    TabPosition = 0\n  end\n"
      "end\n",
      form);
  EXPECT_EQ(dynamic_cast<TTestBox*>(form->FindComponent("C"))->TabPosition(), 0);
  EXPECT_EQ(dynamic_cast<TTestBox*>(form->FindComponent("B"))->TabPosition(), 1);
  EXPECT_EQ(dynamic_cast<TTestBox*>(form->FindComponent("A"))->TabPosition(), 2);
}

// Reads Caption of a widget from the value text of one line.
String ReadCaption(TTestForm* form, const String& value) {
  ReadComponentFromText("object Form1: TTestForm\n  object W: TTestWidget\n    Caption = " + value + "\n  end\nend\n",
                        form);
  // The caption is copied out before the components are destroyed. Destroying them frees the name
  // W, so the same form can be used for the next call; otherwise the second read would fail with a
  // duplicate name.
  String s = dynamic_cast<TTestWidget*>(form->FindComponent("W"))->Caption();
  form->DestroyComponents();
  return s;
}

TEST_F(Streaming, StringsAreQuotedWithEscapesAndReadBack) {
  struct Case {
    String Value;
    String Text;
  };
  // Quotes are doubled inside a quoted part, so a single quote alone becomes four. Control
  // characters stand outside the quotes as # and their decimal code, so a lone tab is just #9 with
  // no quotes around it.
  const Case cases[] = {
      {"", "''"},
      {"it's", "'it''s'"},
      {"'", "''''"},
      {"a\r\nb", "'a'#13#10'b'"},
      {"\t", "#9"},
      {"x\x7F", "'x'#127"},
      {"\xC3\xA9t\xC3\xA9 \xD9\x85", "'\xC3\xA9t\xC3\xA9 \xD9\x85'"},  // UTF-8 kept as it is
      {String("\0z", 2), "#0'z'"},
  };
  TTestForm* form = NewForm();
  for (const Case& c : cases) {
    EXPECT_EQ(QuoteString(c.Value), c.Text);
    EXPECT_EQ(ReadCaption(form, c.Text), c.Value) << c.Text;
  }
  // Other spellings the reader takes.
  EXPECT_EQ(ReadCaption(form, "'one ' +\n 'two'"), "one two");
  // The number after # is a code point, decimal or hex with $, and not a byte: 233 becomes the two
  // UTF-8 bytes C3 A9, and $1F600 becomes four.
  EXPECT_EQ(ReadCaption(form, "#$41#233#$1F600"), "A\xC3\xA9\xF0\x9F\x98\x80");
}

TEST_F(Streaming, ColoursAndIdentifiedIntegersReadByNameOrNumber) {
  struct Case {
    String Text;
    TColor Color;
    String Written;
  };
  // Names are matched without regard to case and written in their standard spelling. A number that
  // has a name is written as the name, so 255 comes back as clRed, and -2147483635 is the same 32
  // bits as $8000000D, clHighlight.
  const Case cases[] = {
      {"clRed", 0x0000FF, "clRed"},
      {"clhighlight", static_cast<TColor>(0x8000000D), "clHighlight"},
      {"255", 0x0000FF, "clRed"},
      {"$00123456", 0x123456, "$00123456"},
      {"-2147483635", static_cast<TColor>(0x8000000D), "clHighlight"},
      {"$80000005", static_cast<TColor>(0x80000005), "clWindow"},
      {"$FFFFFFFF", -1, "$FFFFFFFF"},
  };
  for (const Case& c : cases) {
    TTestForm* form = NewForm();
    ReadComponentFromText("object Form1: TTestForm\n  object W: TTestWidget\n    Color = " + c.Text +
                              "\n    Font.Charset = 178\n  end\nend\n",
                          form);
    auto* w = dynamic_cast<TTestWidget*>(form->FindComponent("W"));
    EXPECT_EQ(w->Color(), c.Color) << c.Text;
    // The four leading spaces keep this from matching the Font.Color line, and the line end keeps
    // a short name from matching the start of a longer one.
    EXPECT_NE(WriteComponentToText(form).find("    Color = " + c.Written + "\n"), String::npos) << c.Text;
    EXPECT_EQ(w->Font()->Charset(), ARABIC_CHARSET);
  }
}

// One faulty text with the place of its error, both line and column counted from 1. Name becomes
// part of the test's name, so it must be unique and hold only letters, digits or underscores.
struct BadCase {
  const char* Name;
  String Text;
  Integer Line;
  Integer Column;
  const char* What;  // a part of the message
};

String Nested(int levels) {
  String s = "object Form1: TTestForm\n";
  for (int i = 0; i < levels; ++i) s += "object B" + IntToStr(i) + ": TTestBox\n";
  return s;
}

const String Head = "object Form1: TTestForm\n";
const String Widget = Head + "  object P: TComponent\n  end\n  object W: TTestWidget\n";  // W's body is line 4

// The column points at the token at fault: in "    Count = 'x'" the name starts at 5 and the value
// at 13. References and methods are only checked after reading, yet their errors must still give
// the place of the value in the text.
const BadCase BadCases[] = {
    // Malformed text.
    {"Empty", "", 1, 1, "'object' expected but end of text found"},
    {"MissingEquals", Head + "  Width 5\nend\n", 2, 9, "'=' expected but number found"},
    {"UnterminatedString", Widget + "    Caption = 'abc\n  end\nend\n", 5, 15, "Unterminated string"},
    {"InvalidCharacter", Head + "  Width = 5 ?\nend\n", 2, 13, "Invalid character '?'"},
    {"MissingEnd", Head + "  object B: TTestBox\n  end\n", 4, 1, "'end' expected but end of text found"},
    {"TextAfterEnd", Head + "end\nend\n", 3, 1, "End of text expected"},
    {"NumberTooLarge", Head + "  Width = 99999999999999999999\nend\n", 2, 11, "Number too large"},
    {"NestedTooDeeply", Nested(300), 201, 1, "nested too deeply"},
    // Classes.
    {"UnknownClass", Head + "  object X: TNoSuch\n  end\nend\n", 2, 13, "Class TNoSuch not found"},
    {"NotAComponentClass", Head + "  object F: TFont\n  end\nend\n", 2, 13, "cannot be created"},
    {"RootClassMismatch", "object Form1: TTestBox\nend\n", 1, 15, "does not match the root's class TTestForm"},
    // Properties.
    {"UnknownProperty", Widget + "    Colour = clRed\n  end\nend\n", 5, 5, "Property Colour does not exist in TTestWidget"},
    {"UnknownSubProperty", Widget + "    Font.Weight = 1\n  end\nend\n", 5, 5, "Property Font.Weight does not exist"},
    {"HiddenProperty", Head + "  object F: TTestFixedWidget\n    Count = 1\n  end\nend\n", 3, 5, "Property Count does not exist"},
    {"UnpublishedProperty", Head + "  object T: TTestTabbed\n    Width = 1\n  end\nend\n", 3, 5, "Property Width does not exist"},
    {"ListWithoutStrings", Widget + "    Items = ('a')\n  end\nend\n", 5, 13, "Items.Strings"},
    {"ObjectGivenAValue", Widget + "    Font = 1\n  end\nend\n", 5, 12, "is an object"},
    // Values of the wrong type.
    {"IntegerGivenString", Widget + "    Count = 'x'\n  end\nend\n", 5, 13, "an integer expected, a string found"},
    {"BooleanGivenNumber", Widget + "    Active = 1\n  end\nend\n", 5, 14, "True or False expected"},
    {"UnknownEnumMember", Widget + "    Shape = wsOval\n  end\nend\n", 5, 13, "'wsOval' is not a member"},
    {"UnknownSetMember", Widget + "    Edges = [weLeft, weMiddle]\n  end\nend\n", 5, 22, "'weMiddle' is not a member"},
    {"StringGivenNumber", Widget + "    Caption = 12\n  end\nend\n", 5, 15, "a string expected, a number found"},
    {"UnknownColour", Widget + "    Color = clSomething\n  end\nend\n", 5, 13, "'clSomething' is not a colour"},
    {"ListItemNotString", Widget + "    Items.Strings = ('a' 2)\n  end\nend\n", 5, 26, "a string expected, a number found"},
    // Values out of range.
    {"ByteTooLarge", Widget + "    Level = 256\n  end\nend\n", 5, 13, "Value 256 is out of range for property W.Level (0 to 255)"},
    {"CardinalNegative", Widget + "    Size = -1\n  end\nend\n", 5, 12, "out of range"},
    {"IntegerTooLarge", Widget + "    Count = 2147483648\n  end\nend\n", 5, 13, "out of range"},
    {"ColourTooLarge", Widget + "    Color = $100000000\n  end\nend\n", 5, 13, "out of range"},
    // References and methods, resolved after every component exists.
    {"UnresolvedReference", Widget + "    Buddy = Nobody\n  end\nend\n", 5, 13, "Unresolved reference to Nobody in W.Buddy"},
    {"ReferenceOfWrongType", Widget + "    Buddy = P\n  end\nend\n", 5, 13, "P (TComponent) is not of the property's type"},
    {"UnknownMethod", Widget + "    OnClick = Button2Click\n  end\nend\n", 5, 15, "Unresolved method Button2Click"},
    {"MethodOfWrongType", Widget + "    OnClick = Widget1Query\n  end\nend\n", 5, 15, "does not match the type of W.OnClick"},
    {"FieldOfWrongType", Head + "  object Widget1: TTestBox\n  end\nend\n", 2, 3, "Field Widget1 of TTestForm does not take a TTestBox"},
    // Names.
    {"DuplicateName", Head + "  object B: TTestBox\n  end\n  object b: TTestBox\n  end\nend\n", 4, 10,
     "A component named b already exists"},
    {"NameOfTheRoot", Head + "  object Form1: TTestBox\n  end\nend\n", 2, 10, "A component named Form1 already exists"},
    {"PropertyAfterChildren", Head + "  object B: TTestBox\n  end\n  Width = 1\nend\n", 4, 3, "'end' expected but 'Width' found"},
    // A setter that refuses its value.
    {"SetterRaises", Widget + "    Width = -1\n  end\nend\n", 5, 13, "Error setting W.Width: Width must not be negative"},
    {"SetterRaisesOnTheRoot", Head + "  Width = -1\nend\n", 2, 11, "Error setting Form1.Width: Width must not be negative"},
};

// googletest finds this overload by the argument's namespace and prints the case by name instead
// of dumping the bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.Name; }

class BadDescription : public Streaming, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadDescription, RaisesOneErrorWithItsPlaceAndLeavesNothingBehind) {
  const BadCase& c = GetParam();
  TTestForm* form = NewForm();
  // The texts name their root Form1, so a different name set beforehand shows whether a failed
  // read puts the old one back.
  form->SetName("Old");
  try {
    ReadComponentFromText(c.Text, form);
    FAIL() << "no error";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Line(), c.Line) << e.Message();
    EXPECT_EQ(e.Column(), c.Column) << e.Message();
    // The table holds only a part of the message, while the next check requires the full message
    // to be exactly the position followed by What.
    EXPECT_NE(e.What().find(c.What), String::npos) << e.Message();
    EXPECT_EQ(e.Message(), Format("Line %d, column %d: %s", c.Line, c.Column, e.What()));
  }
  // Many cases fail after components were created, P and W for instance, so these checks show that
  // a failed read destroys them and clears the root's field. TearDown then checks the count of
  // live boxes as well.
  EXPECT_EQ(form->ComponentCount(), 0);
  EXPECT_TRUE(form->Children().empty());
  EXPECT_EQ(form->Widget1, nullptr);
  EXPECT_EQ(form->Name(), "Old");
  EXPECT_FALSE(form->ComponentState().Contains(csLoading));
  EXPECT_FALSE(form->ComponentState().Contains(csReading));
}

INSTANTIATE_TEST_SUITE_P(All, BadDescription, ::testing::ValuesIn(BadCases),
                         [](const ::testing::TestParamInfo<BadCase>& i) { return String(i.param.Name); });

}  // namespace
