// The accessible model on the desktop's accessibility bus (AT-SPI2), spoken
// directly over D-Bus with sd-bus.
//
// Sections: the numbers of the protocol; the bridge; object references;
// Accessible; Application; Component; Action; Selection; Text and
// EditableText; Cache; events; starting; registration.
//
// How it runs:
// - Whether. Accessibility is on when ORV_ACCESSIBILITY is 1, off when it is
//   0, and otherwise when the session bus's accessibility service says so
//   (org.a11y.Status IsEnabled or ScreenReaderEnabled), now or later (a
//   screen reader started after the program: the bridge then keeps the
//   session bus and a sleeping thread, and nothing else, until the service
//   says so). Until then there is no model, and the controls' hooks find
//   none; with ORV_ACCESSIBILITY=0 or without a session bus nothing runs.
// - Where. The accessibility bus's address comes from AT_SPI_BUS_ADDRESS or
//   from org.a11y.Bus.GetAddress on the session bus. The application embeds
//   its root in the registry (org.a11y.atspi.Socket.Embed), which answers the
//   desktop, the root's parent. Every node is an object under
//   /org/a11y/atspi/accessible (the root is .../root, the others .../<id>),
//   served by one fallback vtable per interface whose find callback maps the
//   path to the node and says whether the node has that interface.
// - Threads. One small thread only waits, in poll(), for the bus socket to
//   be readable, then wakes the screen's loop and waits until Process ran.
//   Everything else, sd-bus included, runs on the user-interface thread.
// - Actions. A request that runs the application's handlers (an action, a
//   selection) is answered first and carried out once the requests of the
//   round are served: a handler may run a modal loop, which serves the bus
//   again, and sd-bus does not nest.
#include <poll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/backend/AccessBridge.h"
#include "platform/base/Utf8.h"
#include "platform/controls/Accessible.h"
#include "platform/forms/Accessible.h"
#include "platform/forms/Forms.h"

namespace {

// ----------------------------------------------- the numbers of the protocol ---

// Role and state numbers, relation types, layers, coordinate kinds and text
// boundaries as the AT-SPI2 protocol numbers them.
uint32_t RoleNumber(TAccessibleRole Role) {
  switch (Role) {
    case arApplication: return 75;
    case arFrame: return 23;
    case arDialog: return 16;
    case arAlert: return 2;
    case arPanel: return 39;
    case arFiller: return 20;
    case arLabel: return 29;
    case arEntry: return 79;
    case arCheckBox: return 7;
    case arPushButton: return 43;
    case arComboBox: return 11;
    case arList: return 31;
    case arListItem: return 32;
    case arImage: return 27;
    case arPageTabList: return 38;
    case arPageTab: return 37;
    case arUnknown: break;
  }
  return 67;
}

const char* RoleName(TAccessibleRole Role) {
  switch (Role) {
    case arApplication: return "application";
    case arFrame: return "frame";
    case arDialog: return "dialog";
    case arAlert: return "alert";
    case arPanel: return "panel";
    case arFiller: return "filler";
    case arLabel: return "label";
    case arEntry: return "entry";
    case arCheckBox: return "check box";
    case arPushButton: return "push button";
    case arComboBox: return "combo box";
    case arList: return "list";
    case arListItem: return "list item";
    case arImage: return "image";
    case arPageTabList: return "page tab list";
    case arPageTab: return "page tab";
    case arUnknown: break;
  }
  return "unknown";
}

struct TStateInfo {
  uint32_t Number;
  const char* Name;
};

TStateInfo StateInfo(TAccessibleState State) {
  switch (State) {
    case asEnabled: return {8, "enabled"};
    case asSensitive: return {24, "sensitive"};
    case asFocusable: return {11, "focusable"};
    case asFocused: return {12, "focused"};
    case asShowing: return {25, "showing"};
    case asVisible: return {30, "visible"};
    case asCheckable: return {41, "checkable"};
    case asChecked: return {4, "checked"};
    case asIndeterminate: return {32, "indeterminate"};
    case asSelectable: return {22, "selectable"};
    case asSelected: return {23, "selected"};
    case asExpandable: return {9, "expandable"};
    case asExpanded: return {10, "expanded"};
    case asEditable: return {7, "editable"};
    case asReadOnly: return {43, "read-only"};
    case asSingleLine: return {26, "single-line"};
    case asModal: return {16, "modal"};
    case asActive: return {1, "active"};
    case asDefault: return {39, "is-default"};
    case asResizable: return {21, "resizable"};
    case asHorizontal: return {14, "horizontal"};
    case asVertical: return {29, "vertical"};
  }
  return {0, "invalid"};
}

constexpr uint32_t RelationLabelFor = 1;
constexpr uint32_t RelationLabelledBy = 2;
constexpr uint32_t LayerWidget = 3;
constexpr uint32_t LayerWindow = 7;
constexpr uint32_t CoordScreen = 0;
constexpr uint32_t CoordWindow = 1;
constexpr uint32_t CoordParent = 2;
// Text boundaries (GetTextAtOffset) and granularities (GetStringAtOffset).
constexpr uint32_t BoundaryChar = 0;
constexpr uint32_t BoundaryWordStart = 1;
constexpr uint32_t BoundaryWordEnd = 2;
constexpr uint32_t GranularityChar = 0;
constexpr uint32_t GranularityWord = 1;

constexpr const char* RootPath = "/org/a11y/atspi/accessible/root";
constexpr const char* NodePrefix = "/org/a11y/atspi/accessible";
constexpr const char* NullPath = "/org/a11y/atspi/null";
constexpr const char* CachePath = "/org/a11y/atspi/cache";


// --------------------------------------------------------------- the bridge ---

class TAtspiBridge : public TAccessBridge, public TAccessibleSink {
 public:
  static TAtspiBridge* Make(std::function<void()> Wake);
  ~TAtspiBridge() override;
  void Process() override;
  void SetScale(Integer Value) override { FScale = std::max<Integer>(1, Value); }

  // The sink.
  void NodeAdded(TAccessible* Node) override;
  void NodeRemoved(TAccessible* Node) override;
  void Event(const TAccessibleEvent& Event) override;
  void Flushed() override;

  // For the vtables.
  TAccessibility* Model() const { return FModel; }
  std::string PathOf(const TAccessible* Node) const {
    if (!Node) return NullPath;
    if (Node == FModel->Root()) return RootPath;
    return std::string(NodePrefix) + "/" + std::to_string(Node->Id());
  }
  TAccessible* NodeAt(const char* Path) const;
  int AppendRef(sd_bus_message* M, const TAccessible* Node) const;
  // The parent's reference: the desktop for the root.
  int AppendParentRef(sd_bus_message* M, TAccessible* Node) const;
  const std::string& Unique() const { return FUnique; }
  Integer Scale() const { return FScale; }
  int32_t AppId() const { return FAppId; }
  void SetAppId(int32_t Value) { FAppId = Value; }
  // Runs Work once the requests of this round are served (see the file
  // comment), if the node is still there then.
  void Later(TAccessible* Node, std::function<void(TAccessible*)> Work) {
    FLater.push_back({Node->Id(), Node == FModel->Root(), std::move(Work)});
  }
  // The screen position of a point of the model and back.
  TRect ToScreen(const TRect& R) const {
    return Rect(R.Left * FScale, R.Top * FScale, R.Right * FScale, R.Bottom * FScale);
  }
  TRect Extents(TAccessible* Node, uint32_t Coords);
  TPoint FromScreen(TAccessible* Node, int32_t X, int32_t Y, uint32_t Coords);
  int AppendCacheItem(sd_bus_message* M, TAccessible* Node);
  std::vector<std::string> Interfaces(TAccessible* Node) const;

 private:
  TAtspiBridge() = default;
  bool Connect(const std::string& Address);
  bool StartWaiter();
  void Wait();
  // The waiter may poll again.
  void Served();
  void Emit(TAccessible* Source, const char* Interface, const char* Member, const std::string& Detail, int32_t D1,
            int32_t D2, char Kind, const std::string& Text, const TAccessible* Ref);

  sd_bus* FBus = nullptr;
  std::vector<sd_bus_slot*> FSlots;
  std::string FUnique;
  std::string FDesktopName, FDesktopPath;
  TAccessibility* FModel = nullptr;
  int32_t FAppId = 0;
  Integer FScale = 1;
  struct TLater {
    TAccessibleId Id;
    bool Root;
    std::function<void(TAccessible*)> Work;
  };
  std::vector<TLater> FLater;
  std::vector<TAccessibleId> FAdded;
  bool FProcessing = false;
  // The waiter.
  std::function<void()> FWake;
  std::thread FWaiter;
  std::mutex FMutex;
  std::condition_variable FServed;
  bool FPending = false;
  bool FQuit = false;
  int FStopPipe[2] = {-1, -1};
  // The sockets waited on (-1: none), written under FMutex.
  int FBusFd = -1;
  int FSessionFd = -1;
  // Until accessibility is asked for: the session bus, watched for the
  // service's word.
  sd_bus* FSession = nullptr;
  sd_bus_slot* FStatusSlot = nullptr;
  bool FEnableAsked = false;
};


// The bridge the vtables serve (one per process).
TAtspiBridge* GBridge = nullptr;

TAccessible* TAtspiBridge::NodeAt(const char* Path) const {
  if (!Path) return nullptr;
  if (std::strcmp(Path, RootPath) == 0) return FModel->Root();
  size_t n = std::strlen(NodePrefix);
  if (std::strncmp(Path, NodePrefix, n) != 0 || Path[n] != '/') return nullptr;
  const char* digits = Path + n + 1;
  if (!*digits) return nullptr;
  TAccessibleId id = 0;
  for (const char* p = digits; *p; ++p) {
    if (*p < '0' || *p > '9' || id > (UINT64_MAX - 9) / 10) return nullptr;
    id = id * 10 + static_cast<TAccessibleId>(*p - '0');
  }
  return FModel->FindNode(id);
}

// ------------------------------------------------------ object references ---

int TAtspiBridge::AppendRef(sd_bus_message* M, const TAccessible* Node) const {
  std::string path = PathOf(Node);
  return sd_bus_message_append(M, "(so)", FUnique.c_str(), path.c_str());
}

int TAtspiBridge::AppendParentRef(sd_bus_message* M, TAccessible* Node) const {
  if (Node == FModel->Root())
    return sd_bus_message_append(M, "(so)", FDesktopName.c_str(), FDesktopPath.empty() ? NullPath : FDesktopPath.c_str());
  return AppendRef(M, Node->Parent());
}

TRect TAtspiBridge::Extents(TAccessible* Node, uint32_t Coords) {
  TRect r = Node->Extents();
  if (Coords == CoordWindow) {
    TPoint o = Node->WindowOrigin();
    r = Rect(r.Left - o.X, r.Top - o.Y, r.Right - o.X, r.Bottom - o.Y);
  } else if (Coords == CoordParent) {
    TAccessible* p = Node->Parent();
    TRect pr = p ? p->Extents() : TRect{};
    r = Rect(r.Left - pr.Left, r.Top - pr.Top, r.Right - pr.Left, r.Bottom - pr.Top);
  }
  return ToScreen(r);
}

TPoint TAtspiBridge::FromScreen(TAccessible* Node, int32_t X, int32_t Y, uint32_t Coords) {
  TPoint p{X / FScale, Y / FScale};
  if (Coords == CoordWindow) {
    TPoint o = Node->WindowOrigin();
    p = {p.X + o.X, p.Y + o.Y};
  } else if (Coords == CoordParent) {
    TAccessible* parent = Node->Parent();
    TRect pr = parent ? parent->Extents() : TRect{};
    p = {p.X + pr.Left, p.Y + pr.Top};
  }
  return p;
}

std::vector<std::string> TAtspiBridge::Interfaces(TAccessible* Node) const {
  std::vector<std::string> list = {"org.a11y.atspi.Accessible"};
  if (Node == FModel->Root()) {
    list.push_back("org.a11y.atspi.Application");
    return list;
  }
  list.push_back("org.a11y.atspi.Component");
  if (!Node->Actions().empty()) list.push_back("org.a11y.atspi.Action");
  if (Node->Selection()) list.push_back("org.a11y.atspi.Selection");
  if (Node->Text()) {
    list.push_back("org.a11y.atspi.Text");
    list.push_back("org.a11y.atspi.EditableText");
  }
  return list;
}

// The state set as two 32-bit words.
void StateWords(TAccessible* Node, uint32_t Words[2]) {
  Words[0] = Words[1] = 0;
  TAccessibleStates s = Node->States();
  for (unsigned b = 0; b < 64; ++b)
    if (s.Bits() & (uint64_t(1) << b)) {
      uint32_t n = StateInfo(static_cast<TAccessibleState>(b)).Number;
      if (n) Words[n / 32] |= 1u << (n % 32);
    }
}

int AppendStates(sd_bus_message* M, TAccessible* Node) {
  uint32_t words[2];
  StateWords(Node, words);
  return sd_bus_message_append(M, "au", 2, words[0], words[1]);
}

// Appends an array of Element items, Append(M, item) each.
template <class L, class F>
int AppendArray(sd_bus_message* M, const char* Element, const L& List, F&& Append) {
  int r = sd_bus_message_open_container(M, 'a', Element);
  for (const auto& item : List)
    if (r >= 0) r = Append(M, item);
  return r < 0 ? r : sd_bus_message_close_container(M);
}

int AppendInterfaces(sd_bus_message* M, const std::vector<std::string>& List) {
  return AppendArray(M, "s", List, [](sd_bus_message* R, const std::string& Name) {
    return sd_bus_message_append(R, "s", Name.c_str());
  });
}

int TAtspiBridge::AppendCacheItem(sd_bus_message* M, TAccessible* Node) {
  int r = sd_bus_message_open_container(M, 'r', "(so)(so)(so)iiassusau");
  if (r >= 0) r = AppendRef(M, Node);
  if (r >= 0) r = AppendRef(M, FModel->Root());
  if (r >= 0) r = AppendParentRef(M, Node);
  if (r >= 0) r = sd_bus_message_append(M, "ii", Node->IndexInParent(), static_cast<int32_t>(FModel->Children(Node).size()));
  if (r >= 0) r = AppendInterfaces(M, Interfaces(Node));
  if (r >= 0)
    r = sd_bus_message_append(M, "su", Node->Name().c_str(), Node == FModel->Root() ? 75u : RoleNumber(Node->Role()));
  if (r >= 0) r = sd_bus_message_append(M, "s", Node->Description().c_str());
  if (r >= 0) r = AppendStates(M, Node);
  return r < 0 ? r : sd_bus_message_close_container(M);
}

// ------------------------------------------------------ the interface tables ---
//
// Each interface is a table of sd-bus rows. A method's handler is a function
// of the node and the method's arguments that replies (Reply, ReplyRef,
// ReplyWith):
//   int Handler(sd_bus_message* M, TAccessible* Node, Arguments...)
// and its row is METHOD(member, result signature, Handler): TMethod reads the
// arguments before the handler runs, and the row's input signature comes from
// their types (TBusType), so that the two cannot disagree. A property's getter
// is a function of the node that answers the value, and its row is
// PROPERTY(member, Getter), its signature coming from the value's type. The
// few handlers that answer the same whatever the arguments are (NoOp, False,
// CutOrPaste) read none and keep written signatures.

// The D-Bus code of an argument or value type, and the type sd-bus reads it
// into.
template <class T>
struct TBusType;
template <>
struct TBusType<int32_t> {
  static constexpr char Code = 'i';
  using TRead = int32_t;
};
template <>
struct TBusType<uint32_t> {
  static constexpr char Code = 'u';
  using TRead = uint32_t;
};
template <>
struct TBusType<bool> {
  static constexpr char Code = 'b';
  using TRead = int;  // sd-bus reads a boolean into an int
};
template <>
struct TBusType<const char*> {
  static constexpr char Code = 's';
  using TRead = const char*;
};
template <>
struct TBusType<std::string> {
  static constexpr char Code = 's';
};

TAccessible* N(void* Userdata) { return static_cast<TAccessible*>(Userdata); }

template <auto Handler>
struct TMethod;
template <class... A, int (*Handler)(sd_bus_message*, TAccessible*, A...)>
struct TMethod<Handler> {
  static constexpr char Signature[] = {TBusType<A>::Code..., '\0'};
  static int Serve(sd_bus_message* M, void* U, sd_bus_error*) {
    std::tuple<typename TBusType<A>::TRead...> args{};
    if constexpr (sizeof...(A) > 0) {
      int r = std::apply([M](auto&... a) { return sd_bus_message_read(M, Signature, &a...); }, args);
      if (r < 0) return r;
    }
    return std::apply([M, U](auto... a) { return Handler(M, N(U), static_cast<A>(a)...); }, args);
  }
};

int AppendValue(sd_bus_message* R, const std::string& Value) { return sd_bus_message_append(R, "s", Value.c_str()); }
int AppendValue(sd_bus_message* R, int32_t Value) { return sd_bus_message_append(R, "i", Value); }

template <auto Getter>
struct TProperty;
template <class V, V (*Getter)(TAccessible*)>
struct TProperty<Getter> {
  static constexpr char Signature[] = {TBusType<V>::Code, '\0'};
  static int Serve(sd_bus*, const char*, const char*, const char*, sd_bus_message* R, void* U, sd_bus_error*) {
    return AppendValue(R, Getter(N(U)));
  }
};

#define METHOD(Member, Result, Handler) \
  SD_BUS_METHOD(Member, TMethod<Handler>::Signature, Result, TMethod<Handler>::Serve, 0)
#define PROPERTY(Member, Getter) SD_BUS_PROPERTY(Member, TProperty<Getter>::Signature, TProperty<Getter>::Serve, 0, 0)

// Replies with values of basic types, or with an error.
template <class... A>
int Reply(sd_bus_message* M, const char* Types, A... Values) {
  return sd_bus_reply_method_return(M, Types, Values...);
}

// Replies with what Fill(reply) appends.
template <class F>
int ReplyWith(sd_bus_message* M, F&& Fill) {
  sd_bus_message* reply = nullptr;
  int r = sd_bus_message_new_method_return(M, &reply);
  if (r >= 0) r = Fill(reply);
  if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
  sd_bus_message_unref(reply);
  return r;
}

int ReplyRef(sd_bus_message* M, TAccessible* Node) {
  return ReplyWith(M, [Node](sd_bus_message* R) { return GBridge->AppendRef(R, Node); });
}

int AppendRefs(sd_bus_message* M, const std::vector<TAccessible*>& Nodes) {
  return AppendArray(M, "(so)", Nodes, [](sd_bus_message* R, TAccessible* n) { return GBridge->AppendRef(R, n); });
}

// The item Index of List, or null outside it.
template <class T>
const T* ItemAt(const std::vector<T>& List, int32_t Index) {
  return Index >= 0 && Index < static_cast<int32_t>(List.size()) ? &List[static_cast<size_t>(Index)] : nullptr;
}

int NoOp(sd_bus_message* M, void*, sd_bus_error*) { return Reply(M, ""); }
int False(sd_bus_message* M, void*, sd_bus_error*) { return Reply(M, "b", 0); }

// ------------------------------------------------------------- Accessible ---

std::string NameOf(TAccessible* Node) { return Node->Name(); }
std::string DescriptionOf(TAccessible* Node) { return Node->Description(); }
int32_t ChildCountOf(TAccessible* Node) { return static_cast<int32_t>(GBridge->Model()->Children(Node).size()); }
std::string NoText(TAccessible*) { return ""; }
std::string LocaleOf(TAccessible*) { return "C"; }
// The toolkit's own name for the object: the component's name.
std::string ControlNameOf(TAccessible* Node) {
  TControl* c = Node->Control();
  return c ? c->Name() : "";
}

int PropParent(sd_bus*, const char*, const char*, const char*, sd_bus_message* R, void* U, sd_bus_error*) {
  return GBridge->AppendParentRef(R, N(U));
}

int GetChildAtIndex(sd_bus_message* M, TAccessible* Node, int32_t Index) {
  auto kids = GBridge->Model()->Children(Node);
  TAccessible* const* kid = ItemAt(kids, Index);
  return ReplyRef(M, kid ? *kid : nullptr);
}

int GetChildren(sd_bus_message* M, TAccessible* Node) {
  auto kids = GBridge->Model()->Children(Node);
  return ReplyWith(M, [&kids](sd_bus_message* R) { return AppendRefs(R, kids); });
}

int GetIndexInParent(sd_bus_message* M, TAccessible* Node) {
  return Reply(M, "i", Node == GBridge->Model()->Root() ? int32_t(-1) : int32_t(Node->IndexInParent()));
}

int GetRelationSet(sd_bus_message* M, TAccessible* Node) {
  std::vector<TAccessibleRelation> list;
  Node->GetRelations(list);
  return ReplyWith(M, [&list](sd_bus_message* R) {
    int r = sd_bus_message_open_container(R, 'a', "(ua(so))");
    for (uint32_t type : {RelationLabelFor, RelationLabelledBy}) {
      std::vector<TAccessible*> targets;
      for (auto& rel : list)
        if ((rel.Type == rtLabelFor ? RelationLabelFor : RelationLabelledBy) == type && rel.Target)
          targets.push_back(rel.Target);
      if (targets.empty()) continue;
      if (r >= 0) r = sd_bus_message_open_container(R, 'r', "ua(so)");
      if (r >= 0) r = sd_bus_message_append(R, "u", type);
      if (r >= 0) r = AppendRefs(R, targets);
      if (r >= 0) r = sd_bus_message_close_container(R);
    }
    return r < 0 ? r : sd_bus_message_close_container(R);
  });
}

int GetRole(sd_bus_message* M, TAccessible* Node) { return Reply(M, "u", RoleNumber(Node->Role())); }
int GetRoleName(sd_bus_message* M, TAccessible* Node) { return Reply(M, "s", RoleName(Node->Role())); }

int GetState(sd_bus_message* M, TAccessible* Node) {
  uint32_t words[2];
  StateWords(Node, words);
  return Reply(M, "au", 2, words[0], words[1]);
}

int GetAttributes(sd_bus_message* M, TAccessible* Node) {
  std::string id = ControlNameOf(Node);
  if (!id.empty()) return Reply(M, "a{ss}", 1, "id", id.c_str());
  return Reply(M, "a{ss}", 0);
}

int GetApplication(sd_bus_message* M, TAccessible*) { return ReplyRef(M, GBridge->Model()->Root()); }

int GetInterfaces(sd_bus_message* M, TAccessible* Node) {
  return ReplyWith(M, [Node](sd_bus_message* R) { return AppendInterfaces(R, GBridge->Interfaces(Node)); });
}

const sd_bus_vtable AccessibleVtable[] = {
    SD_BUS_VTABLE_START(0),
    PROPERTY("Name", NameOf),
    PROPERTY("Description", DescriptionOf),
    SD_BUS_PROPERTY("Parent", "(so)", PropParent, 0, 0),
    PROPERTY("ChildCount", ChildCountOf),
    PROPERTY("Locale", LocaleOf),
    PROPERTY("AccessibleId", ControlNameOf),
    PROPERTY("HelpText", NoText),
    METHOD("GetChildAtIndex", "(so)", GetChildAtIndex),
    METHOD("GetChildren", "a(so)", GetChildren),
    METHOD("GetIndexInParent", "i", GetIndexInParent),
    METHOD("GetRelationSet", "a(ua(so))", GetRelationSet),
    METHOD("GetRole", "u", GetRole),
    METHOD("GetRoleName", "s", GetRoleName),
    METHOD("GetLocalizedRoleName", "s", GetRoleName),
    METHOD("GetState", "au", GetState),
    METHOD("GetAttributes", "a{ss}", GetAttributes),
    METHOD("GetApplication", "(so)", GetApplication),
    METHOD("GetInterfaces", "as", GetInterfaces),
    SD_BUS_VTABLE_END};

// ------------------------------------------------------------ Application ---

std::string ToolkitOf(TAccessible*) { return "Orvek"; }
std::string VersionOf(TAccessible*) { return "1.0"; }
std::string AtspiVersionOf(TAccessible*) { return "2.1"; }

int PropId(sd_bus*, const char*, const char*, const char*, sd_bus_message* R, void*, sd_bus_error*) {
  return sd_bus_message_append(R, "i", GBridge->AppId());
}
// The registry gives the application its id by writing it.
int SetId(sd_bus*, const char*, const char*, const char*, sd_bus_message* V, void*, sd_bus_error*) {
  int32_t id = 0;
  int r = sd_bus_message_read(V, "i", &id);
  if (r >= 0) GBridge->SetAppId(id);
  return r;
}
int GetLocale(sd_bus_message* M, TAccessible*, uint32_t /*Category*/) { return Reply(M, "s", "C"); }

const sd_bus_vtable ApplicationVtable[] = {
    SD_BUS_VTABLE_START(0),
    PROPERTY("ToolkitName", ToolkitOf),
    PROPERTY("Version", VersionOf),
    PROPERTY("AtspiVersion", AtspiVersionOf),
    SD_BUS_WRITABLE_PROPERTY("Id", "i", PropId, SetId, 0, 0),
    METHOD("GetLocale", "s", GetLocale),
    SD_BUS_METHOD("RegisterEventListener", "s", "", NoOp, 0),
    SD_BUS_METHOD("DeregisterEventListener", "s", "", NoOp, 0),
    SD_BUS_VTABLE_END};

// -------------------------------------------------------------- Component ---

int Contains(sd_bus_message* M, TAccessible* Node, int32_t X, int32_t Y, uint32_t Coords) {
  return Reply(M, "b", Node->Extents().Contains(GBridge->FromScreen(Node, X, Y, Coords)) ? 1 : 0);
}

int GetAccessibleAtPoint(sd_bus_message* M, TAccessible* Node, int32_t X, int32_t Y, uint32_t Coords) {
  return ReplyRef(M, Node->AccessibleAtPoint(GBridge->FromScreen(Node, X, Y, Coords)));
}

int GetExtents(sd_bus_message* M, TAccessible* Node, uint32_t Coords) {
  TRect e = GBridge->Extents(Node, Coords);
  return Reply(M, "(iiii)", e.Left, e.Top, e.Width(), e.Height());
}

int GetPosition(sd_bus_message* M, TAccessible* Node, uint32_t Coords) {
  TRect e = GBridge->Extents(Node, Coords);
  return Reply(M, "(ii)", e.Left, e.Top);
}

int GetSize(sd_bus_message* M, TAccessible* Node) {
  TRect e = GBridge->Extents(Node, CoordScreen);
  return Reply(M, "(ii)", e.Width(), e.Height());
}

int GetLayer(sd_bus_message* M, TAccessible* Node) {
  TControl* c = Node->Control();
  return Reply(M, "u", c && !c->Parent() ? LayerWindow : LayerWidget);
}

int GetMDIZOrder(sd_bus_message* M, TAccessible*) { return Reply(M, "n", int16_t(0)); }
int GrabFocus(sd_bus_message* M, TAccessible* Node) { return Reply(M, "b", Node->GrabFocus() ? 1 : 0); }
int GetAlpha(sd_bus_message* M, TAccessible*) { return Reply(M, "d", 1.0); }

const sd_bus_vtable ComponentVtable[] = {
    SD_BUS_VTABLE_START(0),
    METHOD("Contains", "b", Contains),
    METHOD("GetAccessibleAtPoint", "(so)", GetAccessibleAtPoint),
    METHOD("GetExtents", "(iiii)", GetExtents),
    METHOD("GetPosition", "(ii)", GetPosition),
    METHOD("GetSize", "(ii)", GetSize),
    METHOD("GetLayer", "u", GetLayer),
    METHOD("GetMDIZOrder", "n", GetMDIZOrder),
    METHOD("GrabFocus", "b", GrabFocus),
    METHOD("GetAlpha", "d", GetAlpha),
    SD_BUS_METHOD("SetExtents", "iiiiu", "b", False, 0),
    SD_BUS_METHOD("SetPosition", "iiu", "b", False, 0),
    SD_BUS_METHOD("SetSize", "ii", "b", False, 0),
    SD_BUS_METHOD("ScrollTo", "u", "b", False, 0),
    SD_BUS_METHOD("ScrollToPoint", "uii", "b", False, 0),
    SD_BUS_VTABLE_END};

// ----------------------------------------------------------------- Action ---

int32_t ActionCountOf(TAccessible* Node) { return static_cast<int32_t>(Node->Actions().size()); }

int GetActionName(sd_bus_message* M, TAccessible* Node, int32_t Index) {
  auto list = Node->Actions();
  const TAccessibleAction* a = ItemAt(list, Index);
  return Reply(M, "s", a ? a->Name.c_str() : "");
}

int GetActionDescription(sd_bus_message* M, TAccessible* Node, int32_t Index) {
  auto list = Node->Actions();
  const TAccessibleAction* a = ItemAt(list, Index);
  return Reply(M, "s", a ? a->Description.c_str() : "");
}

int GetKeyBinding(sd_bus_message* M, TAccessible*, int32_t /*Index*/) { return Reply(M, "s", ""); }

int GetActions(sd_bus_message* M, TAccessible* Node) {
  auto list = Node->Actions();
  return ReplyWith(M, [&list](sd_bus_message* R) {
    return AppendArray(R, "(sss)", list, [](sd_bus_message* Out, const TAccessibleAction& a) {
      return sd_bus_message_append(Out, "(sss)", a.Name.c_str(), a.Description.c_str(), "");
    });
  });
}

int DoAction(sd_bus_message* M, TAccessible* Node, int32_t Index) {
  if (!ItemAt(Node->Actions(), Index)) return Reply(M, "b", 0);
  GBridge->Later(Node, [Index](TAccessible* n) { n->DoAction(Index); });
  return Reply(M, "b", 1);
}

const sd_bus_vtable ActionVtable[] = {
    SD_BUS_VTABLE_START(0),
    PROPERTY("NActions", ActionCountOf),
    METHOD("GetDescription", "s", GetActionDescription),
    METHOD("GetName", "s", GetActionName),
    METHOD("GetLocalizedName", "s", GetActionName),
    METHOD("GetKeyBinding", "s", GetKeyBinding),
    METHOD("GetActions", "a(sss)", GetActions),
    METHOD("DoAction", "b", DoAction),
    SD_BUS_VTABLE_END};

// -------------------------------------------------------------- Selection ---

std::vector<TAccessible*> SelectedChildren(TAccessible* Node) {
  std::vector<TAccessible*> out;
  auto kids = GBridge->Model()->Children(Node);
  for (size_t i = 0; i < kids.size(); ++i)
    if (Node->Selection()->IsChildSelected(static_cast<Integer>(i))) out.push_back(kids[i]);
  return out;
}

int32_t SelectedCountOf(TAccessible* Node) { return static_cast<int32_t>(SelectedChildren(Node).size()); }

int GetSelectedChild(sd_bus_message* M, TAccessible* Node, int32_t Index) {
  auto sel = SelectedChildren(Node);
  TAccessible* const* kid = ItemAt(sel, Index);
  return ReplyRef(M, kid ? *kid : nullptr);
}

int SelectChild(sd_bus_message* M, TAccessible* Node, int32_t Index) {
  if (!ItemAt(GBridge->Model()->Children(Node), Index)) return Reply(M, "b", 0);
  GBridge->Later(Node, [Index](TAccessible* n) {
    if (TAccessibleSelection* s = n->Selection()) s->SelectChild(Index);
  });
  return Reply(M, "b", 1);
}

int IsChildSelected(sd_bus_message* M, TAccessible* Node, int32_t Index) {
  return Reply(M, "b", Node->Selection()->IsChildSelected(Index) ? 1 : 0);
}

int DeselectChild(sd_bus_message* M, TAccessible* Node, int32_t Index) {
  return Reply(M, "b", Node->Selection()->DeselectChild(Index) ? 1 : 0);
}

const sd_bus_vtable SelectionVtable[] = {
    SD_BUS_VTABLE_START(0),
    PROPERTY("NSelectedChildren", SelectedCountOf),
    METHOD("GetSelectedChild", "(so)", GetSelectedChild),
    METHOD("SelectChild", "b", SelectChild),
    SD_BUS_METHOD("DeselectSelectedChild", "i", "b", False, 0),
    METHOD("IsChildSelected", "b", IsChildSelected),
    SD_BUS_METHOD("SelectAll", "", "b", False, 0),
    SD_BUS_METHOD("ClearSelection", "", "b", False, 0),
    METHOD("DeselectChild", "b", DeselectChild),
    SD_BUS_VTABLE_END};

// -------------------------------------------------- Text and EditableText ---

// The text from Start to End (code points; End -1 or past the end: to the
// end), clamped.
std::string Slice(const std::string& Text, int32_t Start, int32_t End) {
  std::vector<size_t> b = Utf8Boundaries(Text);
  int32_t n = static_cast<int32_t>(b.size()) - 1;
  if (End < 0 || End > n) End = n;
  Start = std::clamp(Start, 0, n);
  if (End <= Start) return std::string();
  return Text.substr(b[static_cast<size_t>(Start)], b[static_cast<size_t>(End)] - b[static_cast<size_t>(Start)]);
}

int32_t Length(const std::string& Text) { return static_cast<int32_t>(Utf8Boundaries(Text).size()) - 1; }

// The unit of text around Offset: a character, a word (a run of characters
// that are not spaces, with the spaces after it), or the whole line (a
// single-line text is one line, sentence and paragraph).
void UnitAt(const std::string& Text, int32_t Offset, uint32_t Unit, int32_t& Start, int32_t& End) {
  std::string chars;
  std::vector<size_t> b = Utf8Boundaries(Text);
  int32_t n = static_cast<int32_t>(b.size()) - 1;
  Offset = std::clamp(Offset, 0, n);
  if (Unit == 0) {
    Start = Offset;
    End = std::min(n, Offset + 1);
    return;
  }
  if (Unit != 1) {
    Start = 0;
    End = n;
    return;
  }
  auto space = [&](int32_t i) { return Text[b[static_cast<size_t>(i)]] == ' ' || Text[b[static_cast<size_t>(i)]] == '\t'; };
  Start = Offset;
  while (Start > 0 && !(space(Start - 1) && !space(Start))) --Start;
  if (Start > 0 && space(Start)) --Start;
  End = Offset;
  while (End < n && !space(End)) ++End;
  while (End < n && space(End)) ++End;
}

int32_t CharacterCountOf(TAccessible* Node) { return Length(Node->Text()->Contents()); }
int32_t CaretOffsetOf(TAccessible* Node) { return Node->Text()->CaretOffset(); }

int GetText(sd_bus_message* M, TAccessible* Node, int32_t Start, int32_t End) {
  return Reply(M, "s", Slice(Node->Text()->Contents(), Start, End).c_str());
}

int SetCaretOffset(sd_bus_message* M, TAccessible* Node, int32_t Offset) {
  return Reply(M, "b", Node->Text()->SetCaretOffset(Offset) ? 1 : 0);
}

int ReplyUnit(sd_bus_message* M, const std::string& Text, int32_t Start, int32_t End) {
  return Reply(M, "(sii)", Slice(Text, Start, End).c_str(), Start, End);
}

int GetStringAtOffset(sd_bus_message* M, TAccessible* Node, int32_t Offset, uint32_t Granularity) {
  std::string text = Node->Text()->Contents();
  int32_t s = 0, e = 0;
  UnitAt(text, Offset, Granularity == GranularityChar ? 0 : Granularity == GranularityWord ? 1 : 2, s, e);
  return ReplyUnit(M, text, s, e);
}

// GetTextAtOffset, ...Before... and ...After...: Shift -1, 0 or 1 unit.
template <int Shift>
int TextByBoundary(sd_bus_message* M, TAccessible* Node, int32_t Offset, uint32_t Boundary) {
  std::string text = Node->Text()->Contents();
  uint32_t unit = Boundary == BoundaryChar ? 0 : (Boundary == BoundaryWordStart || Boundary == BoundaryWordEnd) ? 1 : 2;
  int32_t s = 0, e = 0;
  UnitAt(text, Offset, unit, s, e);
  if (Shift < 0) {
    if (s == 0) return ReplyUnit(M, text, 0, 0);
    UnitAt(text, s - 1, unit, s, e);
  } else if (Shift > 0) {
    if (e >= Length(text)) return ReplyUnit(M, text, e, e);
    UnitAt(text, e, unit, s, e);
  }
  return ReplyUnit(M, text, s, e);
}

int GetCharacterAtOffset(sd_bus_message* M, TAccessible* Node, int32_t Offset) {
  std::string ch = Slice(Node->Text()->Contents(), Offset, Offset + 1);
  return Reply(M, "i", ch.empty() ? int32_t(0) : static_cast<int32_t>(DecodeUtf8At(ch, 0).CodePoint));
}

// One run of attributes (none) over the whole text.
int GetAttributesAt(sd_bus_message* M, TAccessible* Node, int32_t /*Offset*/) {
  return Reply(M, "(a{ss}ii)", 0, 0, Length(Node->Text()->Contents()));
}
int GetAttributeRun(sd_bus_message* M, TAccessible* Node, int32_t Offset, bool /*IncludeDefaults*/) {
  return GetAttributesAt(M, Node, Offset);
}
int GetDefaultAttributes(sd_bus_message* M, TAccessible*) { return Reply(M, "a{ss}", 0); }
int GetAttributeValue(sd_bus_message* M, TAccessible*, int32_t /*Offset*/, const char* /*Name*/) {
  return Reply(M, "s", "");
}

// Replies with R (the model's coordinates, inside Node) as extents of the
// kind Coords asks for; an empty R as zeros.
int ReplyTextExtents(sd_bus_message* M, TAccessible* Node, const TRect& R, uint32_t Coords) {
  if (R.IsEmpty()) return Reply(M, "(iiii)", 0, 0, 0, 0);
  TRect node = Node->Extents();
  TRect inNode = GBridge->Extents(Node, Coords);
  // The node's own coordinates, moved by the kind asked for.
  Integer s = GBridge->Scale();
  return Reply(M, "(iiii)", inNode.Left + (R.Left - node.Left) * s, inNode.Top + (R.Top - node.Top) * s, R.Width() * s,
               R.Height() * s);
}

int GetCharacterExtents(sd_bus_message* M, TAccessible* Node, int32_t Offset, uint32_t Coords) {
  return ReplyTextExtents(M, Node, Node->Text()->CharacterExtents(Offset), Coords);
}

int GetRangeExtents(sd_bus_message* M, TAccessible* Node, int32_t Start, int32_t End, uint32_t Coords) {
  TRect all{};
  for (int32_t i = std::min(Start, End); i < std::max(Start, End); ++i) {
    TRect c = Node->Text()->CharacterExtents(i);
    if (c.IsEmpty()) continue;
    all = all.IsEmpty() ? c : Rect(std::min(all.Left, c.Left), std::min(all.Top, c.Top), std::max(all.Right, c.Right),
                                   std::max(all.Bottom, c.Bottom));
  }
  return ReplyTextExtents(M, Node, all, Coords);
}

int GetOffsetAtPoint(sd_bus_message* M, TAccessible* Node, int32_t X, int32_t Y, uint32_t Coords) {
  return Reply(M, "i", Node->Text()->OffsetAtPoint(GBridge->FromScreen(Node, X, Y, Coords)));
}

int GetNSelections(sd_bus_message* M, TAccessible* Node) {
  Integer s = 0, e = 0;
  return Reply(M, "i", Node->Text()->GetSelection(s, e) ? 1 : 0);
}

int GetSelection(sd_bus_message* M, TAccessible* Node, int32_t Index) {
  Integer s = 0, e = 0;
  if (Index != 0 || !Node->Text()->GetSelection(s, e)) return Reply(M, "(ii)", 0, 0);
  return Reply(M, "(ii)", s, e);
}

int AddSelection(sd_bus_message* M, TAccessible* Node, int32_t Start, int32_t End) {
  Integer a = 0, b = 0;
  // One selection at most.
  if (Node->Text()->GetSelection(a, b)) return Reply(M, "b", 0);
  return Reply(M, "b", Node->Text()->SetSelection(Start, End) ? 1 : 0);
}

int RemoveSelection(sd_bus_message* M, TAccessible* Node, int32_t Index) {
  TAccessibleText* text = Node->Text();
  Integer a = 0, b = 0;
  if (Index != 0 || !text->GetSelection(a, b)) return Reply(M, "b", 0);
  return Reply(M, "b", text->SetCaretOffset(text->CaretOffset()) ? 1 : 0);
}

int SetSelection(sd_bus_message* M, TAccessible* Node, int32_t Index, int32_t Start, int32_t End) {
  return Reply(M, "b", Index == 0 && Node->Text()->SetSelection(Start, End) ? 1 : 0);
}

int SetTextContents(sd_bus_message* M, TAccessible* Node, const char* Text) {
  return Reply(M, "b", Node->Text()->SetTextContents(Text ? Text : "") ? 1 : 0);
}

int InsertText(sd_bus_message* M, TAccessible* Node, int32_t Position, const char* Text, int32_t Count) {
  // Count is the characters of the text to insert; a larger one than the
  // text holds takes the whole text.
  std::string text = Text ? Text : "";
  if (Count >= 0 && Count < Length(text)) text = Slice(text, 0, Count);
  return Reply(M, "b", Node->Text()->InsertText(Position, text) ? 1 : 0);
}

int DeleteText(sd_bus_message* M, TAccessible* Node, int32_t Start, int32_t End) {
  return Reply(M, "b", Node->Text()->DeleteText(Start, End) ? 1 : 0);
}

int CopyText(sd_bus_message* M, TAccessible*, int32_t /*Start*/, int32_t /*End*/) { return Reply(M, ""); }

int CutOrPaste(sd_bus_message* M, void*, sd_bus_error*) {
  // The clipboard is the application's; assistive technology edits through
  // InsertText and DeleteText.
  return Reply(M, "b", 0);
}

const sd_bus_vtable TextVtable[] = {
    SD_BUS_VTABLE_START(0),
    PROPERTY("CharacterCount", CharacterCountOf),
    PROPERTY("CaretOffset", CaretOffsetOf),
    METHOD("GetStringAtOffset", "(sii)", GetStringAtOffset),
    METHOD("GetText", "s", GetText),
    METHOD("SetCaretOffset", "b", SetCaretOffset),
    METHOD("GetTextBeforeOffset", "(sii)", TextByBoundary<-1>),
    METHOD("GetTextAtOffset", "(sii)", TextByBoundary<0>),
    METHOD("GetTextAfterOffset", "(sii)", TextByBoundary<1>),
    METHOD("GetCharacterAtOffset", "i", GetCharacterAtOffset),
    METHOD("GetAttributeValue", "s", GetAttributeValue),
    METHOD("GetAttributes", "(a{ss}ii)", GetAttributesAt),
    METHOD("GetDefaultAttributes", "a{ss}", GetDefaultAttributes),
    METHOD("GetDefaultAttributeSet", "a{ss}", GetDefaultAttributes),
    METHOD("GetAttributeRun", "(a{ss}ii)", GetAttributeRun),
    METHOD("GetCharacterExtents", "(iiii)", GetCharacterExtents),
    METHOD("GetRangeExtents", "(iiii)", GetRangeExtents),
    METHOD("GetOffsetAtPoint", "i", GetOffsetAtPoint),
    METHOD("GetNSelections", "i", GetNSelections),
    METHOD("GetSelection", "(ii)", GetSelection),
    METHOD("AddSelection", "b", AddSelection),
    METHOD("RemoveSelection", "b", RemoveSelection),
    METHOD("SetSelection", "b", SetSelection),
    SD_BUS_VTABLE_END};

const sd_bus_vtable EditableTextVtable[] = {
    SD_BUS_VTABLE_START(0),
    METHOD("SetTextContents", "b", SetTextContents),
    METHOD("InsertText", "b", InsertText),
    METHOD("CopyText", "", CopyText),
    SD_BUS_METHOD("CutText", "ii", "b", CutOrPaste, 0),
    METHOD("DeleteText", "b", DeleteText),
    SD_BUS_METHOD("PasteText", "i", "b", CutOrPaste, 0),
    SD_BUS_VTABLE_END};

// ------------------------------------------------------------------ Cache ---

int GetItems(sd_bus_message* M, void*, sd_bus_error*) {
  // Clients fetch what they need object by object; the added and removed
  // objects follow as signals.
  return Reply(M, "a((so)(so)(so)iiassusau)", 0);
}

const sd_bus_vtable CacheVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("GetItems", "", "a((so)(so)(so)iiassusau)", GetItems, 0),
    SD_BUS_SIGNAL("AddAccessible", "((so)(so)(so)iiassusau)", 0),
    SD_BUS_SIGNAL("RemoveAccessible", "(so)", 0),
    SD_BUS_VTABLE_END};

// --------------------------------------------------------------- the finds ---

// Maps a path to its node for the interface the vtable serves; the
// interface is the one named, and the node must have it.
int FindFor(const char* Path, const char* Interface, void** Found) {
  if (!GBridge) return 0;
  TAccessible* n = GBridge->NodeAt(Path);
  if (!n) return 0;
  auto list = GBridge->Interfaces(n);
  if (std::find(list.begin(), list.end(), Interface) == list.end()) return 0;
  *Found = n;
  return 1;
}

int FindNode(sd_bus*, const char* Path, const char* Interface, void*, void** Found, sd_bus_error*) {
  return FindFor(Path, Interface, Found);
}

// ---------------------------------------------------------------- events ---

void TAtspiBridge::Emit(TAccessible* Source, const char* Interface, const char* Member, const std::string& Detail,
                        int32_t D1, int32_t D2, char Kind, const std::string& Text, const TAccessible* Ref) {
  if (!FBus) return;
  std::string path = PathOf(Source);
  sd_bus_message* m = nullptr;
  int r = sd_bus_message_new_signal(FBus, &m, path.c_str(), Interface, Member);
  if (r >= 0) r = sd_bus_message_append(m, "sii", Detail.c_str(), D1, D2);
  if (r >= 0) {
    if (Kind == 's') r = sd_bus_message_append(m, "v", "s", Text.c_str());
    else if (Kind == 'o') {
      std::string ref = PathOf(Ref);
      r = sd_bus_message_append(m, "v", "(so)", FUnique.c_str(), ref.c_str());
    } else r = sd_bus_message_append(m, "v", "i", 0);
  }
  if (r >= 0) r = sd_bus_message_append(m, "a{sv}", 0);
  if (r >= 0) sd_bus_send(FBus, m, nullptr);
  sd_bus_message_unref(m);
}

void TAtspiBridge::Event(const TAccessibleEvent& E) {
  constexpr const char* Object = "org.a11y.atspi.Event.Object";
  constexpr const char* Window = "org.a11y.atspi.Event.Window";
  switch (E.Kind) {
    case aeFocus:
      Emit(E.Source, "org.a11y.atspi.Event.Focus", "Focus", "", 0, 0, 'i', "", nullptr);
      break;
    case aeState:
      Emit(E.Source, Object, "StateChanged", StateInfo(E.State).Name, E.On ? 1 : 0, 0, 'i', "", nullptr);
      break;
    case aeName: Emit(E.Source, Object, "PropertyChange", "accessible-name", 0, 0, 's', E.Text, nullptr); break;
    case aeDescription:
      Emit(E.Source, Object, "PropertyChange", "accessible-description", 0, 0, 's', E.Text, nullptr);
      break;
    case aeChildAdded: Emit(E.Source, Object, "ChildrenChanged", "add", E.Index, 0, 'o', "", E.Child); break;
    case aeChildRemoved: Emit(E.Source, Object, "ChildrenChanged", "remove", E.Index, 0, 'o', "", E.Child); break;
    case aeTextInserted:
      Emit(E.Source, Object, "TextChanged", "insert", E.Index, Length(E.Text), 's', E.Text, nullptr);
      break;
    case aeTextDeleted:
      Emit(E.Source, Object, "TextChanged", "delete", E.Index, Length(E.Text), 's', E.Text, nullptr);
      break;
    case aeCaretMoved: Emit(E.Source, Object, "TextCaretMoved", "", E.Index, 0, 'i', "", nullptr); break;
    case aeTextSelectionChanged: Emit(E.Source, Object, "TextSelectionChanged", "", 0, 0, 'i', "", nullptr); break;
    case aeSelectionChanged: Emit(E.Source, Object, "SelectionChanged", "", 0, 0, 'i', "", nullptr); break;
    case aeWindowActivated: Emit(E.Source, Window, "Activate", "", 0, 0, 's', E.Source->Name(), nullptr); break;
    case aeWindowDeactivated: Emit(E.Source, Window, "Deactivate", "", 0, 0, 's', E.Source->Name(), nullptr); break;
  }
}

void TAtspiBridge::NodeAdded(TAccessible* Node) {
  // Told once the round is over: describing the node now could ask its
  // parent for children while the parent is making them.
  // (The root comes first, before Start has answered the model.)
  if (FModel && Node != FModel->Root()) FAdded.push_back(Node->Id());
}

void TAtspiBridge::NodeRemoved(TAccessible* Node) {
  if (!FBus) return;
  std::string path = PathOf(Node);
  sd_bus_message* m = nullptr;
  int r = sd_bus_message_new_signal(FBus, &m, CachePath, "org.a11y.atspi.Cache", "RemoveAccessible");
  if (r >= 0) r = sd_bus_message_append(m, "(so)", FUnique.c_str(), path.c_str());
  if (r >= 0) sd_bus_send(FBus, m, nullptr);
  sd_bus_message_unref(m);
}

void TAtspiBridge::Flushed() {
  std::vector<TAccessibleId> added;
  added.swap(FAdded);
  for (TAccessibleId id : added) {
    TAccessible* n = FModel->FindNode(id);
    if (!n) continue;
    sd_bus_message* m = nullptr;
    int r = sd_bus_message_new_signal(FBus, &m, CachePath, "org.a11y.atspi.Cache", "AddAccessible");
    if (r >= 0) r = AppendCacheItem(m, n);
    if (r >= 0) sd_bus_send(FBus, m, nullptr);
    sd_bus_message_unref(m);
  }
  if (FBus) sd_bus_flush(FBus);
}

// --------------------------------------------------------------- starting ---

bool EnvIs(const char* Name, const char* Value) {
  const char* v = std::getenv(Name);
  return v && std::strcmp(v, Value) == 0;
}

// Whether the desktop's accessibility service says that assistive
// technology wants the applications on its bus. Asked without starting the
// service: where it does not run, no one listens, and the answer is no.
bool AskEnabled(sd_bus* Session) {
  bool enabled = false;
  for (const char* property : {"IsEnabled", "ScreenReaderEnabled"}) {
    sd_bus_error err = SD_BUS_ERROR_NULL;
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    int value = 0;
    if (sd_bus_message_new_method_call(Session, &call, "org.a11y.Bus", "/org/a11y/bus",
                                       "org.freedesktop.DBus.Properties", "Get") >= 0 &&
        sd_bus_message_append(call, "ss", "org.a11y.Status", property) >= 0 &&
        sd_bus_message_set_auto_start(call, 0) >= 0 && sd_bus_call(Session, call, 500000, &err, &reply) >= 0 &&
        sd_bus_message_enter_container(reply, 'v', "b") >= 0 && sd_bus_message_read(reply, "b", &value) >= 0 && value)
      enabled = true;
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    sd_bus_error_free(&err);
  }
  return enabled;
}

// The accessibility bus's address: AT_SPI_BUS_ADDRESS, else the service's
// answer (which starts it where it does not run yet).
std::string AskAddress(sd_bus* Session) {
  const char* fixed = std::getenv("AT_SPI_BUS_ADDRESS");
  if (fixed && *fixed) return fixed;
  std::string address;
  if (!Session) return address;
  sd_bus_error err = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  const char* a = nullptr;
  if (sd_bus_call_method(Session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", &err, &reply, "") >= 0 &&
      sd_bus_message_read(reply, "s", &a) >= 0 && a)
    address = a;
  sd_bus_message_unref(reply);
  sd_bus_error_free(&err);
  return address;
}

// A change of the service's properties: true when one of them turned on.
bool TurnedOn(sd_bus_message* M) {
  const char* iface = nullptr;
  if (sd_bus_message_read(M, "s", &iface) < 0 || !iface || std::strcmp(iface, "org.a11y.Status") != 0) return false;
  bool on = false;
  if (sd_bus_message_enter_container(M, 'a', "{sv}") < 0) return false;
  while (sd_bus_message_enter_container(M, 'e', "sv") > 0) {
    const char* key = nullptr;
    int value = 0;
    if (sd_bus_message_read(M, "s", &key) < 0) return on;
    if (key && (std::strcmp(key, "IsEnabled") == 0 || std::strcmp(key, "ScreenReaderEnabled") == 0) &&
        sd_bus_message_enter_container(M, 'v', "b") >= 0) {
      if (sd_bus_message_read(M, "b", &value) >= 0 && value) on = true;
      sd_bus_message_exit_container(M);
    } else if (sd_bus_message_skip(M, "v") < 0) {
      return on;
    }
    if (sd_bus_message_exit_container(M) < 0) return on;
  }
  return on;
}

int StatusChanged(sd_bus_message* M, void* Userdata, sd_bus_error*) {
  if (TurnedOn(M)) static_cast<bool*>(Userdata)[0] = true;
  return 0;
}

TAtspiBridge* TAtspiBridge::Make(std::function<void()> Wake) {
  if (GBridge) return GBridge;
  if (EnvIs("ORV_ACCESSIBILITY", "0")) return nullptr;
  sd_bus* session = nullptr;
  if (sd_bus_open_user(&session) < 0) session = nullptr;
  bool enabled = EnvIs("ORV_ACCESSIBILITY", "1") || (session && AskEnabled(session));
  auto* b = new TAtspiBridge();
  GBridge = b;
  b->FWake = std::move(Wake);
  if (enabled) {
    std::string address = AskAddress(session);
    if (session) sd_bus_flush_close_unref(session);
    if (address.empty() || !b->Connect(address)) {
      delete b;
      return nullptr;
    }
  } else {
    // Not now: the bridge waits on the session bus for the service to say
    // so (a screen reader started later), and costs a sleeping thread.
    if (!session || sd_bus_match_signal(session, &b->FStatusSlot, "org.a11y.Bus", "/org/a11y/bus",
                                        "org.freedesktop.DBus.Properties", "PropertiesChanged", StatusChanged,
                                        &b->FEnableAsked) < 0) {
      if (session) sd_bus_flush_close_unref(session);
      delete b;
      return nullptr;
    }
    b->FSession = session;
  }
  if (!b->StartWaiter()) {
    delete b;
    return nullptr;
  }
  return b;
}

bool TAtspiBridge::Connect(const std::string& Address) {
  if (sd_bus_new(&FBus) < 0) return false;
  if (sd_bus_set_address(FBus, Address.c_str()) < 0 || sd_bus_set_bus_client(FBus, 1) < 0 || sd_bus_start(FBus) < 0) {
    sd_bus_unref(FBus);
    FBus = nullptr;
    return false;
  }
  const char* unique = nullptr;
  if (sd_bus_get_unique_name(FBus, &unique) < 0 || !unique) return false;
  FUnique = unique;
  FModel = StartAccessibility(this);

  struct TTable {
    const char* Interface;
    const sd_bus_vtable* Vtable;
  } tables[] = {
      {"org.a11y.atspi.Accessible", AccessibleVtable}, {"org.a11y.atspi.Application", ApplicationVtable},
      {"org.a11y.atspi.Component", ComponentVtable},   {"org.a11y.atspi.Action", ActionVtable},
      {"org.a11y.atspi.Selection", SelectionVtable},   {"org.a11y.atspi.Text", TextVtable},
      {"org.a11y.atspi.EditableText", EditableTextVtable},
  };
  for (const TTable& t : tables) {
    sd_bus_slot* slot = nullptr;
    if (sd_bus_add_fallback_vtable(FBus, &slot, NodePrefix, t.Interface, t.Vtable, FindNode, this) < 0) return false;
    FSlots.push_back(slot);
  }
  sd_bus_slot* slot = nullptr;
  if (sd_bus_add_object_vtable(FBus, &slot, CachePath, "org.a11y.atspi.Cache", CacheVtable, this) < 0) return false;
  FSlots.push_back(slot);

  // Embedding the root: the registry answers the desktop.
  sd_bus_error err = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  int r = sd_bus_call_method(FBus, "org.a11y.atspi.Registry", RootPath, "org.a11y.atspi.Socket", "Embed", &err, &reply,
                             "(so)", FUnique.c_str(), RootPath);
  const char* name = nullptr;
  const char* path = nullptr;
  if (r >= 0 && sd_bus_message_read(reply, "(so)", &name, &path) >= 0) {
    FDesktopName = name ? name : "";
    FDesktopPath = path ? path : "";
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&err);
  std::lock_guard<std::mutex> lock(FMutex);
  FBusFd = sd_bus_get_fd(FBus);
  return true;
}

bool TAtspiBridge::StartWaiter() {
  if (pipe(FStopPipe) != 0) return false;
  if (FSession) FSessionFd = sd_bus_get_fd(FSession);
  // The calls made so far may have read requests that came meanwhile: the
  // first round serves them.
  FPending = true;
  FWaiter = std::thread([this] { Wait(); });
  if (FWake) FWake();
  return true;
}

void TAtspiBridge::Wait() {
  for (;;) {
    int busFd = -1, sessionFd = -1;
    {
      std::unique_lock<std::mutex> lock(FMutex);
      FServed.wait(lock, [this] { return !FPending || FQuit; });
      if (FQuit) return;
      busFd = FBusFd;
      sessionFd = FSessionFd;
    }
    pollfd fds[3] = {{FStopPipe[0], POLLIN, 0}, {busFd, POLLIN, 0}, {sessionFd, POLLIN, 0}};
    int n = poll(fds, 3, -1);
    if (n < 0) continue;
    if (fds[0].revents) return;
    std::lock_guard<std::mutex> lock(FMutex);
    for (int i = 1; i < 3; ++i)
      if (fds[i].revents & (POLLHUP | POLLERR)) {
        // A bus went away: it is waited on no more.
        if (i == 1) FBusFd = -1;
        else FSessionFd = -1;
      }
    FPending = true;
    if (FWake) FWake();
  }
}

void TAtspiBridge::Process() {
  if (FProcessing) return;
  FProcessing = true;
  if (FSession) {
    for (int i = 0; i < 1000; ++i)
      if (sd_bus_process(FSession, nullptr) <= 0) break;
    if (FEnableAsked && !FBus) {
      std::string address = AskAddress(FSession);
      if (!address.empty() && Connect(address)) {
        sd_bus_slot_unref(FStatusSlot);
        FStatusSlot = nullptr;
        sd_bus_flush_close_unref(FSession);
        FSession = nullptr;
        std::lock_guard<std::mutex> lock(FMutex);
        FSessionFd = -1;
      }
      FEnableAsked = false;
    }
  }
  if (!FBus) {
    FProcessing = false;
    Served();
    return;
  }
  for (int i = 0; i < 10000; ++i) {
    int r = sd_bus_process(FBus, nullptr);
    if (r <= 0) break;
  }
  // The requests that run the application's handlers, now that sd-bus is
  // free again (a handler may run a modal loop, which comes back here).
  std::vector<TLater> later;
  later.swap(FLater);
  FProcessing = false;
  for (TLater& l : later) {
    TAccessible* n = l.Root ? FModel->Root() : FModel->FindNode(l.Id);
    if (n) l.Work(n);
  }
  FModel->Flush();
  sd_bus_flush(FBus);
  Served();
}

void TAtspiBridge::Served() {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FPending = false;
  }
  FServed.notify_one();
}

TAtspiBridge::~TAtspiBridge() {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FQuit = true;
  }
  FServed.notify_one();
  if (FStopPipe[1] >= 0) {
    char c = 0;
    (void)!write(FStopPipe[1], &c, 1);
  }
  if (FWaiter.joinable()) FWaiter.join();
  for (int fd : FStopPipe)
    if (fd >= 0) close(fd);
  if (FModel) TAccessibility::Stop();
  for (sd_bus_slot* s : FSlots) sd_bus_slot_unref(s);
  if (FBus) sd_bus_flush_close_unref(FBus);
  sd_bus_slot_unref(FStatusSlot);
  if (FSession) sd_bus_flush_close_unref(FSession);
  GBridge = nullptr;
}

// ---------------------------------------------------------- registration ---

const bool Registered =
    (RegisterAccessBridge([](std::function<void()> Wake) -> TAccessBridge* { return TAtspiBridge::Make(std::move(Wake)); }),
     true);

}  // namespace
