// The demo's own scroll arrows and close button, drawn from its image lists,
// and closing a page by its close button.
#include <memory>

#include "demo/DemoFixture.h"

namespace {

struct TArrowCall {
  TRect Rect;
  TOrvekTabArrowDirection Direction;
  TOrvekTabButtonState State;
};
struct TCloseCall {
  TPoint At;
  TOrvekTabButtonState State;
  bool Focused;
};

// The demo's drawing handlers stay attached; each call is recorded, and
// while Blank is set the picture is left out, so that a test can draw the
// picture it expects over the same background.
class CustomDrawTest : public DemoFixture {
 protected:
  void SetUp() override {
    DemoFixture::SetUp();
    Tab->SetOnDrawArrow([this](TObject* s, TCanvas* c, TRect r, TOrvekTabArrowDirection d, TOrvekTabButtonState st) {
      Arrows.push_back({r, d, st});
      if (!Blank) Form->OrvekTabControl1DrawArrow(s, c, r, d, st);
    });
    Tab->SetOnDrawCloseButton([this](TObject* s, TCanvas* c, Integer l, Integer t, TOrvekTabButtonState st, bool f) {
      Closes.push_back({{l, t}, st, f});
      if (!Blank) Form->OrvekTabControl1DrawCloseButton(s, c, l, t, st, f);
    });
  }

  // Renders the control again (the drawing events render when set).
  void Render() {
    Arrows.clear();
    Closes.clear();
    Tab->SetOnDrawArrow(Tab->OnDrawArrow());
    Application->ProcessMessages();
  }
  BitmapPtr Picture() {
    BitmapPtr b(new TBitmap);
    Screen().Compose(Form, *b);
    return b;
  }

  // The control as drawn equals its background with the image-list pictures
  // the Part's rules choose drawn at the recorded places.
  void ExpectPicturesFromImageLists() {
    Render();
    BitmapPtr actual = Picture();
    const std::vector<TArrowCall> arrows = Arrows;
    const std::vector<TCloseCall> closes = Closes;
    Blank = true;
    Render();
    BitmapPtr expected = Picture();
    Blank = false;
    Render();
    const TPoint origin = OnForm(Tab, {0, 0});
    for (const TArrowCall& a : arrows) {
      const Integer index = (a.Direction == adLeft ? 0 : a.Direction == adRight ? 1 : a.Direction == adDown ? 2 : 3) +
                            (a.State == bsNormal ? 0 : 4);
      Form->ImageList3->Draw(expected->Canvas(), origin.X + (a.Rect.Left + a.Rect.Right - 20) / 2,
                             origin.Y + (a.Rect.Top + a.Rect.Bottom - 20) / 2, index);
    }
    for (const TCloseCall& c : closes) {
      const Integer index = c.State == bsNormal ? 0 : c.State == bsOver ? 1 : 2;
      if (c.Focused) Form->ImageList2->DrawOverlay(expected->Canvas(), origin.X + c.At.X, origin.Y + c.At.Y, index, 0);
      else Form->ImageList2->Draw(expected->Canvas(), origin.X + c.At.X, origin.Y + c.At.Y, index);
    }
    int differing = 0;
    for (Integer y = origin.Y; y < origin.Y + Tab->Height(); ++y)
      for (Integer x = origin.X; x < origin.X + Tab->Width(); ++x)
        differing += actual->GetPixel(x, y) != expected->GetPixel(x, y);
    EXPECT_EQ(differing, 0);
  }

  const TArrowCall* ForwardArrow() const {
    for (const TArrowCall& a : Arrows)
      if (a.Direction == adDown) return &a;
    return nullptr;
  }
  TPoint CloseCentre() const { return {Closes.back().At.X + 8, Closes.back().At.Y + 8}; }

  void ShowCustomCloseButton() {
    Click(Form->CheckBox3);
    Click(Form->CheckBox4);
    Render();
    ASSERT_FALSE(Closes.empty());
  }

  std::vector<TArrowCall> Arrows;
  std::vector<TCloseCall> Closes;
  bool Blank = false;
};

TEST_F(CustomDrawTest, ArrowsAreTheTwentyPixelPicturesHighlightedWhileHoveredOrPressed) {
  Retype(Form->Edit2, "150");  // three tabs no longer fit: the strip scrolls
  Click(Form->CheckBox6);
  ASSERT_TRUE(Tab->CustomArrow());
  Render();
  const TArrowCall* forward = ForwardArrow();
  ASSERT_NE(forward, nullptr);
  EXPECT_EQ(forward->Rect.Height(), 20);
  EXPECT_EQ(forward->State, bsNormal);
  ExpectPicturesFromImageLists();

  const TRect cell = forward->Rect;
  MoveTo({(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
  Render();
  ASSERT_NE(ForwardArrow(), nullptr);
  EXPECT_EQ(ForwardArrow()->State, bsOver);
  ExpectPicturesFromImageLists();

  const TPoint p = OnForm(Tab, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
  Screen().MouseDown(Form, p.X, p.Y);
  Render();
  ASSERT_NE(ForwardArrow(), nullptr);
  EXPECT_EQ(ForwardArrow()->State, bsPressed);
  ExpectPicturesFromImageLists();
  Screen().MouseUp(Form, p.X, p.Y);
  EXPECT_EQ(Tab->TabOffset(), 1u) << "the release scrolls";
}

TEST_F(CustomDrawTest, CloseButtonIsTheSixteenPixelPictureForItsStateWithTheRingWhileFocused) {
  ShowCustomCloseButton();
  EXPECT_EQ(Closes.back().State, bsNormal);
  EXPECT_FALSE(Closes.back().Focused);
  ExpectPicturesFromImageLists();

  MoveTo(CloseCentre());
  Render();
  EXPECT_EQ(Closes.back().State, bsOver);
  ExpectPicturesFromImageLists();

  const TPoint p = OnForm(Tab, CloseCentre());
  Screen().MouseDown(Form, p.X, p.Y);
  Render();
  EXPECT_EQ(Closes.back().State, bsPressed);
  ExpectPicturesFromImageLists();
  // Released away from the button: nothing closes.
  Screen().MouseUp(Form, p.X + 40, p.Y);
  EXPECT_EQ(Tab->PageCount(), 3);

  // A press on the active tab focuses the control; Tab moves the focus on
  // to its close button.
  Screen().MouseMove(Form, 1, 1);
  FocusCloseButton();
  Render();
  EXPECT_TRUE(Closes.back().Focused);
  ExpectPicturesFromImageLists();
}

TEST_F(CustomDrawTest, ClickingTheCloseButtonClosesTheActivePage) {
  Click(Form->Button5);
  ShowCustomCloseButton();
  ClickTab(CloseCentre());
  EXPECT_EQ(PageCaptions(), (Strings{"Pontrel", "Support", "Test Tab 1"}));
  EXPECT_EQ(Tab->ActiveTab(), Form->OrvekTabSheet1);
  ExpectPageListInStep();
}

TEST_F(CustomDrawTest, SpaceOnTheFocusedCloseButtonClosesTheActivePage) {
  ShowCustomCloseButton();
  FocusCloseButton();
  Screen().PressKey(Form, VK_SPACE);
  EXPECT_EQ(PageCaptions(), (Strings{"Support", "Test Tab 1"}));
  EXPECT_EQ(Tab->ActiveTab(), Form->OrvekTabSheet2);
  EXPECT_EQ(Form->OrvekTabSheet1, nullptr);
  ExpectPageListInStep();
}

}  // namespace
