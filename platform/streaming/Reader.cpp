// The form-description reader: builds the components of a parsed text.
//
// Sections: the error type; property values; the reader (creation, fixups,
// fields, Loaded, clean-up on failure).
#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/base/SysUtils.h"
#include "platform/graphics/Color.h"
#include "platform/streaming/FormText.h"
#include "platform/streaming/Idents.h"
#include "platform/streaming/Streaming.h"

using namespace formtext;

// Turns the text of a form description into live components under a root the caller already has.
// ReadComponentFromText parses the text and hands the tree to TReader, which creates the nested
// components depth first and sets plain properties as it meets them. Values that depend on other
// components are queued and applied once the whole tree exists, followed by the root's fields and
// the Loaded calls. Errors surface as EReadError with a line and column, and a failure inside
// TReader::Read makes Undo free the new components before the error goes on to the caller.
EReadError::EReadError(Integer ALine, Integer AColumn, const String& What)
    : EFilerError(Format("Line %d, column %d: %s", ALine, AColumn, What)), FLine(ALine), FColumn(AColumn), FWhat(What) {}

namespace {

// A function-local static is built on first use, so a watch can be registered from another file's
// static initializer whatever the initialization order. Finishers relies on the same.
std::vector<TComponentWatch (*)(TComponent*)>& Watches() {
  static std::vector<TComponentWatch (*)(TComponent*)> watches;
  return watches;
}

std::vector<void (*)(TComponent*)>& Finishers() {
  static std::vector<void (*)(TComponent*)> finishers;
  return finishers;
}

// Asks the registered functions in order of registration; the first non-empty watch wins. An empty
// result makes IsAlive fall back to searching the root's components.
TComponentWatch Watch(TComponent* c) {
  for (auto watch : Watches())
    if (TComponentWatch w = watch(c)) return w;
  return nullptr;
}

[[noreturn]] void Fail(TPlace p, const String& what) { throw EReadError(p.Line, p.Column, what); }

String KindName(TValueNode::TKind k) {
  switch (k) {
    case TValueNode::vNumber: return "a number";
    case TValueNode::vIdent: return "an identifier";
    case TValueNode::vText: return "a string";
    case TValueNode::vSet: return "a set";
    case TValueNode::vList: return "a list";
    case TValueNode::vBytes: return "binary data";
  }
  // Reached only for a value outside the enumeration; the switch has no default, so a compiler can
  // warn when a new kind is added.
  return String();
}

[[noreturn]] void WrongType(const TValueNode& v, const String& path, const char* expected) {
  Fail(v.Place, "Invalid value for property " + path + ": " + expected + " expected, " + KindName(v.Kind) + " found");
}

// Runs code of a component (a setter, a constructor, Loaded); an error it
// raises becomes a read error at the place, its message after Context.
template <class F>
void Guarded(TPlace p, const String& Context, F&& f) {
  try {
    f();
  } catch (const EReadError&) {
    // An error that already has a place keeps it. This handler must stand before the general one,
    // which would wrap the message a second time and move it to the outer place.
    throw;
  } catch (const std::exception& e) {
    Fail(p, Context + ": " + e.what());
  }
}

// Turns a written value into the number SetOrd takes, or fails at the value's place. It changes no
// component, so SetValue can check a deferred property at once and apply it later.
Int64 OrdinalValue(const TPropInfo& info, const TValueNode& v, const String& path) {
  Int64 n = 0;
  switch (info.Kind) {
    case TPropKind::Boolean:
      if (v.Kind == TValueNode::vIdent && SameText(v.Text, "True")) return 1;
      if (v.Kind == TValueNode::vIdent && SameText(v.Text, "False")) return 0;
      // WrongType does not return, so control cannot fall into the Enum case.
      WrongType(v, path, "True or False");
    case TPropKind::Enum: {
      if (v.Kind != TValueNode::vIdent) WrongType(v, path, "an enumeration member");
      const TEnumNames& names = *info.Names;
      // The position in the name table is the value, so the names must be registered in the order
      // of the enumerators, counted from 0: with fpDefault, fpVariable, fpFixed, the text
      // fpVariable gives 1.
      for (size_t i = 0; i < names.size(); ++i)
        if (SameText(names[i], v.Text)) return static_cast<Int64>(i);
      Fail(v.Place, "Invalid value for property " + path + ": '" + v.Text + "' is not a member of its enumeration");
    }
    case TPropKind::Set: {
      if (v.Kind != TValueNode::vSet) WrongType(v, path, "a set");
      const TEnumNames& names = *info.Names;
      uint64_t bits = 0;
      // Each member sets the bit of its position in the name table: [fsBold, fsUnderline] gives 1
      // | 4 = 5. A repeated member changes nothing and an empty set gives 0. Positions from 64 on
      // are refused because the shift would exceed the width of bits.
      for (const TValueNode& item : v.Items) {
        auto it = std::find_if(names.begin(), names.end(), [&](const String& s) { return SameText(s, item.Text); });
        if (it == names.end() || it - names.begin() >= 64)
          Fail(item.Place, "Invalid value for property " + path + ": '" + item.Text + "' is not a member of its set");
        bits |= uint64_t(1) << (it - names.begin());
      }
      return static_cast<Int64>(bits);
    }
    case TPropKind::Color: {
      if (v.Kind == TValueNode::vIdent) {
        TColor c = 0;
        // The property's own names come first, so they take precedence over the general colour
        // names.
        if (info.Idents && IdentToValue(*info.Idents, v.Text, n)) return n;
        if (!IdentToColor(v.Text, c))
          Fail(v.Place, "Invalid value for property " + path + ": '" + v.Text + "' is not a colour");
        return c;
      }
      if (v.Kind != TValueNode::vNumber) WrongType(v, path, "a colour");
      // Any 32-bit pattern: signed or unsigned.
      if (v.Number < INT32_MIN || v.Number > Int64(UINT32_MAX))
        Fail(v.Place, "Value " + IntToStr(v.Number) + " is out of range for property " + path);
      // Both spellings of a pattern end as the same signed value: 4278190080 and -16777216 are
      // both 0xFF000000 and give -16777216.
      return static_cast<Int64>(static_cast<Integer>(static_cast<uint32_t>(v.Number)));
    }
    default:  // Integer, Cardinal
      // A named value leaves its number in n and goes through the same range check as a written
      // one.
      if (v.Kind == TValueNode::vIdent && info.Idents && IdentToValue(*info.Idents, v.Text, n)) {
      } else if (v.Kind == TValueNode::vNumber) {
        n = v.Number;
      } else {
        WrongType(v, path, "an integer");
      }
      if (n < info.MinValue || n > info.MaxValue)
        Fail(v.Place, "Value " + IntToStr(n) + " is out of range for property " + path + " (" + IntToStr(info.MinValue) +
                          " to " + IntToStr(info.MaxValue) + ")");
      return n;
  }
}

class TReader {
 public:
  explicit TReader(TComponent* root) : FRoot(root) {}

  void Read(const TObjectNode& node) {
    const TClassInfo* rootInfo = FindClassInfo(FRoot->ClassName());
    if (!SameText(node.ClassName, FRoot->ClassName()))
      Fail(node.ClassPlace, "Class " + node.ClassName + " does not match the root's class " + FRoot->ClassName());
    if (!rootInfo) Fail(node.ClassPlace, "Class " + FRoot->ClassName() + " not found");
    // Kept for Undo, since the description may rename the root. The checks above run before
    // anything is changed, so they need no undoing.
    FOldName = FRoot->Name();
    FRoot->SetLoading(true);
    try {
      if (!node.Name.empty()) Guarded(node.NamePlace, "Error naming the root", [&] { FRoot->SetName(node.Name); });
      FLoadOrder.push_back(FRoot);
      ReadProps(FRoot, node);
      ReadChildren(FRoot, node);
      ResolveFixups();
      SetFields(node);
      // Loaded runs parents before children, in order of creation. It may free other components,
      // so each pointer is tested before it is used. The loading state is cleared in a second
      // pass, so that during one component's Loaded the others still count as loading.
      for (TComponent* c : FLoadOrder)
        if (IsAlive(c)) {
          Guarded(c == FRoot ? node.Place : FPlaces[c], "Error loading " + NameOf(c), [&] { c->Loaded(); });
        }
      for (TComponent* c : FLoadOrder)
        if (IsAlive(c)) c->SetLoading(false);
    } catch (...) {
      Undo();
      throw;
    }
  }

 private:
  // What reads a property that names another component or a method: done
  // once every component exists.
  struct TFixup {
    // Instance may be a sub-object such as a font rather than the component itself. Value points
    // into the parsed tree, so the tree must outlive the reader's queues.
    TObject* Instance;
    const TPropInfo* Info;
    const TValueNode* Value;
    String Path;
    Int64 Ordinal = 0;  // deferred ordinal properties: the value read
  };

  static String NameOf(const TComponent* c) { return c->Name().empty() ? c->ClassName() : c->Name(); }

  bool IsAlive(const TComponent* c) const {
    if (c == FRoot) return true;
    // A control answers through its guard; the few other components by a
    // search of the root's (a search for every control would make the end
    // of a read quadratic).
    if (auto g = FGuards.find(c); g != FGuards.end()) return g->second();
    for (Integer i = 0; i < FRoot->ComponentCount(); ++i)
      if (FRoot->Components(i) == c) return true;
    return false;
  }

  // Creates each child, sets its properties and then descends, so a container has its own plain
  // properties before its contents appear. Every component is owned by the root, however deep it
  // lies, and nesting is expressed only through SetParentComponent. Names must therefore be unique
  // across the whole description.
  void ReadChildren(TComponent* parent, const TObjectNode& node) {
    for (const TObjectNode& child : node.Children) {
      const TClassInfo* info = FindClassInfo(child.ClassName);
      if (!info) Fail(child.ClassPlace, "Class " + child.ClassName + " not found");
      if (!info->Create) Fail(child.ClassPlace, "Class " + child.ClassName + " cannot be created by a form description");
      if (!child.Name.empty()) {
        // The names read so far, and those the root owned before, in one set:
        // a search of the root's components for every name would make
        // reading quadratic.
        if (FNames.empty()) {
          // Filled at the first named child, when the root already has its new name. Upper case
          // makes Button1 and BUTTON1 clash, as references are also matched without case.
          FNames.insert(UpperCase(FRoot->Name()));
          for (Integer i = 0; i < FRoot->ComponentCount(); ++i) FNames.insert(UpperCase(FRoot->Components(i)->Name()));
        }
        if (!FNames.insert(UpperCase(child.Name)).second)
          Fail(child.NamePlace, "A component named " + child.Name + " already exists");
      }
      TComponent* c = nullptr;
      Guarded(child.Place, "Error creating a " + child.ClassName, [&] { c = info->Create(FRoot); });
      // Recorded before any further step that can fail, so that Undo finds the component even if
      // naming or placing it raises an error.
      FCreated.push_back(c);
      FLoadOrder.push_back(c);
      if (TComponentWatch watch = Watch(c)) FGuards.emplace(c, std::move(watch));
      FPlaces[c] = child.Place;
      c->SetLoading(true);
      if (!child.Name.empty()) Guarded(child.NamePlace, "Error naming a " + child.ClassName, [&] { c->SetName(child.Name); });
      if (c->HasParent()) Guarded(child.Place, "Error placing " + NameOf(c), [&] { c->SetParentComponent(parent); });
      ReadProps(c, child);
      ReadChildren(c, child);
    }
  }

  void ReadProps(TComponent* c, const TObjectNode& node) {
    for (const TPropNode& p : node.Props) ReadProp(c, p);
  }

  // Resolves a dotted name one segment per pass. For Font.Name on Label1, the first pass finds
  // Font, moves obj to the font object and cls to its class; the second finds Name there and sets
  // it, with Label1.Font.Name as the path for messages. The path uses the registered spelling, not
  // the one in the text.
  void ReadProp(TComponent* c, const TPropNode& p) {
    // Walk Font.Name through the sub-objects.
    TObject* obj = c;
    String cls = c->ClassName();
    String path = NameOf(c);
    size_t start = 0;
    for (;;) {
      size_t dot = p.Name.find('.', start);
      String seg = p.Name.substr(start, dot == String::npos ? String::npos : dot - start);
      const TPropInfo* info = FindClassInfo(cls) ? FindPropInfo(cls, seg) : nullptr;
      if (!info) Fail(p.Place, "Property " + p.Name + " does not exist in " + c->ClassName());
      path += "." + info->Name;
      if (dot == String::npos) {
        SetValue(obj, *info, p.Value, path);
        return;
      }
      start = dot + 1;
      // The rest of the name must be exactly Strings; anything else after a string list falls to
      // the check below and is refused.
      if (info->Kind == TPropKind::Strings && SameText(p.Name.substr(start), "Strings")) {
        SetStrings(obj, *info, p.Value, path);
        return;
      }
      if (info->Kind != TPropKind::Object) Fail(p.Place, "Property " + p.Name + " does not exist in " + c->ClassName());
      TPersistent* sub = info->GetObject(obj);
      if (!sub) Fail(p.Place, "Property " + path + " has no object");
      obj = sub;
      cls = sub->ClassName();
    }
  }

  void SetValue(TObject* obj, const TPropInfo& info, const TValueNode& v, const String& path) {
    switch (info.Kind) {
      case TPropKind::Integer:
      case TPropKind::Cardinal:
      case TPropKind::Boolean:
      case TPropKind::Enum:
      case TPropKind::Set:
      case TPropKind::Color: {
        Int64 n = OrdinalValue(info, v, path);
        // The value has already been checked, so a wrong type or range is reported here in text
        // order; only the setter call waits for ResolveFixups.
        if (info.IsDeferred) FDeferred.push_back({obj, &info, &v, path, n});
        else Guarded(v.Place, "Error setting " + path, [&] { info.SetOrd(obj, n); });
        return;
      }
      case TPropKind::String:
        if (v.Kind != TValueNode::vText) WrongType(v, path, "a string");
        if (info.IsDeferred) FDeferred.push_back({obj, &info, &v, path, 0});
        else Guarded(v.Place, "Error setting " + path, [&] { info.SetStr(obj, v.Text); });
        return;
      case TPropKind::Binary:
        if (v.Kind != TValueNode::vBytes) WrongType(v, path, "binary data");
        Guarded(v.Place, "Error setting " + path, [&] { info.SetStr(obj, v.Text); });
        return;
      case TPropKind::Component:
      case TPropKind::Event:
        if (v.Kind != TValueNode::vIdent)
          WrongType(v, path, info.Kind == TPropKind::Event ? "a method name" : "a component name");
        // Components and methods are looked up later, so a reference may name a block that comes
        // further down in the text.
        FFixups.push_back({obj, &info, &v, path});
        return;
      case TPropKind::Object:
        Fail(v.Place, "Property " + path + " is an object: set its properties as " + info.Name + ".Name");
      case TPropKind::Strings:
        Fail(v.Place, "Property " + path + " is a string list: set it as " + info.Name + ".Strings");
    }
  }

  void SetStrings(TObject* obj, const TPropInfo& info, const TValueNode& v, const String& path) {
    if (v.Kind != TValueNode::vList) WrongType(v, path, "a list of strings");
    // All items are checked before the list is cleared, so a wrong item leaves the old strings in
    // place.
    for (const TValueNode& item : v.Items)
      if (item.Kind != TValueNode::vText) WrongType(item, path, "a string");
    auto* list = dynamic_cast<TStrings*>(info.GetObject(obj));
    if (!list) Fail(v.Place, "Property " + path + " has no string list");
    Guarded(v.Place, "Error setting " + path, [&] {
      list->Clear();
      for (const TValueNode& item : v.Items) list->Add(item.Text);
    });
  }

  void ResolveFixups() {
    // Deferred values are applied lowest first: tab orders written as 2, 0, 1 are set as 0, 1, 2.
    // The stable sort keeps equal values in text order. This comes before the loop over FFixups,
    // so these setters run before any event named in the text is bound.
    std::stable_sort(FDeferred.begin(), FDeferred.end(),
                     [](const TFixup& a, const TFixup& b) { return a.Ordinal < b.Ordinal; });
    for (const TFixup& f : FDeferred)
      Guarded(f.Value->Place, "Error setting " + f.Path, [&] {
        if (f.Info->Kind == TPropKind::String) f.Info->SetStr(f.Instance, f.Value->Text);
        else f.Info->SetOrd(f.Instance, f.Ordinal);
      });
    for (const TFixup& f : FFixups) {
      const TValueNode& v = *f.Value;
      if (f.Info->Kind == TPropKind::Component) {
        TComponent* target = nullptr;
        // The word nil clears the reference: the setter is called with a null target and the type
        // check is skipped.
        if (!SameText(v.Text, "nil")) {
          target = SameText(v.Text, FRoot->Name()) ? FRoot : FRoot->FindComponent(v.Text);
          if (!target) Fail(v.Place, "Unresolved reference to " + v.Text + " in " + f.Path);
          if (!f.Info->Accepts(target))
            Fail(v.Place, "Invalid value for property " + f.Path + ": " + v.Text + " (" + target->ClassName() +
                              ") is not of the property's type");
        }
        Guarded(v.Place, "Error setting " + f.Path, [&] { f.Info->SetComponent(f.Instance, target); });
      } else {
        const TMethodInfo* m = FindMethodInfo(FRoot->ClassName(), v.Text);
        if (!m) Fail(v.Place, "Unresolved method " + v.Text + " in " + f.Path + ": " + FRoot->ClassName() + " has none");
        // The event types must agree before Bind, which ties the method to the root as the object
        // it will be called on.
        if (m->EventType != f.Info->EventType)
          Fail(v.Place, "Method " + v.Text + " does not match the type of " + f.Path);
        Guarded(v.Place, "Error setting " + f.Path, [&] { f.Info->SetEvent(f.Instance, m->Bind(FRoot)); });
      }
    }
  }

  // The root's published fields take the components of their names.
  void SetFields(const TObjectNode& node) {
    // The root's own class comes first, then its registered ancestors, so inherited fields are
    // filled too. Read has already made sure that the first entry is not null.
    std::vector<const TClassInfo*> classes{FindClassInfo(FRoot->ClassName())};
    for (const String& a : classes[0]->Ancestors)
      if (const TClassInfo* ai = FindClassInfo(a)) classes.push_back(ai);
    for (const TClassInfo* ci : classes)
      for (const TFieldInfo& f : ci->Fields) {
        TComponent* c = FRoot->FindComponent(f.Name);
        if (!c) continue;
        // A component the root owned before the read has no recorded place, so the outer block's
        // is used.
        TPlace place = FPlaces.count(c) ? FPlaces[c] : node.Place;
        if (!f.Accepts(c))
          Fail(place, "Field " + f.Name + " of " + FRoot->ClassName() + " does not take a " + c->ClassName());
        f.Set(FRoot, c);
        FFieldsSet.push_back(&f);
      }
  }

  // Takes back what a failed read did: the root forgets the new components
  // (fields cleared), then they are freed, the latest first, so that a
  // container goes after its contents; any that something else freed already
  // is no longer among the root's components and is skipped.
  void Undo() noexcept {
    // Fields go first, so that none is left pointing at a freed component.
    for (const TFieldInfo* f : FFieldsSet) f->Set(FRoot, nullptr);
    for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) {
      if (!IsAlive(*it)) continue;
      try {
        (*it)->Free();
      } catch (...) {
        // Teardown of a half-built component must not hide the read error.
      }
    }
    try {
      // Of the root itself, only the loading state and the name are put back; property values
      // already set on it stay.
      FRoot->SetLoading(false);
      FRoot->SetName(FOldName);
    } catch (...) {
    }
  }

  TComponent* FRoot;
  String FOldName;
  // Only components made by this read, never the root, so Undo cannot free the caller's object.
  // FLoadOrder holds the same pointers after the root.
  std::vector<TComponent*> FCreated;
  std::unordered_map<const TComponent*, TComponentWatch> FGuards;
  std::vector<TComponent*> FLoadOrder;
  std::map<const TComponent*, TPlace> FPlaces;
  std::set<String> FNames;  // upper case
  std::vector<TFixup> FFixups;
  std::vector<TFixup> FDeferred;
  std::vector<const TFieldInfo*> FFieldsSet;
};

}  // namespace

void AddComponentWatch(TComponentWatch (*Watch)(TComponent* Component)) {
  // Registering the same function again has no effect, so callers need not keep track.
  if (std::find(Watches().begin(), Watches().end(), Watch) == Watches().end()) Watches().push_back(Watch);
}

void AddReadFinisher(void (*Finish)(TComponent* Root)) {
  if (std::find(Finishers().begin(), Finishers().end(), Finish) == Finishers().end()) Finishers().push_back(Finish);
}

void ReadComponentFromText(const String& Text, TComponent* Root) {
  if (!Root) throw EReadError(1, 1, "No root component to read into");
  RegisterPlatformClasses();
  // Parsing finishes before the root is touched, so a syntax error leaves it unchanged. The tree
  // is a local here because the reader keeps pointers into it until Read returns.
  TObjectNode node = ParseFormText(Text);
  TReader(Root).Read(node);
  // Finishers run only after a successful read, when the components are no longer marked as
  // loading.
  for (void (*finish)(TComponent*) : Finishers()) finish(Root);
}
