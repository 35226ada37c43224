// Controls: lifetime and notification order, child order, alignment, the
// size rules, visibility and font messages, dispatch by number, handles.
#include <gtest/gtest.h>

#include "controls/Probe.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/controls/WindowServices.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Graphics.h"

namespace {

// Records, when told of a removal, what the removed control's parent still
// lists and what class the control answers.
class TRemovalSpy : public TComponent {
  DECLARE_CLASS(TRemovalSpy, TComponent)
  using TComponent::TComponent;
  TWinControl* Parent = nullptr;
  std::vector<std::string> Seen;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove || AComponent == this) return;
    bool listed = false;
    if (Parent)
      for (Integer i = 0; i < Parent->ControlCount(); ++i) listed = listed || Parent->Controls(i) == AComponent;
    Seen.push_back(AComponent->ClassName() + (listed ? " listed" : " gone") +
                   (Parent && Parent->IsDestroying() ? " parent-dying" : ""));
  }
};

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 300, 200);
  }
  void TearDown() override { Form->Free(); }
  TProbe* Probe(TWinControl* parent, const std::string& id) {
    auto* p = new TProbe(Form, &Log, id);
    if (parent) p->SetParent(parent);
    return p;
  }
  TForm* Form = nullptr;
  TLog Log;
};

TEST_F(ControlsTest, FreedChildLeavesItsParentBeforeTheOwnerIsTold) {
  auto* spy = new TRemovalSpy(Form);
  auto* box = Probe(Form, "box");
  spy->Parent = box;
  auto* child = Probe(box, "child");
  child->Free();
  ASSERT_EQ(spy->Seen, (std::vector<std::string>{"TProbe gone"}));
  EXPECT_EQ(box->ControlCount(), 0);

  // A parent frees its remaining children, already marked as dying itself.
  Probe(box, "a");
  spy->Seen.clear();
  spy->Parent = box;
  box->Free();
  EXPECT_EQ(spy->Seen, (std::vector<std::string>{"TProbe gone parent-dying", "TProbe gone parent-dying"}));
  EXPECT_EQ(Form->ControlCount(), 0);
}

TEST_F(ControlsTest, FreeingAParentFreesChildrenOwnedElsewhere) {
  TOwnedPtr<TComponent> other(new TComponent(nullptr));
  auto* box = Probe(Form, "box");
  auto* child = new TProbe(other.get(), &Log, "child");
  child->SetParent(box);
  box->Free();
  EXPECT_EQ(other->ComponentCount(), 0);
}

TEST_F(ControlsTest, ParentCycleIsRefused) {
  auto* a = Probe(Form, "a");
  auto* b = Probe(a, "b");
  EXPECT_THROW(a->SetParent(b), EInvalidOperation);
  EXPECT_THROW(a->SetParent(a), EInvalidOperation);
  EXPECT_EQ(a->Parent(), Form);
  EXPECT_THROW(a->SetParentComponent(new TComponent(Form)), EInvalidCast);
}

TEST_F(ControlsTest, ChildOrderMovesOnlyWhenSomethingChanges) {
  Form->Show();
  auto* a = Probe(Form, "a");
  auto* b = Probe(Form, "b");
  auto* c = Probe(Form, "c");
  auto order = [&] {
    std::string s;
    for (Integer i = 0; i < Form->ControlCount(); ++i) s += static_cast<TProbe*>(Form->Controls(i))->Id;
    return s;
  };
  a->BringToFront();
  EXPECT_EQ(order(), "bca");
  c->SendToBack();
  EXPECT_EQ(order(), "cba");
  // The tab order is not the z-order.
  EXPECT_EQ(a->TabOrder(), 0);
  EXPECT_EQ(c->TabOrder(), 2);
  Application->ProcessMessages();
  ASSERT_FALSE(HasQueuedPaints());
  c->SendToBack();
  a->BringToFront();
  EXPECT_EQ(order(), "cba");
  EXPECT_FALSE(HasQueuedPaints());
  b->BringToFront();
  EXPECT_EQ(order(), "cab");
  EXPECT_TRUE(HasQueuedPaints());
}

// A window that does not show waits in no paint queue (a control with many
// hidden pages would otherwise make every round of painting walk them); it
// is queued, and painted, once it comes to show: shown itself, its parent
// shown, or moved to a shown parent.
TEST_F(ControlsTest, OnlyWindowsThatShowWaitForPaint) {
  using orv_controls::IsPaintQueued;
  Form->Show();
  auto* shown = Probe(Form, "shown");
  auto* hidden = Probe(Form, "hidden");
  hidden->Hide();
  auto* box = Probe(Form, "box");  // hidden, with a child that is not
  auto* inner = Probe(box, "inner");
  box->Hide();
  auto* away = Probe(box, "away");  // moves to a shown parent later
  Application->ProcessMessages();
  const Integer before[] = {shown->PaintCount, hidden->PaintCount, inner->PaintCount, away->PaintCount};

  for (TProbe* p : {shown, hidden, inner, away}) p->Invalidate();
  EXPECT_TRUE(IsPaintQueued(shown));
  EXPECT_FALSE(IsPaintQueued(hidden));
  EXPECT_FALSE(IsPaintQueued(inner));
  EXPECT_FALSE(IsPaintQueued(away));

  shown->Hide();
  EXPECT_FALSE(IsPaintQueued(shown)) << "hiding takes a window out";
  hidden->Show();
  box->Show();
  EXPECT_TRUE(IsPaintQueued(hidden));
  EXPECT_TRUE(IsPaintQueued(inner)) << "a parent shown brings its showing windows";
  box->Hide();
  EXPECT_FALSE(IsPaintQueued(inner));
  away->SetParent(Form);
  EXPECT_TRUE(IsPaintQueued(away));
  box->Show();
  Application->ProcessMessages();
  EXPECT_FALSE(HasQueuedPaints());
  EXPECT_GT(hidden->PaintCount, before[1]);
  EXPECT_GT(inner->PaintCount, before[2]);
  EXPECT_GT(away->PaintCount, before[3]);
  EXPECT_EQ(shown->PaintCount, before[0]) << "a hidden window is not painted";

  // Many windows taken out in any order leave the rest queued as they were.
  std::vector<TProbe*> many;
  for (int i = 0; i < 40; ++i) many.push_back(Probe(Form, "m" + std::to_string(i)));
  for (TProbe* p : many) p->Invalidate();
  for (size_t i = 0; i < many.size(); i += 3) many[i]->Hide();
  for (size_t i = 0; i < many.size(); ++i) EXPECT_EQ(IsPaintQueued(many[i]), i % 3 != 0) << i;
  many[1]->Free();
  Application->ProcessMessages();
  EXPECT_FALSE(HasQueuedPaints());
  for (size_t i = 2; i < many.size(); ++i) EXPECT_EQ(many[i]->PaintCount > 0, i % 3 != 0) << i;
}

TEST_F(ControlsTest, AlignedChildrenFillTheAdjustedClientRect) {
  auto* parent = Probe(Form, "p");
  parent->Inset = Rect(10, 5, 10, 5);
  parent->SetBounds(0, 0, 200, 100);
  auto child = [&](TAlign al, Integer w, Integer h) {
    auto* c = Probe(parent, "c");
    c->SetBounds(0, 0, w, h);
    c->SetAlign(al);
    return c;
  };
  auto* top = child(alTop, 7, 20);
  auto* bottom = child(alBottom, 7, 10);
  auto* left = child(alLeft, 30, 7);
  auto* right = child(alRight, 40, 7);
  auto* client = child(alClient, 1, 1);
  auto* hidden = child(alNone, 3, 3);
  hidden->Hide();
  hidden->SetAlign(alClient);
  EXPECT_EQ(top->BoundsRect(), Rect(10, 5, 190, 25));
  EXPECT_EQ(bottom->BoundsRect(), Rect(10, 85, 190, 95));
  EXPECT_EQ(left->BoundsRect(), Rect(10, 25, 40, 85));
  EXPECT_EQ(right->BoundsRect(), Rect(150, 25, 190, 85));
  EXPECT_EQ(client->BoundsRect(), Rect(40, 25, 150, 85));
  EXPECT_EQ(hidden->BoundsRect(), Rect(0, 0, 3, 3));  // hidden controls are not aligned

  parent->SetBounds(0, 0, 300, 150);
  EXPECT_EQ(client->BoundsRect(), Rect(40, 25, 250, 135));

  // A new AdjustClientRect answer takes effect when an aligned child is
  // sized again, also to the size it has.
  parent->Inset = Rect(0, 0, 0, 0);
  client->SetWidth(client->Width());
  EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 300, 20));
  EXPECT_EQ(client->BoundsRect(), Rect(30, 20, 260, 140));
  hidden->Show();
  EXPECT_EQ(hidden->BoundsRect(), client->BoundsRect());
}

// A size no surface can have is limited before it is stored: the control,
// its surface and its aligned children agree, and showing and composing the
// form afterwards raises nothing.
TEST_F(ControlsTest, SizesAreLimitedToTheLargestSideBeforeAnythingIsStored) {
  constexpr Integer M = MaxControlSide;
  const struct {
    Integer W, H, WantW, WantH;
  } rows[] = {
      {2000000000, 20, M, 20}, {20, INT32_MAX, 20, M}, {M + 1, 1, M, 1}, {M, 1, M, 1}, {-5, 3, 0, 3}, {INT32_MIN, 2, 0, 2},
  };
  auto* parent = Probe(Form, "p");
  auto* client = Probe(parent, "c");
  client->SetAlign(alClient);
  Form->Show();
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.W << " x " << r.H);
    parent->SetBounds(0, 0, r.W, r.H);
    EXPECT_EQ(parent->BoundsRect(), Rect(0, 0, r.WantW, r.WantH));
    EXPECT_EQ(parent->Surface()->Width(), r.WantW);
    EXPECT_EQ(client->BoundsRect(), Rect(0, 0, r.WantW, r.WantH));
  }
  Form->SetClientWidth(INT32_MAX);
  EXPECT_EQ(Form->Width(), M);
  TOwnedPtr<TBitmap> picture(new TBitmap);
  EXPECT_NO_THROW(HeadlessScreen().Compose(Form, *picture));
  EXPECT_EQ(picture->Width(), M);
}

TEST_F(ControlsTest, SizingAHiddenAlignedChildLeavesTheLayoutAlone) {
  auto* parent = Probe(Form, "p");
  parent->SetBounds(0, 0, 200, 100);
  auto* shown = Probe(parent, "s");
  shown->SetAlign(alClient);
  auto* hidden = Probe(parent, "h");
  hidden->Hide();
  hidden->SetAlign(alClient);
  ASSERT_EQ(shown->BoundsRect(), Rect(0, 0, 200, 100));

  // Neither a change nor an unchanged call on the hidden child aligns.
  parent->AlignCount = 0;
  hidden->SetBounds(5, 5, 50, 40);
  hidden->SetBounds(5, 5, 50, 40);
  hidden->SetWidth(60);
  EXPECT_EQ(parent->AlignCount, 0);
  EXPECT_EQ(hidden->BoundsRect(), Rect(5, 5, 65, 45));

  // A visible one still realigns on every call; showing places the hidden one.
  shown->SetBounds(0, 0, 10, 10);
  EXPECT_EQ(parent->AlignCount, 1);
  EXPECT_EQ(shown->BoundsRect(), Rect(0, 0, 200, 100));
  shown->Hide();
  hidden->Show();
  EXPECT_EQ(parent->AlignCount, 3);
  EXPECT_EQ(hidden->BoundsRect(), Rect(0, 0, 200, 100));
}

// Children shown and hidden one at a time (as a tab control shows its
// pages), reordered, realigned and shown by the designer, are placed as an
// alignment that looks at every child afresh places them. Eight children
// are enough for the parent to keep what its walks find.
TEST_F(ControlsTest, ShowingOneChildAtATimePlacesAsAFreshLookAtAll) {
  const struct {
    TAlign Align;
    Integer W, H;
    bool Visible;
  } kids[] = {
      {alTop, 5, 10, true},  {alClient, 5, 5, false}, {alLeft, 20, 5, true},    {alTop, 5, 15, false},
      {alClient, 5, 5, true}, {alBottom, 5, 8, false}, {alRight, 12, 5, false}, {alNone, 9, 9, true},
  };
  auto build = [&](std::vector<TProbe*>& out) {
    auto* parent = Probe(Form, "p");
    parent->SetBounds(0, 0, 200, 120);
    for (const auto& k : kids) {
      auto* c = Probe(parent, "c");
      c->SetBounds(0, 0, k.W, k.H);
      c->SetVisible(k.Visible);
      c->SetAlign(k.Align);
      out.push_back(c);
    }
    out[7]->SetAnchors({akRight, akBottom});
    return parent;
  };
  std::vector<TProbe*> a, b;
  TProbe* pa = build(a);
  TProbe* pb = build(b);
  const struct {
    const char* What;
    size_t Child;
    std::function<void(TProbe*)> Do;
  } steps[] = {
      {"show client 1", 1, [](TProbe* c) { c->Show(); }},
      {"hide client 4", 4, [](TProbe* c) { c->Hide(); }},
      {"show top 3", 3, [](TProbe* c) { c->Show(); }},
      {"hide top 0", 0, [](TProbe* c) { c->Hide(); }},
      // both tops at 0: the order of the children decides
      {"show top 0 again", 0, [](TProbe* c) { c->Show(); }},
      {"hide top 0 again", 0, [](TProbe* c) { c->Hide(); }},
      {"top 0 to the front", 0, [](TProbe* c) { c->BringToFront(); }},
      {"show top 0", 0, [](TProbe* c) { c->Show(); }},
      {"show bottom 5", 5, [](TProbe* c) { c->Show(); }},
      {"left 2 to the back", 2, [](TProbe* c) { c->SendToBack(); }},
      {"hide left 2", 2, [](TProbe* c) { c->Hide(); }},
      {"client 4 aligns right", 4, [](TProbe* c) { c->SetAlign(alRight); }},
      {"show right 4", 4, [](TProbe* c) { c->Show(); }},
      {"the designer shows right 6", 6, [](TProbe* c) { c->SetDesigning(true); }},
      {"hide client 1", 1, [](TProbe* c) { c->Hide(); }},
      {"hide anchored 7", 7, [](TProbe* c) { c->Hide(); }},
      {"parent grows", 7, [](TProbe* c) { c->Parent()->SetBounds(0, 0, 260, 150); }},
      {"show left 2", 2, [](TProbe* c) { c->Show(); }},
  };
  for (const auto& s : steps) {
    b[0]->ForgetAlignment();
    s.Do(a[s.Child]);
    s.Do(b[s.Child]);
    for (size_t i = 0; i < a.size(); ++i)
      EXPECT_EQ(a[i]->BoundsRect(), b[i]->BoundsRect()) << s.What << ": child " << i;
  }
  EXPECT_NE(a[6]->BoundsRect(), Rect(0, 0, 12, 5)) << "the designer's child takes part";
  pa->Free();
  pb->Free();
}

TEST_F(ControlsTest, AnchoredChildrenKeepTheirDistancesToAnchoredEdges) {
  auto* parent = Probe(Form, "p");
  parent->SetBounds(0, 0, 100, 100);
  struct Row {
    TAnchors anchors;
    TRect after;  // parent grown by 40 x 20
  } rows[] = {
      {{akLeft, akTop}, Rect(10, 10, 30, 30)},
      {{akRight, akBottom}, Rect(50, 30, 70, 50)},
      {{akLeft, akTop, akRight, akBottom}, Rect(10, 10, 70, 50)},
      {{}, Rect(30, 20, 50, 40)},  // neither edge: the centre follows
  };
  std::vector<TProbe*> kids;
  for (auto& r : rows) {
    auto* c = Probe(parent, "c");
    c->SetBounds(10, 10, 20, 20);
    c->SetAnchors(r.anchors);
    kids.push_back(c);
  }
  parent->SetBounds(0, 0, 140, 120);
  for (size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(kids[i]->BoundsRect(), rows[i].after) << "row " << i;
}

TEST_F(ControlsTest, ResizeRunsOnlyOnceTheControlHasAWindowAndSettles) {
  auto* p = new TProbe(Form, &Log, "p");
  p->SetBounds(0, 0, 40, 40);
  EXPECT_EQ(p->ResizeCount, 0);
  EXPECT_FALSE(p->HandleAllocated());
  p->SetParent(Form);  // the first parent makes the window
  EXPECT_TRUE(p->HandleAllocated());
  EXPECT_EQ(p->ResizeCount, 0);
  p->SetLeft(5);  // a move is no size change
  EXPECT_EQ(p->ResizeCount, 0);
  // A Resize that enlarges the control runs Resize again, which settles.
  p->OnResizeHook = [p] {
    if (p->Width() < 50) p->SetWidth(50);
  };
  p->SetWidth(10);
  EXPECT_EQ(p->Width(), 50);
  EXPECT_EQ(p->ResizeCount, 2);
  EXPECT_EQ(p->Surface()->Width(), 50);
}

TEST_F(ControlsTest, AHiddenWindowHoldsNoPixelsUntilShown) {
  Form->Show();
  auto* w = new TWinControl(Form);
  w->SetColor(clRed);
  w->SetBounds(0, 0, 30, 20);
  w->Hide();
  w->SetParent(Form);
  auto size = [w] { return TSize{w->Surface()->Width(), w->Surface()->Height()}; };
  EXPECT_EQ(size(), (TSize{0, 0}));
  w->SetBounds(0, 0, 40, 25);  // sized while hidden: still none
  EXPECT_EQ(size(), (TSize{0, 0}));
  Application->ProcessMessages();

  // Shown: the current size, queued and painted.
  w->Show();
  EXPECT_EQ(size(), (TSize{40, 25}));
  EXPECT_TRUE(HasQueuedPaints());
  Application->ProcessMessages();
  EXPECT_EQ(w->Surface()->GetPixel(39, 24), clRed);
  // Hidden again: the pixels go; showing paints them anew.
  w->Hide();
  EXPECT_EQ(size(), (TSize{0, 0}));
  w->Show();
  Application->ProcessMessages();
  EXPECT_EQ(w->Surface()->GetPixel(0, 0), clRed);

  // A custom control's canvas may be drawn on while it is hidden: it keeps
  // its surface.
  auto* p = Probe(Form, "p");
  p->SetBounds(0, 0, 10, 10);
  p->Hide();
  EXPECT_EQ(p->Surface()->Width(), 10);
  p->Canvas()->SetPixels(2, 2, clBlue);
  EXPECT_EQ(p->Canvas()->Pixels(2, 2), clBlue);
}

TEST_F(ControlsTest, VisibleChangeIsAnnouncedAfterTheChangeAndOnlyOnChange) {
  auto* p = Probe(Form, "p");
  Log.clear();
  p->Hide();
  p->Hide();
  p->Show();
  EXPECT_EQ(Log, (TLog{"p:CM_VISIBLECHANGED hidden", "p:CM_VISIBLECHANGED visible"}));
}

TEST_F(ControlsTest, FontChangeReachesChildrenThatTakeTheParentsFont) {
  auto* parent = Probe(Form, "p");
  auto* follows = Probe(parent, "f");
  auto* own = Probe(parent, "o");
  own->Font()->SetName("Arial");  // writing its font clears ParentFont
  EXPECT_FALSE(own->ParentFont());
  Log.clear();
  parent->Font()->SetHeight(-20);
  EXPECT_EQ(Log, (TLog{"p:CM_FONTCHANGED", "f:CM_FONTCHANGED"}));
  EXPECT_EQ(follows->Font()->Height(), -20);
  EXPECT_TRUE(follows->ParentFont());
  EXPECT_EQ(own->Font()->Height(), -11);
  own->SetParentFont(true);
  EXPECT_EQ(own->Font()->Name(), parent->Font()->Name());
}

// Handles two numbers of its own and passes everything else on.
class TDispatcher : public TWinControl {
  DECLARE_CLASS(TDispatcher, TWinControl)
  using TWinControl::TWinControl;
  static constexpr Cardinal WM_ANSWER = WM_USER + 1;
  static constexpr Cardinal WM_THROW = WM_USER + 2;
  Integer VisibleSeen = 0;

 protected:
  void WndProc(TMessage& M) override {
    switch (M.Msg) {
      case WM_ANSWER:
        M.Result = static_cast<LRESULT>(M.WParam) + M.LParam;
        return;
      case WM_THROW:
        throw EInvalidOperation("from a handler");
      case CM_VISIBLECHANGED:
        ++VisibleSeen;
        inherited::WndProc(M);  // the base still does its part
        return;
      default:
        inherited::WndProc(M);
    }
  }
};

TEST_F(ControlsTest, DispatchByNumberFallsThroughToTheBase) {
  auto* d = new TDispatcher(Form);
  d->SetParent(Form);
  EXPECT_EQ(d->Perform(TDispatcher::WM_ANSWER, 40, 2), 42);
  EXPECT_EQ(d->Perform(WM_USER + 99, 1, 1), 0);  // unknown: DefaultHandler answers 0
  d->Hide();
  EXPECT_EQ(d->VisibleSeen, 1);
  HWND h = d->Handle();
  EXPECT_EQ(SendMessage(h, TDispatcher::WM_ANSWER, 1, 2), 3);
  EXPECT_THROW(SendMessage(h, TDispatcher::WM_THROW, 0, 0), EInvalidOperation);
  d->Free();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(SendMessage(h, TDispatcher::WM_ANSWER, 1, 2), 0);
  EXPECT_EQ(SendMessage(nullptr, TDispatcher::WM_ANSWER, 1, 2), 0);
}

TEST_F(ControlsTest, PostedMessagesArriveLaterAndNotAfterTheirWindowDied) {
  auto* d = new TDispatcher(Form);
  d->SetParent(Form);
  ASSERT_TRUE(PostMessage(d->Handle(), CM_VISIBLECHANGED, 0, 0));
  EXPECT_EQ(d->VisibleSeen, 0);
  Application->ProcessMessages();
  EXPECT_EQ(d->VisibleSeen, 1);
  PostMessage(d->Handle(), TDispatcher::WM_THROW, 0, 0);
  d->Free();
  EXPECT_NO_THROW(Application->ProcessMessages());
}

TEST(Accelerators, IsAccelMatchesTheCharacterAfterASingleAmpersand) {
  struct Row {
    Char key;
    const char* caption;
    bool expected;
  } rows[] = {
      {'s', "&Support", true},        {'S', "&support", true},   {'u', "&Support", false},
      {'s', "&&Support", false},      {'&', "&&Support", false}, {'b', "A&&&B", true},
      {'c', "a&&b&c", true},          {'x', "Exit&", false},     {'s', "Support", false},
      {U'\u00e9', "Caf&\u00c9", true}, {'e', "Caf&\u00c9", false},
  };
  for (auto& r : rows) EXPECT_EQ(IsAccel(r.key, r.caption), r.expected) << r.caption << " / " << char(r.key);
}

TEST(Accelerators, KeyDataToShiftStateTakesAltFromTheKeyDataOnly) {
  SetKeyState(VK_SHIFT, true);
  EXPECT_EQ(KeyDataToShiftState(0), (TShiftState{ssShift}));
  SetKeyState(VK_SHIFT, false);
  SetKeyState(VK_MENU, true);  // Alt held on the keyboard, but not in the key data
  EXPECT_EQ(KeyDataToShiftState(1), TShiftState{});
  SetKeyState(VK_MENU, false);
  SetKeyState(VK_RCONTROL, true);
  EXPECT_EQ(KeyDataToShiftState(KF_ALTDOWN_BIT | 1), (TShiftState{ssCtrl, ssAlt}));
  SetKeyState(VK_RCONTROL, false);
  EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
}

}  // namespace
