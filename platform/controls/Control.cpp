// TControl: parent, bounds, appearance, messages and the mouse.
#include <algorithm>

#include "platform/controls/Accessible.h"
#include "platform/controls/Controls.h"
#include "platform/controls/WindowServices.h"
#include "platform/graphics/Graphics.h"
#include "platform/streaming/TypInfo.h"

void TSubObjectFreer::operator()(TFont* Object) const { Object->Free(); }
void TSubObjectFreer::operator()(TBitmap* Object) const { Object->Free(); }
void TSubObjectFreer::operator()(TCanvas* Object) const { Object->Free(); }

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetOwnerNotices(false);
}

void TControl::Destroy() {
  // The death is announced and the parent left while this control's own fields still stand; the
  // inherited part goes last.
  orv_controls::ControlDying(this);
  if (FParent) FParent->RemoveControl(this);
  inherited::Destroy();
}

// ------------------------------------------------------------- parent ---

void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  if (AParent) {
    // Climbs from the new parent to the top. Meeting this control means AParent is the control
    // itself or lies inside it, and the resulting cycle would keep loops over FParent, such as the
    // one in ClientOrigin, from ending.
    for (const TControl* p = AParent; p; p = p->FParent)
      if (p == this) throw EInvalidOperation("A control cannot have itself as its parent");
  }
  // Leaving the old parent moves the focus, whose handlers may free this
  // control or the new parent.
  TControlGuard self(this), target(AParent);
  if (FParent) FParent->RemoveControl(this);
  // With a null AParent the control simply stays without a parent.
  if (AParent && self.Alive() && target.Alive()) AParent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* Value) {
  if (!Value) {
    SetParent(nullptr);
    return;
  }
  // A component that is not a TWinControl raises EInvalidCast here, before the old parent is
  // touched.
  SetParent(Value->As<TWinControl>());
}

void TControl::Loaded() {
  inherited::Loaded();
  UpdateAnchorRules();
  // A hidden control plays no part in the layout (and a description of many
  // hidden pages would otherwise realign their parent once for each); nor
  // does one that is neither aligned nor anchored beyond the top-left corner,
  // which its parent's alignment never moves (a description of many buttons
  // on one page would realign the page once for each).
  if (FParent && !FParent->IsLoading() && IsVisibleHere() && MovedByAlignment()) FParent->Realign();
}

// ------------------------------------------------------------- bounds ---

void TControl::SetLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
void TControl::SetTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
void TControl::SetWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
void TControl::SetHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }

// The single-side setters and the client-size setters all end here. The order matters: the new
// bounds are stored and the anchor distances taken before BoundsChanged runs handlers, and the
// parent aligns last, with the final size.
void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // Clamped before the comparison, so SetWidth(-5) on a control of width 0 counts as no change.
  // Positions are not limited.
  AWidth = std::clamp(AWidth, 0, MaxControlSide);
  AHeight = std::clamp(AHeight, 0, MaxControlSide);
  bool sizeChanged = AWidth != FWidth || AHeight != FHeight;
  bool moved = ALeft != FLeft || ATop != FTop;
  if (sizeChanged || moved) {
    // A graphic control is drawn on its parent, which is therefore told once before the old place
    // is given up and once more after the move.
    if (FParent && !Is<TWinControl>()) FParent->Invalidate();
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // Bounds set while the parent is aligning are a result of the layout. Measuring from them
    // would replace the distances that the layout starts from.
    if (!FParent || !FParent->FAligning) UpdateAnchorRules();
    if (sizeChanged) {
      // Resize and what it sets off (a control placing its pages moves the
      // focus, and OnExit may free this control) end the change there.
      TControlGuard self(this);
      BoundsChanged(true);
      if (!self.Alive()) return;
    } else {
      BoundsChanged(false);
    }
    // A graphic control is part of its parent's picture; a windowed one has
    // its own surface and only needs composing again.
    if (FParent && FVisible && !Is<TWinControl>()) FParent->Invalidate();
  }
  // Also an unchanged call lets the parent re-place an aligned control, so
  // that a parent whose AdjustClientRect answer moved puts it right again.
  // Aligning passes over hidden controls, so a hidden one cannot move the
  // layout: skipping it keeps sizing many hidden pages linear (showing the
  // control aligns it).
  if (IsVisibleHere()) RequestAlign();
}

void TControl::BoundsChanged(bool SizeChanged) {
  // While loading, a change of size does not fire OnResize.
  if (SizeChanged && !IsLoading()) Resize();
}

// In the control's own coordinates, so the corner is (0, 0) wherever the parent has placed it.
TRect TControl::ClientRect() const { return Rect(0, 0, FWidth, FHeight); }

// Changes the whole width by the difference wanted in the client width, so a frame around the
// client area is kept: with width 100 and client width 96, asking for 50 sets 100 + (50 - 96) =
// 54.
void TControl::SetClientWidth(Integer Value) { SetWidth(WrapAdd(FWidth, WrapSub(Value, ClientWidth()))); }
void TControl::SetClientHeight(Integer Value) { SetHeight(WrapAdd(FHeight, WrapSub(Value, ClientHeight()))); }

// Adds up the offsets below the topmost control, whose own Left and Top are left out: its corner
// is the origin of the screen coordinates used here. A button at (10, 5) in a panel at (20, 30) on
// a top control at (100, 100) gives (30, 35).
TPoint TControl::ClientOrigin() const {
  TPoint p;
  for (const TControl* c = this; c->FParent; c = c->FParent) {
    p.X = WrapAdd(p.X, c->FLeft);
    p.Y = WrapAdd(p.Y, c->FTop);
  }
  return p;
}

TPoint TControl::ClientToScreen(TPoint P) const {
  TPoint o = ClientOrigin();
  return {WrapAdd(P.X, o.X), WrapAdd(P.Y, o.Y)};
}

// WrapSub exactly undoes the WrapAdd of ClientToScreen, so a point survives the round trip even
// where the sum wraps around.
TPoint TControl::ScreenToClient(TPoint P) const {
  TPoint o = ClientOrigin();
  return {WrapSub(P.X, o.X), WrapSub(P.Y, o.Y)};
}

// Stops at AParent without adding its offset. If AParent is null or not an ancestor, the climb
// runs to the top and, unlike ClientOrigin, includes the topmost control's Left and Top.
TPoint TControl::ClientToParent(TPoint P, const TWinControl* AParent) const {
  for (const TControl* c = this; c && c != AParent; c = c->FParent) {
    P.X = WrapAdd(P.X, c->FLeft);
    P.Y = WrapAdd(P.Y, c->FTop);
  }
  return P;
}

// Called when something that decides this control's part in the parent's layout changes:
// visibility, Align, the anchors, or whether its anchor distances are valid.
void TControl::AlignMembersChanged() {
  if (FParent) ++FParent->FAlignMembersVersion;
}

void TControl::RequestAlign() {
  // The FAligning test stops recursion: a SetBounds made during the parent's alignment comes back
  // here and would otherwise start Realign inside itself.
  if (FParent && FAlign != alNone && !FParent->FAligning) FParent->Realign();
}

bool TControl::MovedByAlignment() const { return FAlign != alNone || !(FAnchors == TAnchors{akLeft, akTop}); }

void TControl::UpdateAnchorRules() {
  // Only a control anchored beyond the top-left corner is one of the
  // parent's anchored members by its rules.
  const bool member = !(FAnchors == TAnchors{akLeft, akTop});
  if (!FParent || IsLoading()) {
    if (FAnchorRulesValid && member) AlignMembersChanged();
    FAnchorRulesValid = false;
    return;
  }
  TRect pc = FParent->ClientRect();
  FAnchorParentSize = {pc.Width(), pc.Height()};
  FAnchorDistances = Rect(FLeft, FTop, WrapSub(pc.Width(), WrapAdd(FLeft, FWidth)),
                          WrapSub(pc.Height(), WrapAdd(FTop, FHeight)));
  if (!FAnchorRulesValid && member) AlignMembersChanged();
  FAnchorRulesValid = true;
}

void TControl::Resize() { OnResize(this); }

// ------------------------------------------------ appearance and state ---

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  if (FParent && !Is<TWinControl>()) FParent->Invalidate();
  FVisible = Value;
  orv_access::Changed(this);
  if (FParent) FParent->AlignMemberVisibilityChanged(this);
  TControlGuard self(this);
  Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
  if (!self.Alive()) return;
  if (FVisible) orv_controls::QueueShown(this);
  else orv_controls::UnqueueTree(this);
  RequestAlign();
}

void TControl::Show() { SetVisible(true); }
void TControl::Hide() { SetVisible(false); }

bool TControl::IsShownByDesigner() const { return IsDesigning() && !FControlStyle.Contains(csNoDesignVisible); }

void TControl::SetControlStyle(TControlStyle Value) {
  if (Value == FControlStyle) return;
  FControlStyle = Value;
  // The designer shows a control by its style.
  AlignMembersChanged();
}

// True only if each control on the way up is visible and the topmost one is a windowed focus root.
// The design-time exception does not extend to that root, whose FVisible itself must be set.
bool TControl::Showing() const {
  const TControl* c = this;
  for (; c->FParent; c = c->FParent)
    if (!c->IsVisibleHere()) return false;
  const auto* top = dynamic_cast<const TWinControl*>(c);
  return top && TControlAccess::IsFocusRoot(top) && c->FVisible;
}

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  orv_access::Changed(this);
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  static const TAnchors AnchorsOfAlign[] = {
      {akLeft, akTop},                    // alNone
      {akLeft, akTop, akRight},           // alTop
      {akLeft, akRight, akBottom},        // alBottom
      {akLeft, akTop, akBottom},          // alLeft
      {akRight, akTop, akBottom},         // alRight
      {akLeft, akTop, akRight, akBottom}, // alClient
      {akLeft, akTop},                    // alCustom
  };
  FAlign = Value;
  FAnchors = AnchorsOfAlign[Value];
  AlignMembersChanged();
  if (FParent && !FParent->FAligning) FParent->Realign();
}

void TControl::SetAnchors(TAnchors Value) {
  if (!(FAnchors == Value)) AlignMembersChanged();
  FAnchors = Value;
  // Runs even for an unchanged set, so assigning the anchors again measures the distances afresh
  // from the current bounds.
  UpdateAnchorRules();
}

void TControl::SetBiDiMode(TBiDiMode Value) {
  if (FBiDiMode == Value) return;
  FBiDiMode = Value;
  // An explicit choice ends following the parent, as it does for Color and ShowHint. Assigning the
  // value already held returns earlier and leaves the flag alone.
  FParentBiDiMode = false;
  Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool Value) {
  if (FParentBiDiMode == Value) return;
  FParentBiDiMode = Value;
  if (Value) ParentBiDiModeChanged();
}

void TControl::ParentBiDiModeChanged() {
  if (!FParentBiDiMode || !FParent) return;
  TBiDiMode m = FParent->BiDiMode();
  if (m != FBiDiMode) {
    // Written directly because SetBiDiMode would clear FParentBiDiMode and so stop the control
    // from following; ParentColorChanged does the same with FColor.
    FBiDiMode = m;
    Perform(CM_BIDIMODECHANGED, 0, 0);
  }
}

TFont* TControl::Font() const {
  if (!FFont) {
    // What the font would hold had it followed every change: the parent's,
    // or the default. Taking it changes nothing, so nothing is told.
    FFont.reset(new TFont());
    // Asking the parent may in turn create its font, and so on up the chain for as long as the
    // controls follow their parents.
    if (FParentFont && FParent) FFont->Assign(FParent->Font());
    // Attached after the copy, so that creating the font does not reach FontChange, which would
    // clear FParentFont.
    FFont->OnChange = TNotifyEvent(const_cast<TControl*>(this), &TControl::FontChange);
  }
  return FFont.get();
}

void TControl::SetFont(TFont* Value) {
  // Copies the contents into the control's own font, so the caller keeps Value; null is ignored.
  if (Value) Font()->Assign(Value);
}

void TControl::FontChange(TObject*) {
  // FFontPassing tells a font handed down by ParentFontChanged from a change made to this font
  // directly; only the latter ends following the parent.
  if (!FFontPassing) FParentFont = false;
  FontChanged();
}

void TControl::FontChanged() { Perform(CM_FONTCHANGED, 0, 0); }

void TControl::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  if (Value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!FParentFont || !FParent) return;
  // A font not made yet takes the parent's when it is; the change is told
  // as if it had been copied.
  if (!FFont) {
    FontChanged();
    return;
  }
  FFontPassing = true;
  try {
    FFont->Assign(FParent->Font());
  } catch (...) {
    // Left set after an exception, the flag would make later direct changes look like the
    // parent's, and FParentFont would stay on.
    FFontPassing = false;
    throw;
  }
  FFontPassing = false;
}

void TControl::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  FParentColor = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  if (Value) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!FParentColor || !FParent) return;
  if (FParent->Color() != FColor) {
    FColor = FParent->Color();
    Perform(CM_COLORCHANGED, 0, 0);
  }
}

void TControl::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

// The nearest choice wins, where crDefault means none: first the control's own cursor, then the
// one of its class, then the same two for each ancestor.
TCursor TControl::ShownCursor() const {
  for (const TControl* c = this; c; c = c->FParent) {
    if (c->FCursor != crDefault) return c->FCursor;
    if (TCursor own = c->ClassCursor(); own != crDefault) return own;
  }
  return crDefault;
}

void TControl::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  FParentShowHint = false;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
  if (FParentShowHint == Value) return;
  FParentShowHint = Value;
  if (Value && FParent) {
    FShowHint = FParent->ShowHint();
    Perform(CM_SHOWHINTCHANGED, 0, 0);
  }
}

void TControl::SetCaption(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  orv_access::Changed(this);
  Perform(CM_TEXTCHANGED, 0, 0);
}

// ---------------------------------------------------- order, painting ---

void TControl::BringToFront() {
  // FControls runs from back to front, so the last entry is the frontmost. The test for empty must
  // precede back(), which needs an element.
  if (!FParent || FParent->FControls.empty() || FParent->FControls.back() == this) return;
  FParent->MoveChild(this, FParent->FControls.size() - 1);
}

void TControl::SendToBack() {
  if (!FParent || FParent->FControls.empty() || FParent->FControls.front() == this) return;
  FParent->MoveChild(this, 0);
}

void TControl::Invalidate() {
  orv_access::Changed(this);
  if (FParent) FParent->Invalidate();
}

void TControl::Repaint() {
  if (FParent) FParent->Repaint();
}

void TControl::Update() {
  if (FParent) FParent->Update();
}

// ------------------------------------------------------------ messages ---

LRESULT TControl::Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  // Delivered by a direct call, so the handlers have finished when Perform returns. The record is
  // a local, and its Result can still be read if a handler has freed this control.
  TMessage m{Msg, WParam, LParam, 0};
  WndProc(m);
  return m.Result;
}

void TControl::DefaultHandler(TMessage& Message) { Message.Result = 0; }

// Sorts messages into mouse input, own changes that call for repainting, and CM_PARENT... notices.
// Each of those notices takes effect only while the matching parent flag is set. The rest go to
// DefaultHandler, which answers 0.
void TControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      HandleMouseMessage(Message);
      return;
    case WM_MOUSEWHEEL:
      HandleMouseWheel(Message);
      return;
    case CM_VISIBLECHANGED:
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
    case CM_TEXTCHANGED:
    case CM_BIDIMODECHANGED:
      Invalidate();
      return;
    case CM_PARENTFONTCHANGED:
      ParentFontChanged();
      return;
    case CM_PARENTCOLORCHANGED:
      ParentColorChanged();
      return;
    case CM_PARENTBIDIMODECHANGED:
      ParentBiDiModeChanged();
      return;
    case CM_PARENTSHOWHINTCHANGED:
      if (FParentShowHint && FParent && FParent->ShowHint() != FShowHint) {
        FShowHint = FParent->ShowHint();
        Perform(CM_SHOWHINTCHANGED, 0, 0);
      }
      return;
    default:
      DefaultHandler(Message);
  }
}

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool Value) {
  if (Value) SetCaptureControl(this);
  else if (GetCaptureControl() == this) SetCaptureControl(nullptr);
}

void TControl::HandleMouseMessage(TMessage& Message) {
  // A local copy, so the message itself keeps its number. The subtraction below serves all three
  // buttons because each has the same distance between its press and its double click.
  Cardinal msg = Message.Msg;
  // A control that does not ask for double clicks sees them as presses.
  if (!FControlStyle.Contains(csDoubleClicks) &&
      (msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK))
    msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
  Integer x = GetXLParam(Message.LParam);
  Integer y = GetYLParam(Message.LParam);
  TShiftState shift = KeysToShiftState(Message.WParam);
  Message.Result = 0;
  switch (msg) {
    case WM_MOUSEMOVE:
      if (!FControlStyle.Contains(csNoStdEvents)) MouseMove(shift, x, y);
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // With the capture, the release arrives here even if the pointer has left the control by
      // then; the release branch counts on that to clear csClicked.
      if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
      // Only arms the click; Click runs at the release. The second press of a double click arms it
      // too, giving MouseDown, DblClick, Click, MouseUp.
      if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
      FControlState.Include(csLButtonDown);
      if (msg == WM_LBUTTONDBLCLK) {
        shift.Include(ssDouble);
        // The press's handlers may free the control before the double click
        // is reported.
        TControlGuard self(this);
        if (!FControlStyle.Contains(csNoStdEvents)) MouseDown(mbLeft, shift, x, y);
        if (self.Alive()) DblClick();
        return;
      }
      if (!FControlStyle.Contains(csNoStdEvents)) MouseDown(mbLeft, shift, x, y);
      return;
    case WM_LBUTTONUP: {
      FControlState.Exclude(csLButtonDown);
      if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
      if (FControlState.Contains(csClicked)) {
        // Cleared before Click, so that a release handled while OnClick is still running does not
        // click a second time.
        FControlState.Exclude(csClicked);
        // Letting go outside the control cancels the click, but MouseUp is still reported.
        if (ClientRect().Contains(x, y)) {
          // OnClick may free the control (a "Remove" button removing its own page).
          TControlGuard self(this);
          Click();
          if (!self.Alive()) return;
        }
      }
      if (!FControlStyle.Contains(csNoStdEvents)) MouseUp(mbLeft, shift, x, y);
      return;
    }
    // The right and middle buttons report presses and releases only: they neither capture the
    // mouse nor lead to Click or DblClick.
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      if (msg == WM_RBUTTONDBLCLK) shift.Include(ssDouble);
      if (!FControlStyle.Contains(csNoStdEvents)) MouseDown(mbRight, shift, x, y);
      return;
    case WM_RBUTTONUP:
      if (!FControlStyle.Contains(csNoStdEvents)) MouseUp(mbRight, shift, x, y);
      return;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      if (msg == WM_MBUTTONDBLCLK) shift.Include(ssDouble);
      if (!FControlStyle.Contains(csNoStdEvents)) MouseDown(mbMiddle, shift, x, y);
      return;
    case WM_MBUTTONUP:
      if (!FControlStyle.Contains(csNoStdEvents)) MouseUp(mbMiddle, shift, x, y);
      return;
    default:
      return;
  }
}

void TControl::HandleMouseWheel(TMessage& Message) {
  TShiftState shift = KeysToShiftState(LoWord(Message.WParam));
  // The high word carries a sign: 0xFF88 must become -120, and without the cast it would read as
  // 65416.
  Integer delta = static_cast<int16_t>(HiWord(Message.WParam));
  TPoint pos{GetXLParam(Message.LParam), GetYLParam(Message.LParam)};
  // The answer 1 tells the sender that the wheel turn was used.
  Message.Result = DoMouseWheel(shift, delta, pos) ? 1 : 0;
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y) { OnMouseMove(this, Shift, X, Y); }

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  OnMouseUp(this, Button, Shift, X, Y);
}

bool TControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  // Starts as false, so the turn counts as unhandled unless an OnMouseWheel handler sets it.
  bool handled = false;
  OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  return handled;
}

void TControl::Click() { OnClick(this); }
void TControl::DblClick() { OnDblClick(this); }

// Every program with a control finds the controls' classes in descriptions.
namespace {
const bool ControlClassesListed = AddClassRegistration(RegisterControlClasses);
}  // namespace
