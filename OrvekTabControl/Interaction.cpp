// Hit testing and the mouse: which element lies under a point, the hover and
// press state the renderer shows, and the three mouse actions (select a tab,
// scroll by one tab, close the active tab), all taken on the release of the
// left button over the element it was pressed on.
//
// Sections: message routing; hit test; press, move, release and leave.
#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/Private.h"

namespace {

// The elements that have a pressed look (the tabs have none).
bool IsButtonCode(Integer Code) { return Code == hiBackArrow || Code == hiForwardArrow || Code == hiCloseButton; }

}  // namespace

// ------------------------------------------------------ message routing ---

void TOrvekTabControl::WndProc(TMessage& Message) {
  // A child comes or goes.
  if (Message.Msg == CM_CONTROLCHANGE) {
    FPrivate->FPagesSettled = false;
    FPrivate->ShownTabsChanged();
  }
  switch (Message.Msg) {
    case CM_MOUSELEAVE: FPrivate->CMMouseLeave(Message); return;
    case CN_KEYDOWN: FPrivate->CNKeyDown(Message); return;
    case CM_DIALOGCHAR: FPrivate->CMDialogChar(Message); return;
    case CM_DIALOGKEY: FPrivate->CMDialogKey(Message); return;
    case WM_SETFOCUS: FPrivate->WMSetFocus(Message); return;
    case WM_KILLFOCUS: FPrivate->WMKillFocus(Message); return;
    case CM_BIDIMODECHANGED:
      // The strip's direction changed: what is drawn must agree with what a
      // click hits from now on.
      inherited::WndProc(Message);
      FPrivate->RedrawBuffer();
      return;
    default:
      if (!FPrivate->TabControlMessage(Message)) inherited::WndProc(Message);
  }
}

// ------------------------------------------------------------- hit test ---

void TOrvekTabControl::TPrivate::UpdateHotItem(Integer X, Integer Y) {
  TOrvekTabLayout layout = StripLayout();
  Integer code = hiNone;
  if (layout.InBand(X, Y)) {
    PlaceArrows(layout, TOrvekTabArrowUse::Zones, CanScrollBack(), CanScrollForward());
    code = layout.ArrowAt(X, Y);
    // The tab area never overlaps a present arrow's zone.
    const Integer shown = layout.ShownIndexAt(X, Y);
    if (shown != hiNone) {
      // The tab in that slot of the walk the renderer draws (hidden tabs
      // take none), if there is one.
      const Integer k = shown - Integer(FTabOffset);
      code = hiNone;
      WalkShownTabs(FTabOffset, [&](Integer Index, TOrvekTabSheet*, Integer At) {
        if (At < k) return true;
        code = Index;
        return false;
      });
    }
  }

  // The renderer leaves the rectangle empty while no close button is drawn,
  // so a close button scrolled away (or gone with the selection) is never hit.
  if (FDrawCloseButton && FCloseButtonRect.Contains(X, Y)) code = hiCloseButton;

  if (code != FHotItem) {
    const Integer old = FHotItem;
    FHotItem = code;
    RedrawHotChange(old);
  }
}

// ---------------------------------------- press, move, release and leave ---

void TOrvekTabControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The second press of a double click is a plain press here: Shift is not
  // examined, so a double click on an arrow scrolls twice.
  FPrivate->FLeftButtonDown = Button == mbLeft;
  FPrivate->FPressedItem = Button == mbLeft ? FPrivate->FHotItem : hiNone;
  // Only the active tab takes the focus on a press; other tabs are
  // selected by the release and leave the focus where it is.
  if (FPrivate->FPressedItem != hiNone && FPrivate->FPressedItem == GetTabIndex() && CanFocus()) {
    TControlGuard self(this);
    SetFocus();
    if (!self.Alive()) return;  // freed by the OnExit or OnEnter handlers of the focus change
  }
  FPrivate->RedrawBuffer();
  inherited::MouseDown(Button, Shift, X, Y);
}

void TOrvekTabControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  FPrivate->FLastMouseX = X;
  FPrivate->FLastMouseY = Y;
  FPrivate->UpdateHotItem(X, Y);
  inherited::MouseMove(Shift, X, Y);
}

void TOrvekTabControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // An arrow or close button under the mouse is drawn pressed while the left
  // button is held; whatever the release does, that look must go.
  bool pressedLook = FPrivate->FLeftButtonDown && IsButtonCode(FPrivate->FHotItem);
  FPrivate->FLeftButtonDown = false;
  if (FPrivate->FPressedItem == FPrivate->FHotItem) {
    // A page switch moves the focus off the page left, and the close request
    // runs the application's handlers: either may free this control.
    TControlGuard self(this);
    switch (FPrivate->FPressedItem) {
      case hiNone: break;
      case hiBackArrow:
        SetTabOffset(FPrivate->FTabOffset - 1);
        pressedLook = false;  // SetTabOffset rendered
        break;
      case hiForwardArrow:
        SetTabOffset(FPrivate->FTabOffset + 1);
        pressedLook = false;
        break;
      case hiCloseButton: FPrivate->DoCloseTab(); break;
      default: SetTabIndex(FPrivate->FPressedItem); break;
    }
    if (!self.Alive()) return;
    FPrivate->UpdateHotItem(FPrivate->FLastMouseX, FPrivate->FLastMouseY);
  }
  if (pressedLook) FPrivate->RedrawBuffer();
  inherited::MouseUp(Button, Shift, X, Y);
}

void TOrvekTabControl::TPrivate::CMMouseLeave(TMessage& Message) {
  UpdateHotItem(-1, -1);
  FControl->inherited::WndProc(Message);
}
