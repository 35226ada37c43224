// The tab control in the accessible model: a page tab list whose children
// are one page tab per shown tab (each holding its sheet as a panel), then
// the scroll arrows and the close button while they are drawn, all placed by
// the control's layout.
//
// Sections: helpers; page tab; scroll arrow; close button; sheet; the tab
// list; TOrvekTabControl::CreateAccessible.
//
// Every action takes the path the user's input takes: "select" sets the tab
// index as a click on the tab does (OnChanging may refuse), the arrows
// scroll as a click on them does, and "close" (and the close button's
// "press") runs the close request as the keyboard does, through the focus
// button. A page tab's id follows its sheet, not its position: it stays
// across re-layouts, scrolling and other pages coming and going.
#include <algorithm>
#include <unordered_map>

#include "OrvekTabControl/OrvekTabControl.h"
#include "platform/controls/Accessible.h"

namespace {

// ------------------------------------------------------------ helpers ---


TRect Offset(const TRect& R, TPoint By) {
  if (R.IsEmpty()) return TRect{};
  return Rect(WrapAdd(R.Left, By.X), WrapAdd(R.Top, By.Y), WrapAdd(R.Right, By.X), WrapAdd(R.Bottom, By.Y));
}

// The focus button: the control's first child, which holds the focus while
// the close button has it and runs the close request when clicked.
TButton* FocusButtonOf(TOrvekTabControl* Tabs) {
  return Tabs->ControlCount() > 0 ? dynamic_cast<TButton*>(Tabs->Controls(0)) : nullptr;
}

class TTabListAccessible;

// ----------------------------------------------------------- page tab ---

class TPageTabAccessible : public TAccessible {
 public:
  TPageTabAccessible(TAccessibility* Owner, TTabListAccessible* List, TOrvekTabControl* Tabs, TOrvekTabSheet* Sheet)
      : TAccessible(Owner), FList(List), FTabs(Tabs), FSheet(Sheet), FGuard(Sheet) {}
  bool Alive() const { return FGuard.Alive() && !FSheet->IsDestroying() && FSheet->Parent() == FTabs; }
  TOrvekTabSheet* Sheet() const { return FSheet; }

  TAccessibleRole Role() const override { return arPageTab; }
  // A tab whose sheet went keeps the name it had (its removal is told after).
  String Name() const override {
    if (Alive()) FName = StripAccelerator(FSheet->Caption());
    return FName;
  }
  String Description() const override { return Alive() ? FSheet->Hint() : String(); }
  TAccessibleStates States() const override;
  TAccessible* Parent() override;
  void GetChildren(std::vector<TAccessible*>& List) override {
    if (!Alive()) return;
    if (TAccessible* n = Owner()->NodeOf(FSheet)) List.push_back(n);
  }
  TRect Extents() override;
  std::vector<TAccessibleAction> Actions() const override {
    std::vector<TAccessibleAction> a = {{"select", "Shows the page"}};
    if (FTabs->DrawCloseButton()) a.push_back({"close", "Asks to close the page"});
    return a;
  }
  bool DoAction(Integer Index) override;
  bool GrabFocus() override { return Select() && Owner()->NodeOf(FTabs)->GrabFocus(); }

  // The page's place in the strip while its tab lies in view, else null.
  const TOrvekTabPlace* Place() const;
  bool Select();

 private:
  TTabListAccessible* FList;
  TOrvekTabControl* FTabs;
  TOrvekTabSheet* FSheet;
  TControlGuard FGuard;
  mutable String FName;
};

// -------------------------------------------------------- scroll arrow ---

class TArrowAccessible : public TAccessible {
 public:
  TArrowAccessible(TAccessibility* Owner, TTabListAccessible* List, TOrvekTabControl* Tabs, bool Forward)
      : TAccessible(Owner), FList(List), FTabs(Tabs), FForward(Forward) {}
  TAccessibleRole Role() const override { return arPushButton; }
  String Name() const override;
  TAccessibleStates States() const override {
    TAccessibleStates s = {asVisible};
    if (EnabledUp(FTabs)) s.Include(asEnabled).Include(asSensitive);
    if (FTabs->Showing()) s.Include(asShowing);
    return s;
  }
  TAccessible* Parent() override;
  void GetChildren(std::vector<TAccessible*>&) override {}
  TRect Extents() override;
  std::vector<TAccessibleAction> Actions() const override {
    return {{"press", FForward ? "Scrolls the tabs forward" : "Scrolls the tabs back"}};
  }
  bool DoAction(Integer Index) override {
    if (Index != 0 || !Reachable(FTabs)) return false;
    // As a click on the arrow: one tab further, as far as the strip goes.
    if (FForward) FTabs->SetTabOffset(FTabs->TabOffset() + 1);
    else if (FTabs->TabOffset() > 0) FTabs->SetTabOffset(FTabs->TabOffset() - 1);
    return true;
  }

 private:
  TTabListAccessible* FList;
  TOrvekTabControl* FTabs;
  bool FForward;
};

// -------------------------------------------------------- close button ---

// Stands for the focus button, which holds the focus while the close button
// has it.
class TCloseButtonAccessible : public TControlAccessible {
 public:
  TCloseButtonAccessible(TAccessibility* Owner, TOrvekTabControl* Tabs, TButton* FocusButton)
      : TControlAccessible(Owner, FocusButton, arPushButton), FTabs(Tabs), FButton(FocusButton) {}
  String Name() const override { return "Close"; }
  String Description() const override { return "Asks to close the active page"; }
  TAccessibleStates States() const override {
    TAccessibleStates s = TControlAccessible::States();
    s.Exclude(asShowing).Exclude(asVisible);
    if (!Extents0().IsEmpty()) {
      s.Include(asVisible);
      if (FTabs->Showing()) s.Include(asShowing);
    }
    return s;
  }
  TRect Extents() override { return Extents0(); }
  std::vector<TAccessibleAction> Actions() const override { return {{"press", "Asks to close the active page"}}; }
  bool DoAction(Integer Index) override {
    if (Index != 0 || !Reachable(FTabs) || !FTabs->DrawCloseButton() || !FTabs->ActiveTab()) return false;
    FButton->Click();
    return true;
  }

 private:
  TRect Extents0() const;
  TOrvekTabControl* FTabs;
  TButton* FButton;
};

// --------------------------------------------------------------- sheet ---

// A page's sheet: a panel of the sheet's own controls (its background
// picture left out), held by its page tab.
class TSheetAccessible : public TControlAccessible {
 public:
  TSheetAccessible(TAccessibility* Owner, TOrvekTabSheet* Sheet) : TControlAccessible(Owner, Sheet, arPanel), FSheet(Sheet) {}
  String Name() const override { return String(); }
  void GetChildren(std::vector<TAccessible*>& List) override {
    for (Integer i = 0; i < FSheet->ControlCount(); ++i) {
      TControl* c = FSheet->Controls(i);
      if (c == FSheet->BackgroundImage()) continue;
      if (TAccessible* n = Owner()->NodeOf(c)) List.push_back(n);
    }
  }

 private:
  TOrvekTabSheet* FSheet;
};

// ------------------------------------------------------------ tab list ---

class TTabListAccessible : public TControlAccessible, public TAccessibleSelection {
 public:
  TTabListAccessible(TAccessibility* Owner, TOrvekTabControl* Tabs)
      : TControlAccessible(Owner, Tabs, arPageTabList), FTabs(Tabs) {}

  TAccessibleStates States() const override {
    TAccessibleStates s = TControlAccessible::States();
    s.Include(asFocusable);
    // The focus lies on the active tab.
    if (FTabs->ActiveTab()) s.Exclude(asFocused);
    if (FTabs->TabsPosition() == bpAbove || FTabs->TabsPosition() == bpBelow) s.Include(asHorizontal);
    else s.Include(asVertical);
    return s;
  }
  void GetChildren(std::vector<TAccessible*>& List) override {
    Prune();
    for (Integer i = 0; i < FTabs->PageCount(); ++i) {
      TOrvekTabSheet* sheet = FTabs->Pages(i);
      if (FTabs->IsTabShown(sheet)) List.push_back(PageTab(sheet));
    }
    const TOrvekTabLayout& layout = Layout();
    if (layout.HasBackArrow()) List.push_back(Arrow(false));
    if (layout.HasForwardArrow()) List.push_back(Arrow(true));
    if (FTabs->DrawCloseButton() && FTabs->ActiveTab())
      if (TButton* b = FocusButtonOf(FTabs))
        if (TAccessible* n = Owner()->NodeOf(b)) List.push_back(n);
  }
  TAccessible* MakeChildNode(TControl* Child) override {
    if (auto* sheet = dynamic_cast<TOrvekTabSheet*>(Child)) return new TSheetAccessible(Owner(), sheet);
    if (Child == FocusButtonOf(FTabs)) return new TCloseButtonAccessible(Owner(), FTabs, static_cast<TButton*>(Child));
    return nullptr;
  }
  TAccessible* HolderOf(TControl* Child) override {
    if (auto* sheet = dynamic_cast<TOrvekTabSheet*>(Child)) return PageTab(sheet);
    return this;
  }
  TAccessible* FocusedPart() override {
    if (!FTabs->Focused() || !FTabs->ActiveTab()) return nullptr;
    return PageTab(FTabs->ActiveTab());
  }
  TAccessibleSelection* Selection() override { return this; }
  bool IsChildSelected(Integer ChildIndex) override {
    auto* tab = dynamic_cast<TPageTabAccessible*>(ChildAt(ChildIndex));
    return tab && tab->Sheet() == FTabs->ActiveTab();
  }
  bool SelectChild(Integer ChildIndex) override {
    auto* tab = dynamic_cast<TPageTabAccessible*>(ChildAt(ChildIndex));
    return tab && tab->Select();
  }

  TAccessible* PageTab(TOrvekTabSheet* Sheet) {
    auto it = FPageTabs.find(Sheet);
    if (it != FPageTabs.end()) return it->second;
    TAccessible* n = Owner()->Adopt(std::make_unique<TPageTabAccessible>(Owner(), this, FTabs, Sheet));
    FPageTabs.emplace(Sheet, n);
    return n;
  }
  // The control's layout, computed once per round of events (many tabs ask
  // for it in one comparison).
  const TOrvekTabLayout& Layout() {
    uint64_t round = Owner()->FlushRound();
    if (!FLayout || round == 0 || round != FLayoutRound) {
      FLayout = std::make_unique<TOrvekTabLayout>(FTabs->Layout());
      FLayoutRound = round;
    }
    return *FLayout;
  }
  // The place of a page's tab in the layout, or null out of view.
  const TOrvekTabPlace* PlaceOf(const TOrvekTabSheet* Sheet) {
    const TOrvekTabLayout& layout = Layout();
    for (const TOrvekTabPlace& p : layout.Places)
      if (p.PageIndex >= 0 && p.PageIndex < FTabs->PageCount() && FTabs->Pages(p.PageIndex) == Sheet) return &p;
    return nullptr;
  }
  TPoint Origin() { return TControlAccessible::Extents().TopLeft(); }

 protected:
  void Detach() override {
    for (auto& [sheet, n] : FPageTabs) Owner()->Discard(n);
    FPageTabs.clear();
    Owner()->Discard(FBack);
    Owner()->Discard(FForward);
    FBack = FForward = nullptr;
  }
  void PartsChanged() override {
    FLayout.reset();
    // In page order, so that a switch reads from one tab to the other.
    for (Integer i = 0; i < FTabs->PageCount(); ++i) {
      auto it = FPageTabs.find(FTabs->Pages(i));
      if (it != FPageTabs.end()) Owner()->MarkChanged(it->second);
    }
    for (auto& [sheet, n] : FPageTabs) Owner()->MarkChanged(n);
    Owner()->MarkChanged(FBack);
    Owner()->MarkChanged(FForward);
    if (TButton* b = FocusButtonOf(FTabs)) Owner()->MarkChanged(b);
  }

 private:
  TAccessible* ChildAt(Integer Index) {
    std::vector<TAccessible*> list;
    GetChildren(list);
    return Index >= 0 && Index < static_cast<Integer>(list.size()) ? list[static_cast<size_t>(Index)] : nullptr;
  }
  TAccessible* Arrow(bool Forward) {
    TAccessible*& a = Forward ? FForward : FBack;
    if (!a) a = Owner()->Adopt(std::make_unique<TArrowAccessible>(Owner(), this, FTabs, Forward));
    return a;
  }
  // Drops the tabs of sheets that are no longer pages here.
  void Prune() {
    for (auto it = FPageTabs.begin(); it != FPageTabs.end();) {
      auto* tab = static_cast<TPageTabAccessible*>(it->second);
      if (tab->Alive()) {
        ++it;
        continue;
      }
      TAccessible* n = it->second;
      it = FPageTabs.erase(it);
      Owner()->Discard(n);
    }
  }

  TOrvekTabControl* FTabs;
  std::unordered_map<const TOrvekTabSheet*, TAccessible*> FPageTabs;
  TAccessible* FBack = nullptr;
  TAccessible* FForward = nullptr;
  std::unique_ptr<TOrvekTabLayout> FLayout;
  uint64_t FLayoutRound = 0;
};

// --------------------------------------------------- the parts' bodies ---

TAccessibleStates TPageTabAccessible::States() const {
  TAccessibleStates s = {asSelectable, asFocusable};
  if (!Alive()) return s;
  if (EnabledUp(FTabs)) s.Include(asEnabled).Include(asSensitive);
  if (FTabs->ActiveTab() == FSheet) {
    s.Include(asSelected);
    if (FTabs->Focused()) s.Include(asFocused);
  }
  if (Place()) {
    s.Include(asVisible);
    if (FTabs->Showing()) s.Include(asShowing);
  }
  return s;
}

const TOrvekTabPlace* TPageTabAccessible::Place() const { return FList->PlaceOf(FSheet); }

TAccessible* TPageTabAccessible::Parent() { return FList; }

TRect TPageTabAccessible::Extents() {
  // The tab's rectangle as the tab-control messages answer it: its slot,
  // kept inside the margins.
  if (!Alive() || !Place()) return TRect{};
  return Offset(FTabs->GetTabRect(FSheet->PageIndex()), FList->Origin());
}

bool TPageTabAccessible::Select() {
  if (!Alive() || !Reachable(FTabs) || !FTabs->IsTabShown(FSheet)) return false;
  if (FTabs->ActiveTab() == FSheet) return true;
  TControlGuard tabs(FTabs);
  FTabs->SetTabIndex(FSheet->PageIndex());
  return tabs.Alive() && Alive() && FTabs->ActiveTab() == FSheet;
}

bool TPageTabAccessible::DoAction(Integer Index) {
  if (Index == 0) return Select();
  if (Index != 1 || !FTabs->DrawCloseButton()) return false;
  // The close request is the active page's: a user selects the tab first.
  if (!Select()) return false;
  TButton* b = FocusButtonOf(FTabs);
  if (!b) return false;
  b->Click();
  return true;
}

String TArrowAccessible::Name() const {
  bool horizontal = FTabs->TabsPosition() == bpAbove || FTabs->TabsPosition() == bpBelow;
  bool mirrored = horizontal && FTabs->BiDiMode() == bdRightToLeft;
  if (!horizontal) return FForward ? "Scroll down" : "Scroll up";
  return FForward != mirrored ? "Scroll right" : "Scroll left";
}

TAccessible* TArrowAccessible::Parent() { return FList; }

TRect TArrowAccessible::Extents() {
  const TOrvekTabLayout& layout = FList->Layout();
  if (FForward ? !layout.HasForwardArrow() : !layout.HasBackArrow()) return TRect{};
  return Offset(layout.ArrowCell(FForward).Rect, FList->Origin());
}

TRect TCloseButtonAccessible::Extents0() const {
  TAccessibility* owner = Owner();
  auto* list = dynamic_cast<TTabListAccessible*>(owner->FindNode(FTabs));
  if (!list || !FTabs->DrawCloseButton() || !FTabs->ActiveTab()) return TRect{};
  const TOrvekTabPlace* p = list->PlaceOf(FTabs->ActiveTab());
  if (!p || p->CloseButton.IsEmpty()) return TRect{};
  return Offset(p->CloseButton.Saturated(), list->Origin());
}

}  // namespace

TAccessible* TOrvekTabControl::CreateAccessible() { return new TTabListAccessible(TAccessibility::Current(), this); }
