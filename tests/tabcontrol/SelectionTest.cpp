// Selection: ActiveTab and TabIndex with their checks, messages and events,
// the replacement chosen when the active page goes, placing the pages, and
// the close request.
#include "TabFixture.h"

using SelectionTest = TabFixture;
using Events = std::vector<std::string>;

TEST_F(SelectionTest, SwitchingAsksFirstPlacesThePagesAndNotifiesLast) {
  auto pages = AddSheets("ABC");
  Tab->SetTabIndex(0);
  RecordSelection();
  // At OnChange the pages are already placed: only the new one is visible.
  Tab->SetOnChange([&](TObject*) { Log.push_back("Change(" + ActiveName() + ") visible " + VisiblePages()); });
  Tab->SetTabIndex(2);
  EXPECT_EQ(Log, (Events{"Changing(A)", "Change(C) visible C"}));
  EXPECT_EQ(Tab->TabIndex(), 2);
  EXPECT_EQ(pages[2]->BoundsRect(), Tab->PageRect());
}

// A switch places the old and the new page; the other hidden pages already
// hold the size and the background and are left alone, unless something
// changed one of them meanwhile.
TEST_F(SelectionTest, SwitchingTouchesOnlyThePagesThatChange) {
  auto pages = AddSheets("ABCDE");
  Tab->SetTabIndex(0);
  std::vector<int> changes(pages.size(), 0);
  for (size_t i = 0; i < pages.size(); ++i)
    pages[i]->BackgroundImage()->Picture()->Bitmap()->OnChange = [&changes, i](TObject*) { ++changes[i]; };
  pages[3]->SetWidth(7);                                         // resized by someone
  pages[4]->BackgroundImage()->Picture()->Bitmap()->SetSize(1, 1);  // its copy spoiled
  changes[4] = 0;
  Tab->SetTabIndex(2);
  EXPECT_EQ(changes, (std::vector<int>{0, 0, 0, 0, 1}));
  EXPECT_EQ(VisiblePages(), "C");
  for (auto* p : pages) {
    EXPECT_EQ(p->Width(), Tab->PageRect().Width()) << p->Caption();
    EXPECT_EQ(p->BackgroundImage()->Picture()->Width(), Tab->PageRect().Width()) << p->Caption();
  }
  // A new background reaches every page.
  Tab->SetBoxColor1(clRed);
  EXPECT_EQ(changes, (std::vector<int>{1, 1, 1, 1, 2}));
}

// Between switches the pages are changed from outside in ways each switch
// must still put right: every page but the active one hidden, of the page
// size, holding the page background.
TEST_F(SelectionTest, SwitchesPutRightPagesChangedFromOutside) {
  struct Case {
    const char* What;
    void (*Change)(bool& AllowChange, std::vector<TOrvekTabSheet*>&);
  };
  const Case cases[] = {
      {"background replaced", [](bool&, std::vector<TOrvekTabSheet*>& p) {
         p[3]->BackgroundImage()->Picture()->Bitmap()->SetSize(1, 1);
       }},
      {"shown while the change is refused", [](bool& AllowChange, std::vector<TOrvekTabSheet*>& p) {
         AllowChange = false;
         p[3]->SetVisible(true);
         AllowChange = true;
       }},
      {"resized", [](bool&, std::vector<TOrvekTabSheet*>& p) { p[3]->SetHeight(5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    for (Integer i = Tab->PageCount() - 1; i >= 0; --i) Tab->Pages(i)->Free();
    auto pages = AddSheets("ABCDE");
    RecordSelection();
    Tab->SetTabIndex(0);
    Tab->SetTabIndex(1);
    c.Change(AllowChange, pages);
    Tab->SetTabIndex(2);
    EXPECT_EQ(VisiblePages(), "C");
    for (auto* p : pages) {
      EXPECT_EQ(p->Height(), Tab->PageRect().Height()) << p->Caption();
      EXPECT_EQ(p->BackgroundImage()->Picture()->Height(), Tab->PageRect().Height()) << p->Caption();
    }
  }
}

// Shown indexes follow the pages' order and TabVisible, also for a sheet
// moved from one control to another.
TEST_F(SelectionTest, ShownIndexesFollowOrderVisibilityAndMoves) {
  auto pages = AddSheets("ABCD");
  auto* other = new TOrvekTabControl(Form);
  other->SetParent(Form);
  auto theirs = AddSheetsTo(other, Form, "XY");
  auto shown = [](const std::vector<TOrvekTabSheet*>& p) {
    std::vector<Integer> v;
    for (auto* s : p) v.push_back(s->GetShownIndex());
    return v;
  };
  EXPECT_EQ(shown(pages), (std::vector<Integer>{0, 1, 2, 3}));
  pages[1]->SetTabVisible(false);
  EXPECT_EQ(shown(pages), (std::vector<Integer>{0, -1, 1, 2}));
  pages[3]->SetPageIndex(0);
  EXPECT_EQ(shown(pages), (std::vector<Integer>{1, -1, 2, 0}));
  EXPECT_EQ(shown(theirs), (std::vector<Integer>{0, 1}));
  theirs[0]->SetParent(Tab);
  EXPECT_EQ(Tab->GetShownTabCount(), 4);
  EXPECT_EQ(other->GetShownTabCount(), 1);
  EXPECT_EQ(theirs[1]->GetShownIndex(), 0);
}

TEST_F(SelectionTest, SelectingTheActiveSheetAgainFiresNothing) {
  auto pages = AddSheets("AB");
  Tab->SetActiveTab(pages[1]);
  RecordSelection();
  int before = Paints;
  Tab->SetActiveTab(pages[1]);
  Tab->SetTabIndex(1);
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(Paints, before);
}

TEST_F(SelectionTest, RefusedChangeIsDroppedSilently) {
  auto pages = AddSheets("AB");
  Tab->SetTabIndex(0);
  RecordSelection();
  AllowChange = false;
  Tab->SetTabIndex(1);
  Tab->SetActiveTab(nullptr);
  EXPECT_EQ(Log, (Events{"Changing(A)", "Changing(A)"}));
  EXPECT_EQ(Tab->ActiveTab(), pages[0]);
  EXPECT_EQ(VisiblePages(), "A");
}

TEST_F(SelectionTest, ClearingTheSelectionHidesEveryPage) {
  AddSheets("AB");
  Tab->SetTabIndex(1);
  RecordSelection();
  Tab->SetActiveTab(nullptr);
  EXPECT_EQ(Log, (Events{"Changing(B)", "Change(-)"}));
  EXPECT_EQ(Tab->TabIndex(), -1);
  EXPECT_EQ(VisiblePages(), "");
}

TEST_F(SelectionTest, MisuseRaisesAfterOrBeforeAsking) {
  auto pages = AddSheets("AB");
  pages[1]->SetTabVisible(false);
  auto* other = new TOrvekTabControl(Form);
  other->SetParent(Form);
  auto* foreign = new TOrvekTabSheet(Form);
  foreign->SetParent(other);
  Tab->SetTabIndex(0);
  RecordSelection();
  const struct {
    const char* Message;
    std::function<void()> Act;
    Events Asked;
  } cases[] = {
      {"TabSheet dose not belongs to TabControl", [&] { Tab->SetActiveTab(foreign); }, {"Changing(A)"}},
      {"Can not activate an invisible TabSheet", [&] { Tab->SetActiveTab(pages[1]); }, {"Changing(A)"}},
      {"Tab index out of bounds (-1)", [&] { Tab->SetTabIndex(-1); }, {}},
      {"Tab index out of bounds (2)", [&] { Tab->SetTabIndex(2); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    Log.clear();
    try {
      c.Act();
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    EXPECT_EQ(Log, c.Asked);
    EXPECT_EQ(Tab->ActiveTab(), pages[0]);
  }
}

TEST_F(SelectionTest, TabIndexCountsHiddenTabs) {
  auto pages = AddSheets("ABC");
  pages[0]->SetTabVisible(false);
  Tab->SetActiveTab(pages[2]);
  EXPECT_EQ(Tab->TabIndex(), 2);
}

// What becomes active when the active page loses its tab or goes away.
TEST_F(SelectionTest, ReplacementAfterHidingOrDestroying) {
  const struct {
    const char* Name;
    const char* HiddenFirst;  // tabs hidden beforehand
    bool Destroy;             // destroy C instead of hiding its tab
    const char* Expected;     // the new active page, "-" for none
  } cases[] = {
      {"hiding selects the next shown tab", "", false, "D"},
      {"else the nearest shown tab before", "D", false, "B"},
      {"destroying selects the first shown tab from page 0", "", true, "A"},
      {"destroying skips hidden tabs", "A", true, "B"},
      {"destroying the last shown tab leaves none", "ABD", true, "-"},
      {"hiding the last shown tab leaves none", "ABD", false, "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto pages = AddSheets("ABCD");
    for (const char* h = c.HiddenFirst; *h; ++h) pages[size_t(*h - 'A')]->SetTabVisible(false);
    Tab->SetActiveTab(pages[2]);
    RecordSelection();
    Log.clear();
    if (c.Destroy) pages[2]->Free();
    else pages[2]->SetTabVisible(false);
    EXPECT_EQ(ActiveName(), c.Expected);
    EXPECT_EQ(Log.back(), "Change(" + String(c.Expected) + ")");
    EXPECT_EQ(VisiblePages(), String(c.Expected) == "-" ? "" : c.Expected);
    Tab->SetOnChanging(nullptr);
    Tab->SetOnChange(nullptr);
    for (Integer i = Tab->PageCount() - 1; i >= 0; --i) Tab->Pages(i)->Free();
  }
}

TEST_F(SelectionTest, HidingTheActiveTabFiresOnHideBeforeTheSelectionMoves) {
  auto pages = AddSheets("AB");
  Tab->SetTabIndex(0);
  RecordSelection();
  pages[0]->SetOnHide([&](TObject*) { Log.push_back("Hide(" + ActiveName() + ")"); });
  pages[0]->SetTabVisible(false);
  EXPECT_EQ(Log, (Events{"Hide(A)", "Changing(A)", "Change(B)"}));
}

TEST_F(SelectionTest, RefusedReplacementAfterHidingKeepsTheSheetActive) {
  auto pages = AddSheets("AB");
  Tab->SetTabIndex(0);
  RecordSelection();
  AllowChange = false;
  pages[0]->SetTabVisible(false);
  EXPECT_EQ(Tab->ActiveTab(), pages[0]);
  EXPECT_FALSE(pages[0]->Visible());  // hidden until the next UpdatePages
  AllowChange = true;
  Tab->SetColorScheme(csBlue);
  EXPECT_TRUE(pages[0]->Visible());
}

// The control must never go on referring to a destroyed sheet: a refused
// replacement leaves no page active, reported by OnChange.
TEST_F(SelectionTest, RefusedReplacementAfterDestroyingClearsTheSelection) {
  auto pages = AddSheets("ABC");
  Tab->SetTabIndex(1);
  RecordSelection();
  AllowChange = false;
  pages[1]->Free();
  EXPECT_EQ(Tab->ActiveTab(), nullptr);
  EXPECT_EQ(Tab->TabIndex(), -1);
  EXPECT_EQ(Log, (Events{"Changing(B)", "Change(-)"}));
  EXPECT_EQ(VisiblePages(), "");
}

// A sheet that no one owns still reports its destruction to the control.
TEST_F(SelectionTest, DestroyingAnUnownedActiveSheetMovesTheSelection) {
  AddSheets("A");
  auto* s = new TOrvekTabSheet(nullptr);
  s->SetParent(Tab);
  Tab->SetActiveTab(s);
  s->Free();
  EXPECT_EQ(ActiveName(), "A");
}

TEST_F(SelectionTest, DesignModeNeverAsksAndAcceptsHiddenTabs) {
  auto pages = AddSheets("AB");
  pages[1]->SetTabVisible(false);
  RecordSelection();
  Form->SetDesigning(true);
  Tab->SetActiveTab(pages[1]);
  EXPECT_EQ(Tab->ActiveTab(), pages[1]);
  EXPECT_EQ(Log, (Events{"Change(B)"}));
}

// ---------------------------------------------------------- close request ---

TEST_F(SelectionTest, CloseRequestFiresOnCloseThenOnCloseTab) {
  auto pages = AddSheets("ABC");
  Tab->SetDrawCloseButton(true);
  TButton* close = FocusButtonOf(Tab);
  Tab->SetOnCloseTab([&](TObject* sender, TOrvekTabSheet* tab, Integer index) {
    Log.push_back(String(sender == Tab ? "CloseTab " : "CloseTab? ") + (tab ? tab->Caption() : "-") + " " +
                  IntToStr(index));
  });
  close->Click();  // no active page: nothing
  EXPECT_TRUE(Log.empty());

  Tab->SetTabIndex(1);
  // The handler destroys the sheet; OnCloseTab then reports its replacement.
  pages[1]->SetOnClose([&](TObject* sender) {
    Log.push_back(sender == Tab ? "Close" : "Close?");
    pages[1]->Free();
  });
  close->Click();
  EXPECT_EQ(Log, (Events{"Close", "CloseTab A 0"}));

  // The control neither hides nor destroys the sheet itself.
  Log.clear();
  close->Click();
  EXPECT_EQ(Log, (Events{"CloseTab A 0"}));
  EXPECT_EQ(Tab->PageCount(), 2);

  // Without the close button the focus button's click does nothing.
  Log.clear();
  Tab->SetDrawCloseButton(false);
  close->Click();
  EXPECT_TRUE(Log.empty());
}
