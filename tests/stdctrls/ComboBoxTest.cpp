// TComboBox driven through the headless screen: the drop-down list in its
// popup form by mouse and keys, OnChange counts, type-ahead, the items, the
// styles.
#include "platform/graphics/Graphics.h"
#include "stdctrls/Fixture.h"

namespace {

class ComboBoxTest : public StdCtrlsTest {
 protected:
  // A shown, focused drop-down list at (20, 30) on a form placed at (100, 50).
  TComboBox* ShownList(std::initializer_list<const char*> items, Integer selected = -1) {
    Form->SetBounds(100, 50, 400, 300);
    TComboBox* c = Add<TComboBox>(20, 30, 145, 21);
    c->SetStyle(csDropDownList);
    for (const char* i : items) c->Items()->Add(i);
    c->SetItemIndex(selected);
    c->OnChange = Counting(Changes);
    c->OnDropDown = Counting(DropDowns);
    c->OnCloseUp = Counting(CloseUps);
    Show();
    c->SetFocus();
    return c;
  }
  TCustomForm* Popup(TComboBox* c) { return dynamic_cast<TCustomForm*>(c->PopupForm()); }
  // The centre of item i of the open list, in the popup's coordinates.
  TPoint ItemPoint(TComboBox* c, Integer i) {
    return {c->Width() / 2, 1 + (i - c->TopIndex()) * c->ItemHeight() + c->ItemHeight() / 2};
  }
  void Key(Word K, TShiftState Shift = {}) { Screen->PressKey(Form, K, Shift); }
  TCounter Changes, DropDowns, CloseUps;
};

const std::initializer_list<const char*> Sides = {"bpAbove", "bpBelow", "bpLeft", "bpRight"};

TEST_F(ComboBoxTest, ClickOpensThePopupUnderTheBoxAndClickingAnItemPicksIt) {
  TComboBox* c = ShownList(Sides, 2);
  ClickOn(c);
  ASSERT_TRUE(c->DroppedDown());
  TCustomForm* popup = Popup(c);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->BorderStyle(), bsNone);
  EXPECT_EQ(popup->BoundsRect(), Bounds(100 + 20, 50 + 30 + 21, 145, 4 * 13 + 2));  // screen coordinates
  EXPECT_EQ(Screen->Forms().back(), popup);  // above everything
  EXPECT_TRUE(c->Focused());  // the list takes no focus
  EXPECT_EQ(Application->ActiveForm(), Form);
  EXPECT_EQ(c->HighlightIndex(), 2);
  EXPECT_EQ(DropDowns.Count, 1);

  TPoint p = ItemPoint(c, 0);
  Screen->MouseMove(popup, p.X, p.Y);
  EXPECT_EQ(c->HighlightIndex(), 0);
  Screen->Click(popup, p.X, p.Y);
  EXPECT_FALSE(c->DroppedDown());
  EXPECT_EQ(c->ItemIndex(), 0);
  EXPECT_EQ(c->Text(), "bpAbove");
  EXPECT_EQ(Changes.Count, 1);
  EXPECT_EQ(CloseUps.Count, 1);
  Application->ProcessMessages();  // the popup form goes once its click is over
  EXPECT_EQ(Screen->Forms().back(), Form);

  // Picking the selected item again changes nothing.
  ClickOn(c);
  p = ItemPoint(c, 0);
  Screen->Click(Popup(c), p.X, p.Y);
  EXPECT_EQ(Changes.Count, 1);
  EXPECT_EQ(CloseUps.Count, 2);
}

TEST_F(ComboBoxTest, PressOutsideOrOnTheBoxClosesWithoutAChange) {
  TComboBox* c = ShownList(Sides, 1);
  auto* other = Add<TCheckBox>(20, 100, 100, 17);
  ClickOn(c);
  ASSERT_TRUE(c->DroppedDown());
  TPoint p = ItemPoint(c, 3);
  Screen->MouseMove(Popup(c), p.X, p.Y);  // highlighted, not picked
  ClickOn(other);  // the press closes the list and still reaches the check box
  EXPECT_FALSE(c->DroppedDown());
  EXPECT_TRUE(other->Checked());
  EXPECT_EQ(c->ItemIndex(), 1);

  ClickOn(c);
  ASSERT_TRUE(c->DroppedDown());
  ClickOn(c);  // a press on the box while open closes it
  EXPECT_FALSE(c->DroppedDown());
  EXPECT_EQ(Changes.Count, 0);
  EXPECT_EQ(CloseUps.Count, 2);
  EXPECT_EQ(DropDowns.Count, 2);
}

TEST_F(ComboBoxTest, KeysOpenMoveAndPickWithTheExactOnChangeCount) {
  TComboBox* c = ShownList(Sides, 0);
  Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(c->DroppedDown());
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(c->HighlightIndex(), 2);
  EXPECT_EQ(c->ItemIndex(), 0);  // moving in the open list changes nothing yet
  Key(VK_RETURN);
  EXPECT_FALSE(c->DroppedDown());
  EXPECT_EQ(c->ItemIndex(), 2);
  EXPECT_EQ(Changes.Count, 1);

  Key(VK_F4);
  ASSERT_TRUE(c->DroppedDown());
  Key(VK_END);
  Key(VK_ESCAPE);
  EXPECT_FALSE(c->DroppedDown());
  EXPECT_EQ(c->ItemIndex(), 2);
  EXPECT_EQ(Changes.Count, 1);

  // Closed, every move is a pick.
  struct Row {
    Word key;
    Integer from, to;
    int changes;
  };
  for (Row row : {Row{VK_DOWN, 2, 3, 1}, Row{VK_DOWN, 3, 3, 0}, Row{VK_UP, 0, 0, 0}, Row{VK_HOME, 3, 0, 1},
                  Row{VK_END, 0, 3, 1}, Row{VK_PRIOR, 3, 0, 1}, Row{VK_NEXT, 0, 3, 1}, Row{VK_UP, -1, 0, 1}}) {
    c->SetItemIndex(row.from);
    Changes.Count = 0;
    Key(row.key);
    EXPECT_EQ(c->ItemIndex(), row.to) << row.key << " from " << row.from;
    EXPECT_EQ(Changes.Count, row.changes) << row.key << " from " << row.from;
  }

  // Escape and Enter while closed belong to the form (its default and
  // cancel buttons), not to the box.
  auto* ok = Add<TButton>(200, 200, 75, 25);
  ok->SetDefault(true);
  TCounter okClicks;
  ok->OnClick = Counting(okClicks);
  c->SetFocus();
  Key(VK_RETURN);
  EXPECT_EQ(okClicks.Count, 1);
}

TEST_F(ComboBoxTest, TypeAheadSelectsByFirstLetters) {
  TComboBox* c = ShownList({"csWindows", "csBlue", "Silver", "Sky", "Black", "Orange"}, 0);
  struct Step {
    Char ch;
    const char* expected;
  };
  // A repeated letter cycles; a following letter extends the prefix.
  for (Step s : {Step{'s', "Silver"}, Step{'s', "Sky"}, Step{'s', "Silver"}, Step{'b', "Black"}, Step{'S', "Silver"},
                 Step{'k', "Sky"}, Step{'x', "Sky"}}) {
    Screen->TypeChar(Form, s.ch);
    EXPECT_EQ(c->Text(), s.expected) << char(s.ch);
  }
  EXPECT_EQ(Changes.Count, 6);
}

TEST_F(ComboBoxTest, CodeChangesFireNothingAndItemsKeepTheSelection) {
  TComboBox* c = ShownList({"0", "1", "2", "3", "4", "5"});
  c->SetItemIndex(2);
  c->SetItemIndex(9);
  EXPECT_EQ(c->ItemIndex(), -1);
  c->SetItemIndex(4);
  c->Items()->Delete(-1);
  c->Items()->Delete(6);
  EXPECT_EQ(c->Items()->Count(), 6);
  c->Items()->Delete(1);
  EXPECT_EQ(c->ItemIndex(), 3);
  EXPECT_EQ(c->Text(), "4");
  c->Items()->Insert(0, "new");
  EXPECT_EQ(c->Text(), "4");
  c->Items()->SetStrings(4, "four");
  EXPECT_EQ(c->Text(), "four");
  c->Items()->Delete(4);
  EXPECT_EQ(c->ItemIndex(), -1);
  EXPECT_EQ(c->Text(), "");
  c->SetItemIndex(0);
  c->Items()->Clear();
  EXPECT_EQ(c->ItemIndex(), -1);
  EXPECT_EQ(Changes.Count, 0);
}

TEST_F(ComboBoxTest, ChangingTheStyleKeepsItemsAndSelection) {
  // As a page built at run time makes its image combo box.
  auto* c = Add<TComboBox>(8, 88, 241, 21);
  for (int i = 0; i <= 5; ++i) c->Items()->Add(IntToStr(i));
  c->SetItemIndex(2);
  c->OnChange = Counting(Changes);
  EXPECT_EQ(c->Text(), "2");
  c->SetStyle(csDropDownList);
  EXPECT_EQ(c->Items()->Count(), 6);
  EXPECT_EQ(c->ItemIndex(), 2);
  EXPECT_EQ(c->Text(), "2");
  EXPECT_EQ(c->EditControl(), nullptr);
  c->SetStyle(csDropDown);
  EXPECT_EQ(c->ItemIndex(), 2);
  ASSERT_NE(c->EditControl(), nullptr);
  EXPECT_EQ(c->EditControl()->Text(), "2");
  EXPECT_EQ(Changes.Count, 0);
}

TEST_F(ComboBoxTest, EditableBoxTakesTypedTextAndLetsTabMoveOnBothWays) {
  auto* before = Add<TCheckBox>(8, 8, 80, 17);
  auto* c = Add<TComboBox>(8, 40, 145, 21);
  auto* after = Add<TCheckBox>(8, 80, 80, 17);
  for (const char* s : {"alpha", "beta"}) c->Items()->Add(s);
  c->OnChange = Counting(Changes);
  Show();
  EXPECT_TRUE(before->Focused());
  Key(VK_TAB);
  ASSERT_NE(c->EditControl(), nullptr);
  EXPECT_TRUE(c->EditControl()->Focused());
  Screen->TypeText(Form, "bet");
  EXPECT_EQ(c->Text(), "bet");
  EXPECT_EQ(c->ItemIndex(), -1);
  Screen->TypeText(Form, "a");
  EXPECT_EQ(c->ItemIndex(), 1);  // the text names an item
  EXPECT_EQ(Changes.Count, 4);
  Key(VK_UP);  // the list keys work from the editor
  EXPECT_EQ(c->Text(), "alpha");
  EXPECT_EQ(Changes.Count, 5);
  Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(c->DroppedDown());
  Key(VK_DOWN);
  Key(VK_RETURN);  // picks, rather than pressing the form's default button
  EXPECT_FALSE(c->DroppedDown());
  EXPECT_EQ(c->Text(), "beta");
  EXPECT_EQ(c->EditControl()->SelLength(), 4);
  EXPECT_EQ(Changes.Count, 6);
  Key(VK_TAB);
  EXPECT_TRUE(after->Focused());
  Key(VK_TAB, {ssShift});
  EXPECT_TRUE(c->EditControl()->Focused());
  Key(VK_TAB, {ssShift});
  EXPECT_TRUE(before->Focused());
}

TEST_F(ComboBoxTest, ListOpensAboveWhenTheScreenHasNoRoomBelow) {
  TComboBox* c = ShownList(Sides);
  Form->SetTop(768 - 60);
  ClickOn(c);
  ASSERT_TRUE(c->DroppedDown());
  EXPECT_EQ(Popup(c)->Top() + Popup(c)->Height(), Form->Top() + 30);
}

TEST_F(ComboBoxTest, LongListScrollsToTheHighlightAndShowsItInTheHighlightColour) {
  TComboBox* c = ShownList({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}, 10);
  c->SetDropDownCount(4);
  Key(VK_F4);
  TCustomForm* popup = Popup(c);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Height(), 4 * 13 + 2);
  EXPECT_EQ(c->TopIndex(), 7);
  TOwnedPtr<TBitmap> shot(new TBitmap());
  Screen->Compose(popup, *shot);
  TPoint p = ItemPoint(c, 10);
  const Integer x = c->Width() - 1 - 16 - 5;  // right of the short captions, left of the scroll bar
  EXPECT_EQ(shot->GetPixel(x, p.Y), ColorToRGB(clHighlight));
  EXPECT_EQ(shot->GetPixel(x, ItemPoint(c, 9).Y), ColorToRGB(clWindow));
  shot.reset();
  Key(VK_HOME);
  EXPECT_EQ(c->TopIndex(), 0);
}

// The demo's colour-scheme list: 11 items, 8 shown. Scroll bar 16 wide at
// the right inside the frame: arrows 16 high, the track between them.
TEST_F(ComboBoxTest, ScrollBarArrowsTrackAndThumbScrollWithoutPicking) {
  TComboBox* c = ShownList({"csWindows", "csBlue", "csOlive", "csSilver", "csSky", "csBlack", "csOrange", "csPurple",
                            "csGreen", "csRed", "csCustom"},
                           9);
  ClickOn(c);
  TCustomForm* popup = Popup(c);
  ASSERT_NE(popup, nullptr);
  const Integer h = 8 * 13 + 2, barX = 145 - 1 - 8;
  ASSERT_EQ(popup->Height(), h);
  EXPECT_EQ(c->TopIndex(), 2) << "the selected item is in view";
  EXPECT_EQ(c->HighlightIndex(), 9);

  // Arrows: one row; at the ends nothing moves.
  Screen->Click(popup, barX, 1 + 8);
  EXPECT_EQ(c->TopIndex(), 1);
  Screen->Click(popup, barX, h - 1 - 8);
  EXPECT_EQ(c->TopIndex(), 2);
  Screen->Click(popup, barX, h - 1 - 8);
  Screen->Click(popup, barX, h - 1 - 8);
  EXPECT_EQ(c->TopIndex(), 3) << "no further than the last row";

  // Track (72 px, thumb 72 * 8 / 11 = 52 px): a press above the thumb
  // scrolls a page back.
  Screen->Click(popup, barX, 1 + 16 + 2);
  EXPECT_EQ(c->TopIndex(), 0);
  Screen->Click(popup, barX, h - 1 - 16 - 2);
  EXPECT_EQ(c->TopIndex(), 3);

  // The thumb dragged half-way up and then past the top.
  const Integer grab = 1 + 16 + 20 + 10;  // on the thumb, which now ends the track
  Screen->MouseDown(popup, barX, grab);
  Screen->MouseMove(popup, barX, grab - 10, {ssLeft});
  EXPECT_EQ(c->TopIndex(), 2);
  Screen->MouseMove(popup, barX, grab - 200, {ssLeft});
  EXPECT_EQ(c->TopIndex(), 0);
  EXPECT_EQ(c->HighlightIndex(), 9) << "dragging over the items highlights nothing";
  Screen->MouseUp(popup, barX, grab - 200);

  // Over the bar the pointer highlights nothing; the rows end at the bar.
  Screen->MouseMove(popup, barX, ItemPoint(c, 0).Y);
  EXPECT_EQ(c->HighlightIndex(), 9);
  ASSERT_TRUE(c->DroppedDown()) << "no press on the bar picks or closes";
  EXPECT_EQ(Changes.Count, 0);

  // Keys and the wheel still scroll with it.
  Screen->Wheel(popup, -1, 5, 5);
  EXPECT_EQ(c->TopIndex(), 1);
  Key(VK_END);
  EXPECT_EQ(c->TopIndex(), 3);
  Screen->Click(popup, 20, ItemPoint(c, 10).Y);
  EXPECT_EQ(c->ItemIndex(), 10);
  EXPECT_EQ(Changes.Count, 1);
}

TEST_F(ComboBoxTest, MirroredListHasItsScrollBarAtTheLeft) {
  Form->SetBiDiMode(bdRightToLeft);
  TComboBox* c = ShownList({"a", "b", "c", "d", "e", "f"}, 0);
  c->SetDropDownCount(3);
  ClickOn(c);
  TCustomForm* popup = Popup(c);
  ASSERT_NE(popup, nullptr);
  const Integer h = 3 * 13 + 2;
  Screen->Click(popup, 8, h - 1 - 8);  // the down arrow
  EXPECT_EQ(c->TopIndex(), 1);
  Screen->MouseMove(popup, 8, ItemPoint(c, 2).Y);
  EXPECT_EQ(c->HighlightIndex(), 0) << "the bar is no row";
  Screen->MouseMove(popup, 145 - 4, ItemPoint(c, 2).Y);
  EXPECT_EQ(c->HighlightIndex(), 2) << "the rows reach the right frame";
}

TEST_F(ComboBoxTest, ListThatShowsEveryItemHasNoScrollBar) {
  TComboBox* c = ShownList(Sides, 0);
  ClickOn(c);
  TCustomForm* popup = Popup(c);
  ASSERT_NE(popup, nullptr);
  Screen->MouseMove(popup, 145 - 1 - 4, ItemPoint(c, 3).Y);
  EXPECT_EQ(c->HighlightIndex(), 3) << "the rows reach the frame";
}

TEST_F(ComboBoxTest, FreeingTheBoxOrItsFormClosesTheList) {
  TComboBox* c = ShownList(Sides);
  ClickOn(c);
  ASSERT_TRUE(c->DroppedDown());
  size_t forms = Screen->Forms().size();
  c->Free();
  EXPECT_EQ(Screen->Forms().size(), forms - 1);
  EXPECT_EQ(Application->Popup(), nullptr);

  TComboBox* d = Add<TComboBox>(20, 30, 145, 21);
  d->Items()->Add("x");
  d->SetFocus();
  Key(VK_F4);
  ASSERT_TRUE(d->DroppedDown());
  Form->Free();
  Form = nullptr;
  EXPECT_EQ(Screen->Forms().size(), forms - 2);
}

TEST_F(ComboBoxTest, KeysAndTheWheelGivenToThePopupWindowReachTheList) {
  // A screen may hand input to the popup's own window.
  TComboBox* c = ShownList({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, 0);
  c->SetDropDownCount(3);
  ClickOn(c);
  TCustomForm* popup = Popup(c);
  ASSERT_NE(popup, nullptr);
  Screen->PressKey(popup, VK_DOWN);
  EXPECT_EQ(c->HighlightIndex(), 1);
  Screen->Wheel(popup, -2, 5, 5);  // towards the user: further down the list
  EXPECT_EQ(c->TopIndex(), 2);
  EXPECT_EQ(c->HighlightIndex(), 1);  // the wheel scrolls, it does not pick
  Screen->Wheel(popup, 9, 5, 5);
  EXPECT_EQ(c->TopIndex(), 0);
  Screen->PressKey(popup, VK_RETURN);
  EXPECT_FALSE(c->DroppedDown());
  EXPECT_EQ(c->ItemIndex(), 1);
  EXPECT_EQ(Changes.Count, 1);
}

TEST_F(ComboBoxTest, DisabledBoxDoesNotOpen) {
  TComboBox* c = ShownList(Sides, 1);
  c->SetEnabled(false);
  ClickOn(c);
  Key(VK_F4);
  EXPECT_FALSE(c->DroppedDown());
  EXPECT_EQ(DropDowns.Count, 0);
}

}  // namespace

namespace {

// The box and its list rows follow the font; an owner-drawn style keeps the
// ItemHeight it is given and is sized by it.
TEST_F(ComboBoxTest, HeightAndItemHeightFollowTheFont) {
  TComboBox* c = ShownList(Sides, 0);
  EXPECT_EQ(c->Height(), 21);
  EXPECT_EQ(c->ItemHeight(), 13);
  Form->Font()->SetName("Tahoma");
  Form->Font()->SetHeight(-16);
  Form->Font()->SetStyle({fsBold});
  EXPECT_EQ(c->ItemHeight(), 19);
  EXPECT_EQ(c->Height(), 27);
  EXPECT_EQ(c->Width(), 145);
  ClickOn(c);
  ASSERT_NE(Popup(c), nullptr);
  EXPECT_EQ(Popup(c)->Height(), 4 * 19 + 2) << "the rows are as tall as the font's lines";
  Key(VK_ESCAPE);

  c->SetStyle(csOwnerDrawFixed);
  c->SetItemHeight(30);
  EXPECT_EQ(c->Height(), 38);
  c->Font()->SetHeight(-11);
  EXPECT_EQ(c->ItemHeight(), 30);
}

}  // namespace
