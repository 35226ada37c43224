// Components: ownership, notification, free notification, names, design
// state, two-phase destruction and the assignment error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Classes.h"

namespace {

using Log = std::vector<std::string>;

// Logs every notification it receives and its own teardown.
class TWatcher : public TComponent {
  DECLARE_CLASS(TWatcher, TComponent)
  TWatcher(TComponent* AOwner, Log* ALog, std::string AId) : TComponent(AOwner), FLog(ALog), FId(std::move(AId)) {}

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    auto* w = dynamic_cast<TWatcher*>(AComponent);
    FLog->push_back(FId + (Operation == TOperation::opInsert ? " +" : " -") + (w ? w->FId : "?") + " " +
                    AComponent->ClassName());
  }
  void Destroy() override {
    FLog->push_back(FId + " destroy" + (IsDestroying() ? " (marked)" : ""));
    inherited::Destroy();
  }

 public:
  Log* FLog;
  std::string FId;
};

// A subclass whose class name must still be answered while it is torn down.
class TSpecialWatcher : public TWatcher {
  DECLARE_CLASS(TSpecialWatcher, TWatcher)
  using TWatcher::TWatcher;
};

TEST(Component, OwnerTellsItselfAndEveryOwnedComponentOfInsertAndRemove) {
  Log log;
  TOwnedPtr<TWatcher> owner(new TWatcher(nullptr, &log, "owner"));
  auto* a = new TWatcher(owner.get(), &log, "a");
  auto* b = new TSpecialWatcher(nullptr, &log, "b");
  log.clear();
  owner->InsertComponent(b);
  // Everything the owner owns (b included, last first), then the owner.
  EXPECT_EQ(log, (Log{"b +b TSpecialWatcher", "a +b TSpecialWatcher", "owner +b TSpecialWatcher"}));
  log.clear();
  b->Free();
  // Teardown runs first, marked; the removal notice still sees b's class.
  EXPECT_EQ(log, (Log{"b destroy (marked)", "b -b TSpecialWatcher", "a -b TSpecialWatcher",
                      "owner -b TSpecialWatcher"}));
  EXPECT_EQ(owner->ComponentCount(), 1);
  EXPECT_EQ(a->ComponentIndex(), 0);
}

TEST(Component, FreeingTheOwnerFreesWhatItOwnsLastFirst) {
  Log log;
  auto* owner = new TWatcher(nullptr, &log, "owner");
  new TWatcher(owner, &log, "a");
  auto* b = new TWatcher(owner, &log, "b");
  new TWatcher(b, &log, "b1");
  log.clear();
  owner->Free();
  std::vector<std::string> destroyed;
  for (auto& e : log)
    if (e.find(" destroy") != std::string::npos) destroyed.push_back(e);
  EXPECT_EQ(destroyed, (Log{"owner destroy (marked)", "b destroy (marked)", "b1 destroy (marked)", "a destroy (marked)"}));
}

TEST(Component, FreeNotificationReachesComponentsOfOtherOwnersBothWays) {
  Log log;
  auto* x = new TWatcher(nullptr, &log, "x");
  auto* y = new TWatcher(nullptr, &log, "y");
  TOwnedPtr<TWatcher> z(new TWatcher(nullptr, &log, "z"));
  x->FreeNotification(y);
  x->FreeNotification(z.get());
  x->RemoveFreeNotification(z.get());
  y->Free();  // x asked about y, and the link is mutual
  EXPECT_EQ(log, (Log{"y destroy (marked)", "x -y TWatcher"}));
  log.clear();
  x->Free();  // y is gone and z was removed: nobody is told
  EXPECT_EQ(log, (Log{"x destroy (marked)"}));
}

// Takes none of its owner's notices; hears only of what it asked about.
class TQuietWatcher : public TWatcher {
  DECLARE_CLASS(TQuietWatcher, TWatcher)
  TQuietWatcher(TComponent* AOwner, Log* ALog, std::string AId) : TWatcher(AOwner, ALog, std::move(AId)) {
    SetOwnerNotices(false);
  }
};

TEST(Component, AComponentWithoutOwnerNoticesHearsOnlyWhatItAskedAboutAndOnce) {
  Log log;
  TOwnedPtr<TComponent> owner(new TComponent(nullptr));
  auto* a = new TWatcher(owner.get(), &log, "a");
  auto* q = new TQuietWatcher(owner.get(), &log, "q");
  a->FreeNotification(q);  // within one owner: registered, as q hears nothing else
  log.clear();
  auto* b = new TWatcher(owner.get(), &log, "b");
  b->Free();
  // q is told of neither; b's own insertion notice reaches a plain TComponent.
  EXPECT_EQ(log, (Log{"a +? TComponent", "b destroy (marked)", "b -b TWatcher", "a -b TWatcher"}));
  log.clear();
  q->Free();  // a hears of it once, from the owner
  EXPECT_EQ(log, (Log{"q destroy (marked)", "a -q TQuietWatcher"}));
  q = new TQuietWatcher(owner.get(), &log, "q");
  a->FreeNotification(q);
  log.clear();
  a->Free();
  EXPECT_EQ(log, (Log{"a destroy (marked)", "q -a TWatcher", "a -a TWatcher"}));
}

TEST(Component, NamesAreIdentifiersUniqueAmongTheOwnersComponents) {
  TOwnedPtr<TComponent> owner(new TComponent(nullptr));
  auto* a = new TComponent(owner.get());
  auto* b = new TComponent(owner.get());
  a->SetName("Button1");
  EXPECT_EQ(owner->FindComponent("BUTTON1"), a);
  try {
    b->SetName("button1");
    FAIL();
  } catch (const EComponentError& e) {
    EXPECT_STREQ(e.what(), "A component named button1 already exists");
  }
  try {
    b->SetName("1st");
    FAIL();
  } catch (const EComponentError& e) {
    EXPECT_STREQ(e.what(), "'1st' is not a valid component name");
  }
  a->SetName("button1");  // a may change the case of its own name
  b->SetName("");
  EXPECT_EQ(b->Name(), "");
  a->SetName("Ok");
  EXPECT_EQ(owner->FindComponent("button1"), nullptr);
  EXPECT_EQ(owner->FindComponent("OK"), a);
  b->SetName("button1");  // the old name is free again
  a->Free();
  EXPECT_EQ(owner->FindComponent("ok"), nullptr);
  EXPECT_EQ(owner->FindComponent("BUTTON1"), b);
  TOwnedPtr<TComponent> other(new TComponent(nullptr));
  auto* c = new TComponent(other.get());
  c->SetName("Button1");  // other owners do not collide
  EXPECT_THROW(owner->InsertComponent(c), EComponentError);
  EXPECT_EQ(c->Owner(), other.get());
}

TEST(Component, DesignStateReachesOwnedComponentsAndNewcomers) {
  TOwnedPtr<TComponent> owner(new TComponent(nullptr));
  auto* a = new TComponent(owner.get());
  owner->SetDesigning(true);
  EXPECT_TRUE(a->IsDesigning());
  auto* later = new TComponent(owner.get());
  EXPECT_TRUE(later->IsDesigning());
  owner->SetDesigning(false, false);
  EXPECT_FALSE(owner->IsDesigning());
  EXPECT_TRUE(a->IsDesigning());
}

TEST(Persistent, AssignWithoutAKnownSideRaisesTheAssignmentError) {
  TOwnedPtr<TComponent> a(new TComponent(nullptr));
  TOwnedPtr<TPersistent> b(new TPersistent());
  try {
    a->Assign(b.get());
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TPersistent to a TComponent");
  }
  try {
    a->Assign(nullptr);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a nil to a TComponent");
  }
  EXPECT_THROW(b->As<TComponent>(), EInvalidCast);
}

}  // namespace

// ---------------------------------------------------------------- events ---

namespace {

struct TReceiver {
  int Calls = 0;
  void Handle(TObject*) { ++Calls; }
};

}  // namespace

TEST(Event, BindingsAnswerWhatTheyWereMadeWith) {
  TReceiver r;
  const struct {
    const char* What;
    TNotifyEvent Event;
    bool Assigned;
    const char* Name;
    const void* Receiver;
  } rows[] = {
      {"unassigned", TNotifyEvent(), false, "", nullptr},
      {"an empty function", TNotifyEvent(TNotifyEvent::Function()), false, "", nullptr},
      {"an empty function keeps its method name", TNotifyEvent(TNotifyEvent::Function(), "Later"), false, "Later", nullptr},
      {"a lambda", TNotifyEvent([](TObject*) {}), true, "", nullptr},
      {"a method", TNotifyEvent(&r, &TReceiver::Handle, "Handle"), true, "Handle", &r},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.Event.Assigned(), row.Assigned) << row.What;
    EXPECT_EQ(row.Event.MethodName(), row.Name) << row.What;
    EXPECT_EQ(row.Event.Receiver(), row.Receiver) << row.What;
    row.Event(nullptr);  // an unassigned event does nothing
  }
  EXPECT_EQ(r.Calls, 1);
}

TEST(Event, AHandlerMayReplaceTheEventItRunsFrom) {
  TNotifyEvent event;
  std::string seen = "before";
  int calls = 0;
  event = TNotifyEvent([&](TObject*) {
    event = TNotifyEvent([&](TObject*) { ++calls; });  // the running binding's only owner lets go
    seen += " running";                                 // its captures are still alive
  });
  event(nullptr);
  event(nullptr);
  EXPECT_EQ(seen, "before running");
  EXPECT_EQ(calls, 1);
  // A copy keeps the binding it was made from.
  const TNotifyEvent copy = event;
  event = nullptr;
  copy(nullptr);
  EXPECT_EQ(calls, 2);
}
