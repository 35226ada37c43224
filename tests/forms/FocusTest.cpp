// Forms: focus and its messages, the tab order, the key pipeline
// (CN_KEYDOWN, dialog keys, WM_KEYDOWN), accelerators and the push button.
#include <gtest/gtest.h>

#include <map>

#include "controls/Probe.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/forms/Forms.h"
#include "platform/stdctrls/StdCtrls.h"

namespace {

class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen = &HeadlessScreen();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 300);
  }
  void TearDown() override { Form->Free(); }
  TProbe* Probe(TWinControl* parent, const std::string& id, bool tabStop = true) {
    auto* p = new TProbe(Form, &Log, id);
    p->SetTabStop(tabStop);
    p->SetBounds(0, 0, 20, 20);
    p->SetParent(parent);
    return p;
  }
  std::string FocusId() {
    auto* p = dynamic_cast<TProbe*>(FocusedWindow());
    return p ? p->Id : (FocusedWindow() == Form ? "form" : "none");
  }
  // Entries of the log that mention one of the given message names.
  TLog Only(std::initializer_list<const char*> names) {
    TLog r;
    for (auto& e : Log)
      for (const char* n : names)
        if (e.find(n) != std::string::npos) r.push_back(e);
    return r;
  }
  THeadlessScreen* Screen = nullptr;
  TForm* Form = nullptr;
  TLog Log;
};

TEST_F(FocusTest, CanFocusNeedsAShowingFormAndVisibleEnabledParents) {
  auto* box = Probe(Form, "box", false);
  auto* p = Probe(box, "p");
  EXPECT_FALSE(p->CanFocus());  // the form is not showing yet
  try {
    p->SetFocus();
    FAIL();
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Cannot focus a disabled or invisible window");
  }
  Form->Show();
  EXPECT_TRUE(p->CanFocus());
  box->SetEnabled(false);
  EXPECT_FALSE(p->CanFocus());
  box->SetEnabled(true);
  box->Hide();
  EXPECT_FALSE(p->CanFocus());
  EXPECT_THROW(p->SetFocus(), EInvalidOperation);
  box->Show();
  auto* loose = new TProbe(Form, &Log, "loose");  // no parent: no form
  EXPECT_FALSE(loose->CanFocus());
}

TEST_F(FocusTest, ShowingAFormFocusesItsFirstTabStop) {
  Probe(Form, "plain", false);
  Probe(Form, "first");
  Form->Show();
  EXPECT_EQ(FocusId(), "first");
  EXPECT_EQ(static_cast<TProbe*>(Form->ActiveControl())->Id, "first");
}

TEST_F(FocusTest, KillFocusReachesTheOldControlBeforeSetFocusReachesTheNew) {
  auto* boxA = Probe(Form, "boxA", false);
  auto* a = Probe(boxA, "a");
  auto* boxB = Probe(Form, "boxB", false);
  auto* b = Probe(boxB, "b");
  Form->Show();
  ASSERT_TRUE(a->Focused());
  Log.clear();
  b->SetFocus();
  // Each side already reads its new state; then the exits from the inside
  // out and the enters from the outside in.
  EXPECT_EQ(Log, (TLog{"a:WM_KILLFOCUS unfocused", "b:WM_SETFOCUS focused", "a:CM_EXIT", "boxA:CM_EXIT",
                       "boxB:CM_ENTER", "b:CM_ENTER"}));
  EXPECT_EQ(Form->ActiveControl(), b);
  Log.clear();
  b->SetFocus();
  EXPECT_TRUE(Log.empty());
}

TEST_F(FocusTest, TabAndShiftTabWalkTheTabOrderSkippingWhatCannotTakeTheFocus) {
  auto* a = Probe(Form, "a");
  auto* box = Probe(Form, "box", false);
  Probe(box, "b1");
  Probe(box, "b2");
  Probe(Form, "hidden")->Hide();
  Probe(Form, "disabled")->SetEnabled(false);
  Probe(Form, "nostop", false);
  Probe(Form, "f");
  Form->Show();
  ASSERT_EQ(FocusId(), "a");
  std::vector<std::string> forward, backward;
  for (int i = 0; i < 4; ++i) {
    Screen->PressKey(Form, VK_TAB);
    forward.push_back(FocusId());
  }
  EXPECT_EQ(forward, (std::vector<std::string>{"b1", "b2", "f", "a"}));
  for (int i = 0; i < 2; ++i) {
    Screen->PressKey(Form, VK_TAB, {ssShift});
    backward.push_back(FocusId());
  }
  EXPECT_EQ(backward, (std::vector<std::string>{"f", "b2"}));
  // Tab order, not creation order, decides.
  a->SetTabOrder(99);
  Screen->PressKey(Form, VK_TAB);
  EXPECT_EQ(FocusId(), "f");
  Screen->PressKey(Form, VK_TAB);
  EXPECT_EQ(FocusId(), "a");
  // Ctrl+Tab is no dialog key.
  Screen->PressKey(Form, VK_TAB, {ssCtrl});
  EXPECT_EQ(FocusId(), "a");
  EXPECT_TRUE(Only({"WM_KEYDOWN 9"}).size() == 1);
}

TEST_F(FocusTest, ArrowKeysMoveAmongSiblingsWithoutTheTabStopCheck) {
  Probe(Form, "a");
  auto* box = Probe(Form, "box", false);
  Probe(box, "b1");
  Probe(box, "b2", false);
  Probe(Form, "c", false);
  Form->Show();
  struct Row {
    Word key;
    const char* after;
  } rows[] = {{VK_RIGHT, "box"}, {VK_DOWN, "c"}, {VK_RIGHT, "a"}, {VK_LEFT, "c"}, {VK_UP, "box"}};
  for (auto& r : rows) {
    Screen->PressKey(Form, r.key);
    EXPECT_EQ(FocusId(), r.after) << r.key;
  }
  static_cast<TProbe*>(box->Controls(0))->SetFocus();
  Screen->PressKey(Form, VK_DOWN);
  EXPECT_EQ(FocusId(), "b2");  // within the box only
  Screen->PressKey(Form, VK_DOWN);
  EXPECT_EQ(FocusId(), "b1");
  EXPECT_TRUE(Only({"WM_KEYDOWN"}).empty());  // the dialog keys were used up
}

// Dialog keys never leave the focus where nothing shows it: a control that
// answers DLGC_STATIC (a group box, a frame without a focus look) is passed
// over by the arrow keys and by Tab, even as a tab stop.
TEST_F(FocusTest, DialogKeysPassOverControlsThatShowNoFocus) {
  Probe(Form, "a");
  auto* frame = Probe(Form, "frame");
  frame->DlgCode = DLGC_STATIC;
  Probe(frame, "inside");
  auto* group = new TGroupBox(Form);
  group->SetParent(Form);
  Probe(Form, "b");
  Form->Show();
  ASSERT_EQ(FocusId(), "a");
  struct Row {
    Word key;
    TShiftState shift;
    const char* after;
  } rows[] = {{VK_RIGHT, {}, "b"}, {VK_RIGHT, {}, "a"}, {VK_LEFT, {}, "b"},
              {VK_TAB, {ssShift}, "inside"}, {VK_TAB, {ssShift}, "a"}, {VK_TAB, {}, "inside"}};
  for (const Row& r : rows) {
    Screen->PressKey(Form, r.key, r.shift);
    EXPECT_EQ(FocusId(), r.after) << r.key;
  }
  // With no other sibling that shows the focus, an arrow key keeps it.
  Screen->PressKey(Form, VK_DOWN);
  EXPECT_EQ(FocusId(), "inside");
}

TEST_F(FocusTest, AnsweringCnKeyDownKeepsTheKeyFromFocusMovement) {
  auto* p = Probe(Form, "p");
  Probe(Form, "q");
  Word seen = 0;
  p->OnKeyDown = [&](TObject*, Word& Key, TShiftState) { seen = Key; };
  Form->Show();
  struct Row {
    const char* name;
    bool own;
    LRESULT result;
    LRESULT dlgCode;
    Word key;
    bool keyDownArrives;
    const char* focusAfter;
  } rows[] = {
      {"default handling moves the focus", false, 0, 0, VK_RIGHT, false, "q"},
      {"handled with result 0: still a key press", true, 0, 0, VK_RIGHT, true, "p"},
      {"handled with result 1: used up", true, 1, 0, VK_RIGHT, false, "p"},
      {"control wants arrows", false, 0, DLGC_WANTARROWS, VK_RIGHT, true, "p"},
      {"control wants Tab", false, 0, DLGC_WANTTAB, VK_TAB, true, "p"},
      {"other keys are plain key presses", false, 0, 0, 'A', true, "p"},
  };
  for (auto& r : rows) {
    p->SetFocus();
    p->OwnKeyDown = r.own;
    p->OwnKeyDownResult = r.result;
    p->DlgCode = r.dlgCode;
    seen = 0;
    Screen->PressKey(Form, r.key);
    EXPECT_EQ(seen == r.key, r.keyDownArrives) << r.name;
    EXPECT_EQ(FocusId(), r.focusAfter) << r.name;
  }
}

TEST_F(FocusTest, CharactersAreOfferedAsDialogCharsUnlessTheControlTakesThem) {
  auto* box = Probe(Form, "box", false);
  auto* acc = Probe(box, "acc");  // nested: the offer reaches grandchildren
  acc->Accel = 's';
  auto* p = Probe(Form, "p");
  Form->Show();
  p->SetFocus();
  std::string typed;
  p->OnKeyPress = [&](TObject*, Char& Key) { typed += char(Key); };
  struct Row {
    const char* name;
    Char ch;
    TShiftState shift;
    LRESULT dlgCode;
    TLog dialogChars;  // who was offered CM_DIALOGCHAR
    std::string typed;
  } rows[] = {
      {"accelerator taken", 's', {}, 0, {"box:CM_DIALOGCHAR s", "acc:CM_DIALOGCHAR s"}, ""},
      {"no one takes it: typed", 'x', {}, 0,
       {"box:CM_DIALOGCHAR x", "acc:CM_DIALOGCHAR x", "p:CM_DIALOGCHAR x"}, "x"},
      {"control takes characters", 's', {}, DLGC_WANTCHARS, {}, "s"},
      {"Alt: offered even to a control that takes characters", 's', {ssAlt}, DLGC_WANTCHARS,
       {"box:CM_DIALOGCHAR s", "acc:CM_DIALOGCHAR s"}, ""},
      {"Alt+unknown: offered, never typed", 'x', {ssAlt}, 0,
       {"box:CM_DIALOGCHAR x", "acc:CM_DIALOGCHAR x", "p:CM_DIALOGCHAR x"}, ""},
      {"Alt+Space is not offered", ' ', {ssAlt}, 0, {}, ""},
  };
  for (auto& r : rows) {
    Log.clear();
    typed.clear();
    p->DlgCode = r.dlgCode;
    Screen->TypeChar(Form, r.ch, r.shift);
    EXPECT_EQ(Only({"CM_DIALOGCHAR"}), r.dialogChars) << r.name;
    EXPECT_EQ(typed, r.typed) << r.name;
  }
  EXPECT_EQ(FocusId(), "p");
}

TEST_F(FocusTest, HidingDisablingOrFreeingTheFocusedControlMovesTheFocusToTheForm) {
  auto* a = Probe(Form, "a");
  auto* box = Probe(Form, "box", false);
  auto* b = Probe(box, "b");
  Form->Show();
  a->Hide();
  EXPECT_EQ(FocusId(), "form");
  EXPECT_EQ(Form->ActiveControl(), nullptr);
  b->SetFocus();
  box->SetEnabled(false);
  EXPECT_EQ(FocusId(), "form");
  box->SetEnabled(true);
  b->SetFocus();
  Log.clear();
  // The box is marked as dying and told nothing; its child, still whole
  // when the focus leaves, loses it as usual.
  box->Free();
  EXPECT_EQ(FocusId(), "form");
  EXPECT_EQ(Log, (TLog{"b:WM_KILLFOCUS unfocused"}));
  Screen->PressKey(Form, VK_TAB);  // nothing left to take the focus
  EXPECT_EQ(FocusId(), "form");
  a->Show();
  Screen->PressKey(Form, VK_TAB);
  EXPECT_EQ(FocusId(), "a");
}

// Frees its own focusable child first in its teardown, as composite
// controls do with the parts they own.
class THost : public TProbe {
  DECLARE_CLASS(THost, TProbe)
  using TProbe::TProbe;
  TProbe* Part = nullptr;

 protected:
  void Destroy() override {
    FreeAndNil(Part);
    inherited::Destroy();
  }
};

TEST_F(FocusTest, ControlFreeingItsFocusedPartInItsTeardownIsToldNothing) {
  auto* host = new THost(Form, &Log, "host");
  host->SetParent(Form);
  host->Part = new TProbe(nullptr, &Log, "part");
  host->Part->SetParent(host);
  Form->Show();
  host->Part->SetFocus();
  Log.clear();
  host->Free();
  EXPECT_TRUE(Log.empty()) << ::testing::PrintToString(Log);
  EXPECT_EQ(FocusId(), "form");
}

TEST_F(FocusTest, PushButtonClicksBySpaceEnterMouseAndAccelerator) {
  auto* p = Probe(Form, "p");
  auto* ok = new TButton(Form);
  ok->SetParent(Form);
  ok->SetBounds(100, 100, 75, 25);
  ok->SetCaption("&Go");
  auto* def = new TButton(Form);
  def->SetParent(Form);
  def->SetBounds(200, 100, 75, 25);
  def->SetDefault(true);
  std::vector<std::string> clicks;
  ok->OnClick = [&](TObject*) { clicks.push_back("ok"); };
  def->OnClick = [&](TObject*) { clicks.push_back("def"); };
  Form->Show();
  ASSERT_TRUE(p->Focused());
  Screen->PressKey(Form, VK_RETURN);  // focus on no button: the default one
  Screen->PressKey(Form, VK_TAB);
  ASSERT_TRUE(ok->Focused());
  Screen->KeyDown(Form, VK_SPACE);
  EXPECT_TRUE(ok->Pressed());
  EXPECT_EQ(clicks.size(), 1u);  // Space clicks on release
  Screen->KeyUp(Form, VK_SPACE);
  Screen->PressKey(Form, VK_RETURN);  // the focused button, not the default
  p->SetFocus();
  Screen->TypeChar(Form, 'g', {ssAlt});
  Screen->TypeChar(Form, 'G');  // p takes no characters: the accelerator
  EXPECT_EQ(clicks, (std::vector<std::string>{"def", "ok", "ok", "ok", "ok"}));
  clicks.clear();
  Screen->Click(Form, 210, 110);
  EXPECT_TRUE(def->Focused());  // a press focuses the button
  Screen->MouseDown(Form, 210, 110);
  Screen->MouseUp(Form, 390, 290);  // released elsewhere: no click
  EXPECT_EQ(clicks, (std::vector<std::string>{"def"}));
}

TEST_F(FocusTest, ButtonFreedByTheOnExitOfTheControlItTakesTheFocusFromByKeyOrPress) {
  auto* p = Probe(Form, "p");
  auto* ok = new TButton(Form);
  ok->SetParent(Form);
  ok->SetBounds(100, 100, 75, 25);
  Form->Show();
  ASSERT_TRUE(p->Focused());
  p->OnExit = [&](TObject*) { ok->Free(); };
  Screen->PressKey(Form, VK_TAB);  // the button dies while it takes the focus
  EXPECT_EQ(Form->ControlCount(), 1);
  EXPECT_EQ(FocusedWindow(), Form);

  ok = new TButton(Form);
  ok->SetParent(Form);
  ok->SetBounds(100, 100, 75, 25);
  bool clicked = false;
  ok->OnClick = [&](TObject*) { clicked = true; };
  p->SetFocus();
  Screen->Click(Form, 110, 110);  // the press focuses the button, which dies
  EXPECT_EQ(Form->ControlCount(), 1);
  EXPECT_FALSE(clicked);
}

// Every change that moves the focus runs OnExit / OnEnter (and the forms'
// activation events); a handler that frees the control being changed, its
// parent, the control receiving the focus or a form must stop the change
// cleanly (AddressSanitizer catches any touch of freed memory). Scene: a
// shown form with a box holding the focused control a, a control b beside
// the box, and a second form holding c (entered when it was shown) and d.
struct TFreeingScene {
  TLog Log;
  TForm* Form = new TForm(nullptr);
  TForm* Other = new TForm(nullptr);
  TProbe* Box = Make(Form, Form, "box", false);
  TProbe* A = Make(Form, Box, "a");
  TProbe* B = Make(Form, Form, "b");
  TProbe* C = Make(Other, Other, "c");
  TProbe* D = Make(Other, Other, "d");
  std::map<std::string, TControl*> Victims{{"a", A}, {"box", Box}, {"b", B}, {"Form", Form}, {"Other", Other}};
  std::map<TControl*, TControlGuard> Guards;

  TFreeingScene() {
    for (auto& [name, c] : Victims) Guards[c] = TControlGuard(c);
  }
  ~TFreeingScene() {
    for (TForm* f : {Form, Other})
      if (Alive(f)) f->Free();
  }
  TProbe* Make(TForm* owner, TWinControl* parent, const char* id, bool tabStop = true) {
    auto* p = new TProbe(owner, &Log, id);
    p->SetTabStop(tabStop);
    p->SetBounds(0, 0, 40, 40);
    p->SetParent(parent);
    return p;
  }
  bool Alive(TControl* c) { return Guards[c].Alive(); }
  // Makes the named event free the victim (once, and only while it lives).
  void FreeOn(const std::string& event, const std::string& victim) {
    TControl* v = Victims.at(victim);
    auto handler = [this, v](TObject*) {
      if (Alive(v)) v->Free();
    };
    std::map<std::string, TNotifyEvent*> events{
        {"a.OnExit", &A->OnExit},         {"box.OnExit", &Box->OnExit},   {"b.OnEnter", &B->OnEnter},
        {"c.OnExit", &C->OnExit},         {"d.OnEnter", &D->OnEnter},     {"c.OnEnter", &C->OnEnter},
        {"Form.OnDeactivate", &Form->OnDeactivate}, {"Form.OnHide", &Form->OnHide}};
    *events.at(event) = handler;
  }
};

TEST(FocusFreeTest, FocusMovesWhoseHandlersFreeWhatTheyMoveStopCleanly) {
  struct TRow {
    const char* What;
    const char* Event;
    const char* Victim;
    std::function<void(TFreeingScene&)> Act;
  };
  auto hideA = [](TFreeingScene& s) { s.A->Hide(); };
  auto hideBox = [](TFreeingScene& s) { s.Box->Hide(); };
  auto disableA = [](TFreeingScene& s) { s.A->SetEnabled(false); };
  auto disableBox = [](TFreeingScene& s) { s.Box->SetEnabled(false); };
  auto toForm = [](TFreeingScene& s) { s.A->SetParent(s.Form); };
  auto toB = [](TFreeingScene& s) { s.A->SetParent(s.B); };
  auto toNone = [](TFreeingScene& s) { s.A->SetParent(nullptr); };
  auto freeA = [](TFreeingScene& s) {
    if (s.Alive(s.A)) s.A->Free();
  };
  auto focusB = [](TFreeingScene& s) { s.B->SetFocus(); };
  auto showOther = [](TFreeingScene& s) { s.Other->Show(); };
  // With no input queued, the headless modal loop ends the form with mrCancel.
  auto showModal = [](TFreeingScene& s) { s.Other->ShowModal(); };
  auto closeForm = [](TFreeingScene& s) {
    // The other form, shown behind, gets its focus back on d.
    s.Other->Show();
    s.Form->Show();
    s.A->SetFocus();
    s.Other->SetActiveControl(s.D);
    s.Form->Close();
  };
  const TRow rows[] = {
      {"hide the focused control", "a.OnExit", "a", hideA},
      {"hide the focused control", "a.OnExit", "box", hideA},
      {"hide the focused control", "box.OnExit", "Form", hideA},
      {"hide its parent", "box.OnExit", "box", hideBox},
      {"hide its parent", "a.OnExit", "box", hideBox},
      {"disable the focused control", "a.OnExit", "a", disableA},
      {"disable the focused control", "box.OnExit", "Form", disableA},
      {"disable its parent", "a.OnExit", "box", disableBox},
      {"re-parent onto the form", "box.OnExit", "a", toForm},
      {"re-parent onto the form", "box.OnExit", "box", toForm},
      {"re-parent into b", "box.OnExit", "b", toB},
      {"re-parent into b", "box.OnExit", "a", toB},
      {"take out of any parent", "box.OnExit", "box", toNone},
      {"take out of any parent", "box.OnExit", "Form", toNone},
      {"free the focused control", "box.OnExit", "a", freeA},
      {"free the focused control", "box.OnExit", "box", freeA},
      {"free the focused control", "box.OnExit", "Form", freeA},
      {"focus b", "b.OnEnter", "Form", focusB},
      {"focus moves into another form", "c.OnEnter", "Other", showOther},
      {"focus moves into another form", "Form.OnDeactivate", "Other", showOther},
      {"focus moves into a modal form", "c.OnEnter", "Other", showModal},
      {"focus moves into a modal form", "Form.OnDeactivate", "Other", showModal},
      {"close the form", "c.OnExit", "Form", closeForm},
      {"close the form", "d.OnEnter", "Form", closeForm},
      {"close the form", "d.OnEnter", "Other", closeForm},
      {"close the form", "Form.OnHide", "Form", closeForm},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(std::string(row.What) + ", " + row.Event + " frees " + row.Victim);
    TFreeingScene s;
    s.Form->Show();
    s.A->SetFocus();
    ASSERT_TRUE(s.A->Focused());
    s.FreeOn(row.Event, row.Victim);
    row.Act(s);
    EXPECT_FALSE(s.Alive(s.Victims.at(row.Victim))) << "the handler did not run";
    // What is left still works: the focus sits on something alive, and
    // whatever form is left takes the focus by Tab.
    TWinControl* f = FocusedWindow();
    EXPECT_TRUE(!f || (f->Focused() && f->CanFocus()));
    for (TForm* form : {s.Form, s.Other})
      if (s.Alive(form) && form->Visible()) HeadlessScreen().PressKey(form, VK_TAB);
  }
}

}  // namespace
