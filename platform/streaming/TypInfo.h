// The class registry and published-property tables that form descriptions are
// read and written through.
//
// Sections: identifier maps; property kinds and descriptors (TPropInfo);
// property helpers (namespace Prop); classes (TClassInfo) and their method and
// field tables; registration and lookup; enumeration names.
//
// A class is registered by an explicit call (RegisterClass<T>(...)) made from a
// registration function such as RegisterPlatformClasses(); nothing depends on
// static initialisers, which a static library may drop. A registration names
// the class's own published properties; the inherited ones come from the
// registered ancestors (found through DECLARE_CLASS's `inherited` chain), so a
// class need not know its ancestors' tables. A derived class may redefine an
// inherited property (a new descriptor of the same name, or
// Prop::Inherited(name) with another default or storage rule) or hide it.
//
//   void RegisterMyClasses() {
//     RegisterEnum<TOrvekTabButtonsPosition>({"bpAbove", "bpBelow", "bpLeft", "bpRight"});
//     using T = TOrvekTabControl;
//     RegisterClass<T>({
//         Prop::Color("BackColor1", &T::BackColor1, &T::SetBackColor1).StoredIf(&T::IsBackColor1Stored),
//         Prop::Cardinal("TabsWidth", &T::TabsWidth, &T::SetTabsWidth, 150),
//         Prop::Enum("TabsPosition", &T::TabsPosition, &T::SetTabsPosition, bpAbove),
//         Prop::Component("ActiveTab", &T::ActiveTab, &T::SetActiveTab),
//         Prop::Event("OnChanging", &T::OnChanging),
//         Prop::Inherited("TabStop").Default(true),
//     }).Hide({"Color", "ParentColor"});
//   }
//
// Registration and lookup run on the user-interface thread, like the rest of
// the class library.
#pragma once

#include <any>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/base/Classes.h"
#include "platform/graphics/Color.h"

// --------------------------------------------------------- identifier maps ---

// Names for particular integer values (colours, cursors, character sets): the
// writer uses the name when a value has one, the reader accepts either.
struct TIdentMapEntry {
  Int64 Value;  // the value named
  const char* Name;  // its name, as descriptions write it
};
using TIdentMap = std::vector<TIdentMapEntry>;  // A table of names for values (see TPropInfo::WithIdents).

// ------------------------------------------------------ property descriptors ---

// The kind of a published property, which decides how its value is written and
// read.
enum class TPropKind : uint8_t {
  Integer,    // any integral type up to 64 bits, range-checked against it
  Cardinal,   // unsigned 32-bit
  Boolean,
  Enum,       // by member name
  Set,        // TSet<E>, by member names: [akLeft, akTop]
  String,     // quoted text, any UTF-8
  Color,      // TColor, by name (clBtnFace) or number ($00BBGGRR)
  Object,     // a TPersistent reached through a getter, written as Font.Name = ...
  Strings,    // a TStrings, written as Items.Strings = ('one' 'two')
  Component,  // a reference to a component of the same root, by name
  Event,      // a TEvent, by the name of a method of the root
  Binary,     // bytes, written in hexadecimal: {0A1B...}
};

// The names of an enumeration's members, in ordinal order from 0.
using TEnumNames = std::vector<String>;

// One published property. Built by the helpers of namespace Prop; the function
// members that do not belong to the kind are empty. Getters and setters take
// the object whose property it is (the component, or the sub-object for
// properties of a sub-object's class).
struct TPropInfo {
  String Name;  // The property's name, as descriptions write it (Font, TabOrder).
  TPropKind Kind = TPropKind::Integer;  // What the property holds; it decides which members below are filled in.

  // Integer, Cardinal, Boolean, Enum (ordinal), Set (bits), Color.
  std::function<Int64(TObject*)> GetOrd;
  // Sets the ordinal value, which the reader checked against MinValue and
  // MaxValue.
  std::function<void(TObject*, Int64)> SetOrd;
  Int64 MinValue = 0;  // the range the setter's type can hold
  Int64 MaxValue = 0;  // The top of that range.
  const TEnumNames* Names = nullptr;   // Enum and Set
  const TIdentMap* Idents = nullptr;   // Integer and Color
  // String and Binary.
  std::function<String(TObject*)> GetStr;
  std::function<void(TObject*, const String&)> SetStr;  // Sets the string, or the bytes as read.
  // Object and Strings: the sub-object, never null for a live object.
  std::function<TPersistent*(TObject*)> GetObject;
  // Component: the referenced component (or null); Accepts tells whether a
  // component fits the setter's type.
  std::function<TComponent*(TObject*)> GetComponent;
  // Sets the reference; given null or a component that Accepts takes.
  std::function<void(TObject*, TComponent*)> SetComponent;
  std::function<bool(const TComponent*)> Accepts;  // True when a component has the type the setter takes.
  // Event: the bound method's name (empty when unassigned or bound without a
  // name) and the setter, given an std::any holding the event type.
  std::function<String(TObject*)> GetMethodName;
  // Sets the event from an std::any holding a value of EventType.
  std::function<void(TObject*, const std::any&)> SetEvent;
  std::type_index EventType = typeid(void);  // The event's type, matched against the type of the method it is bound to.

  // Storage. The writer stores a property when it is not NeverStored, its
  // Stored test (if any) holds, and its value differs from the default (if
  // any). A string's default is empty unless another is given (NoDefault:
  // always stored); bytes and string lists are stored when not empty,
  // references and events when assigned.
  std::optional<Int64> DefaultOrd;
  std::optional<String> DefaultStr;  // A string property's default; unset: always stored.
  std::function<bool(TObject*)> Stored;  // The storage test given by StoredIf; empty: none.
  bool NeverStored = false;  // Set by NotStored(): the writer never stores the property.
  // Set by Deferred() (ordinal and string properties): the reader sets the
  // property only once every component exists, before the references; the
  // deferred values are set in increasing order (a string counts as 0),
  // so that positions such as a tab order each land where they were written.
  bool IsDeferred = false;
  // Set by Prop::Inherited: take the ancestor's descriptor of this name and
  // apply only the default and storage rule given here (the Overrides flags
  // tell which were given).
  bool RedefinesInherited = false;
  bool OverridesDefault = false;  // Prop::Inherited: a default (or NoDefault) was given here.
  bool OverridesStored = false;  // Prop::Inherited: a storage rule was given here.

  // Modifiers, for use on a helper's result inside a registration.
  template <class T>
  TPropInfo&& StoredIf(bool (T::*test)() const) && {
    Stored = [test](TObject* o) { return (dynamic_cast<T&>(*o).*test)(); };
    OverridesStored = true;
    return std::move(*this);
  }
  // The same with any test of the object (a lambda).
  TPropInfo&& StoredIf(std::function<bool(TObject*)> test) && {
    Stored = std::move(test);
    OverridesStored = true;
    return std::move(*this);
  }
  // The writer never stores the property.
  TPropInfo&& NotStored() && {
    NeverStored = true;
    OverridesStored = true;
    return std::move(*this);
  }
  // Another default: an ordinal (integer, boolean, enumeration member, colour)
  // or a set.
  template <class V>
  TPropInfo&& Default(V v) && {
    if constexpr (std::is_same_v<V, String> || std::is_convertible_v<V, const char*>) {
      DefaultStr = String(v);
    } else if constexpr (requires { v.Bits(); }) {
      DefaultOrd = static_cast<Int64>(v.Bits());
    } else {
      DefaultOrd = static_cast<Int64>(v);
    }
    OverridesDefault = true;
    return std::move(*this);
  }
  // No default: the writer stores the value whatever it is.
  TPropInfo&& NoDefault() && {
    DefaultOrd.reset();
    DefaultStr.reset();
    OverridesDefault = true;
    return std::move(*this);
  }
  // Read once every component exists (see IsDeferred).
  TPropInfo&& Deferred() && {
    IsDeferred = true;
    return std::move(*this);
  }
  // A narrower range than the setter's type holds (an integer property); the
  // reader refuses a value outside it with the property's place.
  TPropInfo&& Range(Int64 Lo, Int64 Hi) && {
    MinValue = Lo;
    MaxValue = Hi;
    return std::move(*this);
  }
  // Names for particular values, written instead of the numbers; the map must
  // outlive the registry (a static table).
  TPropInfo&& WithIdents(const TIdentMap& map) && {
    Idents = &map;
    return std::move(*this);
  }
};

// Tells whether the writer stores the property of this object: see Storage
// above. Sub-objects (Object) count as stored when their Stored test holds;
// which of their own properties are written is decided one by one.
bool IsStoredProp(TObject* Instance, const TPropInfo& Info);

// ------------------------------------------------------------ enum names ---

namespace detail {
// The names registered for E, one table per enumeration type.
template <class E>
TEnumNames& EnumNamesStorage() {
  static TEnumNames names;
  return names;
}
}  // namespace detail

// Declares the member names of an enumeration whose members run from 0 in
// order. Every Enum or Set property of that type uses them; they may be
// declared before or after the properties that use them. Repeating the call
// replaces the names.
template <class E>
void RegisterEnum(TEnumNames names) {
  static_assert(std::is_enum_v<E>);
  detail::EnumNamesStorage<E>() = std::move(names);
}
// The names RegisterEnum<E> declared; empty until then.
template <class E>
const TEnumNames& EnumNames() {
  return detail::EnumNamesStorage<E>();
}

// -------------------------------------------------------- property helpers ---

namespace detail {

template <class F>
struct TMemberFn;
// The class and result of a const getter.
template <class C, class R>
struct TMemberFn<R (C::*)() const> {
  using Class = C;   // the class that declares the getter
  using Result = R;  // what the getter answers
};
// The same for a const noexcept getter.
template <class C, class R>
struct TMemberFn<R (C::*)() const noexcept> {
  using Class = C;   // the class that declares the getter
  using Result = R;  // what the getter answers
};
// The same for a getter that is not const.
template <class C, class R>
struct TMemberFn<R (C::*)()> {
  using Class = C;   // the class that declares the getter
  using Result = R;  // what the getter answers
};
// The same for a noexcept getter that is not const.
template <class C, class R>
struct TMemberFn<R (C::*)() noexcept> {
  using Class = C;   // the class that declares the getter
  using Result = R;  // what the getter answers
};
// The class and argument of a setter.
template <class C, class R, class A>
struct TMemberFn<R (C::*)(A)> {
  using Class = C;  // the class that declares the setter
  using Arg = A;    // what the setter takes
};
// The same for a noexcept setter.
template <class C, class R, class A>
struct TMemberFn<R (C::*)(A) noexcept> {
  using Class = C;  // the class that declares the setter
  using Arg = A;    // what the setter takes
};

// The object as the class that declares an accessor; a mismatch is a fault of
// the registration, reported as the class library's cast error.
template <class C>
C& Self(TObject* o) {
  C* p = dynamic_cast<C*>(o);
  if (!p) throw EInvalidCast(SInvalidCast);
  return *p;
}

// Calls the getter on o as the class that declares it.
template <class G>
auto Get(G get, TObject* o) -> decltype(auto) {
  return std::invoke(get, Self<typename TMemberFn<G>::Class>(o));
}
// Calls the setter on o as the class that declares it.
template <class S, class V>
void Put(S set, TObject* o, V&& v) {
  std::invoke(set, Self<typename TMemberFn<S>::Class>(o), std::forward<V>(v));
}
// The value type a setter takes, without const and reference.
template <class S>
using SetterArg = std::remove_cvref_t<typename TMemberFn<S>::Arg>;

template <class T>
struct TSetElement;
// The element type of a set type.
template <class E>
struct TSetElement<TSet<E>> {
  using Type = E;  // the element type
};

// An ordinal property's descriptor: the accessors through Int64, the range of
// the setter's type and the default.
template <class G, class S>
TPropInfo Ordinal(String name, TPropKind kind, G get, S set, std::optional<Int64> def) {
  using W = SetterArg<S>;
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = kind;
  p.GetOrd = [get](TObject* o) { return static_cast<Int64>(Get(get, o)); };
  p.SetOrd = [set](TObject* o, Int64 v) { Put(set, o, static_cast<W>(v)); };
  if constexpr (std::is_same_v<W, bool>) {
    p.MinValue = 0;
    p.MaxValue = 1;
  } else if constexpr (std::is_enum_v<W>) {
    p.MinValue = 0;
    p.MaxValue = static_cast<Int64>(std::numeric_limits<std::underlying_type_t<W>>::max());
  } else {
    static_assert(std::is_integral_v<W> && (std::is_signed_v<W> || sizeof(W) <= 4),
                  "an ordinal property's setter takes an integer of at most 64 bits (unsigned: 32)");
    p.MinValue = static_cast<Int64>(std::numeric_limits<W>::min());
    p.MaxValue = static_cast<Int64>(std::numeric_limits<W>::max());
  }
  p.DefaultOrd = def;
  return p;
}

// Object and Strings: a TPersistent reached through the getter.
template <class G>
TPropInfo SubObject(String name, TPropKind kind, G get) {
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = kind;
  p.GetObject = [get](TObject* o) -> TPersistent* { return Get(get, o); };
  return p;
}

}  // namespace detail

// One helper per kind. Getters are member functions of the class (or of an
// ancestor) taking nothing; setters take the value. When a getter name is
// overloaded, pick one with static_cast.
namespace Prop {

// Integer and Cardinal: the value must fit the setter's parameter type.
template <class G, class S>
TPropInfo Integer(::String name, G get, S set, std::optional<Int64> def = std::nullopt) {
  return detail::Ordinal(std::move(name), TPropKind::Integer, get, set, def);
}
// Unsigned 32-bit properties; the setter takes a Cardinal.
template <class G, class S>
TPropInfo Cardinal(::String name, G get, S set, std::optional<Int64> def = std::nullopt) {
  static_assert(std::is_same_v<detail::SetterArg<S>, ::Cardinal>, "a Cardinal property's setter takes a Cardinal");
  return detail::Ordinal(std::move(name), TPropKind::Cardinal, get, set, def);
}
// Booleans, written True or False; the setter takes a bool.
template <class G, class S>
TPropInfo Boolean(::String name, G get, S set, std::optional<bool> def = std::nullopt) {
  static_assert(std::is_same_v<detail::SetterArg<S>, bool>, "a Boolean property's setter takes a bool");
  std::optional<Int64> d;
  if (def) d = *def ? 1 : 0;
  return detail::Ordinal(std::move(name), TPropKind::Boolean, get, set, d);
}
// TColor properties: written by name when the colour has one, else as
// $00BBGGRR; any 32-bit pattern is accepted.
template <class G, class S>
TPropInfo Color(::String name, G get, S set, std::optional<TColor> def = std::nullopt) {
  static_assert(std::is_same_v<detail::SetterArg<S>, TColor>, "a Color property's setter takes a TColor");
  std::optional<Int64> d;
  if (def) d = *def;
  return detail::Ordinal(std::move(name), TPropKind::Color, get, set, d);
}

// Enumerations by member name; the names come from RegisterEnum<E>.
template <class G, class S>
TPropInfo Enum(::String name, G get, S set,
               std::optional<detail::SetterArg<S>> def = std::nullopt) {
  using E = detail::SetterArg<S>;
  static_assert(std::is_enum_v<E>, "an Enum property's setter takes an enumeration");
  std::optional<Int64> d;
  if (def) d = static_cast<Int64>(*def);
  TPropInfo p = detail::Ordinal(std::move(name), TPropKind::Enum, get, set, d);
  p.Names = &EnumNames<E>();
  return p;
}

// Sets by member names: [akLeft, akTop]; the names come from RegisterEnum<E>.
template <class G, class S>
TPropInfo Set(::String name, G get, S set,
              std::optional<detail::SetterArg<S>> def = std::nullopt) {
  using TS = detail::SetterArg<S>;
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TPropKind::Set;
  p.GetOrd = [get](TObject* o) { return static_cast<Int64>(detail::Get(get, o).Bits()); };
  p.SetOrd = [set](TObject* o, Int64 v) { detail::Put(set, o, TS::FromBits(static_cast<uint64_t>(v))); };
  p.Names = &EnumNames<typename detail::TSetElement<TS>::Type>();
  if (def) p.DefaultOrd = static_cast<Int64>(def->Bits());
  return p;
}

// Strings, stored when they differ from the default (empty when none given).
template <class G, class S>
TPropInfo String(::String name, G get, S set, ::String def = ::String()) {
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TPropKind::String;
  p.GetStr = [get](TObject* o) { return ::String(detail::Get(get, o)); };
  p.SetStr = [set](TObject* o, const ::String& v) { detail::Put(set, o, v); };
  p.DefaultStr = std::move(def);
  return p;
}

// A sub-object (a TPersistent of a registered class, such as TFont), reached
// through its getter; its own properties are written as Name.Property.
template <class G>
TPropInfo Object(::String name, G get) {
  return detail::SubObject(std::move(name), TPropKind::Object, get);
}

// A string list (TStrings), written as Name.Strings = ('one' 'two').
template <class G>
TPropInfo Strings(::String name, G get) {
  return detail::SubObject(std::move(name), TPropKind::Strings, get);
}

// A reference to another component of the same root, by name. The reader sets
// it once every component of the description exists; a component of another
// type than the setter takes is an error.
template <class G, class S>
TPropInfo Component(::String name, G get, S set) {
  using P = detail::SetterArg<S>;
  static_assert(std::is_pointer_v<P>, "a Component property's setter takes a pointer");
  using C = std::remove_cv_t<std::remove_pointer_t<P>>;
  static_assert(std::is_base_of_v<TComponent, C>);
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TPropKind::Component;
  p.GetComponent = [get](TObject* o) -> TComponent* { return detail::Get(get, o); };
  p.SetComponent = [set](TObject* o, TComponent* c) {
    detail::Put(set, o, static_cast<P>(c ? &dynamic_cast<C&>(*c) : nullptr));
  };
  p.Accepts = [](const TComponent* c) { return dynamic_cast<const C*>(c) != nullptr; };
  return p;
}

// An event field (a public TEvent member), stored by method name.
template <class T, class E>
TPropInfo Event(::String name, E T::*field) {
  static_assert(std::is_object_v<E>, "Prop::Event(name, &T::OnX) takes an event field");
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TPropKind::Event;
  p.GetMethodName = [field](TObject* o) -> ::String {
    const E& e = detail::Self<T>(o).*field;
    return e.Assigned() ? e.MethodName() : ::String();
  };
  p.SetEvent = [field](TObject* o, const std::any& v) { detail::Self<T>(o).*field = std::any_cast<const E&>(v); };
  p.EventType = typeid(E);
  return p;
}
// An event with a getter and a setter (a setter that does more than store).
template <class G, class S>
TPropInfo Event(::String name, G get, S set) {
  using E = detail::SetterArg<S>;
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TPropKind::Event;
  p.GetMethodName = [get](TObject* o) -> ::String {
    const E& e = detail::Get(get, o);
    return e.Assigned() ? e.MethodName() : ::String();
  };
  p.SetEvent = [set](TObject* o, const std::any& v) { detail::Put(set, o, std::any_cast<const E&>(v)); };
  p.EventType = typeid(E);
  return p;
}

// Bytes (a picture, an image list's images), written in hexadecimal.
template <class T>
TPropInfo Binary(::String name, std::function<::String(T&)> get, std::function<void(T&, const ::String&)> set) {
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TPropKind::Binary;
  p.GetStr = [get](TObject* o) { return get(detail::Self<T>(o)); };
  p.SetStr = [set](TObject* o, const ::String& v) { set(detail::Self<T>(o), v); };
  return p;
}

// Redefines an inherited property in a derived class: chain .Default(v),
// .NoDefault(), .NotStored() or .StoredIf(test); the accessors stay the
// ancestor's.
inline TPropInfo Inherited(::String name) {
  TPropInfo p;
  p.Name = std::move(name);
  p.RedefinesInherited = true;
  return p;
}

}  // namespace Prop

// ------------------------------------------------------------------ classes ---

// A method of a root class (a form) that events of its components may be bound
// to by name.
struct TMethodInfo {
  String Name;  // The method's name, as descriptions bind events to it.
  std::type_index EventType = typeid(void);  // The event type it can be bound to: TEvent of its signature.
  // Makes the event bound to Root (an instance of the class), as an std::any
  // holding the event type.
  std::function<std::any(TComponent* Root)> Bind;
};

// A pointer field of a root class that the reader sets to the component of the
// same name once the description is read (Button1 of TForm1).
struct TFieldInfo {
  String Name;  // The field's name, that of the component it is set to.
  std::function<bool(const TComponent*)> Accepts;  // True when a component fits the field's type.
  std::function<void(TComponent* Root, TComponent* Value)> Set;  // Sets Root's field to Value (null allowed).
};

// What the registry knows of a class: its name, ancestors, factory and
// published properties, and for a root class its methods and fields.
class TClassInfo {
 public:
  String Name;  // The class name, as descriptions write it.
  // Class names from the direct ancestor up to TObject, registered or not.
  std::vector<String> Ancestors;
  // Makes a new instance owned by Owner; empty for classes that a description
  // cannot create (abstract ones, and persistent sub-objects such as TFont).
  std::function<TComponent*(TComponent* Owner)> Create;
  // Own properties in declaration order (inherited ones come from ancestors).
  std::vector<TPropInfo> Props;
  // Inherited properties that this class does not publish (names it does not
  // inherit are ignored).
  std::vector<String> Hidden;
  // When set, the only inherited properties that this class publishes (in
  // their inherited order; names it does not inherit are ignored).
  std::optional<std::vector<String>> PublishedInherited;
  std::vector<TMethodInfo> Methods;  // Handler methods that events may be bound to (see Method).
  std::vector<TFieldInfo> Fields;  // Component fields set once a description is read (see Field).

  // Leaves these inherited properties unpublished (adds them to Hidden).
  TClassInfo& Hide(std::initializer_list<String> names) {
    Hidden.insert(Hidden.end(), names);
    return *this;
  }
  // Publishes only these of the inherited properties (a class that lists
  // what it takes over from its ancestors rather than what it leaves out).
  TClassInfo& PublishInherited(std::initializer_list<String> names) {
    PublishedInherited = std::vector<String>(names);
    return *this;
  }
  // Publishes a handler method for events; its event type is TEvent of the
  // method's signature (TNotifyEvent for void(TObject*)).
  template <class T, class... A>
  TClassInfo& Method(const String& name, void (T::*method)(A...)) {
    using E = TEvent<void(A...)>;
    Methods.push_back({name, typeid(E), [method, name](TComponent* root) -> std::any {
                         return E(&dynamic_cast<T&>(*root), method, name);
                       }});
    return *this;
  }
  // Publishes a component field of a root class.
  template <class T, class C>
  TClassInfo& Field(const String& name, C* T::*field) {
    static_assert(std::is_base_of_v<TComponent, C>);
    Fields.push_back({name, [](const TComponent* c) { return dynamic_cast<const C*>(c) != nullptr; },
                      [field](TComponent* root, TComponent* c) {
                        dynamic_cast<T&>(*root).*field = c ? &dynamic_cast<C&>(*c) : nullptr;
                      }});
    return *this;
  }
};

// ----------------------------------------------------- registration, lookup ---

namespace detail {
// Appends T's ancestors' class names to out, nearest first, up to TObject.
template <class T>
void AncestorNames(std::vector<String>& out) {
  if constexpr (!std::is_same_v<T, TObject>) {
    using B = typename T::inherited;
    out.emplace_back(B::StaticClassName());
    AncestorNames<B>(out);
  }
}
// Registers (or replaces) a class; answers the stored entry.
TClassInfo& RegisterClassInfo(TClassInfo Info);
}  // namespace detail

// Registers T under its class name with its own published properties; a
// component class that can be constructed from its owner gets a factory.
// Registering a name again replaces the entry. Answers the entry, for Hide,
// Method and Field.
template <class T>
TClassInfo& RegisterClass(std::vector<TPropInfo> Props = {}) {
  static_assert(std::is_base_of_v<TPersistent, T>);
  TClassInfo info;
  info.Name = T::StaticClassName();
  detail::AncestorNames<T>(info.Ancestors);
  if constexpr (std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> &&
                std::is_constructible_v<T, TComponent*>)
    info.Create = [](TComponent* owner) -> TComponent* { return new T(owner); };
  info.Props = std::move(Props);
  return detail::RegisterClassInfo(std::move(info));
}

// The registered class of this name (compared without case), or null.
const TClassInfo* FindClassInfo(const String& ClassName);
// The same; raises EClassNotFound "Class %s not found" when there is none.
const TClassInfo& GetClassInfo(const String& ClassName);

class EClassNotFound : public Exception { using Exception::Exception; };

// Every published property of a registered class, ancestors' first, in
// declaration order, with redefinitions applied and hidden ones left out;
// EClassNotFound for a class that is not registered. The list stays valid
// until the next registration. (Lists are built on first use, so finish a
// class's Hide/PublishInherited chain before reading or writing with it.)
const std::vector<const TPropInfo*>& GetPropList(const String& ClassName);
// The published property of this name (compared without case), or null (also
// for a class that is not registered).
const TPropInfo* FindPropInfo(const String& ClassName, const String& PropName);
// The root-class method of this name, searched in the class and its
// registered ancestors, or null.
const TMethodInfo* FindMethodInfo(const String& ClassName, const String& MethodName);

// Each layer registers its own classes with a function of its own, which
// registers the layers beneath it first and does nothing when called again:
// RegisterGraphicsClasses (components, fonts, pictures; here),
// RegisterImageListClasses, RegisterControlClasses, RegisterStdCtrlsClasses,
// RegisterFormClasses and RegisterDialogClasses (in each layer's main header).
void RegisterGraphicsClasses();
// Lists a layer's registration function for RegisterPlatformClasses. A layer
// calls it from a namespace-scope initialiser in a file that every program
// using the layer links (the file of its base class), so that the classes of
// every layer a program links are found. Answers true.
bool AddClassRegistration(void (*Register)());
// Registers the classes of every layer linked into the program (those listed
// with AddClassRegistration, and the graphics layer's). The reader and writer
// call it themselves; a program that reads a class of a layer it never names
// (a dialog only its descriptions hold) calls that layer's function first.
void RegisterPlatformClasses();
