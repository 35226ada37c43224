/*
 * Gives objects explicit destruction and copying, links components into an ownership tree, and
 * keeps a list of strings that reports its changes. Insert and Remove are the bare link steps that
 * keep an owner's component list, its watchers and its name index in step; InsertComponent and
 * RemoveComponent add checks and notices around them. Components hear of each other's end through
 * the owner's watchers or through two-sided free-notification links. Free leads to Destroy, which
 * marks the subtree, tells the linked components, frees the owned ones and then leaves the owner.
 */
#include "platform/base/Classes.h"

// ---------------------------------------------------------------- TObject ---

void TObject::Free() {
  // A nested Free, made while BeforeDestruction or Destroy is running, ends here, so the object is
  // deleted once.
  if (FFreeing) return;
  FFreeing = true;
  BeforeDestruction();
  Destroy();
  delete this;
}

// ----------------------------------------------------------- TPersistent ---

void TPersistent::Assign(TPersistent* Source) {
  // The source is asked to do the copy. Its base AssignTo turns back to the destination to raise
  // the error, so a pair that neither side supports ends in an exception.
  if (Source) {
    Source->AssignTo(this);
    return;
  }
  AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) {
  // AssignError throws, so the next line is reached only for a null Dest.
  if (Dest) Dest->AssignError(this);
  throw EConvertError("Cannot assign a " + ClassName() + " to a nil");
}

void TPersistent::AssignError(const TPersistent* Source) const {
  throw EConvertError("Cannot assign a " + ClassNameOf(Source) + " to a " + ClassName());
}

// ------------------------------------------------------------ TComponent ---

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent* TComponent::Components(Integer Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw EListError(Format("List index out of bounds (%d)", Index));
  return FComponents[static_cast<size_t>(Index)];
}

Integer TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& list = FOwner->FComponents;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<Integer>(it - list.begin());
}

namespace {

// Names are identifiers, so SameText's case folding is ASCII.
String NameKey(const String& Name) { return UpperCase(Name); }

// Erases Item from List, looking from the end: the item removed is usually
// one of the last ones added.
void EraseFromBack(std::vector<TComponent*>& List, TComponent* Item) {
  // A reverse iterator's base() is one element further on, hence the next. In {a, b, c}, finding b
  // gives a base() at c, and next(it).base() is at b.
  auto it = std::find(List.rbegin(), List.rend(), Item);
  if (it != List.rend()) List.erase(std::next(it).base());
}

}  // namespace

TComponent* TComponent::FindComponent(const String& AName) const {
  if (AName.empty()) return nullptr;
  if (!FNames) return nullptr;
  auto it = FNames->find(NameKey(AName));
  return it == FNames->end() ? nullptr : it->second;
}

// The key comes from the component's current FName, so a rename must unindex before FName changes
// and index again after.
void TComponent::IndexName(TComponent* AComponent, bool Add) {
  if (AComponent->FName.empty()) return;
  if (Add) {
    if (!FNames) FNames = std::make_unique<std::unordered_map<String, TComponent*>>();
    (*FNames)[NameKey(AComponent->FName)] = AComponent;
    return;
  }
  if (!FNames) return;
  auto it = FNames->find(NameKey(AComponent->FName));
  // Erase only the component's own entry, not one that another component holds under the same key.
  if (it != FNames->end() && it->second == AComponent) FNames->erase(it);
}

void TComponent::SetOwnerNotices(bool Value) {
  if (FOwnerNotices == Value) return;
  FOwnerNotices = Value;
  if (!FOwner) return;
  std::vector<TComponent*>& watchers = FOwner->FWatchers;
  if (!Value) {
    EraseFromBack(watchers, this);
    return;
  }
  // Back into the owner's order.
  auto at = watchers.begin();
  // FWatchers is a subset of FComponents in the same order. With components {A, B, C, D} and
  // watchers {A, D}, turning C on steps past A, stops at C and inserts before D, giving {A, C, D}.
  for (TComponent* c : FOwner->FComponents) {
    if (c == this) break;
    if (at != watchers.end() && *at == c) ++at;
  }
  watchers.insert(at, this);
}

void TComponent::SetName(const String& NewName) {
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  // Validation comes before any change, so a refused name leaves both FName and the index as they
  // were.
  if (FOwner) FOwner->ValidateRename(this, FName, NewName);
  else ValidateRename(nullptr, FName, NewName);
  if (FOwner) FOwner->IndexName(this, false);
  FName = NewName;
  if (FOwner) FOwner->IndexName(this, true);
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) {
  // A change of case alone passes, since it would only find the component itself. InsertComponent
  // calls this before the owner is set, so it makes its own duplicate test.
  if (AComponent && !SameText(CurName, NewName) && AComponent->FOwner == this) {
    TComponent* other = FindComponent(NewName);
    if (other && other != AComponent) throw EComponentError("A component named " + NewName + " already exists");
  }
}

namespace {
uint64_t GDesigningChanges = 0;
}  // namespace

uint64_t TComponent::DesigningChanges() { return GDesigningChanges; }

void TComponent::SetDesigning(bool Value, bool Inherit) {
  // Counts actual flips only, so an unchanged count means that no component's design flag was
  // changed through here.
  if (IsDesigning() != Value) ++GDesigningChanges;
  if (Value) FComponentState.Include(csDesigning);
  else FComponentState.Exclude(csDesigning);
  if (Inherit)
    for (TComponent* c : FComponents) c->SetDesigning(Value, true);
}

void TComponent::SetLoading(bool Value) {
  if (Value) {
    FComponentState.Include(csLoading);
    FComponentState.Include(csReading);
  } else {
    FComponentState.Exclude(csLoading);
    FComponentState.Exclude(csReading);
  }
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  if (AComponent->FOwnerNotices) FWatchers.push_back(AComponent);
  AComponent->FOwner = this;
  IndexName(AComponent, true);
}

void TComponent::Remove(TComponent* AComponent) {
  EraseFromBack(FComponents, AComponent);
  if (AComponent->FOwnerNotices) EraseFromBack(FWatchers, AComponent);
  IndexName(AComponent, false);
  AComponent->FOwner = nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent || AComponent == this) throw EComponentError("Cannot insert a component into itself");
  if (AComponent->FOwner == this) return;
  // The name must be free among the new owner's components; check before the
  // component leaves its old owner, so that a refusal leaves it where it was.
  if (!AComponent->FName.empty()) {
    TComponent* other = FindComponent(AComponent->FName);
    if (other && other != AComponent) throw EComponentError("A component named " + AComponent->FName + " already exists");
  }
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  ValidateRename(AComponent, String(), AComponent->FName);
  Insert(AComponent);
  if (IsDesigning()) AComponent->SetDesigning(true);
  // Sent after linking, so a new component that takes its owner's notices hears of its own
  // insertion too. RemoveComponent likewise notifies before it unlinks.
  Notification(AComponent, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner != this) return;
  Notification(AComponent, TOperation::opRemove);
  Remove(AComponent);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == TOperation::opRemove && AComponent) RemoveFreeNotification(AComponent);
  // Pass it on to everything owned that takes the owner's notices, last
  // first; a notified component may free others, so re-check the bound after
  // each call.
  const std::vector<TComponent*>& list = FWatchers;
  Integer i = static_cast<Integer>(list.size()) - 1;
  while (i >= 0) {
    list[static_cast<size_t>(i)]->Notification(AComponent, Operation);
    --i;
    // The list is the live one. If five watchers shrink to two during the first call, i goes from
    // 4 to 3 and is then pulled back to 1.
    if (i >= static_cast<Integer>(list.size())) i = static_cast<Integer>(list.size()) - 1;
  }
}

bool TComponent::IsFreeNotified(TComponent* AComponent) const {
  if (FFreeNotifySet) return FFreeNotifySet->count(AComponent) != 0;
  return std::find(FFreeNotifies.rbegin(), FFreeNotifies.rend(), AComponent) != FFreeNotifies.rend();
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  // Two components of one owner that both take its notices need no link, because the owner's
  // removal notice reaches them.
  if (!FOwner || AComponent->FOwner != FOwner || !FOwnerNotices || !AComponent->FOwnerNotices) {
    if (!IsFreeNotified(AComponent)) {
      constexpr size_t SearchedUpTo = 16;
      FFreeNotifies.push_back(AComponent);
      if (FFreeNotifySet) {
        FFreeNotifySet->insert(AComponent);
      } else if (FFreeNotifies.size() > SearchedUpTo) {
        // The set is built from the whole list at the 17th link and kept from then on. The list
        // still holds the order, so both must be changed together.
        FFreeNotifySet = std::make_unique<std::unordered_set<TComponent*>>(FFreeNotifies.begin(), FFreeNotifies.end());
      }
      // Makes the link two-sided. The call comes back here once, finds the component already
      // listed and stops.
      AComponent->FreeNotification(this);
    }
  }
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  // From the end: links are mostly undone in the reverse order of their
  // making (pages freed last first), which keeps that linear.
  auto drop = [](TComponent* from, TComponent* c) {
    if (from->FFreeNotifySet ? from->FFreeNotifySet->erase(c) == 0 : !from->IsFreeNotified(c)) return false;
    EraseFromBack(from->FFreeNotifies, c);
    return true;
  };
  if (drop(this, AComponent)) drop(AComponent, this);
}

void TComponent::Destroying() {
  // The mark covers the whole subtree before anything in it is freed, and an already marked branch
  // is not walked again.
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::DestroyComponents() {
  Destroying();
  while (!FComponents.empty()) {
    TComponent* c = FComponents.back();
    // Unlinking first leaves the child without an owner, so its Destroy skips RemoveComponent and
    // the owner's watchers get no notice for it. The list is read afresh each round because a Free
    // may remove siblings.
    Remove(c);
    c->Free();
  }
}

void TComponent::GetChildren(const std::function<void(TComponent*)>&, TComponent*) {}

// csReading stays set until SetLoading(false).
void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::Destroy() {
  Destroying();
  // Tell everyone who asked; each one forgets us as it is told.
  while (!FFreeNotifies.empty()) {
    TComponent* other = FFreeNotifies.back();
    // One of the same owner that takes the owner's notices hears of it
    // from the owner, below; it is told once.
    if (FOwner && other->FOwner == FOwner && other->FOwnerNotices) {
      RemoveFreeNotification(other);
      continue;
    }
    other->Notification(this, TOperation::opRemove);
    // A Notification override that skipped the base version left us listed.
    RemoveFreeNotification(other);
  }
  DestroyComponents();
  // The owner's watchers are told here, while this component is still in its lists.
  if (FOwner) FOwner->RemoveComponent(this);
  inherited::Destroy();
}

// --------------------------------------------------------------- TStrings ---

const String& TStrings::Strings(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(Format("List index out of bounds (%d)", Index));
  return FItems[static_cast<size_t>(Index)];
}

void TStrings::SetStrings(Integer Index, const String& S) {
  if (Index < 0 || Index >= Count()) throw EListError(Format("List index out of bounds (%d)", Index));
  FItems[static_cast<size_t>(Index)] = S;
  Changed();
}

Integer TStrings::Add(const String& S) {
  FItems.push_back(S);
  Changed();
  return Count() - 1;
}

void TStrings::Insert(Integer Index, const String& S) {
  // Index may equal Count(), which appends.
  if (Index < 0 || Index > Count()) throw EListError(Format("List index out of bounds (%d)", Index));
  FItems.insert(FItems.begin() + Index, S);
  Changed();
}

void TStrings::Delete(Integer Index) {
  if (Index < 0 || Index >= Count()) throw EListError(Format("List index out of bounds (%d)", Index));
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TStrings::Clear() {
  FItems.clear();
  Changed();
}

// Ignores case and returns the first match, or -1.
Integer TStrings::IndexOf(const String& S) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (SameText(FItems[i], S)) return static_cast<Integer>(i);
  return -1;
}

String TStrings::Text() const {
  String r;
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (i) r += '\n';
    r += FItems[i];
  }
  return r;
}

void TStrings::SetText(const String& S) {
  FItems.clear();
  size_t start = 0;
  // Start may equal the size, where substr still gives an empty string. "a\r\nb\n" yields "a" and
  // "b": the empty piece after the last newline is dropped, while empty lines before a newline are
  // kept.
  while (start <= S.size()) {
    size_t nl = S.find('\n', start);
    String line = S.substr(start, nl == String::npos ? String::npos : nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (nl == String::npos) {
      if (!line.empty()) FItems.push_back(line);
      break;
    }
    FItems.push_back(line);
    start = nl + 1;
  }
  Changed();
}

void TStrings::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TStrings*>(Source)) {
    FItems = s->FItems;
    Changed();
    return;
  }
  inherited::Assign(Source);
}

// Called after the items are updated, once per operation, so a handler sees the finished list.
void TStrings::Changed() { OnChange(this); }
