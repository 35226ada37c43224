// The page keys: Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp
// step through the shown pages, wrapping, from the control and from the
// controls on its pages, and ask OnChanging as a click does.
#include "platform/stdctrls/StdCtrls.h"
#include "tabcontrol/InputFixture.h"

namespace {

class PageKeysTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    AddSheets("ABCD");
    Tab->Pages(2)->SetTabVisible(false);  // C: skipped
    for (Integer i = 0; i < Tab->PageCount(); ++i) {
      auto* edit = new TEdit(Form);
      edit->SetParent(Tab->Pages(i));
      Edits.push_back(edit);
    }
    Tab->SetTabIndex(0);
  }
  void Press(Word Key, TShiftState Shift) { Screen().PressKey(Form, Key, Shift); }
  std::vector<TEdit*> Edits;
};

TEST_F(PageKeysTest, StepThroughTheShownPagesWrappingFromTheControlAndItsPages) {
  struct Row {
    const char* Name;
    Word Key;
    TShiftState Shift;
    std::vector<Integer> Pages;  // the active page after each of three presses
  };
  const Row rows[] = {
      {"Ctrl+Tab", VK_TAB, {ssCtrl}, {1, 3, 0}},
      {"Ctrl+Shift+Tab", VK_TAB, {ssCtrl, ssShift}, {3, 1, 0}},
      {"Ctrl+PageDown", VK_NEXT, {ssCtrl}, {1, 3, 0}},
      {"Ctrl+PageUp", VK_PRIOR, {ssCtrl}, {3, 1, 0}},
  };
  for (bool fromPage : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.Name) + (fromPage ? " from the edit on the page" : " from the control"));
      Tab->SetTabIndex(0);
      if (fromPage) Edits[0]->SetFocus();
      else Tab->SetFocus();
      std::vector<Integer> seen;
      for (int i = 0; i < 3; ++i) {
        Press(row.Key, row.Shift);
        seen.push_back(Tab->TabIndex());
        // The focus stays in the control, so the next press steps on.
        EXPECT_TRUE(Tab->Focused() || Tab->ContainsControl(FocusedWindow()));
      }
      EXPECT_EQ(seen, row.Pages);
    }
  }
  // Page keys without Ctrl, or with Alt, and Ctrl+Shift+PageDown are not
  // page keys; Tab still moves the focus on.
  Edits[0]->SetFocus();
  Press(VK_NEXT, {});
  Press(VK_NEXT, {ssCtrl, ssAlt});
  Press(VK_NEXT, {ssCtrl, ssShift});
  EXPECT_EQ(Tab->TabIndex(), 0);
  EXPECT_TRUE(Edits[0]->Focused());
}

TEST_F(PageKeysTest, OnChangingMayRefuseTheStepAsForAClick) {
  Integer asked = 0;
  bool allow = false;
  Tab->SetOnChanging([&](TObject*, bool& Allow) {
    ++asked;
    Allow = allow;
  });
  Edits[0]->SetFocus();
  Press(VK_TAB, {ssCtrl});
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Tab->TabIndex(), 0);
  EXPECT_TRUE(Edits[0]->Focused()) << "a refused step leaves the focus where it was";
  allow = true;
  Press(VK_NEXT, {ssCtrl});
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Tab->TabIndex(), 1);
}

TEST_F(PageKeysTest, OnlyTheControlAroundTheFocusSteps) {
  // The focus outside the control: its pages stay.
  Other->SetFocus();
  Press(VK_TAB, {ssCtrl});
  EXPECT_EQ(Tab->TabIndex(), 0);

  // A tab control on a page of this one: the inner one steps.
  auto* inner = new TOrvekTabControl(Form);
  inner->SetParent(Tab->Pages(0));
  AddSheetsTo(inner, Form, "XY");
  inner->SetTabIndex(0);
  auto* combo = new TComboBox(Form);
  combo->SetParent(inner->Pages(0));
  combo->SetFocus();
  Press(VK_TAB, {ssCtrl});
  EXPECT_EQ(inner->TabIndex(), 1);
  EXPECT_EQ(Tab->TabIndex(), 0);
}

}  // namespace
