// Labels, check boxes and group boxes driven through the headless screen:
// sizing, accelerators, toggling, the tab order, the cursor under the pointer.
#include "stdctrls/Fixture.h"

namespace {

using LabelTest = StdCtrlsTest;
using CheckBoxTest = StdCtrlsTest;
using GroupBoxTest = StdCtrlsTest;
using CursorTest = StdCtrlsTest;

TEST_F(LabelTest, AutoSizeFollowsTheCaptionAndKeepsTheRightEdgeOfRightAlignedText) {
  struct Row {
    const char* name;
    TAlignment alignment;
    TBiDiMode bidi;
    bool rightEdgeStays;
  };
  // The edge that stays is the one the text is aligned to, and bdRightToLeft swaps the sides:
  // taLeftJustify then holds the right edge and taRightJustify the left one.
  const Row rows[] = {
      {"left", taLeftJustify, bdLeftToRight, false},
      {"right", taRightJustify, bdLeftToRight, true},
      {"left mirrored", taLeftJustify, bdRightToLeft, true},
      {"right mirrored", taRightJustify, bdRightToLeft, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* l = Add<TLabel>(100, 10, 10, 10);
    l->SetBiDiMode(row.bidi);
    l->SetAlignment(row.alignment);
    l->SetCaption("Position");
    // The edges are read after the first caption, because that caption has already resized the
    // label from its 10 by 10 start. Only the growth from the short caption to the long one is
    // compared.
    Integer shortWidth = l->Width(), right = l->Left() + l->Width(), left = l->Left();
    EXPECT_GT(shortWidth, 20);
    EXPECT_EQ(l->Height(), 13);  // one line of the 11-pixel font
    l->SetCaption("Position of the tabs");
    EXPECT_GT(l->Width(), shortWidth);
    if (row.rightEdgeStays) EXPECT_EQ(l->Left() + l->Width(), right);
    else EXPECT_EQ(l->Left(), left);
    l->Free();
  }
}

TEST_F(LabelTest, FixedSizeKeepsTheBoundsAndWordWrapBreaksWithinTheWidth) {
  auto* fixed = Add<TLabel>(8, 8, 241, 24);
  // AutoSize has to go off before the caption is set, or the caption would resize the label and
  // the 241 by 24 bounds would be lost.
  fixed->SetAutoSize(false);
  fixed->SetCaption("A title wider than nothing");
  EXPECT_EQ(fixed->Width(), 241);
  EXPECT_EQ(fixed->Height(), 24);

  auto* wrapped = Add<TLabel>(8, 40, 60, 10);
  wrapped->SetWordWrap(true);
  wrapped->SetCaption("one two three four five six");
  // The lines break within the width, which then shrinks to the widest one.
  EXPECT_LE(wrapped->Width(), 60);
  EXPECT_GT(wrapped->Width(), 20);
  // Three lines of 13 pixels make 39, so the height must have grown from 10 to hold at least three
  // broken lines.
  EXPECT_GE(wrapped->Height(), 3 * 13);
}

TEST_F(LabelTest, FixedSizeTextIsPlacedByAlignmentLayoutAndReadingOrder) {
  struct Row {
    const char* name;
    TAlignment alignment;
    TTextLayout layout;
    TBiDiMode bidi;
    bool right, bottom;  // where the ink is
  };
  const Row rows[] = {
      {"top left", taLeftJustify, tlTop, bdLeftToRight, false, false},
      {"bottom right", taRightJustify, tlBottom, bdLeftToRight, true, true},
      {"centre", taCenter, tlCenter, bdLeftToRight, false, false},
      {"left mirrored", taLeftJustify, tlTop, bdRightToLeft, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* l = Add<TLabel>(10, 10, 120, 60);
    l->SetAutoSize(false);
    l->SetCaption("Mg");
    l->SetAlignment(row.alignment);
    l->SetLayout(row.layout);
    l->SetBiDiMode(row.bidi);
    Show();
    TPicture p = Picture();
    // The label covers x 10 to 130 and y 10 to 70. The side strips are 40 wide and leave the
    // columns 50 to 90 between them; the top and bottom strips are 20 high and leave the rows 30
    // to 50. Centred text must fit in that middle and leave all four strips empty.
    int left = p.Count(10, 10, 50, 70, IsInk), right = p.Count(90, 10, 130, 70, IsInk);
    int top = p.Count(10, 10, 130, 30, IsInk), bottom = p.Count(10, 50, 130, 70, IsInk);
    if (row.alignment == taCenter) {
      EXPECT_EQ(left + right, 0);
      EXPECT_EQ(top + bottom, 0);
    } else {
      EXPECT_EQ(left > 0, !row.right);
      EXPECT_EQ(right > 0, row.right);
      EXPECT_EQ(top > 0, !row.bottom);
      EXPECT_EQ(bottom > 0, row.bottom);
    }
    // Every row puts its label at the same place, so this one has to go before the next picture is
    // taken or its ink would be counted again.
    l->Free();
  }
}

TEST_F(LabelTest, AcceleratorFocusesItsControlAndAClickFiresOnClickWithoutTakingTheFocus) {
  auto* edit = Add<TCheckBox>(60, 10, 80, 17);
  auto* other = Add<TCheckBox>(60, 40, 80, 17);
  auto* l = Add<TLabel>(8, 10, 40, 13);
  l->SetCaption("&Width");
  l->SetFocusControl(edit);
  TCounter clicks;
  l->OnClick = Counting(clicks);
  Show();
  // The focus is parked on the other box so that a move to the linked control, or the lack of one,
  // can be seen.
  other->SetFocus();

  AltChar('w');
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->State(), cbUnchecked);  // focused, not toggled

  other->SetFocus();
  ClickOn(l);
  EXPECT_EQ(clicks.Count, 1);
  EXPECT_TRUE(other->Focused());

  // ShowAccelChar off: the '&' is plain text and no key focuses.
  l->SetShowAccelChar(false);
  AltChar('w');
  EXPECT_TRUE(other->Focused());

  // The focus control going away leaves the label without one.
  l->SetShowAccelChar(true);
  // The accelerator is active again at this point, so only the cleared link keeps Alt+W from
  // moving the focus. A label that held on to the freed control would follow a dangling pointer
  // here.
  edit->Free();
  EXPECT_EQ(l->FocusControl(), nullptr);
  AltChar('w');
  EXPECT_TRUE(other->Focused());
}

TEST_F(LabelTest, OpaqueLabelFillsItsBoundsTransparentOneDrawsOnlyItsText) {
  // Neither background passes for text: IsInk wants the three colour channels to add up to less
  // than 240, while red gives 255 and yellow 510.
  Form->SetColor(clRed);
  auto* opaque = Add<TLabel>(10, 10, 10, 10);
  opaque->SetCaption("Mg");
  opaque->SetColor(clYellow);
  auto* clear = Add<TLabel>(10, 40, 10, 10);
  clear->SetCaption("Mg");
  clear->SetColor(clYellow);
  // This label has yellow set as well, so a red corner shows that a transparent label leaves its
  // own colour out and lets the form through.
  clear->SetTransparent(true);
  Show();
  // The top-left corner of each label holds no glyph.
  EXPECT_EQ(Screen->Pixel(Form, 10, 10), clYellow);
  EXPECT_EQ(Screen->Pixel(Form, 10, 40), clRed);
  // Both draw their text in the font colour somewhere.
  auto hasText = [&](TLabel* l) {
    return Picture().Count(l->Left(), l->Top(), l->Left() + l->Width(), l->Top() + l->Height(), IsInk) > 0;
  };
  EXPECT_TRUE(hasText(opaque));
  EXPECT_TRUE(hasText(clear));
}

TEST_F(CheckBoxTest, ToggledByClickSpaceAndAcceleratorWithOneOnClickPerChange) {
  auto* box = Add<TCheckBox>(10, 10, 120, 17);
  box->SetCaption("&Rotate Tabs");
  auto* other = Add<TCheckBox>(10, 40, 120, 17);
  TCounter clicks;
  box->OnClick = Counting(clicks);
  Show();
  other->SetFocus();

  ClickOn(box);
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(box->Focused());  // a press focuses it
  EXPECT_EQ(clicks.Count, 1);

  // Key down and key up are sent apart so that the state between them can be checked; PressKey
  // would hide which of the two toggles.
  Screen->KeyDown(Form, VK_SPACE);
  EXPECT_TRUE(box->Checked());  // Space toggles on release
  Screen->KeyUp(Form, VK_SPACE);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(clicks.Count, 2);

  other->SetFocus();
  AltChar('r');
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(box->Focused());
  EXPECT_EQ(clicks.Count, 3);

  // Without Alt too, while the focused control takes no characters.
  Screen->TypeChar(Form, 'R');
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(clicks.Count, 4);

  // A press released outside the box does not toggle it.
  TPoint p = Centre(box);
  Screen->MouseDown(Form, p.X, p.Y);
  // The box ends at y 27, so the release at 200 falls below it although the press was inside. Both
  // the state and the count must stay as they were.
  Screen->MouseUp(Form, p.X, 200);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(clicks.Count, 4);
}

TEST_F(CheckBoxTest, CodeChangesFireOnClickOnlyWhenTheStateChanges) {
  auto* box = Add<TCheckBox>(10, 10, 120, 17);
  TCounter clicks;
  box->OnClick = Counting(clicks);
  box->SetChecked(false);
  EXPECT_EQ(clicks.Count, 0);
  box->SetChecked(true);
  box->SetChecked(true);
  EXPECT_EQ(clicks.Count, 1);
  box->SetState(cbGrayed);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(clicks.Count, 2);
  // Checked() already reads false for cbGrayed, yet this call still moves the state to cbUnchecked
  // and fires. The comparison is made on the state, not on Checked(), which is why the count goes
  // from 2 to 3.
  box->SetChecked(false);
  EXPECT_EQ(clicks.Count, 3);
}

TEST_F(CheckBoxTest, GrayedIsReachedByClicksOnlyWithAllowGrayed) {
  auto* box = Add<TCheckBox>(10, 10, 120, 17);
  Show();
  std::vector<TCheckBoxState> seen;
  for (int i = 0; i < 3; ++i) {
    ClickOn(box);
    seen.push_back(box->State());
  }
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked}));
  // The first round leaves the box checked, so the second starts from there and goes through the
  // whole cycle: checked to grayed, to unchecked, and back to checked.
  box->SetAllowGrayed(true);
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    ClickOn(box);
    seen.push_back(box->State());
  }
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbUnchecked, cbChecked}));
}

TEST_F(CheckBoxTest, DisabledBoxIgnoresClicksAndAccelerators) {
  auto* box = Add<TCheckBox>(10, 10, 120, 17);
  box->SetCaption("&Draw");
  box->SetEnabled(false);
  TCounter clicks;
  box->OnClick = Counting(clicks);
  Show();
  ClickOn(box);
  AltChar('d');
  EXPECT_EQ(clicks.Count, 0);
  EXPECT_FALSE(box->Checked());
}

TEST_F(CheckBoxTest, BoxAndCaptionSidesFollowAlignmentAndReadingOrder) {
  auto* box = Add<TCheckBox>(10, 10, 120, 17);
  box->SetCaption("Caption");
  struct Row {
    TLeftRight alignment;
    TBiDiMode bidi;
    bool boxOnRight;
  };
  // The alignment names the caption's side, so taRightJustify puts the box on the left, and
  // bdRightToLeft turns either choice round. The rectangles are in the control's own coordinates:
  // a box on the left starts at 0, one on the right ends at the width of 120.
  for (Row row : {Row{taRightJustify, bdLeftToRight, false}, Row{taLeftJustify, bdLeftToRight, true},
                  Row{taRightJustify, bdRightToLeft, true}, Row{taLeftJustify, bdRightToLeft, false}}) {
    box->SetAlignment(row.alignment);
    box->SetBiDiMode(row.bidi);
    TRect b = box->BoxRect(), c = box->CaptionRect();
    EXPECT_EQ(b.Left == 0, !row.boxOnRight) << int(row.alignment) << " " << int(row.bidi);
    EXPECT_EQ(b.Right == 120, row.boxOnRight);
    EXPECT_EQ(c.Left > b.Left, !row.boxOnRight);
  }
}

TEST_F(GroupBoxTest, AcceleratorsReachControlsAcrossGroupBoxes) {
  auto* tabs = Add<TGroupBox>(8, 8, 180, 80);
  tabs->SetCaption("&Tabs");
  auto* rotate = Add<TCheckBox>(8, 20, 120, 17, tabs);
  rotate->SetCaption("R&otate");
  auto* other = Add<TGroupBox>(8, 100, 180, 80);
  other->SetCaption("Ot&her");
  // First in its group box but unable to take the focus, so the group's accelerator has to pass
  // over it and land on the next check box.
  auto* disabled = Add<TCheckBox>(8, 20, 120, 17, other);
  disabled->SetEnabled(false);
  auto* draw = Add<TCheckBox>(8, 40, 120, 17, other);
  draw->SetCaption("&Draw");
  Show();
  EXPECT_TRUE(rotate->Focused());

  AltChar('h');  // the group box's: its first child that can focus
  EXPECT_TRUE(draw->Focused());
  EXPECT_FALSE(draw->Checked());
  // Unlike a group box's accelerator, which only moves the focus, a check box's own accelerator
  // also toggles it.
  AltChar('o');  // a check box inside the other group box
  EXPECT_TRUE(rotate->Focused());
  EXPECT_TRUE(rotate->Checked());
  AltChar('d');
  EXPECT_TRUE(draw->Checked());
  AltChar('t');
  EXPECT_TRUE(rotate->Focused());
}

TEST_F(GroupBoxTest, TabMovesThroughNestedGroupBoxesInTheirOwnOrder) {
  auto* outer = Add<TGroupBox>(8, 8, 300, 200);
  auto* first = Add<TCheckBox>(8, 150, 80, 17, outer);  // tab order 0 despite its place
  auto* inner = Add<TGroupBox>(8, 20, 280, 100, outer);
  auto* b = Add<TCheckBox>(8, 60, 80, 17, inner);
  auto* a = Add<TCheckBox>(8, 20, 80, 17, inner);
  // The box created second moves to the front of the inner group, so Tab must follow the tab order
  // and not the order of creation.
  a->SetTabOrder(0);
  auto* last = Add<TCheckBox>(320, 8, 60, 17);
  Show();
  std::vector<TWinControl*> order;
  for (int i = 0; i < 5; ++i) {
    // The focus is noted before each Tab, so the list begins with the control focused on showing.
    // The fifth Tab comes after the last entry and leaves the focus one step further, on the
    // second control of the round.
    order.push_back(FocusedWindow());
    Screen->PressKey(Form, VK_TAB);
  }
  EXPECT_EQ(order, (std::vector<TWinControl*>{first, a, b, last, first}));
  ASSERT_EQ(FocusedWindow(), a);
  // Two steps back from there reach the first control and then wrap round to the last one on the
  // form.
  Screen->PressKey(Form, VK_TAB, {ssShift});
  Screen->PressKey(Form, VK_TAB, {ssShift});
  EXPECT_EQ(FocusedWindow(), last);
}

TEST_F(GroupBoxTest, ChildrenAreClippedToTheBox) {
  Form->SetColor(clRed);
  auto* box = Add<TGroupBox>(8, 8, 100, 60);
  auto* wide = Add<TEdit>(50, 20, 200, 21, box);  // reaches 142 px past the box
  wide->SetColor(clYellow);
  Show();
  // Both points lie within the edit's own area, which runs from 50 to 250 across and 20 to 41 down
  // inside the box. Only the cut at the box's width of 100 can turn the second one red.
  TPicture p = Picture();
  EXPECT_EQ(p(8 + 90, 8 + 30), clYellow);  // inside the box
  EXPECT_EQ(p(8 + 120, 8 + 30), clRed);    // beyond its right edge: the form
}

TEST_F(GroupBoxTest, AlignedChildrenFillTheFrameBelowTheCaption) {
  auto* box = Add<TGroupBox>(8, 8, 200, 100);
  box->SetCaption("Margins");
  auto* child = Add<TCheckBox>(0, 0, 10, 10, box);
  child->SetAlign(alClient);
  // The 3-D frame takes 2 pixels at the left, right and bottom, so 200 by 100 leaves 198 and 98.
  // The top of 15 fits a 13-pixel caption line plus the same 2; with the flat frame of 1 pixel it
  // becomes 14.
  EXPECT_EQ(child->BoundsRect(), Rect(2, 15, 198, 98));
  box->SetCtl3D(false);
  box->Realign();
  EXPECT_EQ(child->BoundsRect(), Rect(1, 14, 199, 99));
}

TEST_F(CursorTest, TheScreenShowsTheCursorOfTheControlUnderThePointer) {
  auto* box = Add<TGroupBox>(8, 8, 200, 100);
  auto* link = Add<TLabel>(8, 20, 60, 13, box);
  link->SetCaption("mail");
  link->SetCursor(crHandPoint);
  auto* plain = Add<TCheckBox>(8, 50, 80, 17, box);
  Show();

  // The target sits inside the group box, so its centre is converted to form coordinates, which
  // the pointer calls expect.
  Screen->MouseMove(Form, Centre(link).X, Centre(link).Y);
  EXPECT_EQ(Screen->CurrentCursor(), crHandPoint);
  EXPECT_EQ(Screen->CursorForm(), Form);
  Screen->MouseMove(Form, Centre(plain).X, Centre(plain).Y);
  EXPECT_EQ(Screen->CurrentCursor(), crDefault);

  // crDefault passes up to the parent's cursor.
  box->SetCursor(crCross);
  // The pointer has not moved since the last check. Processing the messages is what lets the
  // screen take up the new cursor, and the same holds after the label is freed below.
  Application->ProcessMessages();
  EXPECT_EQ(Screen->CurrentCursor(), crCross);
  // This point is outside the group box, which ends at 208 by 108, so its cross must not show
  // here.
  Screen->MouseMove(Form, 300, 250);
  EXPECT_EQ(Screen->CurrentCursor(), crDefault);

  // A control freed under the pointer hands the cursor to what lies beneath.
  Screen->MouseMove(Form, Centre(link).X, Centre(link).Y);
  EXPECT_EQ(Screen->CurrentCursor(), crHandPoint);
  link->Free();
  Application->ProcessMessages();
  EXPECT_EQ(Screen->CurrentCursor(), crCross);
}

}  // namespace
