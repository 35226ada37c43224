// The headless screen: pointer routing (topmost control, client
// coordinates, enter and leave, capture, double clicks, wheel) and the
// composed picture.
#include <gtest/gtest.h>

#include "controls/Probe.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/graphics/Graphics.h"

namespace {

// A custom control that paints itself in one colour.
class TSwatch : public TProbe {
  DECLARE_CLASS(TSwatch, TProbe)
  TSwatch(TComponent* AOwner, TLog* ALog, std::string AId, TColor AFill) : TProbe(AOwner, ALog, std::move(AId)), Fill(AFill) {}
  // Paint reads this colour at each painting, so a new value shows only after the control is
  // invalidated and painted again.
  TColor Fill;

 protected:
  void Paint() override {
    ++PaintCount;
    Canvas()->Brush()->SetColor(Fill);
    Canvas()->FillRect(Rect(0, 0, Width(), Height()));
  }
};

// A graphic control that logs the pointer and paints a frame in one colour.
class TMark : public TGraphicControl {
  DECLARE_CLASS(TMark, TGraphicControl)
  TMark(TComponent* AOwner, TLog* ALog) : TGraphicControl(AOwner), Log(ALog) {}
  TLog* Log;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(clBlue);
    // The rectangle reaches 5 pixels past each side on purpose: if clipping failed, the blue would
    // spill onto the parent's pixels, which the composed picture test would notice.
    Canvas()->FillRect(Rect(-5, -5, Width() + 5, Height() + 5));  // clipped to its bounds
  }
  void MouseMove(TShiftState, Integer X, Integer Y) override {
    Log->push_back("mark:move " + std::to_string(X) + "," + std::to_string(Y));
  }
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen is borrowed: TearDown frees the form and leaves the screen alone.
    Screen = &HeadlessScreen();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    // Root fills the form from 0,0, so a point given in form coordinates has the same numbers in
    // root's log entries.
    Root = Add(Form, "root", Rect(0, 0, 300, 200));
  }
  // The form owns what Add creates, so this frees the swatches too. Log is a fixture member and so
  // outlives them.
  void TearDown() override { Form->Free(); }
  // The rectangle is in the parent's coordinates, and the form is the owner whatever the parent.
  // Among siblings, one added later lies above those added earlier.
  TSwatch* Add(TWinControl* parent, const std::string& id, TRect r, TColor fill = clWhite) {
    auto* s = new TSwatch(Form, &Log, id, fill);
    s->SetBoundsRect(r);
    s->SetParent(parent);
    return s;
  }
  // The log without the entries of the given kinds.
  TLog Without(std::initializer_list<const char*> kinds) {
    TLog r;
    for (auto& e : Log) {
      bool drop = false;
      // The match is on text anywhere in the entry, the control's id included, so an id containing
      // a filtered word would lose all its entries.
      for (const char* k : kinds) drop = drop || e.find(k) != std::string::npos;
      if (!drop) r.push_back(e);
    }
    return r;
  }
  THeadlessScreen* Screen = nullptr;
  TForm* Form = nullptr;
  TSwatch* Root = nullptr;
  TLog Log;
};

TEST_F(ScreenTest, PointerReachesTheTopmostShowingEnabledControlInItsOwnCoordinates) {
  auto* a = Add(Root, "a", Rect(10, 10, 110, 110));
  Add(a, "b", Rect(20, 20, 50, 50));
  Add(Root, "c", Rect(60, 60, 160, 160));  // above a where they overlap
  // Covers all of root and is added after a and c, so it would take their points if hidden
  // controls were not skipped.
  Add(Root, "hidden", Rect(0, 0, 300, 200))->Hide();
  Add(Root, "off", Rect(200, 0, 250, 50))->SetEnabled(false);
  auto* mark = new TMark(Form, &Log);
  mark->SetBounds(100, 170, 30, 20);
  mark->SetParent(Root);
  Add(Root, "over", Rect(120, 180, 140, 200));  // windowed: above the graphic control
  Form->Show();
  // Expected coordinates are relative to the control hit. b starts at 10+20=30 on the form, so
  // 59,59 is its last pixel, 29,29; right and bottom edges are exclusive, and 60,60 already
  // belongs to c.
  struct Row {
    Integer x, y;
    const char* expected;
  } rows[] = {
      {15, 15, "a:move 5,5"},         {35, 35, "b:move 5,5"},       {59, 59, "b:move 29,29"},
      {60, 60, "c:move 0,0"},         {109, 109, "c:move 49,49"},   {205, 5, "root:move 205,5"},
      {105, 175, "mark:move 5,5"},    {125, 185, "over:move 5,5"},  {299, 199, "root:move 299,199"},
  };
  for (auto& r : rows) {
    Log.clear();
    Screen->MouseMove(Form, r.x, r.y);
    TLog moves = Without({"CM_MOUSE"});
    // An assertion rather than an expectation, because moves[0] is read next and must exist.
    ASSERT_EQ(moves.size(), 1u) << r.x << "," << r.y;
    EXPECT_EQ(moves[0], r.expected) << r.x << "," << r.y;
  }
}

TEST_F(ScreenTest, EnterAndLeaveFollowTheControlUnderThePointer) {
  auto* a = Add(Root, "a", Rect(10, 10, 110, 110));
  Add(a, "b", Rect(20, 20, 50, 50));
  Form->Show();
  Log.clear();
  Screen->MouseMove(Form, 5, 5);
  Screen->MouseMove(Form, 15, 15);
  // Still inside a, so this adds a move but no second enter.
  Screen->MouseMove(Form, 16, 16);
  Screen->MouseMove(Form, 35, 35);
  Screen->MouseLeave(Form);
  // On a change of control the old one hears its leave first, then the new one its enter, then the
  // move. Going from a into its child b counts as leaving a.
  EXPECT_EQ(Log, (TLog{"root:CM_MOUSEENTER", "root:move 5,5", "root:CM_MOUSELEAVE", "a:CM_MOUSEENTER", "a:move 5,5",
                       "a:move 6,6", "a:CM_MOUSELEAVE", "b:CM_MOUSEENTER", "b:move 5,5", "b:CM_MOUSELEAVE"}));
}

TEST_F(ScreenTest, OnlyControlsThatCaptureKeepThePointerWhileAButtonIsHeld) {
  auto* grab = Add(Root, "grab", Rect(10, 10, 60, 60));
  grab->SetControlStyle({csCaptureMouse, csClickEvents});
  auto* plain = Add(Root, "plain", Rect(100, 10, 150, 60));
  // Replaces the whole style set, so plain has no csCaptureMouse and loses the pointer as soon as
  // it moves off.
  plain->SetControlStyle({csDoubleClicks});
  Integer clicks = 0;
  grab->OnClick = [&](TObject*) { ++clicks; };
  Form->Show();
  Log.clear();
  Screen->MouseDown(Form, 20, 20);
  // This point lies over plain, but grab holds the capture and gets it in its own coordinates:
  // 120-10=110, beyond its width of 50.
  Screen->MouseMove(Form, 120, 20);
  Screen->MouseUp(Form, 120, 20);
  // The press is preceded by a move to the same point, which is why the log starts with one.
  EXPECT_EQ(Without({"CM_MOUSE"}), (TLog{"grab:move 10,10", "grab:down 0 10,10", "grab:move 110,10", "grab:up 0 110,10"}));
  EXPECT_EQ(clicks, 0);  // released outside: no click
  Log.clear();
  Screen->Click(Form, 20, 20);
  EXPECT_EQ(clicks, 1);
  Log.clear();
  Screen->MouseDown(Form, 110, 20);
  Screen->MouseUp(Form, 20, 20);  // the release is not reported to plain
  EXPECT_EQ(Without({"CM_MOUSE", "move"}), (TLog{"plain:down 0 10,10", "grab:up 0 10,10"}));
  EXPECT_EQ(clicks, 1);  // grab saw no press of its own
}

TEST_F(ScreenTest, DoubleClicksArriveAsASecondPress) {
  auto* yes = Add(Root, "yes", Rect(10, 10, 60, 60));
  yes->SetControlStyle({csDoubleClicks});
  auto* no = Add(Root, "no", Rect(100, 10, 150, 60));
  // With an empty style the second press arrives as an ordinary one and OnDblClick does not run.
  no->SetControlStyle({});
  Integer dbl = 0;
  yes->OnDblClick = [&](TObject*) { ++dbl; };
  no->OnDblClick = [&](TObject*) { ++dbl; };
  Form->Show();
  Log.clear();
  Screen->DoubleClick(Form, 20, 20);
  Screen->DoubleClick(Form, 110, 20, mbRight);
  EXPECT_EQ(Without({"CM_MOUSE", "move", "up"}),
            (TLog{"yes:down 0 10,10", "yes:down 0 10,10 double", "no:down 1 10,10", "no:down 1 10,10"}));
  // Both handlers raise the same counter, so 1 means that only one of the two ran.
  EXPECT_EQ(dbl, 1);
}

TEST_F(ScreenTest, WheelGoesToTheFocusedControlThenUpWhileUnhandled) {
  auto* box = Add(Root, "box", Rect(10, 10, 110, 110));
  auto* p = Add(box, "p", Rect(10, 10, 50, 50));
  std::vector<std::string> seen;
  // Leaves the handled flag unset, which is what sends the wheel on to box.
  p->OnMouseWheel = [&](TObject*, TShiftState, Integer d, TPoint, bool&) { seen.push_back("p " + std::to_string(d)); };
  box->OnMouseWheel = [&](TObject*, TShiftState, Integer d, TPoint, bool& handled) {
    seen.push_back("box " + std::to_string(d));
    handled = true;
  };
  Root->OnMouseWheel = [&](TObject*, TShiftState, Integer, TPoint, bool&) { seen.push_back("root"); };
  Form->Show();
  p->SetFocus();
  // The point is over root, outside box and p, so focus and not position must pick the receiver.
  // One notch down arrives as -120.
  Screen->Wheel(Form, -1, 250, 150);
  EXPECT_EQ(seen, (std::vector<std::string>{"p -120", "box -120"}));
}

TEST_F(ScreenTest, ComposedPictureStacksSurfacesClippedToTheirParents) {
  Root->Fill = clWhite;
  auto* a = Add(Root, "a", Rect(10, 10, 110, 110), clRed);
  // Starts at 10+90=100 on the form and would reach 150, but a ends at 110, so only 100 to 109
  // shows in each direction.
  Add(a, "inner", Rect(90, 90, 140, 140), clLime);  // sticks out of a
  Add(Root, "top", Rect(120, 120, 170, 170), clNavy);
  Add(Root, "over", Rect(100, 40, 130, 60), clYellow);  // over a's right edge
  Add(Root, "hidden", Rect(0, 0, 300, 200), clBlack)->Hide();
  auto* mark = new TMark(Form, &Log);
  mark->SetBounds(200, 20, 10, 10);
  mark->SetParent(Root);
  Form->Show();
  TOwnedPtr<TBitmap> pic(new TBitmap());
  Screen->Compose(Form, *pic);
  struct Row {
    Integer x, y;
    TColor c;
    const char* what;
  } rows[] = {
      {5, 5, clWhite, "root"},          {10, 10, clRed, "a's first pixel"},   {99, 99, clRed, "a under inner"},
      {100, 100, clLime, "inner"},      {109, 109, clLime, "inner's last visible pixel"},
      {110, 105, clWhite, "inner clipped at a's edge"},
      {125, 125, clNavy, "top, a later sibling, above inner"}, {200, 20, clBlue, "graphic control"},
      {209, 29, clBlue, "graphic control's last pixel"}, {210, 20, clWhite, "graphic control clipped to its bounds"},
      {99, 45, clRed, "a beside the later sibling over it"}, {100, 45, clYellow, "the later sibling over a"},
      {115, 59, clYellow, "the later sibling beside a"}, {5, 150, clWhite, "root under the hidden child"},
  };
  for (auto& r : rows) EXPECT_EQ(pic->GetPixel(r.x, r.y), r.c) << r.what;
  // Each control's own surface, read through its canvas.
  EXPECT_EQ(a->Canvas()->Pixels(0, 0), clRed);
  // The mark has no surface of its own: its blue is found on its parent's canvas, at the mark's
  // position there.
  EXPECT_EQ(Root->Canvas()->Pixels(200, 20), clBlue);
}

TEST_F(ScreenTest, InvalidatedControlsRepaintWhenMessagesAreProcessed) {
  auto* a = Add(Root, "a", Rect(10, 10, 50, 50), clRed);
  auto* later = Add(Root, "later", Rect(60, 10, 100, 50), clRed);
  later->Hide();
  Form->Show();
  // Works off the paints left from showing the form, so that the count taken next changes only
  // through the calls below.
  Application->ProcessMessages();
  Integer before = a->PaintCount;
  a->Fill = clGreen;
  a->Invalidate();
  // A second request before the first is served must not add a paint: the count rises by one, not
  // two.
  a->Invalidate();
  EXPECT_EQ(a->PaintCount, before);
  Application->ProcessMessages();
  EXPECT_EQ(a->PaintCount, before + 1);
  EXPECT_EQ(Screen->Pixel(Form, 20, 20), clGreen);
  later->Invalidate();
  Application->ProcessMessages();
  EXPECT_EQ(later->PaintCount, 0);  // hidden windows wait until shown
  later->Show();
  // No messages are processed after Show, yet the pixel must already be red when it is read.
  EXPECT_EQ(Screen->Pixel(Form, 70, 20), clRed);
}

}  // namespace
