// TEdit driven through the headless screen: typing (UTF-8 kept whole), caret
// and selection by keys and mouse, the clipboard, OnChange counts, limits,
// scrolling, the 3-D border and the right-to-left look.
#include "platform/controls/Clipboard.h"
#include "platform/graphics/Graphics.h"
#include "stdctrls/Fixture.h"

namespace {

class EditTest : public StdCtrlsTest {
 protected:
  TEdit* ShownEdit(const String& Text = String(), Integer Width = 150) {
    TEdit* e = Add<TEdit>(10, 10, Width, 21);
    e->SetText(Text);
    Show();
    e->SetFocus();
    return e;
  }
  void Key(Word K, TShiftState Shift = {}) { Screen->PressKey(Form, K, Shift); }
  // The x in form coordinates of a point in the edit.
  Integer FormX(TEdit* e, Integer x) { return e->Left() + x; }
};

// U+00FC, U+20AC, U+1F600 and U+05D0: two, three, four and two bytes.
const String Mixed = "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\xD7\x90";

TEST_F(EditTest, TypingKeepsMultiByteCharactersWhole) {
  TEdit* e = ShownEdit();
  Screen->TypeText(Form, Mixed);
  EXPECT_EQ(e->Text(), Mixed);
  EXPECT_EQ(e->TextLength(), 5);
  EXPECT_EQ(e->CaretPos(), 5);

  Key(VK_LEFT, {ssShift});
  Key(VK_LEFT, {ssShift});
  EXPECT_EQ(e->SelStart(), 3);
  EXPECT_EQ(e->SelLength(), 2);
  EXPECT_EQ(e->SelText(), "\xF0\x9F\x98\x80\xD7\x90");

  Key(VK_LEFT);  // collapses to the selection's start
  Key(VK_BACK);  // removes the euro sign, all three bytes
  EXPECT_EQ(e->Text(), "a\xC3\xBC\xF0\x9F\x98\x80\xD7\x90");
  Key(VK_DELETE);  // and the emoji, all four
  EXPECT_EQ(e->Text(), "a\xC3\xBC\xD7\x90");
  EXPECT_EQ(e->CaretPos(), 2);

  // Control characters and surrogates are not text.
  Screen->TypeChar(Form, 0x07);
  Screen->TypeChar(Form, 0xD800);
  EXPECT_EQ(e->Text(), "a\xC3\xBC\xD7\x90");

  // Bytes that are not UTF-8 count one each and are never split.
  e->SetText("x\xE2\x82y");
  EXPECT_EQ(e->TextLength(), 4);
  Key(VK_END);
  Key(VK_BACK);
  Key(VK_BACK);
  EXPECT_EQ(e->Text(), "x\xE2");
}

TEST_F(EditTest, CaretAndSelectionKeys) {
  struct Row {
    const char* name;
    Integer caretBefore;
    Word key;
    TShiftState shift;
    Integer selStart, selLength;
  };
  // "one two  three": words start at 0, 4 and 9.
  const Row rows[] = {
      {"Ctrl+Right to the next word", 1, VK_RIGHT, {ssCtrl}, 4, 0},
      {"Ctrl+Right over a double blank", 5, VK_RIGHT, {ssCtrl}, 9, 0},
      {"Ctrl+Right from the last word", 10, VK_RIGHT, {ssCtrl}, 14, 0},
      {"Ctrl+Left to the word's start", 6, VK_LEFT, {ssCtrl}, 4, 0},
      {"Ctrl+Left from a word start", 9, VK_LEFT, {ssCtrl}, 4, 0},
      {"Ctrl+Shift+Left selects the word", 7, VK_LEFT, {ssCtrl, ssShift}, 4, 3},
      {"Shift+Home", 6, VK_HOME, {ssShift}, 0, 6},
      {"Shift+End", 6, VK_END, {ssShift}, 6, 8},
      {"Home", 6, VK_HOME, {}, 0, 0},
      {"Right at the end stays", 14, VK_RIGHT, {}, 14, 0},
      {"Ctrl+A", 3, 'A', {ssCtrl}, 0, 14},
      {"Ctrl+Backspace deletes the word part", 6, VK_BACK, {ssCtrl}, 4, 0},
  };
  TEdit* e = ShownEdit("one two  three", 200);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    e->SetText("one two  three");
    e->SetSelStart(row.caretBefore);
    Key(row.key, row.shift);
    EXPECT_EQ(e->SelStart(), row.selStart);
    EXPECT_EQ(e->SelLength(), row.selLength);
  }
  EXPECT_EQ(e->Text(), "one o  three");
}

TEST_F(EditTest, MouseSetsTheCaretDragSelectsAndDoubleClickSelectsAWord) {
  TEdit* e = ShownEdit("alpha beta gamma", 200);
  const Integer y = 20;
  Screen->Click(Form, FormX(e, 3), y);
  EXPECT_EQ(e->CaretPos(), 0);
  EXPECT_EQ(e->SelLength(), 0);  // a press does not select all

  Screen->MouseDown(Form, FormX(e, 3), y);
  Screen->MouseMove(Form, FormX(e, 190), y, {ssLeft});
  Screen->MouseUp(Form, FormX(e, 190), y);
  EXPECT_EQ(e->SelStart(), 0);
  EXPECT_EQ(e->SelLength(), 16);

  Screen->Click(Form, FormX(e, 190), y);  // past the end: the caret at the end
  Screen->MouseDown(Form, FormX(e, 3), y, mbLeft, {ssShift});
  Screen->MouseUp(Form, FormX(e, 3), y);
  EXPECT_EQ(e->SelLength(), 16);  // Shift+press extends from the caret

  // The middle of "beta" is about two thirds into "alpha beta".
  Integer betaX = 0;
  for (Integer x = 3; x < 200 && !betaX; ++x) {
    Screen->Click(Form, FormX(e, x), y);
    if (e->CaretPos() == 8) betaX = x;
  }
  ASSERT_NE(betaX, 0);
  Screen->DoubleClick(Form, FormX(e, betaX), y);
  EXPECT_EQ(e->SelText(), "beta");
}

TEST_F(EditTest, ClipboardRoundTripByEveryShortcut) {
  TEdit* e = ShownEdit("copy me");
  Key('A', {ssCtrl});
  Key('C', {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "copy me");
  Key(VK_END);
  Key('V', {ssCtrl});
  EXPECT_EQ(e->Text(), "copy mecopy me");

  e->SetSelStart(0);
  e->SetSelLength(5);
  Key(VK_DELETE, {ssShift});  // cut
  EXPECT_EQ(Clipboard()->AsText(), "copy ");
  EXPECT_EQ(e->Text(), "mecopy me");
  Key(VK_END);
  Key(VK_INSERT, {ssShift});  // paste
  EXPECT_EQ(e->Text(), "mecopy mecopy ");
  Key(VK_HOME);
  Key(VK_RIGHT, {ssShift});
  Key(VK_RIGHT, {ssShift});
  Key(VK_INSERT, {ssCtrl});  // copy
  EXPECT_EQ(Clipboard()->AsText(), "me");
  Key('X', {ssCtrl});
  EXPECT_EQ(e->Text(), "copy mecopy ");

  // Only the first line of the clipboard is pasted.
  Clipboard()->SetAsText("first\r\nsecond");
  e->SelectAll();
  Key('V', {ssCtrl});
  EXPECT_EQ(e->Text(), "first");
}

TEST_F(EditTest, MaxLengthAndReadOnlyLimitTheUserNotTheCode) {
  TEdit* e = ShownEdit();
  e->SetMaxLength(3);
  Screen->TypeText(Form, "12\xE2\x82\xAC" "45");
  EXPECT_EQ(e->Text(), "12\xE2\x82\xAC");
  Clipboard()->SetAsText("xyz");
  e->SetSelStart(1);
  e->SetSelLength(1);
  Key('V', {ssCtrl});  // one character of room
  EXPECT_EQ(e->Text(), "1x\xE2\x82\xAC");
  e->SetText("longer than three");
  EXPECT_EQ(e->Text(), "longer than three");

  e->SetReadOnly(true);
  e->SelectAll();
  Screen->TypeText(Form, "q");
  Key(VK_BACK);
  Key('X', {ssCtrl});
  Key('V', {ssCtrl});
  EXPECT_EQ(e->Text(), "longer than three");
  Key('C', {ssCtrl});  // copying is still allowed
  EXPECT_EQ(Clipboard()->AsText(), "longer than three");
  Key(VK_HOME);
  EXPECT_EQ(e->CaretPos(), 0);
}

TEST_F(EditTest, OnChangeFiresForEveryUserChangeAndForCodeOnlyWhenTheTextDiffers) {
  TEdit* e = ShownEdit("150");
  TCounter changes;
  e->OnChange = Counting(changes);
  e->SetText("150");
  EXPECT_EQ(changes.Count, 0);
  e->SetText("151");
  EXPECT_EQ(changes.Count, 1);
  Key(VK_END);
  Key(VK_BACK);
  Screen->TypeText(Form, "23");
  EXPECT_EQ(changes.Count, 4);
  Key(VK_BACK, {});
  Key(VK_HOME);
  Key(VK_BACK);  // nothing before the caret: no change
  Key(VK_LEFT);
  EXPECT_EQ(changes.Count, 5);
  Key('A', {ssCtrl});
  Key('C', {ssCtrl});
  Key('V', {ssCtrl});  // pasting the same text changes nothing
  EXPECT_EQ(changes.Count, 5);
}

TEST_F(EditTest, HandlerThatRewritesTheTextRunsOnceMoreAndSettles) {
  // As a property editor does: the value kept is written back at once.
  TEdit* e = ShownEdit("150");
  std::vector<String> seen;
  e->OnChange = TNotifyEvent([&](TObject*) {
    seen.push_back(e->Text());
    Integer v = StrToIntDef(e->Text(), 50);
    e->SetText(IntToStr(std::max<Integer>(v, 20)));
  });
  Key('A', {ssCtrl});
  Key(VK_BACK);
  EXPECT_EQ(e->Text(), "50");
  EXPECT_EQ(seen, (std::vector<String>{"", "50"}));
  Screen->TypeText(Form, "1");  // the caret stayed after the rewritten text
  EXPECT_EQ(e->Text(), "501");
}

TEST_F(EditTest, HandlerThatFreesTheEditEndsTheKeystroke) {
  TEdit* e = ShownEdit("x");
  e->OnChange = TNotifyEvent([&](TObject*) { e->Free(); });
  Screen->TypeText(Form, "yz");
  EXPECT_EQ(Form->ControlCount(), 0);
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInView) {
  TEdit* e = ShownEdit("", 60);
  Screen->TypeText(Form, "a rather long text that cannot fit");
  EXPECT_GT(e->ScrollOffset(), 0);
  Integer end = e->ScrollOffset();
  Key(VK_HOME);
  EXPECT_EQ(e->ScrollOffset(), 0);
  Key(VK_END);
  EXPECT_EQ(e->ScrollOffset(), end);
  e->SetText("short");
  EXPECT_EQ(e->ScrollOffset(), 0);
}

// A change handler that rewrites the whole text (here to capitals) leaves the
// caret as far from the end as the person's change did, so typing goes on
// where it was; text set by code elsewhere puts the caret at the start.
TEST_F(EditTest, TextRewrittenByItsOwnChangeHandlerKeepsTheCaretAtTheEnd) {
  TEdit* e = ShownEdit();
  struct TUpper {
    TEdit* Edit;
    void Fire(TObject*) { Edit->SetText(UpperCase(Edit->Text())); }
  } upper{e};
  e->OnChange = TNotifyEvent(&upper, &TUpper::Fire);
  Screen->TypeText(Form, "abc");
  EXPECT_EQ(e->Text(), "ABC");
  EXPECT_EQ(e->CaretPos(), 3);
  Key(VK_LEFT);
  Screen->TypeText(Form, "x");  // inserted before the C, then rewritten
  EXPECT_EQ(e->Text(), "ABXC");
  EXPECT_EQ(e->CaretPos(), 3);
  Key(VK_END);
  Screen->TypeText(Form, "d");
  EXPECT_EQ(e->Text(), "ABXCD");

  e->SetText("other");  // set by code, then rewritten: the caret stays at the start
  EXPECT_EQ(e->Text(), "OTHER");
  EXPECT_EQ(e->CaretPos(), 0);
  Screen->TypeText(Form, "q");
  EXPECT_EQ(e->Text(), "QOTHER");
}

TEST_F(EditTest, LongPasteIsTakenWhole) {
  TEdit* e = ShownEdit("", 100);
  String big;
  for (int i = 0; i < 5000; ++i) big += "w\xC3\xA9 ";
  Clipboard()->SetAsText(big);
  Key('V', {ssCtrl});
  EXPECT_EQ(e->TextLength(), 15000);
  EXPECT_GT(e->ScrollOffset(), 0);
  // A click in the scrolled box lands near the end of the text.
  Screen->Click(Form, FormX(e, 50), 20);
  Integer caret = e->CaretPos();
  EXPECT_GT(caret, 14900);
  Key(VK_HOME, {ssShift});
  EXPECT_EQ(e->SelStart(), 0);
  EXPECT_EQ(e->SelLength(), caret);
  EXPECT_EQ(e->ScrollOffset(), 0);
}

TEST_F(EditTest, SelectionShowsInHighlightColoursOnlyWhileFocused) {
  TEdit* e = ShownEdit("WWWW", 100);
  auto* other = Add<TEdit>(10, 50, 100, 21);
  auto count = [&](TColor color) { return Picture().Count(10, 10, 110, 31, [&](TColor c) { return c == color; }); };
  EXPECT_GT(count(ColorToRGB(clHighlight)), 20);  // entered by code: all selected
  other->SetFocus();
  EXPECT_EQ(count(ColorToRGB(clHighlight)), 0);
  EXPECT_EQ(e->SelLength(), 4);  // kept while hidden
}

TEST_F(EditTest, BorderFollowsCtl3DAndDisabledLook) {
  TEdit* e = ShownEdit("text");
  EXPECT_EQ(Screen->Pixel(Form, 10, 10), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Screen->Pixel(Form, 11, 11), ColorToRGB(cl3DDkShadow));
  Form->SetCtl3D(false);  // the edit follows its parent
  EXPECT_FALSE(e->Ctl3D());
  EXPECT_EQ(Screen->Pixel(Form, 10, 10), ColorToRGB(clWindowFrame));
  e->SetCtl3D(true);  // a look of its own
  Form->SetCtl3D(true);
  Form->SetCtl3D(false);
  EXPECT_TRUE(e->Ctl3D());
  EXPECT_FALSE(e->ParentCtl3D());

  e->SetEnabled(false);
  EXPECT_EQ(Screen->Pixel(Form, 13, 28), ColorToRGB(clBtnFace));
  Screen->TypeText(Form, "more");
  EXPECT_EQ(e->Text(), "text");
}

TEST_F(EditTest, RightToLeftTextIsRightAlignedAndTheEditShowsAnIBeam) {
  TEdit* e = Add<TEdit>(10, 10, 150, 21);
  e->SetBiDiMode(bdRightToLeft);
  Show();
  e->SetFocus();
  Screen->TypeText(Form, "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");  // a Hebrew word
  EXPECT_EQ(e->TextLength(), 4);
  // More ink than the caret's one column holds.
  auto ink = [&](Integer x0, Integer x1) { return Picture().Count(x0, 14, x1, 28, IsInk); };
  EXPECT_EQ(ink(13, 90), 0);
  EXPECT_GT(ink(110, 157), 20);

  Screen->MouseMove(Form, 50, 20);
  EXPECT_EQ(Screen->CurrentCursor(), crIBeam);
}

}  // namespace

// The height follows the font: line height plus border and margins, for a
// 3-D and a flat border, on a font change and when AutoSize comes back on.
TEST_F(EditTest, AutoSizeFollowsTheFontAndKeepsTheWidth) {
  TEdit* e = Add<TEdit>(10, 10, 150, 40);
  EXPECT_EQ(e->Height(), 40) << "bounds set by code stay until the font changes";
  struct {
    const char* Name;
    Integer Height;
    bool Bold, Ctl3D;
    Integer Expected;
  } cases[] = {
      {"MS Sans Serif", -11, false, true, 21},  // the platform's usual edit
      {"MS Sans Serif", -11, false, false, 19},
      {"Tahoma", -16, true, true, 27},  // 12 points, bold
  };
  for (const auto& c : cases) {
    e->SetCtl3D(c.Ctl3D);
    Form->Font()->SetName(c.Name);
    Form->Font()->SetHeight(c.Height);
    Form->Font()->SetStyle(c.Bold ? TFontStyles{fsBold} : TFontStyles{});
    EXPECT_EQ(e->Height(), c.Expected) << c.Name << " " << c.Height << " ctl3d " << c.Ctl3D;
    EXPECT_EQ(e->Width(), 150);
    EXPECT_EQ(e->Top(), 10);
  }
  e->SetAutoSize(false);
  e->Font()->SetHeight(-40);
  EXPECT_EQ(e->Height(), 27);
  e->SetAutoSize(true);
  EXPECT_GT(e->Height(), 40);
}

// An edit far too short for its font still shows its text: the middle of
// the line, clipped to the box.
TEST_F(EditTest, TooShortEditShowsTheMiddleOfItsLineClipped) {
  TEdit* e = Add<TEdit>(10, 10, 150, 21);
  e->SetAutoSize(false);
  e->SetText("HHH");
  e->Font()->SetHeight(-96);  // 72 points
  TButton* other = Add<TButton>(300, 250, 75, 25);
  Show();
  other->SetFocus();  // no selection over the text
  TPicture p = Picture();
  EXPECT_GT(p.Count(13, 13, 157, 28, IsInk), 100) << "the strokes of the letters show";
  EXPECT_EQ(p.Count(10, 31, 160, 60, IsInk), 0) << "nothing is drawn below the box";
  EXPECT_EQ(p.Count(10, 0, 160, 10, IsInk), 0) << "nor above it";
}
