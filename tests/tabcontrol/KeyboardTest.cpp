// The keyboard on the tab control, driven through the headless screen: arrow
// keys along the strip, accelerator characters, the focus line, and the
// hidden focus button that makes the close button a keyboard stop.
//
// The form holds a push button (first in the tab order) and the control.
// When the control passes an arrow key on, the form's default handling moves
// the focus to that button, which is how the tests see it.
#include <functional>

#include "tabcontrol/InputFixture.h"

namespace {

// ------------------------------------------------------------ arrow keys ---

struct KeyRow {
  const char* Name;
  TOrvekTabButtonsPosition Position;
  TBiDiMode BiDi;
  const char* Hidden;  // captions of the pages whose tab is hidden
  Integer Active;      // -1: none
  Word Key;
  TShiftState Shift;
  Integer Expected;    // the tab index afterwards
  bool KeyDelivered;   // true: the focus stays and the key arrives as a key
                       // press; false: the form used it to move the focus
};

class ArrowKeyTest : public InputFixture, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(ArrowKeyTest, StepsAlongTheStripOrPassesTheKeyOn) {
  const KeyRow& row = GetParam();
  AddSheets("ABCD");
  Tab->SetTabsPosition(row.Position);
  Tab->SetBiDiMode(row.BiDi);
  for (const char* h = row.Hidden; *h; ++h) Tab->Pages(*h - 'A')->SetTabVisible(false);
  if (row.Active >= 0) Tab->SetTabIndex(row.Active);
  Tab->SetFocus();
  int keyDowns = 0;
  Tab->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++keyDowns; };

  Screen().PressKey(Form, row.Key, row.Shift);
  EXPECT_EQ(Tab->TabIndex(), row.Expected);
  EXPECT_EQ(Tab->Focused(), row.KeyDelivered);
  EXPECT_EQ(Other->Focused(), !row.KeyDelivered);
  EXPECT_EQ(keyDowns, row.KeyDelivered ? 1 : 0);
}

const TShiftState kNone{};
const KeyRow kKeyRows[] = {
    {"RightSelectsTheNext", bpAbove, bdLeftToRight, "", 1, VK_RIGHT, kNone, 2, true},
    {"LeftSelectsThePrevious", bpAbove, bdLeftToRight, "", 1, VK_LEFT, kNone, 0, true},
    {"UpIsNotAlongAHorizontalStrip", bpAbove, bdLeftToRight, "", 1, VK_UP, kNone, 1, false},
    {"DownIsNotAlongAHorizontalStrip", bpBelow, bdLeftToRight, "", 1, VK_DOWN, kNone, 1, false},
    {"HiddenTabIsSkipped", bpAbove, bdLeftToRight, "C", 1, VK_RIGHT, kNone, 3, true},
    {"OnlyHiddenTabsAhead", bpAbove, bdLeftToRight, "CD", 1, VK_RIGHT, kNone, 1, false},
    {"HiddenTabIsSkippedBackwards", bpAbove, bdLeftToRight, "B", 2, VK_LEFT, kNone, 0, true},
    {"NoWrapAtTheLastTab", bpAbove, bdLeftToRight, "", 3, VK_RIGHT, kNone, 3, false},
    {"NoWrapAtTheFirstTab", bpAbove, bdLeftToRight, "", 0, VK_LEFT, kNone, 0, false},
    {"MirroredLeftSelectsTheNext", bpAbove, bdRightToLeft, "", 1, VK_LEFT, kNone, 2, true},
    {"MirroredRightSelectsThePrevious", bpBelow, bdRightToLeft, "", 1, VK_RIGHT, kNone, 0, true},
    {"NoAlignIsLaidOutLeftToRight", bpAbove, bdRightToLeftNoAlign, "", 1, VK_RIGHT, kNone, 2, true},
    {"SideStripDownSelectsTheNext", bpLeft, bdLeftToRight, "", 1, VK_DOWN, kNone, 2, true},
    {"SideStripUpSelectsThePrevious", bpRight, bdLeftToRight, "", 1, VK_UP, kNone, 0, true},
    {"SideStripIgnoresRight", bpLeft, bdLeftToRight, "", 1, VK_RIGHT, kNone, 1, false},
    {"SideStripIgnoresLeftAlsoWhenRightToLeft", bpRight, bdRightToLeft, "", 1, VK_LEFT, kNone, 1, false},
    {"ShiftIsNotAStep", bpAbove, bdLeftToRight, "", 1, VK_RIGHT, TShiftState{ssShift}, 1, false},
    {"CtrlIsNotAStep", bpAbove, bdLeftToRight, "", 1, VK_LEFT, TShiftState{ssCtrl}, 1, false},
    // The form moves no focus while Alt is held: the key arrives as a key press.
    {"AltIsNotAStep", bpLeft, bdLeftToRight, "", 1, VK_DOWN, TShiftState{ssAlt}, 1, true},
    {"NoActiveTabRightSelectsTheFirstShown", bpAbove, bdLeftToRight, "A", -1, VK_RIGHT, kNone, 1, true},
    {"NoActiveTabLeftIsPassedOn", bpAbove, bdLeftToRight, "", -1, VK_LEFT, kNone, -1, false},
    // Passed on as well, but the default handling has no use for it.
    {"OtherKeysArePassedOn", bpAbove, bdLeftToRight, "", 1, VK_HOME, kNone, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Keys, ArrowKeyTest, ::testing::ValuesIn(kKeyRows),
                         [](const ::testing::TestParamInfo<KeyRow>& Info) { return std::string(Info.param.Name); });

class KeyboardTest : public InputFixture {};

TEST_F(KeyboardTest, RefusedStepKeepsTheSelectionAndTheFocus) {
  AddSheets("AB");
  Tab->SetTabIndex(0);
  Tab->SetFocus();
  Tab->SetOnChanging([](TObject*, bool& Allow) { Allow = false; });
  Screen().PressKey(Form, VK_RIGHT);
  EXPECT_EQ(Tab->TabIndex(), 0);
  EXPECT_TRUE(Tab->Focused());
}

// ---------------------------------------------------------- accelerators ---

class AcceleratorTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    AddSheet("&Sheet");
    AddSheet("A&&B");
    AddSheet("&Hidden")->SetTabVisible(false);
    TOrvekTabSheet* last = AddSheet("Last");
    // A control on a page, with the accelerator of the hidden tab.
    auto* onPage = new TButton(Form);
    onPage->SetParent(last);
    onPage->SetCaption("&Hit");
    onPage->OnClick = [this](TObject*) { Log.push_back("Hit"); };
    Tab->SetTabIndex(3);
  }
};

TEST_F(AcceleratorTest, AltWithTheLetterSelectsFromAnywhereInTheForm) {
  ASSERT_TRUE(Other->Focused());
  Screen().TypeKey(Form, 'S', {ssAlt});
  EXPECT_EQ(Tab->TabIndex(), 0);
  EXPECT_TRUE(Other->Focused());  // the focus does not move

  Tab->SetTabIndex(3);
  Screen().TypeKey(Form, 'S', {ssAlt, ssShift});
  EXPECT_EQ(Tab->TabIndex(), 0);
}

TEST_F(AcceleratorTest, PlainLetterSelectsWhileTheControlHasTheFocus) {
  Tab->SetFocus();
  Screen().TypeKey(Form, 'S');
  EXPECT_EQ(Tab->TabIndex(), 0);
  Tab->SetTabIndex(3);
  Screen().TypeKey(Form, 'S', {ssShift});
  EXPECT_EQ(Tab->TabIndex(), 0);
}

TEST_F(AcceleratorTest, NoPageQualifies) {
  // A doubled ampersand is a plain ampersand, no accelerator.
  Screen().TypeKey(Form, 'B', {ssAlt});
  EXPECT_EQ(Tab->TabIndex(), 3);
  // The hidden tab's letter goes on to the controls on the pages.
  Screen().TypeKey(Form, 'H', {ssAlt});
  EXPECT_EQ(Tab->TabIndex(), 3);
  EXPECT_EQ(Log, (std::vector<std::string>{"Hit"}));
}

TEST_F(AcceleratorTest, ControlThatCannotTakeTheFocusTakesNoAccelerator) {
  Tab->SetEnabled(false);
  Screen().TypeKey(Form, 'S', {ssAlt});
  EXPECT_EQ(Tab->TabIndex(), 3);
  Tab->SetEnabled(true);
  Tab->SetVisible(false);
  Screen().TypeKey(Form, 'S', {ssAlt});
  EXPECT_EQ(Tab->TabIndex(), 3);
}

// ------------------------------------------------- focus and close button ---

class FocusTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    AddSheets("ABC");
    Tab->SetTabIndex(0);
    RecordEvents();
  }
  // The focus line of the first tab (12..162 x 8..48) runs along y = 9.
  bool FocusLineShown() { return PixelAt(80, 9) == ColorToRGB(Tab->FocusLineColor()); }
};

TEST_F(FocusTest, FocusLineFollowsTheFocus) {
  EXPECT_FALSE(FocusLineShown());
  Screen().PressKey(Form, VK_TAB);
  ASSERT_TRUE(Tab->Focused());
  EXPECT_TRUE(FocusLineShown());
  // Without a close button the hidden button is out of reach.
  Screen().PressKey(Form, VK_TAB);
  EXPECT_TRUE(Other->Focused());
  EXPECT_FALSE(FocusLineShown());
}

TEST_F(FocusTest, ControlFreedByTheOnExitOfTheControlItTakesTheFocusFrom) {
  Other->OnExit = [this](TObject*) {
    Tab->Free();
    Tab = nullptr;
  };
  Screen().PressKey(Form, VK_TAB);
  EXPECT_EQ(Form->ControlCount(), 1);
  EXPECT_EQ(FocusedWindow(), Form);
}

TEST_F(FocusTest, ControlFreedByTheOnExitOfTheControlAPressTakesTheFocusFrom) {
  Other->OnExit = [this](TObject*) {
    Tab->Free();
    Tab = nullptr;
  };
  Screen().Click(Form, 80, 30);  // a press on the active tab focuses the control
  EXPECT_EQ(Form->ControlCount(), 1);
}

// Hiding or disabling the focused control, or the sheet holding the focused
// control, moves the focus to the form; the OnExit run by that move frees
// the control or the sheet, and the change stops without touching it.
TEST_F(FocusTest, ControlOrSheetFreedByTheFocusMoveOfItsOwnChangeIsLeftAlone) {
  struct TRow {
    const char* What;
    bool OnSheet;  // the focused control is a button on the active sheet
    bool FreeSheet;
    std::function<void(TOrvekTabSheet*)> Act;
  };
  auto hideTab = [this](TOrvekTabSheet*) { Tab->Hide(); };
  auto disableTab = [this](TOrvekTabSheet*) { Tab->SetEnabled(false); };
  auto hideSheet = [](TOrvekTabSheet* s) { s->Hide(); };
  auto disableSheet = [](TOrvekTabSheet* s) { s->SetEnabled(false); };
  auto hideSheetsTab = [](TOrvekTabSheet* s) { s->SetTabVisible(false); };
  auto switchPage = [this](TOrvekTabSheet*) { Tab->SetTabIndex(1); };
  auto resizeTab = [this](TOrvekTabSheet*) { Tab->SetWidth(Tab->Width() + 10); };
  const TRow rows[] = {
      {"hide the control", false, false, hideTab},
      {"disable the control", false, false, disableTab},
      {"hide the sheet, freeing it", true, true, hideSheet},
      {"disable the sheet, freeing it", true, true, disableSheet},
      {"hide the sheet, freeing the control", true, false, hideSheet},
      {"hide the active sheet's tab, freeing the sheet", true, true, hideSheetsTab},
      {"hide the active sheet's tab, freeing the control", true, false, hideSheetsTab},
      {"switch to another page, freeing the page left", true, true, switchPage},
      {"switch to another page, freeing the control", true, false, switchPage},
      {"resize the control, freeing it as its pages are placed", true, false, resizeTab},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.What);
    if (Tab) Tab->Free();
    Tab = new TOrvekTabControl(Form);
    Tab->SetParent(Form);
    AddSheets("ABC");
    TOrvekTabSheet* sheet = Tab->Pages(0);
    Tab->SetTabIndex(0);
    TWinControl* focused = Tab;
    if (row.OnSheet) {
      auto* b = new TButton(Form);
      b->SetParent(sheet);
      focused = b;
    }
    focused->SetFocus();
    TControlGuard freed(row.FreeSheet ? static_cast<TControl*>(sheet) : Tab);
    focused->OnExit = [&](TObject*) {
      if (row.FreeSheet) sheet->Free();
      else FreeAndNil(Tab);
    };
    row.Act(sheet);
    EXPECT_FALSE(freed.Alive());
    EXPECT_EQ(FocusedWindow(), Form);
    if (Tab) {
      Tab->OnExit = nullptr;
      EXPECT_EQ(Tab->PageCount(), 2);  // the freed sheet left the control
    }
  }
}

TEST_F(FocusTest, TabReachesTheCloseButtonAndSpaceOrEnterCloses) {
  Tab->SetDrawCloseButton(true);
  Tab->SetCustomClose(true);
  bool closeFocusLook = false;
  Tab->SetOnDrawCloseButton([&](TObject*, TCanvas*, Integer, Integer, TOrvekTabButtonState, bool AFocused) {
    closeFocusLook = AFocused;
  });
  Tab->SetFocus();
  ASSERT_TRUE(FocusLineShown());

  Screen().PressKey(Form, VK_TAB);
  EXPECT_TRUE(FocusButtonOf(Tab)->Focused());
  EXPECT_TRUE(closeFocusLook);
  EXPECT_FALSE(FocusLineShown());

  Screen().TypeKey(Form, VK_SPACE);
  EXPECT_EQ(Log, (std::vector<std::string>{"Close", "CloseTab 0"}));
  Screen().TypeKey(Form, VK_RETURN);
  EXPECT_EQ(Log.size(), 4u);

  // Back to the control: the close button loses its focus look.
  Screen().PressKey(Form, VK_TAB, {ssShift});
  EXPECT_TRUE(Tab->Focused());
  EXPECT_FALSE(closeFocusLook);
  EXPECT_TRUE(FocusLineShown());
}

}  // namespace
