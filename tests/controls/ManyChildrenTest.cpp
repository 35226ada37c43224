// Many controls on one owner and one parent: what each addition costs must
// not grow with the number already there. Counted in calls, not timed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/Controls.h"

namespace {

// Counts what its owner tells it.
class TCountingControl : public TWinControl {
  DECLARE_CLASS(TCountingControl, TWinControl)
  using TWinControl::TWinControl;
  int Notices = 0;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    ++Notices;
  }
};

// Counts how often it places its children.
class TCountingParent : public TWinControl {
  DECLARE_CLASS(TCountingParent, TWinControl)
  using TWinControl::TWinControl;
  int Alignments = 0;

 protected:
  void AlignControls(TControl* AControl, TRect& Rect) override {
    ++Alignments;
    inherited::AlignControls(AControl, Rect);
  }
};

constexpr int Many = 200;

TEST(ManyChildren, AControlIsToldNothingOfItsOwnersOtherComponents) {
  TOwnedPtr<TComponent> owner(new TComponent(nullptr));
  auto* watcher = new TCountingControl(owner.get());
  for (int i = 0; i < Many; ++i) new TWinControl(owner.get());
  for (int i = 0; i < Many / 2; ++i) owner->Components(owner->ComponentCount() - 1)->Free();
  EXPECT_EQ(watcher->Notices, 0);
  // What it refers to it still hears of, through free notification.
  auto* other = new TWinControl(owner.get());
  other->FreeNotification(watcher);
  other->Free();
  EXPECT_EQ(watcher->Notices, 1);
}

TEST(ManyChildren, LoadingChildrenRealignsTheParentOnlyForThoseItMoves) {
  struct {
    const char* Name;
    TAlign Align;
    TAnchors Anchors;
    int MaxAlignments;  // by the children's Loaded, after the parent's own
  } rows[] = {
      {"plain children move nothing", alNone, {akLeft, akTop}, 0},
      {"aligned children realign each", alTop, {akLeft, akTop, akRight}, Many},
      {"anchored children realign each", alNone, {akLeft, akRight}, Many},
  };
  for (const auto& r : rows) {
    TOwnedPtr<TCountingParent> parent(new TCountingParent(nullptr));
    parent->SetBounds(0, 0, 300, 200);
    parent->SetLoading(true);
    std::vector<TControl*> children;
    for (int i = 0; i < Many; ++i) {
      auto* c = new TWinControl(parent.get());
      c->SetLoading(true);
      c->SetParent(parent.get());
      c->SetAlign(r.Align);
      c->SetAnchors(r.Anchors);
      children.push_back(c);
    }
    parent->Loaded();
    const int afterParent = parent->Alignments;
    for (TControl* c : children) c->Loaded();
    EXPECT_LE(parent->Alignments - afterParent, r.MaxAlignments) << r.Name;
    if (r.MaxAlignments > 0) {
      EXPECT_GT(parent->Alignments - afterParent, 0) << r.Name;
    }
  }
}

}  // namespace
