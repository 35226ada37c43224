// Forms: modal loops and their results, input blocking, closing, placement,
// the application's loop and exceptions, the message box.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/backend/HeadlessScreen.h"
#include "platform/forms/Forms.h"
#include "platform/stdctrls/StdCtrls.h"

namespace {

// Each test starts with a shown main form and a dialog, not yet shown, whose default OK and Cancel
// buttons carry modal results. ShowModal and Run block, so a test queues its input with
// Screen->Post beforehand; the queued lambdas run inside the loop, which is also where state such
// as ModalForm or InputBlocked has to be checked. A modal loop that finds its queue empty ends
// with mrCancel, so a test with too little input fails instead of hanging. The members are public
// because the tables of cases reach them through a ModalTest pointer.
class ModalTest : public ::testing::Test {
 public:
  void SetUp() override {
    Screen = &HeadlessScreen();
    // The screen is shared by the tests, so input or messages left by an earlier one would
    // otherwise turn up in this test's loops and counts.
    Screen->ClearPosted();
    Screen->ClearMessages();
    Main = new TForm(nullptr);
    Main->SetBounds(0, 0, 300, 200);
    MainButton = AddButton(Main, "Main", mrNone, 10);
    MainButton->OnClick = TNotifyEvent([this](TObject*) { ++MainClicks; });
    Main->Show();
    Dialog = new TForm(nullptr);
    Dialog->SetBounds(0, 0, 200, 100);
    Ok = AddButton(Dialog, "OK", mrOk, 10);
    Ok->SetDefault(true);
    Cancel = AddButton(Dialog, "Cancel", mrCancel, 100);
    Cancel->SetCancel(true);
  }
  // Queued lambdas refer to the forms and to locals of the test, so they are dropped before the
  // forms are freed. Dialog is null when a test has already released it.
  void TearDown() override {
    Screen->ClearPosted();
    if (Dialog) Dialog->Free();
    Main->Free();
  }
  // The form owns the button as well as being its parent, so tests free only forms. A result of
  // mrNone makes a button that runs its OnClick without ending a modal loop.
  static TButton* AddButton(TForm* form, const char* caption, TModalResult result, Integer left) {
    auto* b = new TButton(form);
    b->SetCaption(caption);
    b->SetModalResult(result);
    b->SetBounds(left, 10, 75, 25);
    b->SetParent(form);
    return b;
  }
  // Goes through the screen rather than calling the button, so that input blocking applies as it
  // would to a user. The buttons sit directly on their form: OK, at 10, 10, is clicked at 15, 15
  // of the form.
  void ClickOn(TControl* c) {
    TPoint p = c->ClientToParent({5, 5}, nullptr);
    Screen->Click(GetParentForm(c), p.X, p.Y);
  }
  THeadlessScreen* Screen = nullptr;
  TForm* Main = nullptr;
  TForm* Dialog = nullptr;
  TButton* MainButton = nullptr;
  TButton* Ok = nullptr;
  TButton* Cancel = nullptr;
  int MainClicks = 0;
};

// The same Dialog is shown again for every row, so this also checks that no result or modal state
// carries over from one showing to the next.
TEST_F(ModalTest, LoopReturnsTheResultOfHowTheDialogWasClosed) {
  struct Case {
    const char* name;
    std::function<void(ModalTest*)> input;
    TModalResult expected;
  };
  const Case cases[] = {
      {"OK clicked", [](ModalTest* t) { t->ClickOn(t->Ok); }, mrOk},
      {"Cancel clicked", [](ModalTest* t) { t->ClickOn(t->Cancel); }, mrCancel},
      {"Enter", [](ModalTest* t) { t->Screen->PressKey(t->Dialog, VK_RETURN); }, mrOk},
      {"Enter with Cancel focused", [](ModalTest* t) {
         t->Cancel->SetFocus();
         t->Screen->PressKey(t->Dialog, VK_RETURN);
       }, mrCancel},
      {"Escape", [](ModalTest* t) { t->Screen->PressKey(t->Dialog, VK_ESCAPE); }, mrCancel},
      {"close box", [](ModalTest* t) { t->Screen->CloseBox(t->Dialog); }, mrCancel},
      {"ModalResult set by code", [](ModalTest* t) { t->Dialog->SetModalResult(mrYes); }, mrYes},
      {"no input at all", nullptr, mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A row without a function posts nothing and so tests the loop with an empty queue. Capturing
    // c by reference works because ShowModal runs the lambda within this iteration.
    if (c.input) Screen->Post([this, &c] {
        Ok->SetFocus();  // the active control stays from one showing to the next
        c.input(this);
      });
    EXPECT_EQ(Dialog->ShowModal(), c.expected);
    EXPECT_EQ(Dialog->ModalResult(), c.expected);
    EXPECT_FALSE(Dialog->Visible());
    EXPECT_FALSE(Dialog->Modal());
    EXPECT_EQ(Application->ActiveForm(), Main);  // the owner's form is active again
    EXPECT_EQ(Screen->PostedCount(), 0u);
  }
}

TEST_F(ModalTest, OtherFormsTakeNoInputWhileTheModalFormIsUpButLaterFormsDo) {
  TOwnedPtr<TForm> popup(new TForm(nullptr));
  popup->SetBorderStyle(bsNone);
  popup->SetBounds(0, 0, 100, 50);
  TButton* inPopup = AddButton(popup.get(), "P", mrNone, 0);
  int popupClicks = 0;
  inPopup->OnClick = TNotifyEvent([&](TObject*) { ++popupClicks; });
  // Main is tried by mouse, by key and by its close box; none may get through. The popup is first
  // shown while the dialog's loop is already running, which is what exempts it from the blocking.
  Screen->Post([&] {
    ClickOn(MainButton);
    Screen->PressKey(Main, VK_SPACE);
    Screen->CloseBox(Main);
    EXPECT_TRUE(Main->InputBlocked());
    EXPECT_TRUE(Main->Visible());
    popup->Show();  // e.g. a drop-down list opened from the dialog
    ClickOn(inPopup);
    popup->Hide();
  });
  Screen->Post([&] { ClickOn(Ok); });
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  EXPECT_EQ(MainClicks, 0);
  EXPECT_EQ(popupClicks, 1);
  EXPECT_FALSE(Main->InputBlocked());
  ClickOn(MainButton);
  EXPECT_EQ(MainClicks, 1);
}

TEST_F(ModalTest, CloseQueryAndCloseActionCanKeepTheDialogOpen) {
  int queries = 0;
  // The first click counts 1, and 1 > 1 refuses; the second and third agree. OnClose runs only
  // after an agreed query, so its first call belongs to the second click and its second call to
  // the third.
  Dialog->OnCloseQuery = TCloseQueryEvent([&](TObject*, bool& canClose) { canClose = ++queries > 1; });
  int closes = 0;
  Dialog->OnClose = TCloseEvent([&](TObject*, TCloseAction& action) {
    if (++closes == 1) action = caNone;
  });
  for (int i = 0; i < 3; ++i) Screen->Post([this] { ClickOn(Ok); });
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  EXPECT_EQ(queries, 3);  // refused, accepted but kept by caNone, closed
  EXPECT_EQ(closes, 2);
}

TEST_F(ModalTest, DialogThatNeverAgreesToCloseEndsWhenNoInputIsLeft) {
  // The click on OK is refused and nothing else is queued. The loop then ends the dialog over the
  // handler's refusal, and the answer is mrCancel, not the mrOk of the refused click.
  Dialog->OnCloseQuery = TCloseQueryEvent([](TObject*, bool& canClose) { canClose = false; });
  Screen->Post([this] { ClickOn(Ok); });
  EXPECT_EQ(Dialog->ShowModal(), mrCancel);
  EXPECT_FALSE(Dialog->Visible());
}

TEST_F(ModalTest, ShowModalRefusesAShowingFormAndNestedLoopsUnwindInOrder) {
  Main->Show();
  EXPECT_THROW(Main->ShowModal(), EInvalidOperation);
  TOwnedPtr<TForm> inner(new TForm(nullptr));
  TButton* innerOk = AddButton(inner.get(), "OK", mrOk, 10);
  TModalResult innerResult = mrNone;
  // The inner loop runs inside this handler, so the outer loop stands still on the stack until
  // inner is closed.
  Ok->OnClick = TNotifyEvent([&](TObject*) { innerResult = inner->ShowModal(); });
  // With mrOk left on the button, the dialog would close as soon as the handler returned, before
  // the last queued input could check it.
  Ok->SetModalResult(mrNone);
  Screen->Post([this] { ClickOn(Ok); });
  // Taken from the queue by the inner loop, which the previous input has just started. Closing
  // inner here leaves the next input to the outer loop.
  Screen->Post([&] {
    EXPECT_EQ(Application->ModalForm(), inner.get());
    EXPECT_TRUE(Dialog->InputBlocked());
    ClickOn(innerOk);
  });
  Screen->Post([this] {
    EXPECT_EQ(Application->ModalForm(), Dialog);
    EXPECT_FALSE(Dialog->InputBlocked());
    ClickOn(Cancel);
  });
  EXPECT_EQ(Dialog->ShowModal(), mrCancel);
  EXPECT_EQ(innerResult, mrOk);
  EXPECT_EQ(Application->ModalForm(), nullptr);
}

TEST_F(ModalTest, DialogFreedByAHandlerEndsItsLoopWithCancel) {
  Ok->OnClick = TNotifyEvent([this](TObject*) {
    // Release puts off the freeing, since the click of a button on this very form is still being
    // handled. Clearing the pointer keeps TearDown from freeing the form a second time.
    Dialog->Release();
    Dialog = nullptr;
  });
  Ok->SetModalResult(mrNone);
  Screen->Post([this] { ClickOn(Ok); });
  Screen->Post([this] { ClickOn(MainButton); });  // input reaches the main form again
  EXPECT_EQ(Dialog->ShowModal(), mrCancel);
  EXPECT_FALSE(Main->InputBlocked());
  Application->ProcessMessages();
}

TEST_F(ModalTest, FormIsPlacedByItsPositionWhenFirstShown) {
  const TRect area = Screen->WorkArea();
  // Main is 300 by 200 at 100, 50 and the new form 200 by 100, so centring adds (300 - 200) / 2 =
  // 50 and (200 - 100) / 2 = 50: the form lands at 150, 100. Main serves as both main form and
  // owner, hence the same numbers in both rows.
  Main->SetBounds(100, 50, 300, 200);
  struct Case {
    TPosition position;
    Integer left, top;
  } const cases[] = {
      {poDesigned, 7, 9},
      {poScreenCenter, (area.Width() - 200) / 2, (area.Height() - 100) / 2},
      {poMainFormCenter, 100 + 50, 50 + 50},
      {poOwnerFormCenter, 100 + 50, 50 + 50},
  };
  Application->SetMainForm(Main);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    auto* f = new TForm(Main);
    f->SetBounds(7, 9, 200, 100);
    f->SetPosition(c.position);
    f->Show();
    EXPECT_EQ(f->Left(), c.left);
    EXPECT_EQ(f->Top(), c.top);
    f->Hide();
    f->SetBounds(1, 2, 200, 100);
    f->Show();  // only the first showing places it
    EXPECT_EQ(f->Left(), 1);
    f->Free();
  }
  // Application outlives the test while Main is freed in TearDown, so the reference must not stay
  // behind.
  Application->SetMainForm(nullptr);
}

TEST_F(ModalTest, OnlyASizeableFormTakesTheUsersNewSize) {
  for (TFormBorderStyle style : {bsSingle, bsDialog, bsSizeable}) {
    SCOPED_TRACE(style);
    Main->SetBorderStyle(style);
    // Sets the starting size again for each style, before OnResize is assigned, so that only the
    // user's resize is counted.
    Main->SetClientWidth(300);
    Main->SetClientHeight(200);
    int resized = 0;
    Main->OnResize = TNotifyEvent([&](TObject*) { ++resized; });
    Screen->UserResize(Main, 400, 250);
    const bool sizeable = style == bsSizeable;
    EXPECT_EQ(Main->ClientWidth(), sizeable ? 400 : 300);
    EXPECT_EQ(Main->ClientHeight(), sizeable ? 250 : 200);
    EXPECT_EQ(resized > 0, sizeable);
    // The handler refers to this iteration's counter; left in place, it would be called by the
    // size changes at the top of the next one.
    Main->OnResize = nullptr;
  }
}

TEST_F(ModalTest, CloseActionDecidesWhatBecomesOfAModelessForm) {
  struct Case {
    TCloseAction action;
    bool visible, minimized, freed;
  } const cases[] = {
      {caNone, true, false, false},
      {caHide, false, false, false},
      {caMinimize, true, true, false},
      {caFree, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    auto* f = new TForm(nullptr);
    f->OnClose = TCloseEvent([&](TObject*, TCloseAction& action) {
      EXPECT_EQ(action, caHide);  // what the platform offers
      action = c.action;
    });
    bool freed = false;
    f->OnDestroy = TNotifyEvent([&](TObject*) { freed = true; });
    f->Show();
    Screen->CloseBox(f);
    EXPECT_FALSE(freed);  // a handler that closed the form may still use it
    // A form closed with caFree is destroyed only here, when the pending messages are processed.
    // After that f must not be touched, so the other checks run only for a form that is still
    // alive.
    Application->ProcessMessages();
    EXPECT_EQ(freed, c.freed);
    if (!freed) {
      EXPECT_EQ(f->Visible(), c.visible);
      EXPECT_EQ(f->WindowState() == wsMinimized, c.minimized);
      f->Free();
    }
  }
}

// The key codes are 83 for S and 65 for A. With the preview on, the form sets S to 0 and the
// button never hears of it, while A reaches both. With it off, the form's handler is not called at
// all.
TEST_F(ModalTest, KeyPreviewShowsKeysToTheFormFirstAndLetsItSwallowThem) {
  std::vector<String> seen;
  Main->OnKeyDown = TKeyEvent([&](TObject*, Word& Key, TShiftState) {
    seen.push_back("form " + IntToStr(Key));
    if (Key == 'S') Key = 0;  // the form's own shortcut
  });
  MainButton->OnKeyDown = TKeyEvent([&](TObject*, Word& Key, TShiftState) { seen.push_back("button " + IntToStr(Key)); });
  MainButton->SetFocus();
  for (bool preview : {false, true}) {
    Main->SetKeyPreview(preview);
    seen.clear();
    Screen->PressKey(Main, 'S');
    Screen->PressKey(Main, 'A');
    const std::vector<String> expected =
        preview ? std::vector<String>{"form 83", "form 65", "button 65"} : std::vector<String>{"button 83", "button 65"};
    EXPECT_EQ(seen, expected) << "KeyPreview " << preview;
  }
}

// --------------------------------------------------------- application ---

class AppLoopTest : public ModalTest {};

TEST_F(AppLoopTest, HandlerThatThrowsIsShownInAMessageBoxAndTheLoopGoesOn) {
  Application->SetMainForm(Main);
  // The caption changes before the throw to show that work done up to the exception is kept.
  MainButton->OnClick = TNotifyEvent([this](TObject*) {
    MainButton->SetCaption("changed before the fault");
    throw Exception("Disk full");
  });
  String boxCaption;
  Screen->Post([this] { ClickOn(MainButton); });
  Screen->Post([&] {
    // The box is modal: this input reaches the loop it runs.
    TCustomForm* box = Application->ModalForm();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box, Main);
    boxCaption = box->Caption();
    Screen->PressKey(box, VK_RETURN);
  });
  int later = 0;
  // Runs in the application's loop again, once Enter has closed the box. Its click shows that the
  // main form takes input after the fault.
  Screen->Post([&] {
    EXPECT_EQ(Application->ModalForm(), nullptr);
    EXPECT_EQ(MainButton->Caption(), "changed before the fault");
    MainButton->OnClick = TNotifyEvent([&](TObject*) { ++later; });
    ClickOn(MainButton);
  });
  Application->Run();
  EXPECT_EQ(later, 1);
  EXPECT_EQ(Application->LastExceptionMessage(), "Disk full");
  ASSERT_EQ(Screen->Messages().size(), 1u);
  EXPECT_EQ(Screen->Messages()[0], boxCaption + ": Disk full");
  EXPECT_FALSE(Application->Terminated());
}

// A control whose every paint fails.
class TFailingPaint : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int Paints = 0;

 protected:
  // Counts before throwing, so failed attempts are included.
  void Paint() override {
    ++Paints;
    throw Exception("paint failed");
  }
};

TEST_F(AppLoopTest, PaintThatFailsIsReportedOnceNotOnEveryRound) {
  Application->SetMainForm(Main);
  auto* bad = new TFailingPaint(Main);
  bad->SetBounds(0, 100, 50, 50);
  bad->SetParent(Main);
  bad->Invalidate();
  Screen->Post([&] { Screen->PressKey(Application->ModalForm(), VK_RETURN); });
  // A second failed paint would open another box, which would block Main and keep this click from
  // counting.
  Screen->Post([&] { ClickOn(MainButton); });
  Application->Run();
  EXPECT_EQ(MainClicks, 1);
  EXPECT_EQ(bad->Paints, 1);
  EXPECT_EQ(Screen->Messages(), std::vector<String>{"Error: paint failed"});
}

TEST_F(AppLoopTest, OnExceptionReplacesTheMessageBox) {
  String seen;
  Application->OnException = decltype(Application->OnException)(
      [&](TObject*, const std::exception& e) { seen = e.what(); });
  TButton* fail = AddButton(Dialog, "Fail", mrNone, 10);
  // Moves the button below OK, which has the same left edge and would otherwise share its place.
  fail->SetTop(50);
  fail->OnClick = TNotifyEvent([](TObject*) { throw Exception("in OnClick"); });
  Screen->Post([&] { ClickOn(fail); });
  Screen->Post([this] { ClickOn(Ok); });
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  // The handler writes to a local of this test, so it must be removed before the test returns.
  Application->OnException = nullptr;
  EXPECT_EQ(seen, "in OnClick");
  EXPECT_TRUE(Screen->Messages().empty());
}

// Main is never registered here, so the first form made by CreateForm becomes the main form, and
// Run shows it. Run also frees both created forms, so neither pointer may be used afterwards; Main
// and Dialog stay with TearDown.
TEST_F(AppLoopTest, RunEndsWhenTheMainFormClosesAndFreesTheApplicationsForms) {
  TForm* owned = nullptr;
  Application->CreateForm(owned);
  owned->SetBounds(0, 0, 100, 100);
  TButton* closeButton = AddButton(owned, "Close", mrNone, 0);
  closeButton->OnClick = TNotifyEvent([&](TObject*) { owned->Close(); });
  TForm* second = nullptr;
  Application->CreateForm(second);
  EXPECT_EQ(Application->MainForm(), owned);  // the first one created
  bool destroyed = false;
  second->OnDestroy = TNotifyEvent([&](TObject*) { destroyed = true; });
  Screen->Post([&] {
    EXPECT_TRUE(owned->Visible());
    ClickOn(closeButton);
  });
  Screen->Post([&] { ADD_FAILURE() << "input after the main form closed"; });
  Application->Run();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Application->MainForm(), nullptr);
  // The input meant never to run is still queued; TearDown discards it.
  EXPECT_EQ(Screen->PostedCount(), 1u);
}

// ---------------------------------------------------------- message box ---

TEST_F(ModalTest, MessageBoxAnswersByButtonAndByHowItWasClosed) {
  struct Case {
    const char* name;
    Integer flags;
    Word key;  // 0: the close box
    Integer expected;
  } const cases[] = {
      {"OK by Enter", MB_OK, VK_RETURN, IDOK},
      {"OK closed", MB_OK, 0, IDOK},
      {"OK-Cancel by Escape", MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
      {"OK-Cancel by Enter", MB_OKCANCEL | MB_ICONWARNING, VK_RETURN, IDOK},
      {"Yes-No by Enter", MB_YESNO | MB_ICONQUESTION, VK_RETURN, IDYES},
      {"Yes-No by accelerator", MB_YESNO, 'N', IDNO},
      {"Yes-No closed", MB_YESNO, 0, IDNO},
      {"Yes-No-Cancel by Escape", MB_YESNOCANCEL, VK_ESCAPE, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen->Post([&] {
      TCustomForm* box = Application->ModalForm();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->Caption(), "Title");
      EXPECT_FALSE(box->Resizable());
      // The accelerator row is sent as Alt with a character, because accelerators are matched on
      // characters and not on key presses.
      if (!c.key) Screen->CloseBox(box);
      else if (c.key == 'N') Screen->TypeChar(box, 'n', {ssAlt});
      else Screen->PressKey(box, c.key);
    });
    EXPECT_EQ(Application->MessageBox("Save the changes?", "Title", c.flags), c.expected);
  }
}

TEST_F(ModalTest, MessageBoxWrapsLongTextAndGrowsToHoldIt) {
  const String longText(40, 'w');
  String words;
  // Gives 150 characters with spaces to break at, too long for one line within the width limit of
  // 428 checked below.
  for (int i = 0; i < 30; ++i) words += "word ";
  Integer shortHeight = 0, longHeight = 0, shortWidth = 0, longWidth = 0;
  for (auto [text, height, width] : {std::tuple{String("Short"), &shortHeight, &shortWidth},
                                     std::tuple{words, &longHeight, &longWidth}}) {
    // Structured bindings are copied into captures of their own, as C++17 does not let a lambda
    // capture them directly. The lambda only measures the box; with no input left, the box then
    // closes by itself.
    Screen->Post([&, height = height, width = width] {
      *height = Application->ModalForm()->ClientHeight();
      *width = Application->ModalForm()->ClientWidth();
    });
    Application->MessageBox(text, "T", MB_OK | MB_ICONINFORMATION);
  }
  EXPECT_GT(longHeight, shortHeight);  // several lines
  EXPECT_GT(longWidth, shortWidth);
  EXPECT_LE(longWidth, 12 + 32 + 12 + 360 + 12);  // wrapped, not one long line
}

}  // namespace
