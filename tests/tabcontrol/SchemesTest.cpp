// Colour schemes and the storage of the control and its sheets in form
// descriptions.
#include "TabFixture.h"
#include "platform/streaming/Streaming.h"

using SchemesTest = TabFixture;

// The order of this list is a contract: the rows of the RGB table, the expected lists and
// ColourNames all follow it, and before[0] below means BackColor1. Reordering one without the
// others makes the comparisons pair the wrong colours.
static std::vector<TColor> Colours(TOrvekTabControl* t) {
  return {t->BackColor1(), t->BackColor2(), t->BoxColor1(), t->BoxColor2(),
          t->ArrowColor(), t->OverColor(),  t->CloseButtonColor(), t->FocusLineColor()};
}

// The table as red, green, blue in decimal, a second reading of the schemes
// that the implementation's hexadecimal table must agree with.
TEST_F(SchemesTest, NamedSchemesSetTheirEightColours) {
  struct RGBRow {
    TOrvekTabColorScheme Scheme;
    // One row per colour in the order Colours() returns them, each as red, green, blue.
    Byte C[8][3];
  };
  const RGBRow rows[] = {
      {csBlue, {{138, 175, 229}, {138, 175, 229}, {227, 237, 248}, {198, 216, 241}, {0, 0, 0}, {204, 230, 242}, {0, 0, 0}, {138, 175, 229}}},
      {csOlive, {{180, 194, 143}, {181, 196, 145}, {234, 240, 207}, {234, 240, 207}, {0, 0, 0}, {232, 243, 216}, {0, 0, 0}, {180, 194, 143}}},
      {csSilver, {{216, 216, 230}, {216, 216, 230}, {243, 243, 247}, {216, 216, 230}, {0, 0, 0}, {172, 170, 183}, {0, 0, 0}, {185, 185, 210}}},
      {csSky, {{195, 217, 250}, {136, 174, 228}, {218, 234, 253}, {196, 218, 250}, {0, 0, 0}, {217, 241, 253}, {0, 0, 0}, {135, 180, 245}}},
      {csBlack, {{83, 83, 83}, {58, 58, 58}, {193, 198, 207}, {214, 216, 218}, {216, 223, 225}, {168, 168, 168}, {0, 0, 0}, {83, 83, 83}}},
      {csOrange, {{255, 204, 102}, {255, 154, 2}, {251, 233, 159}, {251, 233, 159}, {0, 0, 0}, {254, 225, 112}, {0, 0, 0}, {242, 164, 0}}},
      {csPurple, {{255, 51, 255}, {255, 153, 255}, {255, 215, 255}, {255, 170, 255}, {0, 0, 72}, {175, 0, 152}, {0, 0, 0}, {255, 51, 255}}},
      {csGreen, {{52, 128, 43}, {90, 196, 77}, {80, 192, 66}, {144, 205, 137}, {0, 0, 0}, {174, 210, 164}, {0, 0, 0}, {52, 128, 43}}},
      {csRed, {{132, 38, 38}, {202, 70, 70}, {245, 220, 220}, {225, 151, 151}, {255, 255, 255}, {224, 124, 109}, {0, 0, 0}, {132, 38, 38}}},
  };
  for (const RGBRow& row : rows) {
    SCOPED_TRACE(int(row.Scheme));
    // No row holds fuchsia, so a scheme that failed to write BackColor1 would show up in the
    // comparison instead of passing on the previous row's value.
    Tab->SetBackColor1(clFuchsia);  // csCustom in between
    Tab->SetColorScheme(row.Scheme);
    EXPECT_EQ(Tab->ColorScheme(), row.Scheme);
    std::vector<TColor> expected;
    // RGB puts red in the lowest byte, so {138, 175, 229} becomes 0x00E5AF8A.
    for (const auto& c : row.C) expected.push_back(RGB(c[0], c[1], c[2]));
    EXPECT_EQ(Colours(Tab), expected);
  }
}

TEST_F(SchemesTest, WindowsSchemeResolvesTheSystemColoursWhenApplied) {
  // Resolved before the system colour changes below, so these values stay a record of the old
  // palette.
  const std::vector<TColor> expected = {ColorToRGB(clBtnFace),  ColorToRGB(clBtnShadow), ColorToRGB(clBtnHighlight),
                                        ColorToRGB(clBtnFace),  ColorToRGB(clBtnText),   ColorToRGB(clHighlight),
                                        ColorToRGB(clBtnText),  ColorToRGB(cl3DDkShadow)};
  EXPECT_EQ(Colours(Tab), expected);  // applied by the constructor
  SetSysColor(COLOR_BTNFACE, 0x123456);
  EXPECT_EQ(Tab->BackColor1(), expected[0]);  // stored resolved, not as a reference
  // The control already has this scheme, so the setter must apply it again even when the value is
  // equal; an early return would leave the old face colour. BackColor1 and BoxColor2 both come
  // from clBtnFace, hence the two checks.
  Tab->SetColorScheme(csWindows);
  EXPECT_EQ(Tab->BackColor1(), 0x123456);
  EXPECT_EQ(Tab->BoxColor2(), 0x123456);
  // The system colours outlive this test's control, so they are put back for later tests. The
  // checks above are EXPECT, which lets a failing run still get here.
  ResetSysColors();
}

TEST_F(SchemesTest, OneColourMakesTheSchemeCustomAndKeepsTheOthers) {
  Tab->SetColorScheme(csBlue);
  std::vector<TColor> before = Colours(Tab);
  // Unlike a named scheme, which resolves its system colours, a single setter keeps the constant
  // itself. The comparison therefore uses clBtnFace, not ColorToRGB(clBtnFace).
  Tab->SetBackColor1(clBtnFace);  // a system colour is stored unresolved
  EXPECT_EQ(Tab->ColorScheme(), csCustom);
  EXPECT_EQ(Tab->BackColor1(), clBtnFace);
  before[0] = clBtnFace;
  EXPECT_EQ(Colours(Tab), before);
  EXPECT_TRUE(Tab->IsBackColor1Stored());
}

TEST_F(SchemesTest, CustomSchemeWritesNoColourButRefreshesTheSheets) {
  auto* s = AddSheet("A");
  Tab->SetTabIndex(0);
  Tab->SetColorScheme(csRed);
  std::vector<TColor> before = Colours(Tab);
  // The pointer is kept through all the calls below, so the test relies on a refresh resizing this
  // same bitmap rather than replacing it.
  TBitmap* bg = s->BackgroundImage()->Picture()->Bitmap();
  // Width 1 serves as a marker: it changes to the page width only if the sheet's background is
  // rendered again.
  bg->SetSize(1, 1);  // spoil the sheet's copy
  int paints = Paints;
  Tab->SetColorScheme(csCustom);
  EXPECT_EQ(Colours(Tab), before);
  EXPECT_GT(Paints, paints);
  EXPECT_EQ(bg->Width(), Tab->PageRect().Width());
  // A single colour only renders; the sheet keeps its copy.
  bg->SetSize(1, 1);
  Tab->SetBackColor2(clAqua);
  EXPECT_EQ(bg->Width(), 1);
  Tab->SetBoxColor2(clAqua);  // the box colours refresh the sheets too
  EXPECT_EQ(bg->Width(), Tab->PageRect().Width());
}

// ---------------------------------------------------------------- storage ---

class StorageTest : public TabFixture {
 protected:
  void SetUp() override {
    // The tests read forms back from text, where the control and its sheets appear by class name,
    // so the classes are registered first.
    RegisterOrvekTabClasses();
    TabFixture::SetUp();
    // Names are needed for the text search for "object Tabs" and for FindComponent on the copy.
    Form->SetName("Form1");
    Tab->SetName("Tabs");
  }
  // The control's block (and its sheets') of the form's description.
  String Description() {
    // Cutting at the control's block drops the form's own properties before it, which could
    // otherwise match names such as Color.
    String text = WriteComponentToText(Form);
    return text.substr(text.find("object Tabs"));
  }
  // Whether the text holds a line that starts with Start (after the indent).
  static bool Has(const String& text, const String& Start) { return text.find(" " + Start) != String::npos; }
};

static const char* const ColourNames[] = {"BackColor1", "BackColor2", "BoxColor1",        "BoxColor2",
                                          "ArrowColor", "OverColor",  "CloseButtonColor", "FocusLineColor"};

TEST_F(StorageTest, NamedSchemeStoresOnlyItsName) {
  String text = Description();
  EXPECT_FALSE(Has(text, "ColorScheme"));  // csWindows is the default
  for (const char* name : ColourNames) EXPECT_FALSE(Has(text, name)) << name;
  Tab->SetColorScheme(csBlue);
  text = Description();
  EXPECT_TRUE(Has(text, "ColorScheme = csBlue"));
  for (const char* name : ColourNames) EXPECT_FALSE(Has(text, name)) << name;
}

TEST_F(StorageTest, CustomSchemeStoresAllEightColoursAndReadsThemBack) {
  Tab->SetColorScheme(csBlue);
  // Changing one colour turns csBlue into csCustom. The other seven still have their blue values
  // but must be written too, since the scheme name no longer implies them.
  Tab->SetOverColor(0x00010203);
  String text = Description();
  EXPECT_TRUE(Has(text, "ColorScheme = csCustom"));
  for (const char* name : ColourNames) EXPECT_TRUE(Has(text, String(name) + " = ")) << name;

  TOwnedPtr<TForm> copy(new TForm(nullptr));
  ReadComponentFromText(WriteComponentToText(Form), copy.get());
  auto* tabs = dynamic_cast<TOrvekTabControl*>(copy->FindComponent("Tabs"));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->ColorScheme(), csCustom);
  // The round trip depends on csCustom writing no colours when it is set, so reading the scheme
  // cannot overwrite colours that were read before it.
  EXPECT_EQ(Colours(tabs), Colours(Tab));
  copy.reset();
}

TEST_F(StorageTest, DefaultsAreNotStoredAndChangesAre) {
  String text = Description();
  // The " = " added to each name ends it, so "Color" cannot match a ColorScheme line.
  for (const char* name : {"TabsWidth", "TabsHeight", "MarginLeft", "TabsPosition", "RotateTabs", "TextMarginLeft",
                           "ImageNormalPosition", "CustomArrow", "DrawCloseButton", "CustomClose", "RTLReading",
                           "TabStop", "TabIndex", "Homepage", "ActiveTab", "Images", "Color"})
    EXPECT_FALSE(Has(text, String(name) + " = ")) << name;
  Tab->SetTabsWidth(120);
  Tab->SetTabsPosition(bpLeft);
  // TabStop is True by default, so False is the value that has to appear in the text.
  Tab->SetTabStop(false);
  text = Description();
  EXPECT_TRUE(Has(text, "TabsWidth = 120"));
  EXPECT_TRUE(Has(text, "TabsPosition = bpLeft"));
  EXPECT_TRUE(Has(text, "TabStop = False"));
}

TEST_F(StorageTest, SheetsStoreTheirTabButNotTheirPlace) {
  auto pages = AddSheets("AB");
  pages[0]->SetName("Sheet1");
  pages[1]->SetName("Sheet2");
  // The second sheet is hidden and the first selected, so the tab's own visibility and the active
  // sheet are stored as separate facts.
  pages[1]->SetTabVisible(false);
  pages[1]->SetImageIndex(2);
  Tab->SetTabIndex(0);
  String text = Description();
  EXPECT_TRUE(Has(text, "object Sheet1: TOrvekTabSheet"));
  EXPECT_TRUE(Has(text, "Caption = 'A'"));
  EXPECT_TRUE(Has(text, "TabVisible = False"));
  EXPECT_TRUE(Has(text, "ImageIndex = 2"));
  EXPECT_TRUE(Has(text, "ActiveTab = Sheet1"));
  // The sheets' blocks hold no place and no visibility.
  String sheets = text.substr(text.find("object Sheet1"));
  // The control may store its own bounds, so the search starts at the first sheet. The space added
  // by Has keeps "Visible = " from matching "TabVisible = False".
  for (const char* name : {"Left = ", "Top = ", "Width = ", "Height = ", "Visible = ", "PageIndex = "})
    EXPECT_FALSE(Has(sheets, name)) << name;

  TOwnedPtr<TForm> copy(new TForm(nullptr));
  ReadComponentFromText(WriteComponentToText(Form), copy.get());
  auto* tabs = dynamic_cast<TOrvekTabControl*>(copy->FindComponent("Tabs"));
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->PageCount(), 2);
  // ActiveTab is stored as a name and must resolve to the copy's own first sheet, not to the
  // original.
  EXPECT_EQ(tabs->ActiveTab(), tabs->Pages(0));
  // With no PageIndex in the text, the order of the sheets' blocks alone decides that B is second.
  EXPECT_EQ(tabs->Pages(1)->Caption(), "B");
  EXPECT_FALSE(tabs->Pages(1)->TabVisible());
  // Visible is not stored either, so the sheet has to be shown as a result of being the active
  // one.
  EXPECT_TRUE(tabs->Pages(0)->Visible());
  copy.reset();
}
