// The tab control in the accessible model: its page tabs as pages come, go,
// hide, move and scroll; the select and close actions through the user's
// paths (a refused change included); the events of page switches.
#include <algorithm>
#include <map>

#include "accessible/AccessFixture.h"
#include "platform/backend/HeadlessScreen.h"
#include "tabcontrol/TabFixture.h"

namespace {

class TabAccessTest : public TabFixture {
 protected:
  void SetUp() override {
    TabFixture::SetUp();
    Form->SetBounds(0, 0, 420, 300);
    Tab->SetBounds(10, 10, 380, 200);
    Tab->SetTabsWidth(60);
    Model = StartAccessibility(&Sink);
  }
  void TearDown() override {
    TAccessibility::Stop();
    TabFixture::TearDown();
  }
  void Show() {
    if (Tab->PageCount() > 0 && !Tab->ActiveTab()) Tab->SetTabIndex(0);
    Form->Show();
    Application->ProcessMessages();
  }
  void Settle() { Application->ProcessMessages(); }
  TAccessible* List() { return Model->NodeOf(Tab); }
  std::vector<TAccessible*> Kids(TAccessible* n) { return Model->Children(n); }
  // The children of the tab list by name, "<" and ">" for the arrows.
  std::string Names() {
    std::string s;
    for (TAccessible* k : Kids(List())) {
      if (!s.empty()) s += ' ';
      s += k->Role() == arPageTab ? k->Name() : k->Name() == "Close" ? "x" : k->Name() == "Scroll left" ? "<" : ">";
    }
    return s;
  }
  // The page tab of a sheet, by the sheet's caption.
  TAccessible* TabOf(const std::string& Caption) {
    for (TAccessible* k : Kids(List()))
      if (k->Role() == arPageTab && k->Name() == Caption) return k;
    return nullptr;
  }
  static bool Has(TAccessible* n, TAccessibleState s) { return n->States().Contains(s); }
  // The first action of the node named Name, or -1.
  static Integer ActionIndex(TAccessible* n, const std::string& Name) {
    auto a = n->Actions();
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].Name == Name) return static_cast<Integer>(i);
    return -1;
  }
  void ClickTab(Integer PageIndex) {
    TRect r = Tab->GetTabRect(PageIndex);
    TPoint p = Tab->ClientToParent({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}, Form);
    HeadlessScreen().Click(Form, p.X, p.Y);
  }

  TAccessibility* Model = nullptr;
  TRecordingSink Sink;
};

}  // namespace

// The tab list, its page tabs with their states, and each tab's sheet as a
// panel holding the sheet's controls (its background picture left out).
TEST_F(TabAccessTest, PageTabsHoldTheirSheets) {
  auto sheets = AddSheets("ABC");
  sheets[0]->SetCaption("&First");
  auto* button = new TButton(Form);
  button->SetCaption("Go");
  button->SetParent(sheets[0]);
  Show();
  Tab->SetFocus();
  Settle();

  TAccessible* list = List();
  EXPECT_EQ(list->Role(), arPageTabList);
  EXPECT_TRUE(Has(list, asHorizontal));
  EXPECT_FALSE(Has(list, asFocused));
  EXPECT_EQ(Names(), "First B C");
  TAccessible* first = TabOf("First");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), list);
  for (TAccessibleState s : {asSelectable, asSelected, asFocused, asShowing, asVisible, asEnabled})
    EXPECT_TRUE(Has(first, s)) << s;
  TAccessible* second = TabOf("B");
  EXPECT_TRUE(Has(second, asShowing));
  EXPECT_FALSE(Has(second, asSelected));
  EXPECT_FALSE(Has(second, asFocused));
  EXPECT_EQ(list->Selection()->IsChildSelected(0), true);
  EXPECT_EQ(list->Selection()->IsChildSelected(1), false);

  auto panel = Kids(first);
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_EQ(panel[0]->Role(), arPanel);
  EXPECT_EQ(panel[0]->Control(), sheets[0]);
  EXPECT_EQ(panel[0]->Parent(), first);
  auto inside = Kids(panel[0]);
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(inside[0]->Name(), "Go");
  EXPECT_EQ(inside[0]->Parent(), panel[0]);

  // Extents: the tab's box in the strip, in screen coordinates.
  TRect r = Tab->GetTabRect(1);
  TPoint o = Tab->ClientToScreen({0, 0});
  EXPECT_EQ(second->Extents(), Rect(r.Left + o.X, r.Top + o.Y, r.Right + o.X, r.Bottom + o.Y));
  EXPECT_EQ(list->AccessibleAtPoint({r.Left + o.X + 2, r.Top + o.Y + 2}), second);
}

// Pages added, removed, hidden, moved and scrolled: the children follow,
// each raising its event, and every tab keeps its id.
TEST_F(TabAccessTest, ChildrenFollowThePagesAndKeepTheirIds) {
  auto sheets = AddSheets("ABC");
  Show();
  std::map<std::string, TAccessibleId> ids;
  for (TAccessible* k : Kids(List())) ids[k->Name()] = k->Id();
  Sink.Take();
  auto children = [](const std::string& l) { return l.rfind("child", 0) == 0; };

  struct Step {
    const char* what;
    std::function<void()> act;
    std::string names;
    std::vector<std::string> events;
  } steps[] = {
      {"add", [&] { sheets.push_back(AddSheet("D")); }, "A B C D", {"child-added #15 3 D"}},
      {"hide", [&] { sheets[1]->SetTabVisible(false); }, "A C D", {"child-removed #15 1 B"}},
      {"show again", [&] { sheets[1]->SetTabVisible(true); }, "A B C D", {"child-added #15 1 B"}},
      {"move", [&] { sheets[3]->SetPageIndex(0); }, "D A B C",
       {"child-removed #15 0 A", "child-removed #15 1 B", "child-removed #15 2 C", "child-removed #15 3 D",
        "child-added #15 0 D", "child-added #15 1 A", "child-added #15 2 B", "child-added #15 3 C"}},
      {"free", [&] { sheets[2]->Free(); }, "D A B", {"child-removed #15 3 C"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    Settle();
    EXPECT_EQ(Names(), s.names);
    EXPECT_EQ(Sink.Take(children), s.events);
    for (TAccessible* k : Kids(List())) {
      auto it = ids.find(k->Name());
      if (it == ids.end()) ids[k->Name()] = k->Id();
      else EXPECT_EQ(it->second, k->Id()) << k->Name();
    }
  }
}

// A narrow strip: arrows come as buttons; scrolling by them changes which
// tabs show, not the children or their ids.
TEST_F(TabAccessTest, ScrollingShowsOtherTabs) {
  AddSheets("ABCDEFGH");
  Show();
  EXPECT_EQ(Names(), "A B C D E F G H >");
  TAccessible* a = TabOf("A");
  TAccessible* h = TabOf("H");
  EXPECT_TRUE(Has(a, asShowing));
  EXPECT_FALSE(Has(h, asShowing));
  EXPECT_TRUE(h->Extents().IsEmpty());
  TAccessible* forward = Kids(List()).back();
  EXPECT_EQ(forward->Role(), arPushButton);
  EXPECT_FALSE(forward->Extents().IsEmpty());
  Sink.Take();

  for (int i = 0; i < 8; ++i) forward->DoAction(ActionIndex(forward, "press"));
  Settle();
  EXPECT_EQ(Names(), "A B C D E F G H <");
  EXPECT_FALSE(Has(a, asShowing));
  EXPECT_TRUE(Has(h, asShowing));
  EXPECT_EQ(TabOf("A"), a);
  auto lines = Sink.Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "state A showing off"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "state H showing on"), lines.end());

  TAccessible* back = Kids(List()).back();
  EXPECT_EQ(back->Name(), "Scroll left");
  Cardinal offset = Tab->TabOffset();
  EXPECT_TRUE(back->DoAction(0));
  EXPECT_EQ(Tab->TabOffset(), offset - 1);
}

// "select" goes through the click's path: OnChanging may refuse it, and
// Selection answers the same; "close" runs the close request of the page.
TEST_F(TabAccessTest, SelectAndCloseTakeTheUsersPaths) {
  auto sheets = AddSheets("ABC");
  RecordSelection();
  std::vector<std::string> closed;
  Tab->SetOnCloseTab([&](TObject*, TOrvekTabSheet* s, Integer i) { closed.push_back(s->Caption() + std::to_string(i)); });
  Show();
  Log.clear();

  TAccessible* b = TabOf("B");
  AllowChange = false;
  EXPECT_FALSE(b->DoAction(ActionIndex(b, "select")));
  EXPECT_FALSE(List()->Selection()->SelectChild(1));
  EXPECT_EQ(Tab->ActiveTab(), sheets[0]);
  EXPECT_EQ(Log, (std::vector<std::string>{"Changing(A)", "Changing(A)"}));
  EXPECT_EQ(ActionIndex(b, "close"), -1);

  AllowChange = true;
  Log.clear();
  EXPECT_TRUE(List()->Selection()->SelectChild(2));
  EXPECT_EQ(Tab->ActiveTab(), sheets[2]);
  EXPECT_EQ(Log, (std::vector<std::string>{"Changing(A)", "Change(C)"}));
  EXPECT_TRUE(b->DoAction(0));
  EXPECT_EQ(Tab->ActiveTab(), sheets[1]);

  Tab->SetDrawCloseButton(true);
  Settle();
  EXPECT_EQ(Names(), "A B C x");
  TAccessible* close = Kids(List()).back();
  EXPECT_TRUE(Has(close, asShowing));
  EXPECT_FALSE(close->Extents().IsEmpty());
  EXPECT_TRUE(close->DoAction(0));
  EXPECT_EQ(closed, std::vector<std::string>{"B1"});

  // Closing another page selects it first, as the user must; a refused
  // change closes nothing.
  TAccessible* a = TabOf("A");
  AllowChange = false;
  EXPECT_FALSE(a->DoAction(ActionIndex(a, "close")));
  EXPECT_EQ(closed.size(), 1u);
  AllowChange = true;
  EXPECT_TRUE(a->DoAction(ActionIndex(a, "close")));
  EXPECT_EQ(closed, (std::vector<std::string>{"B1", "A0"}));
  Tab->SetEnabled(false);
  EXPECT_FALSE(close->DoAction(0));
  EXPECT_FALSE(a->DoAction(0));
}

// A click on another tab and arrow keys in the strip: selected states move,
// the selection changes, the sheets show and hide, and the focus follows
// the active tab while the strip holds it.
TEST_F(TabAccessTest, PageSwitchEventsInOrder) {
  auto sheets = AddSheets("ABC");
  Show();
  Kids(List());
  for (auto* s : sheets) Kids(TabOf(s->Caption()));
  Tab->SetFocus();
  Settle();
  Sink.Take();

  ClickTab(1);
  Settle();
  auto keep = [](const std::string& l) {
    return l.find(" selected ") != std::string::npos || l.find(" focused ") != std::string::npos ||
           l.rfind("selection", 0) == 0 || l.rfind("focus ", 0) == 0;
  };
  EXPECT_EQ(Sink.Take(keep), (std::vector<std::string>{"state A focused off", "state A selected off",
                                                       "state B focused on", "state B selected on",
                                                       "selection #15", "focus B"}));
  HeadlessScreen().PressKey(Form, VK_RIGHT);
  Settle();
  EXPECT_EQ(Sink.Take(keep), (std::vector<std::string>{"state B focused off", "state B selected off",
                                                       "state C focused on", "state C selected on",
                                                       "selection #15", "focus C"}));
  EXPECT_TRUE(Has(Kids(TabOf("C"))[0], asShowing));
  EXPECT_FALSE(Has(Kids(TabOf("B"))[0], asShowing));
}
