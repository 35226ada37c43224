// The accessible model's registry, its comparison of nodes with what the
// clients were last told, and the node of a plain control.
//
// Sections: helpers; TAccessible; the registry; comparing; TControlAccessible;
// TControl::CreateAccessible.
#include "platform/controls/Accessible.h"

#include <algorithm>

#include "platform/base/Utf8.h"
#include "platform/controls/Controls.h"

namespace {

// The screen origin of a control's client area: its top-level window's
// position plus the offset within it.
TPoint ScreenOrigin(const TControl* Control) {
  const TControl* top = Control;
  while (top->Parent()) top = top->Parent();
  TPoint p = Control->ClientToScreen(TPoint{0, 0});
  return {WrapAdd(p.X, top->Left()), WrapAdd(p.Y, top->Top())};
}

}  // namespace

// ------------------------------------------------------------ helpers ---

bool EnabledUp(const TControl* Control) {
  // A null Control counts as enabled, because the walk then meets nothing that is disabled.
  for (const TControl* c = Control; c; c = c->Parent())
    if (!c->Enabled()) return false;
  return true;
}

// Control must not be null here: Showing is asked of it before EnabledUp runs.
bool Reachable(const TControl* Control) { return Control->Showing() && EnabledUp(Control); }

// Works in one pass: "&&" yields one '&' and skips both, while a lone '&' is dropped, even as the
// last character. "Save && &Quit" becomes "Save & Quit".
String StripAccelerator(const String& Caption) {
  String s;
  s.reserve(Caption.size());
  for (size_t i = 0; i < Caption.size(); ++i) {
    if (Caption[i] == '&') {
      if (i + 1 < Caption.size() && Caption[i + 1] == '&') {
        s += '&';
        ++i;
      }
      continue;
    }
    s += Caption[i];
  }
  return s;
}

// ---------------------------------------------------------- TAccessible ---

Integer TAccessible::IndexInParent() {
  // The list is built afresh on every call, so the index fits the children as they are now and
  // costs a walk over all siblings.
  TAccessible* p = Parent();
  if (!p) return -1;
  std::vector<TAccessible*> list;
  p->GetChildren(list);
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<Integer>(it - list.begin());
}

TPoint TAccessible::WindowOrigin() {
  if (TControl* c = Control()) {
    while (c->Parent()) c = c->Parent();
    return {c->Left(), c->Top()};
  }
  // A part without a control takes the origin of the nearest ancestor that has one; if the climb
  // ends at a root without a control, the answer is 0, 0.
  TAccessible* p = Parent();
  return p ? p->WindowOrigin() : TPoint{0, 0};
}

// Tests the children, not this node, so null means that no showing child contains the point. The
// search goes down into the first child hit and does not return to its siblings. A descendant
// reaching outside its parent's extents is therefore not found there.
TAccessible* TAccessible::AccessibleAtPoint(TPoint Point) {
  std::vector<TAccessible*> list;
  GetChildren(list);
  // The last child is drawn on top.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    TAccessible* child = *it;
    if (!child->States().Contains(asShowing)) continue;
    TRect r = child->Extents();
    if (r.Contains(Point)) {
      TAccessible* deeper = child->AccessibleAtPoint(Point);
      return deeper ? deeper : child;
    }
  }
  return nullptr;
}

// --------------------------------------------------------- the registry ---

TAccessibility* TAccessibility::Start(std::unique_ptr<TAccessibleApplication> Root, TAccessibleSink* Sink) {
  // The old model must be gone first, since FCurrent holds only one. The sink is set before
  // Register, so it also hears the root being added.
  Stop();
  auto* a = new TAccessibility();
  FCurrent = a;
  a->FSink = Sink;
  a->FRoot = static_cast<TAccessibleApplication*>(a->Register(std::move(Root)));
  return a;
}

void TAccessibility::Stop() {
  TAccessibility* a = FCurrent;
  // Cleared before the delete, so that hooks called while the nodes are torn down find no running
  // model.
  FCurrent = nullptr;
  delete a;
}

TAccessibility::~TAccessibility() {
  // Nodes of parts are discarded by their holders' Detach; every node hears
  // Detach once, and nothing is raised any more.
  FSink = nullptr;
  // Makes Discard return at once. A holder's Detach may call it for its parts, and erasing them
  // here would leave dangling pointers in the list being walked.
  FStopping = true;
  std::vector<TAccessible*> all = Nodes();
  for (TAccessible* n : all) n->Detach();
  FNodes.clear();
}

TAccessible* TAccessibility::Register(std::unique_ptr<TAccessible> Node) {
  // The node is in FNodes with its id before the snapshot is taken and the sink is told, so both
  // can already look it up. The snapshot leaves out the children, whose changes are raised only
  // once Children has been called for the node.
  TAccessible* n = Node.get();
  n->FOwner = this;
  n->FId = FNextId++;
  FNodes.emplace(n->FId, std::move(Node));
  TakeSnapshot(n, false);
  if (FSink) FSink->NodeAdded(n);
  return n;
}

TAccessible* TAccessibility::Adopt(std::unique_ptr<TAccessible> Node) { return Node ? Register(std::move(Node)) : nullptr; }

void TAccessibility::Discard(TAccessible* Node) {
  // Null, a node that is not registered and a call during shutdown all end here or at the lookup
  // below, without effect.
  if (!Node || FStopping) return;
  auto it = FNodes.find(Node->FId);
  if (it == FNodes.end()) return;
  Node->Detach();
  if (FSink) FSink->NodeRemoved(Node);
  // Flush may be walking the list: the entry is only blanked.
  std::replace(FChanged.begin(), FChanged.end(), Node, static_cast<TAccessible*>(nullptr));
  // A node made later could get the same address, and Flush would then take it for the one already
  // announced and raise no focus event.
  if (FLastFocus == Node) FLastFocus = nullptr;
  // The holders that listed the node tell of its removal now, while it is
  // whole, and forget it.
  for (auto& [id, n] : FNodes) {
    auto& kids = n->FSnapshot.Children;
    auto at = std::find(kids.begin(), kids.end(), Node);
    if (at != kids.end()) {
      Integer index = static_cast<Integer>(at - kids.begin());
      // Removed from the snapshot before the event, so the next Compare of this holder does not
      // report the same child again.
      kids.erase(at);
      Raise({aeChildRemoved, n.get(), asEnabled, false, index, String(), Node});
    }
    // The selection forgets the node without an event. The next Compare raises one only if the
    // remaining selection differs from this shortened list.
    auto& sel = n->FSnapshot.Selected;
    sel.erase(std::remove(sel.begin(), sel.end(), Node), sel.end());
  }
  if (TControl* c = Node->Control()) {
    auto cit = FControlNodes.find(c);
    // A part may also name this control as its own. The entry goes only when it points to the node
    // being discarded, so the control's main node stays findable.
    if (cit != FControlNodes.end() && cit->second == Node) FControlNodes.erase(cit);
  }
  // Deletes the node, as FNodes owns it. This comes last because the steps above still read Node.
  FNodes.erase(it);
}

// Finds or makes the node. Going through NodeOf for the parent makes the missing ancestors first,
// and the parent's node gets the first chance to supply a special kind before the control's own
// CreateAccessible is asked.
TAccessible* TAccessibility::NodeOf(TControl* Control) {
  if (!Control || Control->IsDestroying()) return nullptr;
  if (TAccessible* n = FindNode(Control)) return n;
  TAccessible* n = nullptr;
  if (TAccessible* holder = NodeOf(Control->Parent())) n = holder->MakeChildNode(Control);
  if (!n) n = Control->CreateAccessible();
  if (!n) return nullptr;
  // Entered before Register, whose snapshot may list children. Each child asks for its parent's
  // node, and without this entry that would make a second node for the same control.
  FControlNodes[Control] = n;
  return Register(std::unique_ptr<TAccessible>(n));
}

TAccessible* TAccessibility::FindNode(const TControl* Control) const {
  auto it = FControlNodes.find(Control);
  return it == FControlNodes.end() ? nullptr : it->second;
}

TAccessible* TAccessibility::FindNode(TAccessibleId Id) const {
  auto it = FNodes.find(Id);
  return it == FNodes.end() ? nullptr : it->second.get();
}

std::vector<TAccessible*> TAccessibility::Nodes() const {
  std::vector<TAccessible*> all;
  all.reserve(FNodes.size());
  for (auto& [id, n] : FNodes) all.push_back(n.get());
  return all;
}

std::vector<TAccessible*> TAccessibility::Children(TAccessible* Node) {
  std::vector<TAccessible*> list;
  if (!Node) return list;
  Node->GetChildren(list);
  // Only the first call stores the list. Later calls leave the snapshot alone, so a change not yet
  // flushed still shows up as a difference in Compare.
  if (!Node->FSnapshot.ChildrenKnown) {
    Node->FSnapshot.ChildrenKnown = true;
    Node->FSnapshot.Children = list;
  }
  return list;
}

void TAccessibility::MarkChanged(const TControl* Control) {
  // Uses FindNode and not NodeOf, so a change to a control nobody has asked about makes no node.
  if (TAccessible* n = FindNode(Control)) MarkChanged(n);
  // A window shown, hidden or gone changes the application's children.
  if (Control && !Control->Parent()) MarkChanged(FRoot);
}

void TAccessibility::MarkChanged(TAccessible* Node) {
  if (!Node || Node->FDirty) return;
  // Set before PartsChanged, so that a part marking this node in turn returns at the test above
  // and neither recurses nor queues it twice.
  Node->FDirty = true;
  // The parts first: a container's selection changes after its items'.
  Node->PartsChanged();
  FChanged.push_back(Node);
}

void TAccessibility::ControlDying(TControl* Control) {
  // The parent's children change; the node itself goes now, while the
  // control is whole.
  if (TControl* p = Control->Parent()) MarkChanged(p);
  if (TAccessible* n = FindNode(Control)) Discard(n);
  // Flush would otherwise look up a freed control, or mistake a new window at the same address for
  // the one already active.
  if (FLastActive == Control) FLastActive = nullptr;
}

void TAccessibility::Raise(const TAccessibleEvent& Event) {
  if (FSink) FSink->Event(Event);
}

// ------------------------------------------------------------ comparing ---

void TAccessibility::TakeSnapshot(TAccessible* Node, bool WithChildren) {
  auto& s = Node->FSnapshot;
  s.Name = Node->Name();
  s.Description = Node->Description();
  s.States = Node->States();
  if (TAccessibleText* t = Node->Text()) {
    s.HasText = true;
    s.Text = t->Contents();
    s.Caret = t->CaretOffset();
    // With nothing selected, the range collapses to the caret. Compare does the same, so the two
    // stay comparable.
    if (!t->GetSelection(s.SelStart, s.SelEnd)) s.SelStart = s.SelEnd = s.Caret;
  }
  if (WithChildren && s.ChildrenKnown) {
    s.Children.clear();
    Node->GetChildren(s.Children);
  }
  s.Selected.clear();
  if (TAccessibleSelection* sel = Node->Selection()) {
    std::vector<TAccessible*> kids;
    Node->GetChildren(kids);
    for (size_t i = 0; i < kids.size(); ++i)
      if (sel->IsChildSelected(static_cast<Integer>(i))) s.Selected.push_back(kids[i]);
  }
}

// Brings the snapshot up to date part by part and raises an event for each difference. Handlers of
// those events may cause the node to be discarded, which is why its id is kept apart and looked up
// again between the stages.
void TAccessibility::Compare(TAccessible* Node) {
  auto& s = Node->FSnapshot;
  const TAccessibleId id = Node->FId;
  auto alive = [&] { return FNodes.count(id) != 0; };
  String name = Node->Name();
  if (name != s.Name) {
    s.Name = name;
    Raise({aeName, Node, asEnabled, false, 0, name});
    // What a label names is named by it too.
    std::vector<TAccessibleRelation> relations;
    Node->GetRelations(relations);
    for (const TAccessibleRelation& r : relations)
      if (r.Type == rtLabelFor) MarkChanged(r.Target);
  }
  String description = Node->Description();
  if (description != s.Description) {
    s.Description = description;
    Raise({aeDescription, Node, asEnabled, false, 0, description});
  }
  TAccessibleStates states = Node->States();
  if (!(states == s.States)) {
    TAccessibleStates old = s.States;
    s.States = states;
    // The XOR leaves the bits that differ. When a control is disabled, bits 0 and 1 (asEnabled,
    // asSensitive) differ, which gives two events with On false.
    for (unsigned b = 0; b < 64; ++b) {
      uint64_t bit = uint64_t(1) << b;
      if ((old.Bits() ^ states.Bits()) & bit)
        Raise({aeState, Node, static_cast<TAccessibleState>(b), (states.Bits() & bit) != 0});
    }
  }
  if (!alive()) return;
  if (s.ChildrenKnown) {
    std::vector<TAccessible*> now;
    Node->GetChildren(now);
    // The loops below run over local copies, because a Discard during an event edits s.Children.
    // Removed children carry their index in the old list, added ones their index in the new list.
    std::vector<TAccessible*> before = s.Children;
    s.Children = now;
    for (size_t i = 0; i < before.size(); ++i)
      if (std::find(now.begin(), now.end(), before[i]) == now.end())
        Raise({aeChildRemoved, Node, asEnabled, false, static_cast<Integer>(i), String(), before[i]});
    for (size_t i = 0; i < now.size(); ++i)
      if (std::find(before.begin(), before.end(), now[i]) == before.end())
        Raise({aeChildAdded, Node, asEnabled, false, static_cast<Integer>(i), String(), now[i]});
    // The same children in another order: those that moved leave and come
    // back at their new places.
    if (before.size() == now.size() && before != now &&
        std::is_permutation(before.begin(), before.end(), now.begin())) {
      // From A, B, C to A, C, B: B leaves 1 and C leaves 2, then C comes at 1 and B at 2.
      for (size_t i = 0; i < now.size(); ++i)
        if (before[i] != now[i]) Raise({aeChildRemoved, Node, asEnabled, false, static_cast<Integer>(i), String(), before[i]});
      for (size_t i = 0; i < now.size(); ++i)
        if (before[i] != now[i]) Raise({aeChildAdded, Node, asEnabled, false, static_cast<Integer>(i), String(), now[i]});
    }
  }
  if (TAccessibleText* t = Node->Text()) {
    String text = t->Contents();
    // Text that appears after the node was registered is taken as the starting point and raises no
    // insertion.
    if (!s.HasText) {
      s.HasText = true;
      s.Text = text;
    }
    if (text != s.Text) {
      // One deletion and one insertion cover the change between the common
      // start and the common end, counted in code points.
      std::vector<size_t> a = Utf8Boundaries(s.Text), b = Utf8Boundaries(text);
      // The boundary lists end with the text's size, so each has one entry more than there are
      // characters. From "cat" to "cart", na is 3, nb is 4 and head stops at 2, before the "t" and
      // the "r".
      size_t na = a.size() - 1, nb = b.size() - 1, head = 0;
      while (head < na && head < nb &&
             s.Text.compare(a[head], a[head + 1] - a[head], text, b[head], b[head + 1] - b[head]) == 0)
        ++head;
      // The tail may not reach into the head, or the lengths below would wrap around. For "cat" to
      // "cart" it is 1, so nothing is removed and "r" is inserted at 2. For "aa" to "aaa" head is
      // 2 and tail stays 0, which inserts "a" at 2.
      size_t tail = 0;
      while (tail < na - head && tail < nb - head &&
             s.Text.compare(a[na - tail - 1], a[na - tail] - a[na - tail - 1], text, b[nb - tail - 1],
                            b[nb - tail] - b[nb - tail - 1]) == 0)
        ++tail;
      String removed = s.Text.substr(a[head], a[na - tail] - a[head]);
      String inserted = text.substr(b[head], b[nb - tail] - b[head]);
      s.Text = text;
      if (!removed.empty()) Raise({aeTextDeleted, Node, asEnabled, false, static_cast<Integer>(head), removed});
      if (!inserted.empty()) Raise({aeTextInserted, Node, asEnabled, false, static_cast<Integer>(head), inserted});
    }
    if (!alive()) return;
    Integer caret = t->CaretOffset(), start = caret, end = caret;
    if (!t->GetSelection(start, end)) start = end = caret;
    if (caret != s.Caret) {
      s.Caret = caret;
      Raise({aeCaretMoved, Node, asEnabled, false, caret});
    }
    if (start != s.SelStart || end != s.SelEnd) {
      // An empty range that only moves with the caret, say from 3 to 5, is recorded without an
      // event, as the caret event has told it. Collapsing 2 to 5 into 5 to 5 does raise one.
      bool any = start != end || s.SelStart != s.SelEnd;
      s.SelStart = start;
      s.SelEnd = end;
      if (any) Raise({aeTextSelectionChanged, Node});
    }
  }
  if (!alive()) return;
  if (TAccessibleSelection* sel = Node->Selection()) {
    std::vector<TAccessible*> kids, selected;
    Node->GetChildren(kids);
    for (size_t i = 0; i < kids.size(); ++i)
      if (sel->IsChildSelected(static_cast<Integer>(i))) selected.push_back(kids[i]);
    if (selected != s.Selected) {
      s.Selected = selected;
      Raise({aeSelectionChanged, Node});
    }
  }
}

void TAccessibility::Flush() {
  // A Flush called from within an event returns here, and the outer round picks up nodes marked
  // while its loop still runs.
  if (FFlushing) return;
  FFlushing = true;
  // Counted up before use, so a running round is at least 1 and cannot be confused with the 0 that
  // FlushRound gives outside.
  ++FRound;
  TControl* active = FRoot->ActiveWindow();
  if (active != FLastActive) {
    TControl* old = FLastActive;
    FLastActive = active;
    // The old window is only looked up, while the new one gets a node if it has none. With no
    // active window, only the deactivation is told.
    if (TAccessible* n = FindNode(old)) {
      MarkChanged(n);
      Raise({aeWindowDeactivated, n});
    }
    if (TAccessible* n = NodeOf(active)) {
      MarkChanged(n);
      Raise({aeWindowActivated, n});
    }
  }
  // A comparison may mark more nodes (a part made or dropped); they are
  // compared in the same round.
  for (size_t i = 0; i < FChanged.size(); ++i) {
    TAccessible* n = FChanged[i];
    if (!n) continue;
    // Cleared before Compare, so a change noticed during the comparison can queue the node again.
    n->FDirty = false;
    Compare(n);
  }
  // Nodes marked after this, for example by a handler of the focus event, wait for the next Flush.
  FChanged.clear();
  TAccessible* focus = nullptr;
  if (TWinControl* f = FocusedWindow()) {
    focus = NodeOf(f);
    // A control whose focus lies on a part of itself (a tab control's tab)
    // names that part.
    for (int depth = 0; focus && depth < 8; ++depth) {
      TAccessible* part = focus->FocusedPart();
      if (!part || part == focus) break;
      focus = part;
    }
  }
  if (focus != FLastFocus) {
    FLastFocus = focus;
    if (focus) Raise({aeFocus, focus});
  }
  FFlushing = false;
  // Called with FFlushing already false, so a Flush started from the sink runs as a round of its
  // own.
  if (FSink) FSink->Flushed();
}

// -------------------------------------------------- TControlAccessible ---

String TControlAccessible::Name() const { return StripAccelerator(FControl->Caption()); }

String TControlAccessible::Description() const { return FControl->Hint(); }

TAccessibleStates TControlAccessible::States() const {
  TAccessibleStates s;
  bool enabled = true;
  for (const TControl* c = FControl; c; c = c->Parent()) enabled = enabled && c->Enabled();
  if (enabled) s.Include(asEnabled).Include(asSensitive);
  if (FControl->Visible()) s.Include(asVisible);
  if (FControl->Showing()) s.Include(asShowing);
  if (auto* w = dynamic_cast<const TWinControl*>(FControl)) {
    // A control that holds the focus counts as focusable even when it is no tab stop, so asFocused
    // does not appear without asFocusable.
    if (w->TabStop() || w->Focused()) s.Include(asFocusable);
    if (w->Focused()) s.Include(asFocused);
  }
  return s;
}

// A top-level control hangs under the root. Otherwise the parent's node decides through HolderOf,
// so a part of it can stand in between. Null results when the parent is being destroyed and so has
// no node to give.
TAccessible* TControlAccessible::Parent() {
  TWinControl* p = FControl->Parent();
  if (!p) return Owner()->Root();
  TAccessible* n = Owner()->NodeOf(p);
  return n ? n->HolderOf(FControl) : nullptr;
}

void TControlAccessible::GetChildren(std::vector<TAccessible*>& List) {
  auto* w = dynamic_cast<TWinControl*>(FControl);
  if (!w) return;
  // Windowed children are drawn above graphic ones; the list keeps the
  // child order, which is the order of reading here.
  for (Integer i = 0; i < w->ControlCount(); ++i)
    if (TAccessible* n = Owner()->NodeOf(w->Controls(i))) List.push_back(n);
}

TRect TControlAccessible::Extents() {
  TPoint o = ScreenOrigin(FControl);
  TRect r = FControl->ClientRect();
  return Rect(WrapAdd(r.Left, o.X), WrapAdd(r.Top, o.Y), WrapAdd(r.Right, o.X), WrapAdd(r.Bottom, o.Y));
}

bool TControlAccessible::GrabFocus() {
  auto* w = dynamic_cast<TWinControl*>(FControl);
  if (!w || !w->CanFocus()) return false;
  TControlGuard g(w);
  w->SetFocus();
  // Setting the focus can run handlers that free the control, so the guard is asked before w is
  // used again.
  return g.Alive() && w->Focused();
}

// ------------------------------------------- TControl::CreateAccessible ---

TAccessible* TControl::CreateAccessible() {
  // The caller takes ownership of the new node; NodeOf hands it to Register. The model must be
  // running, as the node keeps this pointer as its owner.
  TAccessibility* a = TAccessibility::Current();
  return new TControlAccessible(a, this, dynamic_cast<TWinControl*>(this) ? arPanel : arFiller);
}
