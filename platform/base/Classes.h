// Objects, persistent objects, components, events and string lists.
//
// Sections: TObject and class names; events; TPersistent; TComponent;
// TStrings / TStringList.
//
// Lifetime. Every TObject is released with Free(), never with delete. Free()
// first runs the virtual Destroy() chain while the object is still whole (so
// code that runs during teardown can still ask its class), then deletes the
// storage. Each class that has teardown work overrides Destroy(), does its own
// work and ends by calling inherited::Destroy(), as a destructor would. C++
// destructors are left to release plain members only.
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/base/SysUtils.h"
#include "platform/base/Types.h"

// Puts the class-library plumbing into a class body: `inherited` (the base
// class), the class name used by streaming and error messages, and the rest of
// the body stays public. Use as the first line of every class derived from
// TObject: `class TFoo : public TBar { DECLARE_CLASS(TFoo, TBar) ... };`
#define DECLARE_CLASS(Self, Base)                                          \
 public:                                                                   \
  using inherited = Base;                                                  \
  static constexpr const char* StaticClassName() { return #Self; }        \
  String ClassName() const override { return #Self; }

// The root of the class library's classes: released with Free(), never
// delete; knows its class name.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  // Runs Destroy(), then frees the storage. Calling it on null is allowed
  // through the free function FreeAndNil or `if (p) p->Free()`. Calling it
  // again while the object's teardown runs (a handler run by that teardown
  // frees it, its parent or its owner) does nothing: the Free under way
  // finishes the job.
  void Free();
  // The class's name ("TButton"), as DECLARE_CLASS gives it.
  virtual String ClassName() const { return "TObject"; }
  // The name of this class itself, known without an object.
  static constexpr const char* StaticClassName() { return "TObject"; }

  // True when the object is a T (or derived from it).
  template <class T>
  bool Is() const { return dynamic_cast<const T*>(this) != nullptr; }
  // The object as a T; raises EInvalidCast when it is not one.
  template <class T>
  T* As() {
    T* p = dynamic_cast<T*>(this);
    if (!p) throw EInvalidCast(SInvalidCast);
    return p;
  }

 protected:
  // Runs first in Free(), before the Destroy() chain starts; a component
  // marks itself as being destroyed here, so that every step of its teardown
  // (its own classes' included) already sees the flag.
  virtual void BeforeDestruction() {}
  // Teardown while the object is whole; see the file comment.
  virtual void Destroy() {}
  virtual ~TObject() = default;

 private:
  bool FFreeing = false;
};

// An owning pointer to an object released with Free() (never delete): for
// work objects of a routine and objects a class owns outright.
struct TFreeObject {
  // Frees Object with Free() (null does nothing).
  void operator()(TObject* Object) const {
    if (Object) Object->Free();
  }
};
template <class T>
// A std::unique_ptr that releases its object with Free().
using TOwnedPtr = std::unique_ptr<T, TFreeObject>;

// Frees the object (if any) and sets the pointer to null first, so that
// teardown code that looks at the pointer sees it gone.
template <class T>
void FreeAndNil(T*& p) {
  T* q = p;
  p = nullptr;
  if (q) q->Free();
}

// The class name of an object, or "nil".
inline String ClassNameOf(const TObject* o) { return o ? o->ClassName() : String("nil"); }

// ---------------------------------------------------------------- events ---

// A callback bound to an object: a function (usually a member function of the
// receiver) plus, for streaming, the name of the method it is bound to. An
// unassigned event is empty and calling it does nothing. Parameters that the
// class library passes as `var` are references.
template <class Sig>
class TEvent;

// An event costs one pointer while unassigned: controls carry a dozen
// events each, and most are never assigned. A binding is one allocation
// holding the callable itself and a count of its holders; once made it is
// not changed, so copies share it.
template <class... Args>
class TEvent<void(Args...)> {
 public:
  using Function = std::function<void(Args...)>;  // the callable type an event can hold

  TEvent() = default;
  TEvent(std::nullptr_t) {}  // an unassigned event (= nullptr)
  // Binds any callable (a lambda, a function); methodName names it in a form
  // description.
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...>>>
  TEvent(F f, String methodName = String()) {
    Bind(std::move(f), std::move(methodName));
  }
  // Binds a member function of a receiver.
  template <class Obj>
  TEvent(Obj* receiver, void (Obj::*method)(Args...), String methodName = String()) {
    Bind(TMember<Obj>{receiver, method}, std::move(methodName));
  }

  // True when the event has a callable bound (calling it then runs it).
  bool Assigned() const { return FBinding && FBinding->Callable(); }
  explicit operator bool() const { return Assigned(); }  // the same as Assigned
  // Calls the event if it is assigned. The binding is held for the call, so
  // a handler may reassign the event it runs from.
  void operator()(Args... a) const {
    if (!Assigned()) return;
    const THeld held = FBinding;
    held->Call(std::forward<Args>(a)...);
  }
  // The name of the method, as stored in a form description; empty when the
  // event was bound without one.
  const String& MethodName() const {
    static const String none;
    return FBinding ? FBinding->Name() : none;
  }
  // The receiving object when bound to a member function, else null.
  const void* Receiver() const { return FBinding ? FBinding->Receiver() : nullptr; }

 private:
  struct TBinding {
    virtual ~TBinding() = default;
    virtual void Call(Args... a) const = 0;
    virtual bool Callable() const = 0;
    virtual const String& Name() const {
      static const String none;
      return none;
    }
    virtual const void* Receiver() const = 0;
    mutable std::atomic<unsigned> Holders{1};  // the events and running calls that share it
  };
  // A member function and its receiver, as a callable.
  template <class Obj>
  struct TMember {
    Obj* Target;
    void (Obj::*Method)(Args...);
    void operator()(Args... a) const { (Target->*Method)(std::forward<Args>(a)...); }
  };
  template <class F>
  static const void* ReceiverOf(const F&) {
    return nullptr;
  }
  template <class Obj>
  static const void* ReceiverOf(const TMember<Obj>& m) {
    return m.Target;
  }
  template <class F>
  struct TCallable : TBinding {
    explicit TCallable(F f) : Func(std::move(f)) {}
    void Call(Args... a) const override { Func(std::forward<Args>(a)...); }
    bool Callable() const override { return !EmptyCallable(Func); }
    const void* Receiver() const override { return ReceiverOf(Func); }
    F Func;
  };
  template <class F>
  struct TNamed : TCallable<F> {
    TNamed(F f, String N) : TCallable<F>(std::move(f)), MethodName(std::move(N)) {}
    const String& Name() const override { return MethodName; }
    String MethodName;
  };
  // One holder's share of a binding: the last one to let go frees it.
  class THeld {
   public:
    THeld() = default;
    explicit THeld(const TBinding* Shared) noexcept : FShared(Shared) {}
    THeld(const THeld& Other) noexcept : FShared(Other.FShared) {
      if (FShared) FShared->Holders.fetch_add(1, std::memory_order_relaxed);
    }
    THeld(THeld&& Other) noexcept : FShared(Other.FShared) { Other.FShared = nullptr; }
    THeld& operator=(THeld Other) noexcept {
      std::swap(FShared, Other.FShared);
      return *this;
    }
    ~THeld() {
      if (FShared && FShared->Holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete FShared;
    }
    const TBinding* operator->() const { return FShared; }
    explicit operator bool() const { return FShared != nullptr; }

   private:
    const TBinding* FShared = nullptr;
  };
  template <class F>
  void Bind(F f, String methodName) {
    if (!methodName.empty()) {
      FBinding = THeld(new TNamed<F>(std::move(f), std::move(methodName)));
      return;
    }
    if (EmptyCallable(f)) return;
    FBinding = THeld(new TCallable<F>(std::move(f)));
  }
  // Only a std::function or a pointer can be empty.
  template <class F>
  static bool EmptyCallable(const F& f) {
    if constexpr (std::is_pointer_v<F>) return f == nullptr;
    else if constexpr (std::is_same_v<F, Function>) return !f;
    else return false;
  }
  THeld FBinding;
};

// The plain event: tells Sender that something happened.
using TNotifyEvent = TEvent<void(TObject* Sender)>;

// ----------------------------------------------------------- TPersistent ---

// An object whose state can be copied from another (Assign), the base of
// properties that are objects (fonts, pens, bitmaps).
class TPersistent : public TObject {
  DECLARE_CLASS(TPersistent, TObject)

  // Copies Source onto this object. The base version asks Source to assign
  // itself (AssignTo) and raises EConvertError "Cannot assign a X to a Y" when
  // neither side knows the other. A null Source is "nil" in the message.
  virtual void Assign(TPersistent* Source);

 protected:
  // Copies this object onto Dest; the base version raises the assignment error.
  virtual void AssignTo(TPersistent* Dest);
  // Raises "Cannot assign a <Source class> to a <this class>".
  [[noreturn]] void AssignError(const TPersistent* Source) const;
};

// ------------------------------------------------------------ TComponent ---

// What a component is told of another: that it was inserted (opInsert) or is
// being removed (opRemove).
enum class TOperation : uint8_t { opInsert, opRemove };

// A state a component is in: csLoading and csReading while a description is
// read into it, csDestroying once Free began, csDesigning while a designer
// shows it, csFreeNotification once it asked to be told of another's removal.
// The other flags are kept for ported code and are never set here.
enum TComponentStateFlag : uint8_t {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance,
};

// A small set type over an enumeration of at most 64 members.
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  // A set holding the items listed ({a, b}).
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) FBits |= Bit(e);
  }
  constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }  // true when e is in the set
  // Adds e; answers the set, so calls chain.
  constexpr TSet& Include(E e) { FBits |= Bit(e); return *this; }
  // Removes e; answers the set, so calls chain.
  constexpr TSet& Exclude(E e) { FBits &= ~Bit(e); return *this; }
  // The union of both sets.
  constexpr TSet operator+(TSet o) const { TSet r; r.FBits = FBits | o.FBits; return r; }
  // This set without o's members.
  constexpr TSet operator-(TSet o) const { TSet r; r.FBits = FBits & ~o.FBits; return r; }
  // The members of both sets (the intersection).
  constexpr TSet operator*(TSet o) const { TSet r; r.FBits = FBits & o.FBits; return r; }
  constexpr bool Empty() const { return FBits == 0; }  // true when the set holds nothing
  // The set as bits (bit n for member n), as streaming stores it.
  constexpr uint64_t Bits() const { return FBits; }
  // The set whose members are the bits set in b.
  static constexpr TSet FromBits(uint64_t b) { TSet r; r.FBits = b; return r; }
  // Equal when both hold the same members.
  friend constexpr bool operator==(TSet a, TSet b) { return a.FBits == b.FBits; }

 private:
  static constexpr uint64_t Bit(E e) { return uint64_t(1) << static_cast<unsigned>(e); }
  uint64_t FBits = 0;
};

using TComponentState = TSet<TComponentStateFlag>;  // the states a component is in (ComponentState)

// What a new component's published properties hold, which a form
// description leaves out.
struct TComponentDefaults {
  static constexpr Int64 Tag = 0;  // No value of the program's own.
};

// An object with an owner that frees it, a name unique among its owner's
// components, and notices of the components it refers to; the base of
// controls, forms and everything a form description holds.
class TComponent : public TPersistent {
  DECLARE_CLASS(TComponent, TPersistent)

  // Creates the component; a non-null owner takes it among its components
  // (and frees it with itself), and everything the owner owns is told of the
  // insertion. That notice comes from this constructor, before the derived
  // classes' constructors have run: the component told sees a TComponent
  // (ClassName() answers "TComponent" and casts to derived classes fail).
  // Removal notices come while the object is whole.
  explicit TComponent(TComponent* AOwner);

  TComponent* Owner() const { return FOwner; }  // the owner that frees it, or null
  // How many components it owns.
  Integer ComponentCount() const { return static_cast<Integer>(FComponents.size()); }
  // The Index-th owned component, in the order of insertion; EListError when
  // Index is outside 0 to ComponentCount - 1.
  TComponent* Components(Integer Index) const;
  Integer ComponentIndex() const;  // its position among its owner's components, -1 without owner
  // The owned component with this name (case-insensitive), or null.
  TComponent* FindComponent(const String& AName) const;

  // The name (empty, or an identifier unique within the owner).
  const String& Name() const { return FName; }
  // The name must be empty or an identifier, and no other component of the
  // same owner may carry it (compared without case). Raises EComponentError:
  // "'X' is not a valid component name" / "A component named X already exists".
  virtual void SetName(const String& NewName);

  // A number for the application's own use; the library never reads it.
  Int64 Tag() const { return FTag; }
  void SetTag(Int64 v) { FTag = v; }  // sets Tag

  // The states the component is in (loading, designing, destroying...).
  TComponentState ComponentState() const { return FComponentState; }
  // True while a designer shows it (csDesigning).
  bool IsDesigning() const { return FComponentState.Contains(csDesigning); }
  // True while a form description is read into it (csLoading).
  bool IsLoading() const { return FComponentState.Contains(csLoading); }
  // True once its Free began (csDestroying).
  bool IsDestroying() const { return FComponentState.Contains(csDestroying); }
  // Puts the component (and, with Inherit, everything it owns) into or out of
  // the design state, as a form designer does. Public for designers and tests.
  void SetDesigning(bool Value, bool Inherit = true);
  // Counts the design-state changes of all components, so that what was
  // worked out from them can tell that it may be stale.
  static uint64_t DesigningChanges();

  // Takes AComponent among the owned ones / gives it up. Both tell the owned
  // components (and the owner itself) through Notification. Inserting a
  // component whose name another owned component carries raises
  // EComponentError and leaves it with its old owner.
  void InsertComponent(TComponent* AComponent);
  // Gives AComponent up (it keeps living, without owner); the owned
  // components and this one are told (opRemove).
  void RemoveComponent(TComponent* AComponent);
  // Frees every owned component, last first.
  void DestroyComponents();
  // Marks the component (and what it owns) as being destroyed.
  virtual void Destroying();

  // AComponent will be told (Notification opRemove) when this component is
  // freed, also when the two have different owners (components of one owner
  // are told through the owner anyway, unless one of them turned the owner's
  // notices off). Mutual: each is told of the other's
  // removal. Typical use: `list->FreeNotification(this)` where this keeps a
  // reference to list.
  void FreeNotification(TComponent* AComponent);
  // AComponent is no longer told of this component's removal (and the other
  // way round).
  void RemoveFreeNotification(TComponent* AComponent);

  // Streaming support. HasParent is true for components whose place in a
  // form description is given by a parent (controls) rather than by the owner.
  virtual bool HasParent() const { return false; }
  // The component a description nests this one in (for controls: the parent);
  // null here.
  virtual TComponent* GetParentComponent() const { return nullptr; }
  // The reader's way to set that parent; does nothing here.
  virtual void SetParentComponent(TComponent* /*Value*/) {}
  // Calls Proc for each child that a form description lists inside this
  // component. Empty here; a form lists its owned components that have no
  // parent, a windowed control its child controls.
  virtual void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root);
  // Called by the reader once every component of a description exists and
  // every reference is resolved; clears csLoading.
  virtual void Loaded();
  // Reader support: sets or clears the loading flags.
  void SetLoading(bool Value);

 protected:
  // Told of every component inserted into or removed from the owner, and of
  // components that asked for free notification. The base version forgets a
  // removed component that had asked for free notification.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  void BeforeDestruction() override { Destroying(); }
  void Destroy() override;
  // Checks that AComponent, one of its own, may be renamed from CurName to
  // NewName: raises EComponentError "A component named X already exists" when
  // another carries it.
  virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName);
  // A component that needs to hear only of the removal of components it
  // refers to turns the owner's notices off (in its constructor) and asks
  // each of those for FreeNotification instead, which then works also
  // within one owner. Its owner then tells it nothing of the other components
  // inserted and removed (nor the components it owns): an owner of many such
  // components (pages) fills and empties in linear time.
  void SetOwnerNotices(bool Value);

 private:
  // Declared first, it lies beside TObject's own flag instead of taking a
  // word of its own: every control (two a page) is a word smaller.
  bool FOwnerNotices = true;

 protected:
  TComponentState FComponentState;  // ComponentState; derived classes set their own flags here

 private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  void IndexName(TComponent* AComponent, bool Add);

  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  // The owned components told of insertions and removals, in the order of
  // FComponents.
  std::vector<TComponent*> FWatchers;
  // The named owned components by their upper-case names, for FindComponent.
  // Made for the first named component (most components own none).
  std::unique_ptr<std::unordered_map<String, TComponent*>> FNames;
  // Those to tell of this one's removal, in the order they asked, and, once
  // there are many (a control may be watched by all its pages), the same as
  // a set.
  std::vector<TComponent*> FFreeNotifies;
  // Made once the list is long enough for a search to cost (most
  // components have none or one).
  std::unique_ptr<std::unordered_set<TComponent*>> FFreeNotifySet;
  bool IsFreeNotified(TComponent* AComponent) const;
  String FName;
  Int64 FTag = TComponentDefaults::Tag;

  friend class TComponentAccess;
};

// Lets library code outside a class's family call its protected notification
// (the component helpers, streaming and tests that check notification order).
class TComponentAccess {
 public:
  // Calls target's Notification(AComponent, op).
  static void Notify(TComponent* target, TComponent* AComponent, TOperation op) {
    target->Notification(AComponent, op);
  }
};

// --------------------------------------------------------------- TStrings ---

// An ordered list of strings (combo box items and the like) with change
// notification.
class TStrings : public TPersistent {
  DECLARE_CLASS(TStrings, TPersistent)

  Integer Count() const { return static_cast<Integer>(FItems.size()); }  // the number of strings
  // EListError "List index out of bounds (%d)" for an index outside the list.
  const String& Strings(Integer Index) const;
  // Replaces the string at Index (EListError outside the list); fires
  // OnChange.
  void SetStrings(Integer Index, const String& S);
  Integer Add(const String& S);  // appends S and answers its index; fires OnChange
  // Insert, Delete and Clear may be refined by lists that stand for a
  // control's items (a combo box's Delete ignores indices outside the list).
  virtual void Insert(Integer Index, const String& S);
  // Removes the string at Index (EListError "List index out of bounds (%d)"
  // outside the list); fires OnChange.
  virtual void Delete(Integer Index);
  virtual void Clear();  // removes every string; fires OnChange
  Integer IndexOf(const String& S) const;  // case-insensitive; -1 when absent
  // All items joined with line feeds, and the reverse.
  String Text() const;
  // Replaces the strings by the lines of S (split at "\n", a "\r" before it
  // dropped; a last empty line adds none); fires OnChange once.
  void SetText(const String& S);
  void Assign(TPersistent* Source) override;

  TNotifyEvent OnChange;  // after every change of the strings (each call that changes them)

 protected:
  // Runs after every change of the items; fires OnChange.
  virtual void Changed();
  // The strings, in order; a derived list that writes them calls Changed.
  std::vector<String> FItems;
};

class TStringList : public TStrings {
  DECLARE_CLASS(TStringList, TStrings)
};
