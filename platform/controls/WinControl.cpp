// TWinControl: children and z-order, the window, alignment, focus, keys,
// painting.
//
// Sections: construction and teardown; children; window; alignment; focus
// and tab order; keys; painting; messages.
#include <algorithm>

#include "platform/controls/Accessible.h"
#include "platform/controls/Controls.h"
#include "platform/controls/WindowServices.h"
#include "platform/graphics/Graphics.h"

namespace {
const char* const SCannotFocus = "Cannot focus a disabled or invisible window";
}

// ---------------------------------------------- construction, teardown ---

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// Teardown runs in a fixed order: focus, children, own window, then the base class. Children go
// while this control still has its handle, and DestroyHandle comes before inherited::Destroy
// because it still needs this object to take itself off the paint queue.
void TWinControl::Destroy() {
  // Give the focus away while the tree is still whole.
  if (FParent) {
    RemoveFocus(true);
  } else if (TWinControl* f = FocusedWindow(); f && ContainsControl(f)) {
    SetWindowFocus(nullptr);
  }
  // Each child is unlinked before it is freed. With FParent already null, a call to RemoveControl
  // for it returns at once, so no focus move, message or realignment runs for it here. The loop
  // asks for the last child afresh each time, so it holds no iterator that a destructor could
  // spoil.
  while (!FControls.empty()) {
    TControl* c = FControls.back();
    FControls.pop_back();
    ++FAlignMembersVersion;
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      auto it = std::find(FTabList.rbegin(), FTabList.rend(), w);
      // A reverse iterator's base() lies one past the element it refers to, so
      // std::next(it).base() is the forward iterator to that element. With three entries and a
      // match on the last, it.base() is end() and std::next(it).base() is index 2.
      if (it != FTabList.rend()) FTabList.erase(std::next(it).base());
    }
    c->FParent = nullptr;
    c->Free();
  }
  DestroyHandle();
  inherited::Destroy();
}

// ------------------------------------------------------------ children ---

void TWinControl::ThrowControlIndexError(Integer Index) {
  throw EListError(Format("List index out of bounds (%d)", Index));
}

// Moves AControl here from any earlier parent. Null, or a control that is already a child, changes
// nothing, so its z-order stays as it is. A new child goes to the end of FControls, which is the
// top of the z-order, and a windowed one also to the end of the tab order.
void TWinControl::InsertControl(TControl* AControl) {
  if (!AControl || AControl->FParent == this) return;
  if (AControl == this) throw EInvalidOperation("A control cannot have itself as its parent");
  TControlGuard self(this), child(AControl);
  if (AControl->FParent) {
    AControl->FParent->RemoveControl(AControl);
    // The focus move's handlers may have freed either control, or placed the
    // child somewhere themselves (which then stands).
    if (!self.Alive() || !child.Alive() || AControl->FParent) return;
  }
  // The links and lists are complete before the first message goes out, since handlers run by
  // these messages may look at the parent or walk its children.
  AControl->FParent = this;
  FControls.push_back(AControl);
  ++FAlignMembersVersion;
  orv_access::Changed(this);
  auto* win = dynamic_cast<TWinControl*>(AControl);
  if (win) FTabList.push_back(win);
  AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
  AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
  AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  AControl->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
  if (win) win->ParentCtl3DChanged();
  // Those changes run the child's handlers (a font change renders).
  if (!self.Alive() || !child.Alive() || AControl->FParent != this) return;
  // The first parent gives a windowed control its window.
  if (win) win->HandleNeeded();
  // One that had its window already may come to show here.
  if (win) orv_controls::QueueShown(win);
  AControl->UpdateAnchorRules();
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
  ControlListChanged(AControl);
  // A hidden child plays no part in the layout: adding or removing it moves
  // nothing (so adding many hidden pages stays linear).
  if (AControl->FAlign != alNone && AControl->IsVisibleHere()) Realign();
  if (win) win->Invalidate();
  else Invalidate();
}

// Takes a child out without freeing it, and does nothing for a control that is not a child. The
// focus has to move first: FocusRoot climbs the FParent links, and once they are cut the old root
// can no longer be found from the child.
void TWinControl::RemoveControl(TControl* AControl) {
  if (!AControl || AControl->FParent != this) return;
  auto* win = dynamic_cast<TWinControl*>(AControl);
  // The focus move runs handlers, which may free either control or move the
  // child elsewhere; look again afterwards.
  TControlGuard self(this), child(AControl);
  if (win) win->RemoveFocus(true);
  if (!self.Alive() || !child.Alive()) return;
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
  if (!self.Alive() || !child.Alive() || AControl->FParent != this) return;
  // From the end: children are mostly freed the latest first (an owner frees
  // its components so), which keeps emptying a parent linear.
  auto it = std::find(FControls.rbegin(), FControls.rend(), AControl);
  if (it != FControls.rend()) FControls.erase(std::next(it).base());
  orv_access::Changed(this);
  if (win) {
    auto t = std::find(FTabList.rbegin(), FTabList.rend(), win);
    if (t != FTabList.rend()) FTabList.erase(std::next(t).base());
  }
  AControl->FParent = nullptr;
  if (win) orv_controls::UnqueueTree(win);
  // CollectAlignMembers counts a child as anchored only while this flag is set, so distances
  // measured in this parent are not applied in the next one.
  AControl->FAnchorRulesValid = false;
  ++FAlignMembersVersion;
  if (AControl->FAlign != alNone && AControl->IsVisibleHere()) Realign();
  if (!win) Invalidate();
}

// NewIndex is the place in the list after the child has been taken out, and must be less than the
// number of children. With A B C D, moving A to 2 gives B C A D. The version goes up because
// cached alignment positions are indexes into FControls.
void TWinControl::MoveChild(TControl* AControl, size_t NewIndex) {
  auto it = std::find(FControls.begin(), FControls.end(), AControl);
  if (it == FControls.end()) return;
  size_t old = static_cast<size_t>(it - FControls.begin());
  if (old == NewIndex) return;
  FControls.erase(it);
  FControls.insert(FControls.begin() + static_cast<std::ptrdiff_t>(NewIndex), AControl);
  ++FAlignMembersVersion;
  ControlListChanged(AControl);
  if (dynamic_cast<TWinControl*>(AControl)) AControl->Invalidate();
  else Invalidate();
}

// A control contains itself, and null is contained by nothing.
bool TWinControl::ContainsControl(const TControl* Control) const {
  for (const TControl* c = Control; c; c = c->FParent)
    if (c == this) return true;
  return false;
}

// Both passes run from the back of FControls, where the topmost child is, so the first hit is the
// one seen at Pos. Pos is in the same coordinates as the children's bounds. Only direct children
// are tested, and the result is null if none is hit.
TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) const {
  auto hit = [&](const TControl* c) {
    return c->IsVisibleHere() && (c->FEnabled || AllowDisabled) && c->BoundsRect().Contains(Pos);
  };
  // Windowed children lie above the graphic ones, which are drawn on the
  // parent's own surface.
  if (AllowWinControls)
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
      if (dynamic_cast<const TWinControl*>(*it) && hit(*it)) return *it;
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
    if (!dynamic_cast<const TWinControl*>(*it) && hit(*it)) return *it;
  return nullptr;
}

// Reports only the direct children owned by Root. Proc must not add or remove children, as that
// would invalidate the running iteration.
void TWinControl::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  for (TControl* c : FControls)
    if (c->Owner() == Root) Proc(c);
}

void TWinControl::Loaded() {
  inherited::Loaded();
  // Realign returns without noting the request while the control is loading, so the layout skipped
  // until now is made up here.
  Realign();
}

// -------------------------------------------------------------- window ---

HWND TWinControl::Handle() {
  // The window is made on first use. During destruction a missing handle stays null, so a late
  // caller cannot bring the window back after DestroyHandle.
  if (!FHandle && !IsDestroying()) CreateHandle();
  return FHandle;
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  // The bitmap must exist before SizeSurface, which does nothing without one.
  FSurface.reset(new TBitmap());
  SizeSurface();
  FHandle = orv_controls::RegisterWindow(this);
  Invalidate();
}

void TWinControl::DestroyHandle() {
  orv_controls::UnqueuePaint(this);
  if (FHandle) orv_controls::UnregisterWindow(FHandle);
  FHandle = nullptr;
  FSurface.reset();
}

// Records that Area was written between the stamp Since and the surface's present stamp. The kept
// reports form a chain in which each starts where the one before ended. After 5 to 7 and 7 to 9, a
// report since 9 extends the chain, while one since 10 clears it and starts a new one.
void TWinControl::SurfaceUpdated(uint64_t Since, const TRect& Area) {
  orv_access::Changed(this);
  if (!FSurface) return;
  // A report that does not follow on from the last one starts afresh:
  // writes reported by no one lie between the two. A few reports are kept,
  // enough for screens that compose now and then.
  constexpr size_t Kept = 8;
  if (!FUpdates.empty() && FUpdates.back().To != Since) FUpdates.clear();
  if (FUpdates.size() == Kept) FUpdates.erase(FUpdates.begin());
  FUpdates.push_back({Since, FSurface->ChangeStamp(), Area});
}

// Returns true if Area is known to cover all changes since Stamp, with an empty Area for no
// change. False means the reports do not reach back that far, and Area must not be relied on. With
// reports 5 to 7 and 7 to 9 and the surface at 9, Stamp 7 gives the second area, 5 the union of
// both, and 6 false.
bool TWinControl::SurfaceChangedSince(uint64_t Stamp, TRect& Area) const {
  if (!FSurface) return false;
  const uint64_t now = FSurface->ChangeStamp();
  Area = TRect{};
  if (now == Stamp) return true;
  if (FUpdates.empty() || FUpdates.back().To != now) return false;
  // The reports from the one that starts at Stamp on.
  for (size_t i = FUpdates.size(); i-- > 0;) {
    Area = UnionRect(Area, FUpdates[i].Area);
    if (FUpdates[i].From == Stamp) return true;
  }
  return false;
}

// A control that does not show gives up its pixels by shrinking the bitmap to nothing, unless
// FSurfaceWhileHidden asks to keep them. It therefore has to run again whenever size or visibility
// changes.
void TWinControl::SizeSurface() {
  if (!FSurface) return;
  if (FSurfaceWhileHidden || IsVisibleHere()) FSurface->SetSize(FWidth, FHeight);
  else FSurface->SetSize(0, 0);
}

void TWinControl::BoundsChanged(bool SizeChanged) {
  if (!SizeChanged) return;
  if (!FHandle) {
    // No window yet: no Resize, but the children still follow the size.
    Realign();
    return;
  }
  SizeSurface();
  Invalidate();
  // WndProc answers this with Realign and Resize. It does not read the packed size, which holds
  // only the low 16 bits of each dimension.
  Perform(WM_SIZE, 0, MakeLParam(static_cast<Word>(FWidth), static_cast<Word>(FHeight)));
}

// ----------------------------------------------------------- alignment ---

void TWinControl::AdjustClientRect(TRect&) {}

void TWinControl::DisableAlign() { ++FAlignLevel; }

// Calls nest: after two DisableAlign calls only the second EnableAlign realigns, and only if a
// request came in between. A surplus EnableAlign at level zero does nothing.
void TWinControl::EnableAlign() {
  if (FAlignLevel > 0 && --FAlignLevel == 0 && FAlignNeeded) Realign();
}

// FAlignLevel postpones a layout and FAligning blocks a nested one. Placing a child can run
// handlers that ask for alignment again. Such a call returns at once and is not remembered, unlike
// one made under DisableAlign.
void TWinControl::Realign() {
  if (IsDestroying() || IsLoading() || FAligning) return;
  if (FAlignLevel > 0) {
    FAlignNeeded = true;
    return;
  }
  FAlignNeeded = false;
  FAligning = true;
  try {
    TRect r = ClientRect();
    AdjustClientRect(r);
    AlignControls(nullptr, r);
  } catch (...) {
    // The flag must be cleared on this path too, or one exception from a handler would block every
    // later alignment.
    FAligning = false;
    throw;
  }
  FAligning = false;
}

// Each side takes its strip from Rect and leaves the rest to the next, so the order of the sides
// decides who gets the corners. In a 100 by 80 area, a top child 20 high gets 0,0,100,20, a left
// child 30 wide then gets 0,20,30,80, and a client child is left with 30,20,100,80.
void TWinControl::AlignControls(TControl*, TRect& Rect) {
  // One walk over the children picks those that take part; the five sides
  // and the anchors then look at those only, so many hidden children (the
  // pages of a tab control) cost one walk per alignment, not six. A child
  // that joins or leaves meanwhile (a handler run by a placement) makes the
  // next step walk again, so each step sees what a fresh walk would.
  TAlignMembers members;
  CollectAlignMembers(members);
  for (TAlign side : {alTop, alBottom, alLeft, alRight, alClient}) {
    if (members.Version != FAlignMembersVersion) CollectAlignMembers(members);
    DoAlign(side, Rect, members.Aligned);
  }
  if (members.Version != FAlignMembersVersion) CollectAlignMembers(members);
  // Anchored children are placed against the whole client area, not against what the aligned ones
  // left over in Rect.
  DoAnchors(members.Anchored);
}

// The version covers changes to the children. The count of design-time changes is compared as
// well, because a control that turns to design time can start to show without any visibility
// change.
bool TWinControl::AlignCacheCurrent() const {
  return FAlignCache && FAlignCache->Valid && FAlignCache->Members.Version == FAlignMembersVersion &&
         FAlignCache->Designing == TComponent::DesigningChanges();
}

// Fills Members with the visible aligned children and the anchored ones, in FControls order.
// Callers get a copy, so the cache may change under a running alignment without disturbing the
// list being walked.
void TWinControl::CollectAlignMembers(TAlignMembers& Members) const {
  if (AlignCacheCurrent()) {
    Members = FAlignCache->Members;
    return;
  }
  // A walk over a few children costs what copying its findings would, so
  // only a window with many (a control with many pages) keeps them.
  constexpr size_t KeptFrom = 8;
  const bool keep = FControls.size() >= KeptFrom;
  if (!keep) FAlignCache.reset();
  else if (!FAlignCache) FAlignCache = std::make_unique<TAlignCache>();
  TAlignMembers& found = keep ? FAlignCache->Members : Members;
  // AlignedAt runs parallel to Aligned and holds each member's index in FControls.
  // AlignMemberVisibilityChanged needs it to put a child back in its right place.
  std::vector<size_t>* alignedAt = keep ? &FAlignCache->AlignedAt : nullptr;
  if (keep) {
    // Marked invalid until the lists are complete, so an exception halfway through does not leave
    // a partial cache that passes as current.
    FAlignCache->Valid = false;
    alignedAt->clear();
  }
  found.Aligned.clear();
  found.Anchored.clear();
  for (size_t i = 0; i < FControls.size(); ++i) {
    TControl* c = FControls[i];
    if (c->FAlign != alNone) {
      if (c->IsVisibleHere()) {
        found.Aligned.push_back(c);
        if (alignedAt) alignedAt->push_back(i);
      }
    } else if (c->FAnchorRulesValid && !(c->FAnchors == TAnchors{akLeft, akTop})) {
      // A child anchored only left and top is left out, since neither its position nor its size
      // depends on the parent's size.
      found.Anchored.push_back(c);
    }
  }
  found.Version = FAlignMembersVersion;
  if (!keep) return;
  FAlignCache->Designing = TComponent::DesigningChanges();
  FAlignCache->Valid = true;
  Members = found;
}

// Patches the cache for one child instead of walking all of them again, so showing or hiding one
// page among many stays cheap.
void TWinControl::AlignMemberVisibilityChanged(TControl* Child) {
  // This has to be asked before the version goes up, because afterwards the cache would look out
  // of date in every case.
  const bool current = AlignCacheCurrent();
  ++FAlignMembersVersion;
  if (!current) return;
  TAlignCache& cache = *FAlignCache;
  // Visibility decides only whether an aligned child takes part; the
  // anchored ones move whether shown or not.
  if (Child->FAlign != alNone) {
    std::vector<TControl*>& aligned = cache.Members.Aligned;
    auto it = std::find(aligned.begin(), aligned.end(), Child);
    // The child is taken out even if it is about to go back in, so it can never be listed twice.
    // Both vectors must change together to stay parallel.
    if (it != aligned.end()) {
      cache.AlignedAt.erase(cache.AlignedAt.begin() + (it - aligned.begin()));
      aligned.erase(it);
    }
    if (Child->IsVisibleHere()) {
      auto at = std::find(FControls.begin(), FControls.end(), Child);
      if (at == FControls.end()) {
        cache.Valid = false;
        return;
      }
      const size_t index = static_cast<size_t>(at - FControls.begin());
      // AlignedAt is sorted, so the insertion point keeps the order a full walk would give. With
      // indexes 1, 4, 9 and a child at 6, the position found is 2, and the result is 1, 4, 6, 9.
      auto pos = std::lower_bound(cache.AlignedAt.begin(), cache.AlignedAt.end(), index);
      aligned.insert(aligned.begin() + (pos - cache.AlignedAt.begin()), Child);
      cache.AlignedAt.insert(pos, index);
    }
  }
  // The patched cache counts as current again. An alignment already under way holds a copy with
  // the old version and so collects its members anew at its next step.
  cache.Members.Version = FAlignMembersVersion;
}

void TWinControl::PlaceChild(TControl* Control, TRect R) {
  Control->SetBounds(R.Left, R.Top, R.Width(), R.Height());
}

void TWinControl::DoAlign(TAlign AAlign, TRect& R, const std::vector<TControl*>& Members) {
  std::vector<TControl*> list;
  for (TControl* c : Members)
    if (c->FAlign == AAlign) list.push_back(c);
  if (list.empty()) return;
  // Controls of one side keep their order along it.
  auto key = [AAlign](const TControl* c) -> Int64 {
    switch (AAlign) {
      case alTop: return c->FTop;
      // The key is the negated bottom edge, so the lowest child comes first and keeps the outer
      // place. A child at top 70 with height 30 gets -100 and sorts before one at top 40 with
      // height 30, which gets -70. Int64 keeps the sum from overflowing.
      case alBottom: return -Int64(c->FTop) - c->FHeight;
      case alLeft: return c->FLeft;
      case alRight: return -Int64(c->FLeft) - c->FWidth;
      default: return 0;
    }
  };
  // Stability matters for equal keys: children at the same position, and all alClient ones, whose
  // key is 0, keep their order in FControls.
  std::stable_sort(list.begin(), list.end(), [&](const TControl* a, const TControl* b) { return key(a) < key(b); });
  for (TControl* c : list) {
    // The child's handlers may free siblings; skip those no longer ours.
    if (std::find(FControls.begin(), FControls.end(), c) == FControls.end()) continue;
    switch (AAlign) {
      case alTop:
        PlaceChild(c, Rect(R.Left, R.Top, R.Right, WrapAdd(R.Top, c->FHeight)));
        R.Top = WrapAdd(R.Top, c->FHeight);
        break;
      case alBottom:
        R.Bottom = WrapSub(R.Bottom, c->FHeight);
        PlaceChild(c, Rect(R.Left, R.Bottom, R.Right, WrapAdd(R.Bottom, c->FHeight)));
        break;
      case alLeft:
        PlaceChild(c, Rect(R.Left, R.Top, WrapAdd(R.Left, c->FWidth), R.Bottom));
        R.Left = WrapAdd(R.Left, c->FWidth);
        break;
      case alRight:
        R.Right = WrapSub(R.Right, c->FWidth);
        PlaceChild(c, Rect(R.Right, R.Top, WrapAdd(R.Right, c->FWidth), R.Bottom));
        break;
      case alClient:
        // R is not reduced here, so several alClient children all get the same rectangle and lie
        // on top of each other.
        PlaceChild(c, R);
        break;
      default:
        break;
    }
  }
}

void TWinControl::DoAnchors(const std::vector<TControl*>& Members) {
  TRect pc = ClientRect();
  Integer pw = pc.Width(), ph = pc.Height();
  for (TControl* c : Members) {
    if (c->FParent != this) continue;
    const TRect& d = c->FAnchorDistances;
    TPoint ps = c->FAnchorParentSize;
    TAnchors a = c->FAnchors;
    // Works out one axis from the recorded distances. In a parent 200 wide, with distances 10 and
    // 20, both anchors stretch the child to position 10 and length 170. The far anchor alone puts
    // a child of size 50 at 200 - 20 - 50 = 130. With neither, it moves by half the growth:
    // recorded at 100, it lands at 10 + 50 = 60.
    auto axis = [](bool lo, bool hi, Integer dLo, Integer dHi, Integer size, Integer parent, Integer recorded,
                   Integer& pos, Integer& len) {
      if (lo && hi) {
        pos = dLo;
        len = parent - dLo - dHi;
      } else if (hi) {
        pos = parent - dHi - size;
        len = size;
      } else if (!lo) {
        pos = dLo + (parent - recorded) / 2;
        len = size;
      } else {
        pos = dLo;
        len = size;
      }
    };
    Integer l, w, t, h;
    axis(a.Contains(akLeft), a.Contains(akRight), d.Left, d.Right, c->FWidth, pw, ps.X, l, w);
    axis(a.Contains(akTop), a.Contains(akBottom), d.Top, d.Bottom, c->FHeight, ph, ps.Y, t, h);
    PlaceChild(c, Bounds(l, t, w, h));
  }
}

// ----------------------------------------------------- focus, tab order ---

void TWinControl::SetTabStop(bool Value) {
  if (FTabStop == Value) return;
  FTabStop = Value;
  Perform(CM_TABSTOPCHANGED, 0, 0);
}

void TWinControl::SetCtl3D(bool Value) {
  // Setting the value explicitly ends following the parent, even if the value itself stays the
  // same.
  FParentCtl3D = false;
  if (FCtl3D == Value) return;
  FCtl3D = Value;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::SetParentCtl3D(bool Value) {
  if (FParentCtl3D == Value) return;
  FParentCtl3D = Value;
  if (Value) ParentCtl3DChanged();
}

// Copies the parent's value if this control follows it. The message sent on a change makes WndProc
// notify the children, so the value travels down level by level and stops at a control that does
// not follow its parent or already agrees.
void TWinControl::ParentCtl3DChanged() {
  if (!FParentCtl3D || !FParent || FParent->FCtl3D == FCtl3D) return;
  FCtl3D = FParent->FCtl3D;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

// The order is not stored but is the position in the parent's FTabList, so moving one control
// renumbers its siblings. Without a parent it is -1.
Integer TWinControl::TabOrder() const {
  if (!FParent) return -1;
  auto& l = FParent->FTabList;
  auto it = std::find(l.begin(), l.end(), this);
  return it == l.end() ? -1 : static_cast<Integer>(it - l.begin());
}

void TWinControl::SetTabOrder(Integer Value) {
  if (!FParent) return;
  auto& l = FParent->FTabList;
  auto it = std::find(l.begin(), l.end(), this);
  if (it == l.end()) return;
  l.erase(it);
  Integer n = static_cast<Integer>(l.size());
  // The limit is the count without this control, so a value too large means last. Among four
  // siblings, 9 becomes 3, and a negative value becomes 0.
  Integer pos = Value < 0 ? 0 : (Value > n ? n : Value);
  l.insert(l.begin() + pos, this);
}

// Climbs to the topmost ancestor, which may be this control itself. The result is null if that one
// is no focus root, as in a tree not yet placed in one, so callers must check it.
TWinControl* TWinControl::FocusRoot() const {
  const TWinControl* c = this;
  while (c->FParent) c = c->FParent;
  return c->IsFocusRoot() ? const_cast<TWinControl*>(c) : nullptr;
}

// Every control from this one up to the root must be visible and enabled. The root is tested first
// because the loop stops before reaching it.
bool TWinControl::CanFocus() const {
  TWinControl* root = FocusRoot();
  if (!root || !root->FVisible || !root->FEnabled || IsDestroying()) return false;
  for (const TControl* c = this; c != root; c = c->FParent)
    if (!c->FVisible || !c->FEnabled) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation(SCannotFocus);
  FocusRoot()->FocusControl(this);
}

bool TWinControl::Focused() const { return FHandle && FocusedWindow() == this; }

// Appends to List without clearing it, depth first: each control is followed by its own
// descendants before its next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  for (TWinControl* c : FTabList) {
    List.push_back(c);
    c->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  Integer n = static_cast<Integer>(list.size());
  auto found = std::find(list.begin(), list.end(), CurControl);
  // The loop steps before it looks, so an unknown or null CurControl starts at the opposite end.
  // With five entries, going forward starts at 4 and looks at 0 first, and going back starts at 0
  // and looks at 4 first. A known CurControl is looked at last and can be the result itself.
  Integer start = found == list.end() ? (GoForward ? n - 1 : 0) : static_cast<Integer>(found - list.begin());
  Integer i = start;
  do {
    if (GoForward) {
      i = i + 1 == n ? 0 : i + 1;
    } else {
      i = i == 0 ? n - 1 : i - 1;
    }
    TWinControl* c = list[static_cast<size_t>(i)];
    // WM_GETDLGCODE is sent only to candidates that pass the cheaper tests. Those answering
    // DLGC_STATIC are passed over.
    if (c->CanFocus() && (!CheckTabStop || c->FTabStop) && (!CheckParent || c->FParent == this) &&
        (c->Perform(WM_GETDLGCODE, 0, 0) & DLGC_STATIC) == 0)
      return c;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  // Without the tab stop test the search is limited to direct children, so it steps among siblings
  // and does not descend into them.
  if (TWinControl* c = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop)) c->SetFocus();
}

void TWinControl::SelectFirst() {
  TWinControl* root = FocusRoot();
  if (!root) return;
  // Tab stops are preferred. Only if there is none does the second search accept any control that
  // can take the focus.
  TWinControl* c = FindNextControl(nullptr, true, true, false);
  if (!c) c = FindNextControl(nullptr, true, false, false);
  if (c) root->FocusControl(c);
}

// The root above this control decides where the focus goes. If there is none, or this is the root
// itself, the focus is simply cleared, and only if it lies on this control or inside it.
void TWinControl::RemoveFocus(bool Removing) {
  TWinControl* root = FocusRoot();
  if (root && root != this) {
    root->DefocusControl(this, Removing);
  } else if (TWinControl* f = FocusedWindow(); f && ContainsControl(f)) {
    SetWindowFocus(nullptr);
  }
}

// Returns false if a handler run by the focus move freed this control. The caller must then return
// without touching any member.
bool TWinControl::RemoveFocusAndLive() {
  TControlGuard self(this);
  RemoveFocus(false);
  return self.Alive();
}

void TWinControl::FocusControl(TWinControl* Control) { SetWindowFocus(Control); }

void TWinControl::SetFocusedControl(TWinControl*) {}

void TWinControl::DefocusControl(TWinControl* Control, bool) {
  if (TWinControl* f = FocusedWindow(); f && Control->ContainsControl(f)) SetWindowFocus(nullptr);
}

void TWinControl::DoEnter() { OnEnter(this); }
void TWinControl::DoExit() { OnExit(this); }

// ---------------------------------------------------------------- keys ---

void TWinControl::KeyDown(Word& Key, TShiftState Shift) { OnKeyDown(this, Key, Shift); }
void TWinControl::KeyPress(Char& Key) { OnKeyPress(this, Key); }
void TWinControl::KeyUp(Word& Key, TShiftState Shift) { OnKeyUp(this, Key, Shift); }

// Returns true if the key was used up, which a handler signals by setting it to 0. The root sees
// the key first if it wants a preview. A handler may also replace the key, and the new value goes
// back into the message for DefaultHandler.
bool TWinControl::DoKeyDown(TMessage& Message) {
  Word key = static_cast<Word>(Message.WParam);
  TShiftState shift = KeyDataToShiftState(Message.LParam);
  TWinControl* root = FocusRoot();
  if (root && root != this && root->WantsKeyPreview()) {
    root->KeyDown(key, shift);
    if (key == 0) return true;
  }
  if (!FControlStyle.Contains(csNoStdEvents)) {
    KeyDown(key, shift);
    if (key == 0) return true;
  }
  Message.WParam = key;
  return false;
}

// Takes the same path as DoKeyDown, with the preview at the root first and a zeroed key ending it.
bool TWinControl::DoKeyUp(TMessage& Message) {
  Word key = static_cast<Word>(Message.WParam);
  TShiftState shift = KeyDataToShiftState(Message.LParam);
  TWinControl* root = FocusRoot();
  if (root && root != this && root->WantsKeyPreview()) {
    root->KeyUp(key, shift);
    if (key == 0) return true;
  }
  if (!FControlStyle.Contains(csNoStdEvents)) {
    KeyUp(key, shift);
    if (key == 0) return true;
  }
  Message.WParam = key;
  return false;
}

// As in DoKeyDown, but for characters: if the root's preview turns 'a' into 'A', this control's
// KeyPress and then DefaultHandler see 'A'.
bool TWinControl::DoKeyPress(TMessage& Message) {
  Char ch = static_cast<Char>(Message.WParam);
  TWinControl* root = FocusRoot();
  if (root && root != this && root->WantsKeyPreview()) {
    root->KeyPress(ch);
    if (ch == 0) return true;
  }
  if (!FControlStyle.Contains(csNoStdEvents)) {
    KeyPress(ch);
    if (ch == 0) return true;
  }
  Message.WParam = ch;
  return false;
}

// Decides whether a key belongs to dialog navigation before the control gets it as an ordinary
// key. A result of 1 means the dialog took it. A mask of 0 marks a key without a navigation
// meaning, which goes straight through.
void TWinControl::HandleCNKeyDown(TMessage& Message) {
  Message.Result = 1;
  if (!IsDesigning()) {
    Word vk = static_cast<Word>(Message.WParam);
    LRESULT mask = 0;
    switch (vk) {
      case VK_TAB: mask = DLGC_WANTTAB; break;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN: mask = DLGC_WANTARROWS; break;
      case VK_RETURN:
      case VK_EXECUTE:
      case VK_ESCAPE:
      case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
      // Ctrl+PageUp and Ctrl+PageDown step through the pages of a tab
      // control around the focus (which handles CM_DIALOGKEY for them).
      case VK_PRIOR:
      case VK_NEXT:
        if (KeyDataToShiftState(Message.LParam).Contains(ssCtrl)) mask = DLGC_WANTALLKEYS;
        break;
      default: break;
    }
    TWinControl* root = FocusRoot();
    // The order of the tests counts, as each can end the chain. The control may claim the key
    // through CM_WANTSPECIALKEY or its dialog code, and only if it does neither is the root asked
    // to act on it.
    if (mask != 0 && root && Perform(CM_WANTSPECIALKEY, vk, 0) == 0 && (Perform(WM_GETDLGCODE, 0, 0) & mask) == 0 &&
        root->Perform(CM_DIALOGKEY, vk, Message.LParam) != 0)
      return;
  }
  Message.Result = 0;
}

void TWinControl::HandleCNChar(TMessage& Message) {
  Message.Result = 1;
  if (!IsDesigning()) {
    TWinControl* root = FocusRoot();
    // A control that answers DLGC_WANTCHARS gets the character itself. For others the root offers
    // it to the tree first, and the early return keeps the result at 1 if someone took it.
    if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0 && root &&
        root->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0)
      return;
  }
  Message.Result = 0;
}

void TWinControl::HandleKeyMessage(TMessage& Message) {
  bool done = false;
  switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: done = DoKeyDown(Message); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: done = DoKeyUp(Message); break;
    case WM_CHAR: done = DoKeyPress(Message); break;
    default: break;
  }
  if (done) Message.Result = 0;
  else DefaultHandler(Message);
}

// Stops at the first child that gives a nonzero result. Windowed children broadcast CM_DIALOGKEY
// and CM_DIALOGCHAR in turn, so a message sent to the root travels down the whole tree. The loop
// uses an index because a handler may change FControls, which would invalidate an iterator.
void TWinControl::Broadcast(TMessage& Message) {
  for (size_t i = 0; i < FControls.size(); ++i) {
    FControls[i]->WndProc(Message);
    if (Message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(Cardinal Msg) {
  for (size_t i = 0; i < FControls.size(); ++i) FControls[i]->Perform(Msg, 0, 0);
}

// ------------------------------------------------------------ painting ---

void TWinControl::PaintHandler() {
  if (!FSurface) return;
  // Taken off the queue before painting rather than after, so a repaint queued by a handler during
  // this paint is not thrown away.
  orv_controls::UnqueuePaint(this);
  // Shown here without a visibility change (a control that turned to design
  // time) still gets its full surface.
  SizeSurface();
  if (!FControlStyle.Contains(csOpaque) && !FPaintCoversSurface) {
    // An opaque graphic child paints every pixel of its bounds after
    // everything under it, so what it covers needs no filling (a page's
    // background picture covers the whole page).
    TRegion erase(Rect(0, 0, FWidth, FHeight));
    for (TControl* k : FControls)
      if (k->IsVisibleHere() && k->FControlStyle.Contains(csOpaque) && !dynamic_cast<TWinControl*>(k))
        erase = erase.Subtract(TRegion(k->BoundsRect()));
    TCanvas* c = FSurface->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FColor);
    // Only what the opaque graphic children leave free is filled. On a 100 by 50 surface with such
    // a child at 0,0,100,30, that is the rectangle 0,30,100,50.
    for (const TRect& r : erase.Rects()) c->FillRect(r);
  }
  PaintWindow();
  PaintControls();
}

// Draws the graphic children in list order, so later ones cover earlier ones. Windowed children
// are skipped, as they paint on surfaces of their own.
void TWinControl::PaintControls() {
  for (size_t i = 0; i < FControls.size(); ++i) {
    TControl* c = FControls[i];
    if (dynamic_cast<TWinControl*>(c) || !c->IsVisibleHere()) continue;
    c->Perform(WM_PAINT, 0, 0);
  }
}

// ------------------------------------------------------------ messages ---

void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SIZE:
      // While loading, neither the layout nor Resize runs. Loaded does the layout once at the end.
      if (!IsLoading()) {
        Realign();
        Resize();
      }
      return;
    case WM_PAINT:
      PaintHandler();
      return;
    case WM_SETFOCUS:
      if (TWinControl* root = FocusRoot()) root->SetFocusedControl(this);
      return;
    case WM_KILLFOCUS:
      return;
    case WM_GETDLGCODE:
      Message.Result = 0;
      return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
      HandleCNKeyDown(Message);
      return;
    case CN_KEYUP:
    case CN_SYSKEYUP:
      Message.Result = 0;
      return;
    case CN_CHAR:
      HandleCNChar(Message);
      return;
    case CN_SYSCHAR: {
      Message.Result = 0;
      TWinControl* root = FocusRoot();
      // Alt+Space is not offered as a dialog character, since on Windows it opens the window menu.
      if (!IsDesigning() && Message.WParam != ' ' && root &&
          root->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0)
        Message.Result = 1;
      return;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
      HandleKeyMessage(Message);
      return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
      Broadcast(Message);
      return;
    case CM_ENTER:
      DoEnter();
      return;
    case CM_EXIT:
      DoExit();
      return;
    case CM_VISIBLECHANGED:
      // A control being hidden must first give up the focus. The exit handlers this runs may free
      // it, so nothing may be touched after a false result.
      if (!FVisible && FParent && !RemoveFocusAndLive()) return;
      SizeSurface();
      inherited::WndProc(Message);
      return;
    case CM_ENABLEDCHANGED:
      if (!FEnabled && FParent && !RemoveFocusAndLive()) return;
      inherited::WndProc(Message);
      return;
    case CM_FONTCHANGED:
      inherited::WndProc(Message);
      NotifyControls(CM_PARENTFONTCHANGED);
      return;
    case CM_COLORCHANGED:
      inherited::WndProc(Message);
      NotifyControls(CM_PARENTCOLORCHANGED);
      return;
    case CM_BIDIMODECHANGED:
      inherited::WndProc(Message);
      NotifyControls(CM_PARENTBIDIMODECHANGED);
      return;
    case CM_SHOWHINTCHANGED:
      NotifyControls(CM_PARENTSHOWHINTCHANGED);
      return;
    case CM_CTL3DCHANGED:
      Invalidate();
      NotifyControls(CM_PARENTCTL3DCHANGED);
      return;
    case CM_PARENTCTL3DCHANGED:
      ParentCtl3DChanged();
      return;
    default:
      inherited::WndProc(Message);
  }
}
