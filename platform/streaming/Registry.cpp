// The class registry and the effective property lists.
#include <algorithm>
#include <deque>
#include <map>
#include <memory>

#include "platform/streaming/TypInfo.h"

namespace {

// Keeps the registered class descriptions and works out, for each class, the properties it has
// once inheritance, hiding and redefinition are applied. Lists are built on first request from the
// nearest registered ancestor's list and cached; registering a class drops every cached list.
// Descriptor pointers handed out by the lookups should therefore not be kept across a
// registration. Name lookups ignore case, and IsStoredProp combines a descriptor with a live
// object to decide whether a value needs writing.
struct TPropListCache {
  std::vector<const TPropInfo*> List;
  // A deque, because List points at these elements and push_back on a deque leaves existing ones
  // where they are; a growing vector would move them.
  std::deque<TPropInfo> Redefined;  // inherited descriptors with a new default or storage rule
};

struct TRegistry {
  std::map<String, std::unique_ptr<TClassInfo>> Classes;  // by upper-case name
  std::map<String, std::unique_ptr<TPropListCache>> PropLists;
};

TRegistry& Registry() {
  static TRegistry r;
  return r;
}

const std::vector<const TPropInfo*>& BuildPropList(const TClassInfo& info);

// The effective list of the nearest registered ancestor, or null.
const std::vector<const TPropInfo*>* AncestorList(const TClassInfo& info) {
  for (const String& a : info.Ancestors)
    if (const TClassInfo* ai = FindClassInfo(a)) return &BuildPropList(*ai);
  return nullptr;
}

// Starts from a copy of the ancestor's list, filters it, then applies the class's own properties.
// For TButton, Color is removed by Hide, TabStop keeps its inherited position with the default
// true, and Caption is appended.
const std::vector<const TPropInfo*>& BuildPropList(const TClassInfo& info) {
  TRegistry& r = Registry();
  String key = UpperCase(info.Name);
  auto it = r.PropLists.find(key);
  if (it != r.PropLists.end()) return it->second->List;

  auto cache = std::make_unique<TPropListCache>();
  if (const auto* base = AncestorList(info)) cache->List = *base;
  auto& list = cache->List;
  auto indexOf = [&list](const String& name) -> ptrdiff_t {
    for (size_t i = 0; i < list.size(); ++i)
      if (SameText(list[i]->Name, name)) return static_cast<ptrdiff_t>(i);
    return -1;
  };
  // Without this list everything inherited stays; an empty one drops everything inherited.
  if (info.PublishedInherited) {
    const auto& keep = *info.PublishedInherited;
    std::erase_if(list, [&keep](const TPropInfo* p) {
      return std::none_of(keep.begin(), keep.end(), [p](const String& n) { return SameText(n, p->Name); });
    });
  }
  for (const String& h : info.Hidden) {
    ptrdiff_t i = indexOf(h);
    if (i >= 0) list.erase(list.begin() + i);
  }
  for (const TPropInfo& p : info.Props) {
    ptrdiff_t i = indexOf(p.Name);
    if (p.RedefinesInherited) {
      if (i < 0) throw Exception("Class " + info.Name + " redefines " + p.Name + ", which it does not inherit");
      // The copy keeps the inherited accessors and takes over only the parts marked as overridden.
      // The ancestor's descriptor is not changed, since other classes share it.
      TPropInfo copy = *list[static_cast<size_t>(i)];
      if (p.OverridesDefault) {
        copy.DefaultOrd = p.DefaultOrd;
        copy.DefaultStr = p.DefaultStr;
      }
      if (p.OverridesStored) {
        copy.Stored = p.Stored;
        copy.NeverStored = p.NeverStored;
      }
      copy.RedefinesInherited = false;
      cache->Redefined.push_back(std::move(copy));
      list[static_cast<size_t>(i)] = &cache->Redefined.back();
    } else if (i >= 0) {
      // A full redeclaration takes the inherited slot, so the order of the list is kept.
      list[static_cast<size_t>(i)] = &p;
    } else {
      list.push_back(&p);
    }
  }
  // Entered only when complete, so an exception above leaves no partial list in the cache.
  auto& stored = r.PropLists[key];
  stored = std::move(cache);
  return stored->List;
}

}  // namespace

TClassInfo& detail::RegisterClassInfo(TClassInfo Info) {
  TRegistry& r = Registry();
  // Any list may include this class's properties through inheritance.
  r.PropLists.clear();
  auto& slot = r.Classes[UpperCase(Info.Name)];
  // Registering a name again destroys the earlier description, and pointers into it end with it.
  slot = std::make_unique<TClassInfo>(std::move(Info));
  return *slot;
}

const TClassInfo* FindClassInfo(const String& ClassName) {
  TRegistry& r = Registry();
  auto it = r.Classes.find(UpperCase(ClassName));
  return it == r.Classes.end() ? nullptr : it->second.get();
}

const TClassInfo& GetClassInfo(const String& ClassName) {
  const TClassInfo* info = FindClassInfo(ClassName);
  if (!info) throw EClassNotFound("Class " + ClassName + " not found");
  return *info;
}

// Throws EClassNotFound for an unregistered class, where FindPropInfo returns null.
const std::vector<const TPropInfo*>& GetPropList(const String& ClassName) {
  return BuildPropList(GetClassInfo(ClassName));
}

const TPropInfo* FindPropInfo(const String& ClassName, const String& PropName) {
  const TClassInfo* info = FindClassInfo(ClassName);
  if (!info) return nullptr;
  for (const TPropInfo* p : BuildPropList(*info))
    if (SameText(p->Name, PropName)) return p;
  return nullptr;
}

// The class's own methods are searched before its ancestors', so a redeclared name finds the
// nearer one.
const TMethodInfo* FindMethodInfo(const String& ClassName, const String& MethodName) {
  const TClassInfo* info = FindClassInfo(ClassName);
  if (!info) return nullptr;
  for (const TMethodInfo& m : info->Methods)
    if (SameText(m.Name, MethodName)) return &m;
  for (const String& a : info->Ancestors)
    if (const TClassInfo* ai = FindClassInfo(a))
      for (const TMethodInfo& m : ai->Methods)
        if (SameText(m.Name, MethodName)) return &m;
  return nullptr;
}

// The checks narrow each other: a Stored rule that says yes still leaves the default comparison to
// pass. A form's Color has a rule that is always true, yet is skipped while it equals clBtnFace.
bool IsStoredProp(TObject* Instance, const TPropInfo& Info) {
  if (Info.NeverStored) return false;
  if (Info.Stored && !Info.Stored(Instance)) return false;
  switch (Info.Kind) {
    case TPropKind::Integer:
    case TPropKind::Cardinal:
    case TPropKind::Boolean:
    case TPropKind::Enum:
    case TPropKind::Set:
    case TPropKind::Color:
      // With no default there is nothing to compare with, so the value is written.
      return !Info.DefaultOrd || Info.GetOrd(Instance) != *Info.DefaultOrd;
    case TPropKind::String:
      return !Info.DefaultStr || Info.GetStr(Instance) != *Info.DefaultStr;
    case TPropKind::Binary:
      return !Info.GetStr(Instance).empty();
    case TPropKind::Object:
      return Info.GetObject(Instance) != nullptr;
    case TPropKind::Strings: {
      auto* s = dynamic_cast<TStrings*>(Info.GetObject(Instance));
      return s && s->Count() > 0;
    }
    case TPropKind::Component:
      return Info.GetComponent(Instance) != nullptr;
    case TPropKind::Event:
      return !Info.GetMethodName(Instance).empty();
  }
  return false;
}

namespace {

std::vector<void (*)()>& ClassRegistrations() {
  static std::vector<void (*)()> registrations;
  return registrations;
}

}  // namespace

bool AddClassRegistration(void (*Register)()) {
  std::vector<void (*)()>& all = ClassRegistrations();
  if (std::find(all.begin(), all.end(), Register) == all.end()) all.push_back(Register);
  return true;
}

void RegisterPlatformClasses() {
  RegisterGraphicsClasses();
  // By index: a registration may list another.
  for (size_t i = 0; i < ClassRegistrations().size(); ++i) ClassRegistrations()[i]();
}
