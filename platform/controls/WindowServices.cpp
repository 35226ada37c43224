// Window handles, posted messages, the keyboard focus, mouse capture, the
// keyboard state, the paint queue, accelerators and shift states.
#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/Utf8.h"
#include "platform/controls/Accessible.h"
#include "platform/controls/Controls.h"
#include "platform/controls/WindowServices.h"

namespace {

// A message waiting for ProcessPostedMessages. It names its target by handle rather than by
// pointer, so a window that goes away before delivery is simply not found.
struct TPosted {
  HWND Wnd;
  TMessage Message;
};

}  // namespace

// The guards of one control: the record outlives the control while a guard
// still refers to it.
struct TControlWatch {
  // Serves as the key for erasing the map entry, and is dereferenced just while Alive is true;
  // once the control has gone it is a dangling address.
  const TControl* Control;
  bool Alive = true;
  // Number of guards sharing this record. It starts at 1 for the guard that creates it, and the
  // guard that brings it to 0 deletes the record.
  Integer Refs = 1;

  static void Forget(const TControl* Control);
};

namespace {

struct TWindowState {
  std::unordered_map<HWND, TWinControl*> Windows;
  uintptr_t NextHandle = 0x10000;
  std::deque<TPosted> Posted;
  TWinControl* Focus = nullptr;
  TControl* Capture = nullptr;
  std::array<bool, 256> Keys{};
  TControlDestroyedHook DestroyedHook;
  // The windows waiting to be painted, in the order they were queued; a
  // window taken out leaves a null behind (so taking one out costs no
  // search), squeezed out once they are as many as the windows queued.
  std::vector<TWinControl*> PaintQueue;
  std::unordered_map<const TWinControl*, size_t> PaintQueued;  // place in PaintQueue
  size_t PaintQueueGaps = 0;
  // Records of living controls that have at least one guard. An entry leaves with the control or
  // with its last guard, whichever goes first.
  std::unordered_map<const TControl*, TControlWatch*> Watches;
};

TWindowState& State() {
  static TWindowState* s = new TWindowState();  // lives as long as the program
  return *s;
}

// Counts the parents above a control: a top-level one gives 0, its child 1, its grandchild 2.
Integer Depth(const TControl* c) {
  Integer d = 0;
  for (const TControl* p = c->Parent(); p; p = p->Parent()) ++d;
  return d;
}

}  // namespace

namespace orv_controls {

HWND RegisterWindow(TWinControl* Control) {
  auto& s = State();
  HWND h = reinterpret_cast<HWND>(s.NextHandle);
  s.NextHandle += 4;
  s.Windows[h] = Control;
  return h;
}

void UnregisterWindow(HWND Wnd) { State().Windows.erase(Wnd); }

void QueuePaint(TWinControl* Control) {
  // A window that does not show waits for nothing: it is queued when it
  // comes to show (QueueShown). One the designer holds is always queued.
  if (!Control->Showing() && !Control->IsDesigning()) return;
  auto& s = State();
  if (s.PaintQueued.emplace(Control, s.PaintQueue.size()).second) s.PaintQueue.push_back(Control);
}

void UnqueuePaint(TWinControl* Control) {
  auto& s = State();
  auto it = s.PaintQueued.find(Control);
  if (it == s.PaintQueued.end()) return;
  s.PaintQueue[it->second] = nullptr;
  s.PaintQueued.erase(it);
  if (s.PaintQueued.empty()) {
    s.PaintQueue.clear();
    s.PaintQueueGaps = 0;
  } else if (++s.PaintQueueGaps > s.PaintQueued.size()) {
    size_t n = 0;
    for (TWinControl* c : s.PaintQueue)
      if (c) s.PaintQueued[c] = n, s.PaintQueue[n++] = c;
    s.PaintQueue.resize(n);
    s.PaintQueueGaps = 0;
  }
}

bool IsPaintQueued(const TWinControl* Control) { return State().PaintQueued.count(Control) != 0; }

namespace {

template <class F>
void ForEachWindowIn(TControl* Root, bool ShownOnly, const F& Fn) {
  const bool shown = Root->Visible() || (Root->IsDesigning() && !Root->ControlStyle().Contains(csNoDesignVisible));
  if (ShownOnly && !shown) return;
  auto* win = dynamic_cast<TWinControl*>(Root);
  if (!win) return;
  if (win->HandleAllocated()) Fn(win);
  for (Integer i = 0; i < win->ControlCount(); ++i) ForEachWindowIn(win->Controls(i), ShownOnly, Fn);
}

}  // namespace

void QueueShown(TControl* Root) {
  if (!Root->Showing()) return;
  ForEachWindowIn(Root, true, [](TWinControl* c) { QueuePaint(c); });
}

void UnqueueTree(TControl* Root) {
  if (State().PaintQueued.empty()) return;
  ForEachWindowIn(Root, false, [](TWinControl* c) { UnqueuePaint(c); });
}

void ControlDying(TControl* Control) {
  auto& s = State();
  if (s.Focus == Control) s.Focus = nullptr;
  if (s.Capture == Control) s.Capture = nullptr;
  if (s.DestroyedHook) s.DestroyedHook(Control);
  orv_access::Dying(Control);
}

}  // namespace orv_controls

// ------------------------------------------------------- control guards ---

TControl::~TControl() {
  // The flag spares controls without a guard the map lookup.
  if (FWatched) TControlWatch::Forget(this);
}

void TControlWatch::Forget(const TControl* Control) {
  auto& w = State().Watches;
  auto it = w.find(Control);
  if (it == w.end()) return;
  // The record is flagged but not deleted, because guards still hold it; the last of them deletes
  // it. Erasing the entry frees the address as a key, so a new control allocated there gets a
  // record of its own.
  it->second->Alive = false;
  w.erase(it);
}

TControlGuard::TControlGuard(const TControl* Control) {
  if (!Control) return;
  auto& w = State().Watches;
  // One lookup finds or creates the entry; the null placeholder of a new entry is replaced right
  // below.
  auto [it, added] = w.try_emplace(Control, nullptr);
  if (added) {
    it->second = new TControlWatch{Control};
    const_cast<TControl*>(Control)->FWatched = true;
  } else {
    ++it->second->Refs;
  }
  FWatch = it->second;
}

TControlGuard::TControlGuard(const TControlGuard& Other) : FWatch(Other.FWatch) {
  if (FWatch) ++FWatch->Refs;
}

TControlGuard& TControlGuard::operator=(const TControlGuard& Other) {
  if (this != &Other) {
    // The copy takes a reference to the new record; after the swap it holds the old one, which its
    // destructor releases.
    TControlGuard copy(Other);
    std::swap(FWatch, copy.FWatch);
  }
  return *this;
}

TControlGuard::~TControlGuard() {
  if (!FWatch || --FWatch->Refs > 0) return;
  // While the control lives, the entry and the flag must go too, or a later guard would find a
  // deleted record in the map. For a dead control Forget has already erased the entry, and
  // touching Control would access freed memory.
  if (FWatch->Alive) {
    State().Watches.erase(FWatch->Control);
    const_cast<TControl*>(FWatch->Control)->FWatched = false;
  }
  delete FWatch;
}

bool TControlGuard::Alive() const { return FWatch && FWatch->Alive; }

// ---------------------------------------------- handles and messages ---

LRESULT SendMessage(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  TWinControl* c = FindControl(Wnd);
  return c ? c->Perform(Msg, WParam, LParam) : 0;
}

bool PostMessage(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  // True means queued, not delivered: the window may still go away before its turn.
  if (!FindControl(Wnd)) return false;
  State().Posted.push_back({Wnd, TMessage{Msg, WParam, LParam, 0}});
  return true;
}

bool ProcessPostedMessages() {
  auto& s = State();
  bool any = false;
  while (!s.Posted.empty()) {
    // Copied and popped before delivery, since the handler may post more messages or call this
    // function again. Messages posted meanwhile are handled by the same loop, in posting order.
    TPosted p = s.Posted.front();
    s.Posted.pop_front();
    if (TWinControl* c = FindControl(p.Wnd)) {
      c->Perform(p.Message);
      any = true;
    }
  }
  return any;
}

bool HasPostedMessages() { return !State().Posted.empty(); }

TWinControl* FindControl(HWND Wnd) {
  if (!Wnd) return nullptr;
  auto& w = State().Windows;
  auto it = w.find(Wnd);
  return it == w.end() ? nullptr : it->second;
}

bool IsWindow(HWND Wnd) { return FindControl(Wnd) != nullptr; }

// ------------------------------------------- focus, capture, keyboard ---

TWinControl* FocusedWindow() { return State().Focus; }

HWND GetFocus() {
  TWinControl* f = State().Focus;
  return f ? f->Handle() : nullptr;
}

void SetWindowFocus(TWinControl* Control) {
  auto& s = State();
  if (s.Focus == Control) return;
  if (Control && Control->IsDestroying()) Control = nullptr;
  TWinControl* old = s.Focus;
  HWND oldWnd = old ? old->Handle() : nullptr;
  HWND newWnd = Control ? Control->Handle() : nullptr;
  // The old control already reads Focused() false while it handles
  // WM_KILLFOCUS, so that what it draws then shows it unfocused.
  s.Focus = nullptr;
  if (old && !old->IsDestroying()) old->Perform(WM_KILLFOCUS, reinterpret_cast<WPARAM>(newWnd), 0);
  // A WM_KILLFOCUS handler that moved the focus itself has the last word.
  if (s.Focus != nullptr || !Control) return;
  // The handler may have freed the control that was to receive the focus.
  if (FindControl(newWnd) != Control) return;
  s.Focus = Control;
  Control->Perform(WM_SETFOCUS, reinterpret_cast<WPARAM>(oldWnd), 0);
  orv_access::Flush();
}

TControl* GetCaptureControl() { return State().Capture; }

void SetCaptureControl(TControl* Control) { State().Capture = Control; }

SHORT GetKeyState(Integer VirtualKey) {
  if (VirtualKey < 0 || VirtualKey > 255) return 0;
  // A key that is down reads as negative, which is what the shift state functions test for.
  return State().Keys[static_cast<size_t>(VirtualKey)] ? static_cast<SHORT>(-128) : 0;
}

void SetKeyState(Integer VirtualKey, bool Down) {
  if (VirtualKey < 0 || VirtualKey > 255) return;
  auto& k = State().Keys;
  k[static_cast<size_t>(VirtualKey)] = Down;
  // The sided keys also move the generic one, as the platform reports them.
  auto generic = [&](Integer left, Integer right, Integer both) {
    // With both shift keys held, releasing VK_LSHIFT leaves VK_SHIFT down because VK_RSHIFT still
    // is. Setting VK_SHIFT itself does not touch the sided keys.
    if (VirtualKey == left || VirtualKey == right)
      k[static_cast<size_t>(both)] = k[static_cast<size_t>(left)] || k[static_cast<size_t>(right)];
  };
  generic(VK_LSHIFT, VK_RSHIFT, VK_SHIFT);
  generic(VK_LCONTROL, VK_RCONTROL, VK_CONTROL);
  generic(VK_LMENU, VK_RMENU, VK_MENU);
}

TShiftState KeyboardShiftState() {
  TShiftState r;
  if (GetKeyState(VK_SHIFT) < 0) r.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) r.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) r.Include(ssAlt);
  return r;
}

void SetControlDestroyedHook(TControlDestroyedHook Hook) { State().DestroyedHook = std::move(Hook); }

// --------------------------------------------------------- paint queue ---

bool HasQueuedPaints() {
  for (TWinControl* c : State().PaintQueue)
    if (c && c->Showing() && c->Surface()) return true;
  return false;
}

bool PaintQueuedWindows() {
  auto& s = State();
  std::vector<TWinControl*> round;
  for (TWinControl* c : s.PaintQueue)
    if (c && c->Showing() && c->Surface()) round.push_back(c);
  if (round.empty()) return false;
  std::stable_sort(round.begin(), round.end(),
                   [](const TWinControl* a, const TWinControl* b) { return Depth(a) < Depth(b); });
  for (TWinControl* c : round) {
    // An earlier paint handler may have freed or repainted this one.
    if (!orv_controls::IsPaintQueued(c)) continue;
    c->Perform(WM_PAINT, 0, 0);
    orv_controls::UnqueuePaint(c);
  }
  return true;
}

// ------------------------------------------ accelerators, shift states ---

namespace {

Char FoldCase(Char c) {
  if (c >= 'a' && c <= 'z') return c - ('a' - 'A');
  // Latin-1 small letters à..þ (except the division sign) map 0x20 down.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  return c;
}

}  // namespace

Char GetHotkey(const String& Caption) {
  for (size_t i = 0; i < Caption.size(); ++i) {
    if (Caption[i] != '&') continue;
    if (i + 1 >= Caption.size()) return 0;
    if (Caption[i + 1] == '&') {
      ++i;  // "&&" is a plain ampersand
      continue;
    }
    return DecodeUtf8At(Caption, i + 1).CodePoint;
  }
  return 0;
}

bool IsAccel(Char VK, const String& Caption) {
  Char hot = GetHotkey(Caption);
  // The zero test keeps a VK of 0 from matching a caption without a hotkey.
  return hot != 0 && FoldCase(hot) == FoldCase(VK);
}

TShiftState KeyDataToShiftState(LPARAM KeyData) {
  TShiftState r;
  if (GetKeyState(VK_SHIFT) < 0) r.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) r.Include(ssCtrl);
  // Alt comes from the message's own flag, the other two from the recorded key state.
  if (KeyData & KF_ALTDOWN_BIT) r.Include(ssAlt);
  return r;
}

TShiftState KeysToShiftState(WPARAM Keys) {
  TShiftState r;
  if (Keys & MK_SHIFT) r.Include(ssShift);
  if (Keys & MK_CONTROL) r.Include(ssCtrl);
  if (Keys & MK_LBUTTON) r.Include(ssLeft);
  if (Keys & MK_RBUTTON) r.Include(ssRight);
  if (Keys & MK_MBUTTON) r.Include(ssMiddle);
  // The mouse key flags read above have no bit for Alt, so it is taken from the keyboard state.
  if (GetKeyState(VK_MENU) < 0) r.Include(ssAlt);
  return r;
}

// Alt is dropped here, so converting back with KeysToShiftState reports the Alt key as it stands
// at that moment.
WPARAM ShiftStateToKeys(TShiftState Shift) {
  WPARAM k = 0;
  if (Shift.Contains(ssShift)) k |= MK_SHIFT;
  if (Shift.Contains(ssCtrl)) k |= MK_CONTROL;
  if (Shift.Contains(ssLeft)) k |= MK_LBUTTON;
  if (Shift.Contains(ssRight)) k |= MK_RBUTTON;
  if (Shift.Contains(ssMiddle)) k |= MK_MBUTTON;
  return k;
}
