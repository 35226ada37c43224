// The accessible model: what assistive technology (a screen reader, a
// magnifier, a test robot) may learn of the controls and do with them,
// independent of any bus. A back end (platform/backend/atspi) maps it to the
// desktop's accessibility interfaces; tests read it directly.
//
// Sections: roles, states, relations and events; the interfaces a node may
// have (text, selection); TAccessible, the node; the event sink; the
// registry (TAccessibility); the hooks the controls call; shared helpers.
//
// How it works:
// - Nodes. Every control answers a node of its kind (TControl::
//   CreateAccessible), made the first time it is asked for while the model is
//   running; a control may also keep nodes of parts that are no controls (the
//   tabs of a tab control, the items of a combo box's list). The registry owns
//   every node and gives each an id that stays the same for the node's life; a
//   node goes when its control is freed, or when the part it stands for goes.
// - Cost. Nothing of this runs until TAccessibility::Start: the hooks are one
//   test of a null pointer, and no control holds anything for it.
// - Events. The controls only say that something about a control may have
//   changed (Changed, on every invalidation and child list change) and that
//   the focus moved. Flush compares each such node with what was last told and
//   raises one event per difference, in a fixed order: the window activated or
//   deactivated, then per changed node (in the order they changed) name,
//   description, states, children removed and added, text deleted and
//   inserted, caret, text selection, selection; the focus last. Flush runs
//   when the application has handled a round of input and after every focus
//   move, and the back end runs it after each request it served.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/Classes.h"
#include "platform/base/Types.h"

class TControl;
class TWinControl;
class TAccessibility;

// ------------------------------------------- roles, states, relations ---

// What a node is to assistive technology (a back end maps each to the
// desktop's role of that name): the application, its windows (frame, dialog,
// alert), containers (panel, filler), text (label, entry), the standard
// controls, and a tab control's strip (page tab list) and tabs (page tab).
enum TAccessibleRole : uint8_t {
  arUnknown,
  arApplication,
  arFrame,
  arDialog,
  arAlert,
  arPanel,
  arFiller,
  arLabel,
  arEntry,
  arCheckBox,
  arPushButton,
  arComboBox,
  arList,
  arListItem,
  arImage,
  arPageTabList,
  arPageTab,
};

// A state a node may be in, as a screen reader announces it. Enabled and
// Sensitive go together (the control and its parents are enabled); Showing
// means it is on screen now, Visible that it would be if its parents showed.
enum TAccessibleState : uint8_t {
  asEnabled,
  asSensitive,
  asFocusable,
  asFocused,
  asShowing,
  asVisible,
  asCheckable,
  asChecked,
  asIndeterminate,
  asSelectable,
  asSelected,
  asExpandable,
  asExpanded,
  asEditable,
  asReadOnly,
  asSingleLine,
  asModal,
  asActive,
  asDefault,
  asResizable,
  asHorizontal,
  asVertical,
};
using TAccessibleStates = TSet<TAccessibleState>;  // the states a node is in now

// How a node relates to another: rtLabelledBy points from a control to the
// label naming it, rtLabelFor back from the label.
enum TAccessibleRelationType : uint8_t { rtLabelledBy, rtLabelFor };

class TAccessible;

// One relation of a node to another (GetRelations).
struct TAccessibleRelation {
  TAccessibleRelationType Type;  // how this node relates to Target
  TAccessible* Target;  // the node it relates to (never null)
};

// An action a node offers (a button's "click"), by index (DoAction).
struct TAccessibleAction {
  String Name;  // the action's name, as the desktop's interfaces spell it ("click", "press")
  String Description;  // what the action does, in words for a person
};

// What an event tells: Source took the focus; a State turned On or off; the
// name or description is now Text; a Child came at or left from Index; Text
// was inserted at or deleted from Index (code points); the caret moved to
// Index; the text selection or the selected children changed; a window was
// activated or deactivated.
enum TAccessibleEventKind : uint8_t {
  aeFocus,               // Source took the keyboard focus
  aeState,               // State turned On or off
  aeName,                // the name is now Text
  aeDescription,         // the description is now Text
  aeChildAdded,          // Child came at Index
  aeChildRemoved,        // Child left from Index
  aeTextInserted,        // Text inserted at Index (code points)
  aeTextDeleted,         // Text deleted from Index
  aeCaretMoved,          // the caret is at Index
  aeTextSelectionChanged,
  aeSelectionChanged,    // the selected children changed
  aeWindowActivated,
  aeWindowDeactivated,
};

// One event as Flush raises it to the sink; only the fields its Kind names
// mean anything.
struct TAccessibleEvent {
  TAccessibleEventKind Kind;  // what happened
  TAccessible* Source;  // the node it happened to
  TAccessibleState State = asEnabled;  // the state that turned (aeState)
  bool On = false;  // whether State is now on (aeState)
  Integer Index = 0;  // the child's position, the text offset (code points) or the caret's offset
  String Text = String();  // the new name or description, or the text inserted or deleted
  // The child added or removed; a removed child is still whole while the
  // event is raised and goes right after.
  TAccessible* Child = nullptr;
};

// ---------------------------------------------- interfaces of a node ---

// Text with a caret and a selection, and its editing where allowed. Offsets
// count code points; End is excluded.
class TAccessibleText {
 public:
  virtual ~TAccessibleText() = default;
  virtual String Contents() = 0;  // the whole text
  virtual Integer CaretOffset() = 0;  // the caret's offset (code points from the start)
  // Moves the caret; false when the offset is outside the text.
  virtual bool SetCaretOffset(Integer Offset) = 0;
  // False when nothing is selected.
  virtual bool GetSelection(Integer& Start, Integer& End) = 0;
  // Selects Start to End (End excluded); false when refused.
  virtual bool SetSelection(Integer Start, Integer End) = 0;
  // The character's box in screen coordinates (empty outside the text).
  virtual TRect CharacterExtents(Integer Offset) = 0;
  // The offset of the character at a point in screen coordinates, or -1.
  virtual Integer OffsetAtPoint(TPoint Point) = 0;
  // Editing, as the user edits (the limits the user has apply, and the
  // control's change event fires); false when the text may not be changed
  // so, nothing changed then.
  virtual bool Editable() = 0;
  // Inserts Value at Position as typed; false when not allowed.
  virtual bool InsertText(Integer Position, const String& Value) = 0;
  // Deletes Start to End as the user would; false when not allowed.
  virtual bool DeleteText(Integer Start, Integer End) = 0;
  // Replaces the whole text as the user would; false when not allowed.
  virtual bool SetTextContents(const String& Value) = 0;
};

// A node whose children may be selected (the tabs of a tab control, the
// items of a list). Indices are those of the node's children.
class TAccessibleSelection {
 public:
  virtual ~TAccessibleSelection() = default;
  // Whether the child at ChildIndex is selected now.
  virtual bool IsChildSelected(Integer ChildIndex) = 0;
  // Selects the child as the user would (a handler may refuse); answers
  // whether it is selected afterwards.
  virtual bool SelectChild(Integer ChildIndex) = 0;
  // Only where nothing selected is allowed; false otherwise.
  virtual bool DeselectChild(Integer ChildIndex) { (void)ChildIndex; return false; }
};

// ------------------------------------------------------------ the node ---

// A node's number, unique for the session (ids are never reused).
using TAccessibleId = uint64_t;

// A node of the accessible model: one control, or a part of one (a tab). The
// registry owns it; a back end reads it and asks it to act.
class TAccessible {
 public:
  // A node of Owner's model, not yet adopted (Id 0 until it is).
  explicit TAccessible(TAccessibility* Owner) : FOwner(Owner) {}
  virtual ~TAccessible() = default;
  TAccessible(const TAccessible&) = delete;
  TAccessible& operator=(const TAccessible&) = delete;

  // Given by the registry when the node is adopted; never reused.
  TAccessibleId Id() const { return FId; }
  TAccessibility* Owner() const { return FOwner; }  // the registry the node belongs to

  virtual TAccessibleRole Role() const = 0;  // what the node is
  // The name a screen reader speaks (empty by default).
  virtual String Name() const { return String(); }
  // A longer description (a control's Hint; empty by default).
  virtual String Description() const { return String(); }
  // The states the node is in now (none by default).
  virtual TAccessibleStates States() const { return {}; }
  // Null for the application, the root.
  virtual TAccessible* Parent() = 0;
  // The children in order (nodes are made for them as needed).
  virtual void GetChildren(std::vector<TAccessible*>& List) = 0;
  // The position among the parent's children, -1 when not among them.
  Integer IndexInParent();
  // The actions DoAction can run, by index (none by default).
  virtual std::vector<TAccessibleAction> Actions() const { return {}; }
  // Runs action Index through the path a user's input takes; false when
  // there is no such action or it cannot run now.
  virtual bool DoAction(Integer Index) { (void)Index; return false; }
  // Adds the node's relations to List (none by default).
  virtual void GetRelations(std::vector<TAccessibleRelation>& List) { (void)List; }
  // The node's box in screen coordinates (empty when it has none).
  virtual TRect Extents() { return TRect{}; }
  // The screen origin of the window the node lies in (for extents relative
  // to the window).
  virtual TPoint WindowOrigin();
  // Moves the keyboard focus here; false when it cannot take it.
  virtual bool GrabFocus() { return false; }
  // The node's text interface, or null when it has no text.
  virtual TAccessibleText* Text() { return nullptr; }
  // The node's selection interface, or null when its children are not
  // selectable.
  virtual TAccessibleSelection* Selection() { return nullptr; }
  // The control the node stands for, if any.
  virtual TControl* Control() const { return nullptr; }
  // The node that holds a child control's node among its children: this
  // node, or one of its parts (a tab control's tab holds its sheet).
  virtual TAccessible* HolderOf(TControl* Child) { (void)Child; return this; }
  // Makes the node of a child control when this node has a kind of its own
  // for it (a tab control's sheets and focus button); null leaves it to the
  // child's CreateAccessible.
  virtual TAccessible* MakeChildNode(TControl* Child) { (void)Child; return nullptr; }
  // The part of this node that holds the keyboard focus while its control
  // does (a tab control's active tab), or null.
  virtual TAccessible* FocusedPart() { return nullptr; }
  // The deepest descendant showing at a point in screen coordinates, or null.
  TAccessible* AccessibleAtPoint(TPoint Point);

 protected:
  // Called before the registry deletes the node: a node that keeps nodes of
  // its parts discards them here.
  virtual void Detach() {}
  // The node is being marked changed: a node that keeps nodes of its parts
  // marks them too (MarkChanged), and they are compared before it.
  virtual void PartsChanged() {}

 private:
  friend class TAccessibility;
  // What the clients were last told, for Flush to compare with.
  struct TSnapshot {
    String Name, Description;
    TAccessibleStates States;
    bool ChildrenKnown = false;
    std::vector<TAccessible*> Children;
    bool HasText = false;
    String Text;
    Integer Caret = 0, SelStart = 0, SelEnd = 0;
    std::vector<TAccessible*> Selected;
  };
  TAccessibility* FOwner;
  TAccessibleId FId = 0;
  TSnapshot FSnapshot;
  bool FDirty = false;
};

// ------------------------------------------------------------ the sink ---

// What the back end hears: every event, and every node as it comes and goes
// (for the clients' caches).
class TAccessibleSink {
 public:
  virtual ~TAccessibleSink() = default;
  // A node came (it has its id and parent already).
  virtual void NodeAdded(TAccessible* Node) { (void)Node; }
  // The node is still whole; it is deleted right after.
  virtual void NodeRemoved(TAccessible* Node) { (void)Node; }
  // One event of a Flush, in the order Flush raises them.
  virtual void Event(const TAccessibleEvent& Event) = 0;
  // A Flush is over: the model is at rest (a sink may now walk it).
  virtual void Flushed() {}
};

// The root: the application, whose children are its windows.
class TAccessibleApplication : public TAccessible {
 public:
  using TAccessible::TAccessible;  // the application's node, given to TAccessibility::Start
  TAccessibleRole Role() const override { return arApplication; }  // always arApplication
  TAccessible* Parent() override { return nullptr; }
  // The window that is active now (null when none is).
  virtual TControl* ActiveWindow() const = 0;
};

// ------------------------------------------------------------ registry ---

// The registry of the running model: owns every node, gives ids, and turns
// the controls' change notices into events for the sink. One runs at a time
// (Current).
class TAccessibility {
 public:
  // The running model, or null (the hooks then do nothing).
  static TAccessibility* Current() { return FCurrent; }
  // Starts the model with the application's node (the forms layer makes it:
  // StartAccessibility in platform/forms/Accessible.h) and a sink (which
  // may be null and set later). A second Start replaces the first.
  static TAccessibility* Start(std::unique_ptr<TAccessibleApplication> Root, TAccessibleSink* Sink);
  // Ends the model and deletes every node (the sink hears nothing more).
  static void Stop();

  // The sink that hears the events, or null (then they are dropped).
  TAccessibleSink* Sink() const { return FSink; }
  // Sets the sink; null stops the events from being heard.
  void SetSink(TAccessibleSink* Value) { FSink = Value; }

  TAccessibleApplication* Root() const { return FRoot; }  // the application's node
  // The control's node, made on first use; null for null or a control being
  // destroyed.
  TAccessible* NodeOf(TControl* Control);
  // The node of a control, if one was made.
  TAccessible* FindNode(const TControl* Control) const;
  TAccessible* FindNode(TAccessibleId Id) const;  // the living node with that id, or null
  // Every node living now, in no particular order.
  std::vector<TAccessible*> Nodes() const;
  // The node's children as GetChildren lists them; from now on a change of
  // them is raised as children added and removed.
  std::vector<TAccessible*> Children(TAccessible* Node);

  // For nodes of parts: takes the node in (giving it an id) / deletes it.
  TAccessible* Adopt(std::unique_ptr<TAccessible> Node);
  // Deletes a part's node (raising its removal from its parent's children at
  // the next Flush); null does nothing.
  void Discard(TAccessible* Node);

  // Something about the control's node may have changed: Flush compares it.
  void MarkChanged(const TControl* Control);
  void MarkChanged(TAccessible* Node);  // a node of a part may have changed: Flush compares it
  // Raises the events of every change since the last Flush.
  void Flush();
  // While Flush runs, a number that stays the same for the whole round (so
  // that nodes may keep what many of them ask for); 0 outside Flush.
  uint64_t FlushRound() const { return FFlushing ? FRound : 0; }

  // The hooks' bodies.
  void ControlDying(TControl* Control);

 private:
  TAccessibility() = default;
  ~TAccessibility();
  void Raise(const TAccessibleEvent& Event);
  void Compare(TAccessible* Node);
  void TakeSnapshot(TAccessible* Node, bool WithChildren);
  TAccessible* Register(std::unique_ptr<TAccessible> Node);

  static inline TAccessibility* FCurrent = nullptr;
  TAccessibleSink* FSink = nullptr;
  TAccessibleApplication* FRoot = nullptr;
  TAccessibleId FNextId = 1;
  std::unordered_map<TAccessibleId, std::unique_ptr<TAccessible>> FNodes;
  std::unordered_map<const TControl*, TAccessible*> FControlNodes;
  std::vector<TAccessible*> FChanged;
  TControl* FLastActive = nullptr;
  TAccessible* FLastFocus = nullptr;
  bool FFlushing = false;
  bool FStopping = false;
  uint64_t FRound = 0;
};

// --------------------------------------------------------------- hooks ---

// Called by the controls; each costs a null test while the model is off.
namespace orv_access {
// Tells the running model that something about Control's node may have
// changed.
inline void Changed(const TControl* Control) {
  if (TAccessibility* a = TAccessibility::Current()) a->MarkChanged(Control);
}
// Tells the running model that Control is being freed (its node goes).
inline void Dying(TControl* Control) {
  if (TAccessibility* a = TAccessibility::Current()) a->ControlDying(Control);
}
// Raises the running model's pending events now.
inline void Flush() {
  if (TAccessibility* a = TAccessibility::Current()) a->Flush();
}
}  // namespace orv_access

// ------------------------------------------------------- shared helpers ---

// Whether a control and all its parents are enabled.
bool EnabledUp(const TControl* Control);
// Whether a user could reach a control now (it shows and is enabled), which
// an action asks before it runs.
bool Reachable(const TControl* Control);

// A caption as spoken: each single '&' (an accelerator mark) left out, "&&"
// read as one '&'.
String StripAccelerator(const String& Caption);

// The node of a control, for the nodes of the layers above: role, name from
// the caption, states from visibility, enabling and the focus, children from
// the control's children (each asked for its own node), extents from its
// bounds. Layers derive from it for their kinds.
class TControlAccessible : public TAccessible {
 public:
  // A node standing for Control with the given role; Owner is the running
  // model.
  TControlAccessible(TAccessibility* Owner, TControl* Control, TAccessibleRole Role)
      : TAccessible(Owner), FControl(Control), FRole(Role) {}
  TAccessibleRole Role() const override { return FRole; }  // the role given when the node was made
  String Name() const override;  // the caption without its accelerator mark
  String Description() const override;  // the control's Hint
  // Enabled and sensitive when it and its parents are enabled, visible,
  // showing, focusable when a tab stop or focused, focused when it holds the
  // focus.
  TAccessibleStates States() const override;
  TAccessible* Parent() override;
  void GetChildren(std::vector<TAccessible*>& List) override;
  TRect Extents() override;
  bool GrabFocus() override;
  TControl* Control() const override { return FControl; }

 protected:
  TControl* FControl;  // the control the node stands for (the node goes when it is freed)
  TAccessibleRole FRole;  // the role given when the node was made
};
