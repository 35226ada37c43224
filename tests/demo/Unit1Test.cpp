#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "demo/DemoFixture.h"
#include "platform/controls/Clipboard.h"
#include "platform/streaming/TypInfo.h"

namespace {

class Unit1Test : public DemoFixture {};

// --------------------------------------------------------------- start ---

TEST_F(Unit1Test, StartsWithThreePagesListedTheFirstActiveAndAFixedWindow) {
  EXPECT_EQ(ItemsOf(Form->ComboBox3), (Strings{"Pontrel", "Support", "Test Tab 1"}));
  EXPECT_EQ(Form->ComboBox3->ItemIndex(), 0);
  ASSERT_EQ(Tab->PageCount(), 3);
  EXPECT_EQ(Tab->ActiveTab(), Form->OrvekTabSheet1);
  for (Integer i = 0; i < 3; ++i) EXPECT_EQ(Tab->Pages(i)->ImageIndex(), i);
  EXPECT_EQ(Tab->Images(), Form->ImageList1);
  EXPECT_EQ(Form->ImageList1->Count(), 6);
  EXPECT_EQ(Form->ImageList2->Count(), 4);
  EXPECT_EQ(Form->ImageList3->Count(), 8);
  EXPECT_EQ(Form->OrvekTabSheet1->Width(), 256);
  EXPECT_EQ(Form->OrvekTabSheet1->Height(), 374);
  EXPECT_TRUE(Form->OrvekTabSheet1->Visible());
  EXPECT_FALSE(Form->OrvekTabSheet2->Visible());

  EXPECT_EQ(Form->Caption(), "TOrvekTabControl v1.0.1 Demo");
  EXPECT_EQ(Form->ClientWidth(), 745);
  EXPECT_EQ(Form->ClientHeight(), 569);
  EXPECT_EQ(Form->BorderStyle(), bsSingle);
  EXPECT_EQ(Form->BorderIcons(), TBorderIcons({biSystemMenu, biMinimize}));
  EXPECT_EQ(Form->Position(), poScreenCenter);
  // Centred means half of the space left over on each side; the integer division drops an odd
  // pixel.
  const TRect work = Application->Driver()->WorkArea();
  EXPECT_EQ(Form->Left(), work.Left + (work.Width() - Form->Width()) / 2);
  EXPECT_EQ(Form->Top(), work.Top + (work.Height() - Form->Height()) / 2);
  // A resize is tried as a user would, since the border style alone does not show that the size
  // holds.
  Screen().UserResize(Form, 900, 700);
  EXPECT_EQ(Form->ClientWidth(), 745) << "fixed size";
}

// Nothing of the window is cut off or covered at start: every control, the
// labels at the width their captions need included, lies within its parent
// (the pages not shown yet too) and clear of its shown siblings. The tab control's
// own unnamed children (its hidden focus button outside, each page's
// background picture under everything) are left out.
TEST_F(Unit1Test, EveryControlFitsInsideItsParentAtStart) {
  // A std::function and not auto, so that the lambda can call itself through the captured name.
  std::function<void(const TWinControl*)> check = [&](const TWinControl* parent) {
    const TRect client = parent->ClientRect();
    std::vector<const TControl*> placed;
    for (Integer i = 0; i < parent->ControlCount(); ++i) {
      const TControl* c = parent->Controls(i);
      // Skipping an unnamed control also leaves out whatever it contains, as the recursion below
      // is not reached.
      if (c->Name().empty()) continue;
      const TRect r = c->BoundsRect();
      EXPECT_TRUE(r.Left >= client.Left && r.Top >= client.Top && r.Right <= client.Right &&
                  r.Bottom <= client.Bottom)
          << c->Name() << " " << r.Left << "," << r.Top << "-" << r.Right << "," << r.Bottom << " outside "
          << parent->Name() << " " << client.Width() << "x" << client.Height();
      for (const TControl* other : placed) {
        // A hidden control is spared only the overlap test: it was held to its parent's bounds
        // above, and its children are still walked below.
        if (!c->Visible()) break;
        const TRect o = other->BoundsRect();
        // The strict comparisons let neighbours touch: with one control ending at 100 and the next
        // starting at 100, 100 < 100 is false and nothing is reported.
        EXPECT_FALSE(r.Left < o.Right && o.Left < r.Right && r.Top < o.Bottom && o.Top < r.Bottom)
            << c->Name() << " covers " << other->Name();
      }
      // Added only after its own comparison, so a control never meets itself and each pair of
      // shown siblings is tested once.
      if (c->Visible()) placed.push_back(c);
      if (auto* w = dynamic_cast<const TWinControl*>(c)) check(w);
    }
  };
  check(Form);
}

// The description builds every component the class names, of its type.
TEST_F(Unit1Test, EveryMemberIsTheComponentOfItsName) {
  const TClassInfo* info = FindClassInfo("TForm1");
  ASSERT_NE(info, nullptr);
  // Without the fixed count, a field lost from the class's table would just not be looped over and
  // the test would still pass. The number has to change whenever a member is added or removed.
  EXPECT_EQ(info->Fields.size(), 78u);
  for (const TFieldInfo& field : info->Fields) {
    TComponent* c = Form->FindComponent(field.Name);
    ASSERT_NE(c, nullptr) << field.Name;
    EXPECT_TRUE(field.Accepts(c)) << field.Name;
  }
}

// Every editor shows the control's value at start, and reading the
// description ran none of their handlers (a handler would have rewritten a
// property with its own idea of the text).
TEST_F(Unit1Test, EditorsShowTheControlsInitialValues) {
  struct Row {
    TEdit* Edit;
    // Wide enough for the unsigned tab sizes and signed for the positions, which may be negative.
    Int64 Value;
  };
  const Row rows[] = {
      {Form->Edit1, Tab->TabsWidth()},          {Form->Edit2, Tab->TabsHeight()},
      {Form->Edit3, Tab->MarginLeft()},         {Form->Edit4, Tab->MarginRight()},
      {Form->Edit5, Tab->MarginTop()},          {Form->Edit6, Tab->MarginBottom()},
      {Form->Edit7, Tab->TextMarginLeft()},     {Form->Edit8, Tab->TextMarginTop()},
      {Form->Edit9, Tab->TextMarginRight()},    {Form->Edit10, Tab->TextMarginBottom()},
      {Form->Edit11, Tab->ImageTangentialPosition()},
      {Form->Edit12, Tab->ImageNormalPosition()},
      {Form->Edit13, Tab->CloseButtonTangentialPosition()},
      {Form->Edit14, Tab->CloseButtonNormalPosition()},
  };
  for (const Row& r : rows) EXPECT_EQ(r.Edit->Text(), IntToStr(r.Value)) << r.Edit->Name();
  // Literal values for two of the rows, because the loop above compares the edit with the control
  // and would pass if both were wrong in the same way.
  EXPECT_EQ(Tab->TabsWidth(), 150u);
  EXPECT_EQ(Tab->TextMarginLeft(), 40);
  EXPECT_EQ(Form->ComboBox1->ItemIndex(), Tab->TabsPosition());
  EXPECT_EQ(Form->ComboBox2->ItemIndex(), Tab->BackgroundGradientDirection());
  EXPECT_EQ(Form->ComboBox4->ItemIndex(), Tab->ColorScheme());
  EXPECT_EQ(Form->ComboBox4->Items()->Count(), 11);
  EXPECT_EQ(Form->CheckBox1->Checked(), Tab->RotateTabs());
  EXPECT_EQ(Form->CheckBox3->Checked(), Tab->DrawCloseButton());
  // This edit and combo sit on the third page and show that page's caption and image index, not
  // properties of the control.
  EXPECT_EQ(Form->Edit15->Text(), "Test Tab 1");
  EXPECT_EQ(Form->ComboBox5->ItemIndex(), 2);
}

// ------------------------------------------------------ page management ---

TEST_F(Unit1Test, AddTwiceThenRemove) {
  Click(Form->Button5);
  ASSERT_EQ(Tab->PageCount(), 4);
  TOrvekTabSheet* added = Tab->Pages(3);
  EXPECT_EQ(Tab->ActiveTab(), added);
  // The number is the page count before the click less one: 3 pages give 2, 4 give 3, and an empty
  // control gives -1.
  EXPECT_EQ(added->Caption(), "Test Tab 2");
  EXPECT_EQ(added->ImageIndex(), 2);
  EXPECT_EQ(added->Owner(), Form);
  EXPECT_TRUE(added->Visible());
  ExpectPageListInStep();

  // The new page carries the editor page's four controls.
  ASSERT_EQ(added->ControlCount(), 5);  // with the page's background picture
  TEdit* edit = nullptr;
  TComboBox* combo = nullptr;
  // The new page's editors are looked up by type. This works because the page has one edit and one
  // combo; with two of a type the last would win.
  for (Integer i = 0; i < added->ControlCount(); ++i) {
    if (auto* e = dynamic_cast<TEdit*>(added->Controls(i))) edit = e;
    if (auto* c = dynamic_cast<TComboBox*>(added->Controls(i))) combo = c;
  }
  ASSERT_TRUE(edit && combo);
  EXPECT_EQ(edit->Text(), "Test Tab 2");
  EXPECT_EQ(edit->Width(), Tab->PageRect().Width() - 16);
  EXPECT_EQ(combo->Style(), csDropDownList);
  // One entry for each of the six pictures in ImageList1, which the tabs take their images from.
  EXPECT_EQ(ItemsOf(combo), (Strings{"0", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(combo->ItemIndex(), 2);

  Click(Form->Button5);
  EXPECT_EQ(PageCaptions(), (Strings{"Pontrel", "Support", "Test Tab 1", "Test Tab 2", "Test Tab 3"}));
  EXPECT_EQ(Tab->TabIndex(), 4);
  ExpectPageListInStep();

  Click(Form->Button6);
  EXPECT_EQ(PageCaptions(), (Strings{"Pontrel", "Support", "Test Tab 1", "Test Tab 2"}));
  EXPECT_EQ(Tab->TabIndex(), 0);
  ExpectPageListInStep();

  Click(Form->Button5);
  EXPECT_EQ(Tab->ActiveTab()->Caption(), "Test Tab 3") << "numbers repeat after a removal";
}

// The replacement for a removed active page is the first page whose tab is
// shown, not the removed page's neighbour.
TEST_F(Unit1Test, RemovingTheActivePageSelectsTheFirstShownPage) {
  Click(Form->Button5);
  Tab->SetTabIndex(2);
  // Four pages are there now and "Test Tab 1" at index 2 is active. Once it is removed, page 0 is
  // passed over because its tab is hidden, and the choice falls on page 1, "Support", not on "Test
  // Tab 2", which moves into index 2.
  Form->OrvekTabSheet1->SetTabVisible(false);
  // A hidden tab keeps its entry: the list follows the pages, not the tabs that are shown.
  ExpectPageListInStep();
  Click(Form->Button6);
  EXPECT_EQ(PageCaptions(), (Strings{"Pontrel", "Support", "Test Tab 2"}));
  EXPECT_EQ(Tab->ActiveTab(), Form->OrvekTabSheet2);
  ExpectPageListInStep();
  EXPECT_EQ(Form->OrvekTabSheet3, nullptr) << "the member of a freed page is emptied";
  // The edit was on the removed page and was freed with it, so its member is emptied too.
  EXPECT_EQ(Form->Edit15, nullptr);
}

TEST_F(Unit1Test, RemoveWithoutPagesChangesNothingAndAddThenCountsFromMinusOne) {
  for (int i = 0; i < 3; ++i) Click(Form->Button6);
  ASSERT_EQ(Tab->PageCount(), 0);
  EXPECT_EQ(Tab->ActiveTab(), nullptr);
  EXPECT_EQ(Form->ComboBox3->Items()->Count(), 0);
  EXPECT_EQ(Form->ComboBox3->ItemIndex(), -1);

  // One click more than there are pages, to reach the handler with no active page.
  Click(Form->Button6);
  EXPECT_EQ(Tab->PageCount(), 0);
  EXPECT_EQ(Form->ComboBox3->ItemIndex(), -1);
  // An exception in a click handler need not surface in the test itself, so the application's last
  // message is checked as well.
  EXPECT_EQ(Application->LastExceptionMessage(), "");

  Click(Form->Button5);
  EXPECT_EQ(PageCaptions(), Strings{"Test Tab -1"});
  ExpectPageListInStep();
}

TEST_F(Unit1Test, PickingInThePageListSelectsThePage) {
  Click(Form->ComboBox3);  // opens the list
  // With the list closed again, each Down changes the selection directly, from index 0 to 1 and
  // then to 2.
  Screen().PressKey(Form, VK_ESCAPE);
  Screen().PressKey(Form, VK_DOWN);
  EXPECT_EQ(Tab->TabIndex(), 1);
  Screen().PressKey(Form, VK_DOWN);
  EXPECT_EQ(Tab->ActiveTab(), Form->OrvekTabSheet3);
  ExpectPageListInStep();
}

TEST_F(Unit1Test, TypingInACaptionEditRenamesTabAndListEntryPerKeystroke) {
  // The caption edit lies on the third page, which has to be active before the edit can be
  // clicked.
  Tab->SetTabIndex(2);
  Click(Form->Edit15);
  // The click may leave the caret anywhere in the text; End moves it behind "Test Tab 1", so that
  // x and y are appended.
  Screen().PressKey(Form, VK_END);
  for (const char* typed : {"x", "y"}) {
    Screen().TypeText(Form, typed);
    EXPECT_EQ(Form->OrvekTabSheet3->Caption(), Form->Edit15->Text());
    ExpectPageListInStep();
  }
  EXPECT_EQ(Form->OrvekTabSheet3->Caption(), "Test Tab 1xy");
  Retype(Form->Edit15, "");
  EXPECT_EQ(Form->OrvekTabSheet3->Caption(), "");
  // An empty caption leaves an empty entry in place, so the indexes of list and pages still match.
  EXPECT_EQ(Form->ComboBox3->Items()->Strings(2), "");

  // A page made by "Add" uses the same handlers for its own editors.
  Click(Form->Button5);
  TOrvekTabSheet* added = Tab->ActiveTab();
  TEdit* edit = nullptr;
  for (Integer i = 0; i < added->ControlCount(); ++i)
    if (auto* e = dynamic_cast<TEdit*>(added->Controls(i))) edit = e;
  ASSERT_NE(edit, nullptr);
  Retype(edit, "Mine");
  EXPECT_EQ(added->Caption(), "Mine");
  EXPECT_EQ(Form->ComboBox3->Items()->Strings(3), "Mine");
  EXPECT_EQ(Form->OrvekTabSheet3->Caption(), "") << "other pages keep their captions";
}

TEST_F(Unit1Test, ImageComboSetsItsPagesImage) {
  Tab->SetTabIndex(2);
  Click(Form->ComboBox5);
  Screen().PressKey(Form, VK_ESCAPE);
  Screen().PressKey(Form, VK_DOWN);
  // The combo started at 2, so one Down gives 3. The first page is checked to show that only the
  // combo's own page changed.
  EXPECT_EQ(Form->OrvekTabSheet3->ImageIndex(), 3);
  EXPECT_EQ(Form->OrvekTabSheet1->ImageIndex(), 0);
}

// A caption or image handler fired by a control that is not on a page is
// the class library's cast error, not a crash.
TEST_F(Unit1Test, PageEditorHandlersNeedAPage) {
  // Called directly and not through input, so that the exception reaches EXPECT_THROW. The senders
  // are editors of the property panel, which lie on no page.
  EXPECT_THROW(Form->Edit15Change(Form->Edit1), EInvalidCast);
  EXPECT_THROW(Form->ComboBox5Change(Form->ComboBox1), EInvalidCast);
}

TEST_F(Unit1Test, AddUnderRightToLeftMovesTheNewLabelsByTheirWidth) {
  // Keeps the page's control order, Caption first and Image Index second, so labels of two pages
  // can be compared by index.
  auto labelsOf = [](TOrvekTabSheet* page) {
    std::vector<TLabel*> labels;
    for (Integer i = 0; i < page->ControlCount(); ++i)
      if (auto* l = dynamic_cast<TLabel*>(page->Controls(i))) labels.push_back(l);
    return labels;
  };
  Click(Form->Button5);
  std::vector<TLabel*> ltr = labelsOf(Tab->ActiveTab());
  ASSERT_EQ(ltr.size(), 2u);
  EXPECT_EQ(ltr[0]->Left(), 8);
  EXPECT_EQ(ltr[0]->Caption(), "Caption");
  EXPECT_EQ(ltr[1]->Caption(), "Image Index");
  EXPECT_TRUE(ltr[0]->Transparent());

  Click(Form->CheckBox2);
  ASSERT_EQ(Tab->BiDiMode(), bdRightToLeft);
  Click(Form->Button5);
  std::vector<TLabel*> rtl = labelsOf(Tab->ActiveTab());
  ASSERT_EQ(rtl.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(rtl[i]->Width(), ltr[i]->Width());
    // The new label starts where its left-to-right counterpart ends: for a label at 8, a width of
    // 40 would give 48.
    EXPECT_EQ(rtl[i]->Left(), ltr[i]->Left() + ltr[i]->Width()) << rtl[i]->Caption();
  }
  EXPECT_EQ(ltr[0]->Left(), 8) << "labels placed before keep their place";
}

// -------------------------------------------------------- property panel ---

// The number edits take typing as typed: every change reaches the control,
// and the edit shows what the control kept only once the person leaves it
// (Tab, a click elsewhere) or presses Enter; until then a partial number
// (a first digit below the minimum, a lone "-", an empty text) stays.
TEST_F(Unit1Test, NumberEditsTakeTypingAndShowTheKeptValueWhenDone) {
  struct Step {
    TEdit* Edit;
    const char* Typed;
    Word Done;  // VK_RETURN, VK_TAB, or 0 for a click on the page list
    std::function<Int64()> Property;
    Int64 Kept;
    const char* Shown;  // after Done
  };
  const Step steps[] = {
      {Form->Edit1, "300", VK_RETURN, [&] { return Tab->TabsWidth(); }, 300, "300"},
      {Form->Edit1, "150", VK_TAB, [&] { return Tab->TabsWidth(); }, 150, "150"},
      {Form->Edit7, "-7", VK_RETURN, [&] { return Tab->TextMarginLeft(); }, -7, "-7"},
      // Below the minimum (the two text margins, -7 + 40): raised when left.
      {Form->Edit1, "1", 0, [&] { return Tab->TabsWidth(); }, 33, "33"},
      // Out of the integer range: the fallback 50.
      {Form->Edit1, "99999999999", VK_RETURN, [&] { return Tab->TabsWidth(); }, 50, "50"},
      {Form->Edit2, "", VK_TAB, [&] { return Tab->TabsHeight(); }, 20, "20"},
      {Form->Edit8, "-", VK_RETURN, [&] { return Tab->TextMarginTop(); }, 3, "3"},
      {Form->Edit10, "q", VK_TAB, [&] { return Tab->TextMarginBottom(); }, 3, "3"},
      // A negative margin reads back as typed, not as its unsigned pattern.
      {Form->Edit3, "-16", VK_RETURN, [&] { return Integer(Tab->MarginLeft()); }, -16, "-16"},
      // The image and close button offsets: a text that is no number shows
      // the fallback the control took.
      {Form->Edit11, "abc", VK_TAB, [&] { return Tab->ImageTangentialPosition(); }, 2, "2"},
      {Form->Edit12, "-", VK_RETURN, [&] { return Tab->ImageNormalPosition(); }, 2, "2"},
      {Form->Edit13, " ", 0, [&] { return Tab->CloseButtonTangentialPosition(); }, 2, "2"},
      {Form->Edit14, "-3", VK_RETURN, [&] { return Tab->CloseButtonNormalPosition(); }, -3, "-3"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Edit->Name() + " <- \"" + step.Typed + "\"");
    Retype(step.Edit, step.Typed);
    EXPECT_EQ(step.Edit->Text(), step.Typed) << "left as typed while the person types";
    EXPECT_EQ(step.Property(), step.Kept) << "the value reaches the control at once";
    if (step.Done) Screen().PressKey(Form, step.Done);
    else Click(Form->ComboBox3);
    EXPECT_EQ(step.Edit->Text(), step.Shown);
    EXPECT_EQ(step.Property(), step.Kept);
  }

  // Typed digit by digit at the caret: each lands after the one before.
  Retype(Form->Edit1, "2");
  Screen().TypeText(Form, "75");
  EXPECT_EQ(Form->Edit1->Text(), "275");
  EXPECT_EQ(Tab->TabsWidth(), 275u);
  // Enter leaves the caret after the value, so typing goes on there.
  Screen().PressKey(Form, VK_RETURN);
  EXPECT_EQ(Form->Edit1->CaretPos(), 3);

  // Pasted whole: the largest width that fits, shown when left.
  Clipboard()->SetAsText("8000");
  Screen().PressKey(Form, 'A', {ssCtrl});
  Screen().PressKey(Form, 'V', {ssCtrl});
  EXPECT_EQ(Form->Edit1->Text(), "8000");
  EXPECT_LT(Tab->TabsWidth(), 425u);
  Screen().PressKey(Form, VK_TAB);
  EXPECT_EQ(Form->Edit1->Text(), IntToStr(Tab->TabsWidth()));
}

// Each edit drives its own property: every one gets a value unlike its
// neighbours' (pasted whole, so that no partial number is read back), and
// then each property holds its own edit's value.
TEST_F(Unit1Test, EachEditSetsItsOwnProperty) {
  struct Row {
    TEdit* Edit;
    const char* Value;
    std::function<Int64()> Property;
  };
  // The width has to stay above the sum of the two text margins, here 160 against 41 + 42 = 83, or
  // the control would raise it and the edit would show another number.
  const Row rows[] = {
      {Form->Edit1, "160", [&] { return Tab->TabsWidth(); }},
      {Form->Edit2, "45", [&] { return Tab->TabsHeight(); }},
      {Form->Edit3, "11", [&] { return Tab->MarginLeft(); }},
      {Form->Edit4, "12", [&] { return Tab->MarginRight(); }},
      {Form->Edit5, "13", [&] { return Tab->MarginTop(); }},
      {Form->Edit6, "14", [&] { return Tab->MarginBottom(); }},
      {Form->Edit7, "41", [&] { return Tab->TextMarginLeft(); }},
      {Form->Edit8, "16", [&] { return Tab->TextMarginTop(); }},
      {Form->Edit9, "42", [&] { return Tab->TextMarginRight(); }},
      {Form->Edit10, "6", [&] { return Tab->TextMarginBottom(); }},
      {Form->Edit11, "7", [&] { return Tab->ImageTangentialPosition(); }},
      {Form->Edit12, "8", [&] { return Tab->ImageNormalPosition(); }},
      {Form->Edit13, "9", [&] { return Tab->CloseButtonTangentialPosition(); }},
      {Form->Edit14, "10", [&] { return Tab->CloseButtonNormalPosition(); }},
  };
  for (const Row& r : rows) {
    Click(r.Edit);
    Clipboard()->SetAsText(r.Value);
    Screen().PressKey(Form, 'A', {ssCtrl});
    Screen().PressKey(Form, 'V', {ssCtrl});
  }
  // Checked in a second pass, after every paste: an edit that overwrote the property of an earlier
  // row would go unnoticed if each row were checked at once.
  for (const Row& r : rows) {
    EXPECT_EQ(IntToStr(r.Property()), r.Value) << r.Edit->Name();
    EXPECT_EQ(r.Edit->Text(), r.Value) << r.Edit->Name();
  }
}

TEST_F(Unit1Test, PositionEditsKeepWhatWasTyped) {
  Retype(Form->Edit11, "x");
  EXPECT_EQ(Tab->ImageTangentialPosition(), 2);
  // These edits are not written back, unlike the size and margin edits: the property is 2 while
  // the text still reads x.
  EXPECT_EQ(Form->Edit11->Text(), "x");
  // Typing this passes through a lone minus sign, which is no number; it survives until the 7
  // arrives only because the text is left alone.
  Retype(Form->Edit14, "-7");
  EXPECT_EQ(Tab->CloseButtonNormalPosition(), -7);
  EXPECT_EQ(Form->Edit14->Text(), "-7");
}

TEST_F(Unit1Test, CombosAndCheckBoxesSetTheirProperties) {
  Click(Form->ComboBox1);
  Screen().PressKey(Form, VK_ESCAPE);
  Screen().PressKey(Form, VK_UP);
  EXPECT_EQ(Tab->TabsPosition(), bpBelow);
  Click(Form->ComboBox2);
  Screen().PressKey(Form, VK_ESCAPE);
  Screen().PressKey(Form, VK_DOWN);
  EXPECT_EQ(Tab->BackgroundGradientDirection(), gdVertical);
  Click(Form->ComboBox4);
  Screen().PressKey(Form, VK_ESCAPE);
  Screen().PressKey(Form, VK_DOWN);
  ASSERT_EQ(Tab->ColorScheme(), csBlue);
  // Taken under csBlue, to show after the switch that csCustom brings no colours of its own.
  const TColor blue = Tab->BoxColor1();
  Screen().PressKey(Form, VK_END);
  EXPECT_EQ(Tab->ColorScheme(), csCustom);
  EXPECT_EQ(Tab->BoxColor1(), blue) << "csCustom keeps the colours";

  struct Row {
    TCheckBox* Box;
    std::function<bool()> Property;
  };
  const Row rows[] = {
      {Form->CheckBox1, [&] { return Tab->RotateTabs(); }},
      {Form->CheckBox3, [&] { return Tab->DrawCloseButton(); }},
      {Form->CheckBox4, [&] { return Tab->CustomClose(); }},
      {Form->CheckBox5, [&] { return Tab->RTLReading(); }},
      {Form->CheckBox6, [&] { return Tab->CustomArrow(); }},
      {Form->CheckBox2, [&] { return Tab->BiDiMode() == bdRightToLeft; }},
  };
  // The first click turns the property on and the second turns it off, which also hands the next
  // row the state this one started from.
  for (const Row& r : rows) {
    Click(r.Box);
    EXPECT_TRUE(r.Property()) << r.Box->Name();
    Click(r.Box);
    EXPECT_FALSE(r.Property()) << r.Box->Name();
  }
}

// The strip is drawn again as soon as RightToLeft is ticked or unticked, so
// that a click always lands on the tab drawn under it.
TEST_F(Unit1Test, RightToLeftRedrawsTheStripAtOnce) {
  // The control's pixels on the form: what the person sees of it.
  auto tabPicture = [&] {
    BitmapPtr form(new TBitmap);
    Screen().Compose(Form, *form);
    const TPoint at = OnForm(Tab, {0, 0});
    std::vector<TColor> pixels;
    for (Integer y = 0; y < Tab->Height(); ++y)
      for (Integer x = 0; x < Tab->Width(); ++x) pixels.push_back(form->GetPixel(at.X + x, at.Y + y));
    return pixels;
  };
  const std::vector<TColor> start = tabPicture();
  Click(Form->CheckBox2);
  ASSERT_EQ(Tab->BiDiMode(), bdRightToLeft);
  EXPECT_NE(tabPicture(), start) << "the mirrored strip is shown at once";
  Click(Form->CheckBox2);
  ASSERT_EQ(Tab->BiDiMode(), bdLeftToRight);
  EXPECT_EQ(tabPicture(), start) << "the strip is drawn left to right again without the pointer crossing it";

  const TRect third = TabRect(2);
  ClickTab({(third.Left + third.Right) / 2, (third.Top + third.Bottom) / 2});
  EXPECT_EQ(Tab->TabIndex(), 2);
}

// An arrow key the strip does not use (past the last tab, or across a side
// strip) finds no sibling of the control that takes and shows the focus (the
// group boxes show none), so the focus stays where the person sees it.
TEST_F(Unit1Test, ArrowKeysAtTheEndOfTheStripKeepTheFocusOnTheControl) {
  ASSERT_EQ(Tab->TabsPosition(), bpLeft);
  const TRect first = TabRect(0);
  ClickTab({(first.Left + first.Right) / 2, (first.Top + first.Bottom) / 2});
  ASSERT_EQ(Form->ActiveControl(), Tab);
  for (Word key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT}) {
    Screen().PressKey(Form, key);
    EXPECT_EQ(Form->ActiveControl(), Tab) << key;
  }
  EXPECT_EQ(Tab->TabIndex(), Tab->PageCount() - 1);
}

// ------------------------------------------------------------------ links ---

// The opener is a script that writes its one argument to a file.
class LinkTest : public Unit1Test {
 protected:
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "needs a process: the opener is a program";
#endif
    char dir[] = "/tmp/orv-demo-links-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    Dir = dir;
    Opener = Dir + "/opener";
    std::ofstream(Opener) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.$$.tmp\" && mv \"$0.$$.tmp\" \"$0.out\"\n";
    ASSERT_EQ(chmod(Opener.c_str(), 0755), 0);
    setenv("ORV_OPENER", Opener.c_str(), 1);
    Unit1Test::SetUp();
  }
  void TearDown() override {
    if (IsSkipped()) return;
    Unit1Test::TearDown();
    unsetenv("ORV_OPENER");
    std::remove((Opener + ".out").c_str());
    std::remove(Opener.c_str());
    rmdir(Dir.c_str());
  }
  // What the opener was given by the click, waiting for it to run.
  String Opened(TLabel* Link) {
    std::remove((Opener + ".out").c_str());
    Click(Link);
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(Opener + ".out");
      if (in) {
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "(not opened)";
  }
  String Dir, Opener;
};

TEST_F(LinkTest, LinkLabelsOpenTheirTargets) {
  EXPECT_EQ(Form->Label23->Cursor(), crHandPoint);
  EXPECT_EQ(Opened(Form->Label23), "mailto:team@orvek.example");
  EXPECT_EQ(Opened(Form->Label25), Tab->Homepage());
  EXPECT_EQ(Form->Label25->Caption(), Tab->Homepage());
  // The support link is on the second page, which has to be shown before its label can be clicked.
  Tab->SetTabIndex(1);
  EXPECT_EQ(Opened(Form->Label38), "https://www.orvek.example/support");
}

// ------------------------------------------------------------------ close ---

TEST_F(Unit1Test, ClosingTheWindowWithAddedPagesFreesTheControlFirst) {
  // Added pages are owned by the form but sit on the tab control, so closing has to cope with both
  // ties.
  Click(Form->Button5);
  Click(Form->Button5);
  // The form object outlives Close: its members are read below, and TearDown frees it.
  Form->Close();
  EXPECT_EQ(Form->OrvekTabControl1, nullptr);
  EXPECT_EQ(Form->OrvekTabSheet1, nullptr);
  EXPECT_EQ(Form->Label23, nullptr);
  EXPECT_NE(Form->GroupBox1, nullptr) << "only the control and what was on it";
}

}  // namespace
