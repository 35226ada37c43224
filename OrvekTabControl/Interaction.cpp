// Hit testing and the mouse: which element lies under a point, the hover and
// press state the renderer shows, and the three mouse actions (select a tab,
// scroll by one tab, close the active tab), all taken on the release of the
// left button over the element it was pressed on.
//
// Sections: message routing; hit test; press, move, release and leave.
#include "OrvekTabControl/OrvekTabControl.h"

namespace {

// The elements that have a pressed look (the tabs have none).
bool IsButtonCode(Integer Code) { return Code == hiBackArrow || Code == hiForwardArrow || Code == hiCloseButton; }

}  // namespace

// ------------------------------------------------------ message routing ---

void TOrvekTabControl::WndProc(TMessage& Message) {
  // A child comes or goes.
  if (Message.Msg == CM_CONTROLCHANGE) {
    FPagesSettled = false;
    ShownTabsChanged();
  }
  switch (Message.Msg) {
    case CM_MOUSELEAVE: CMMouseLeave(Message); return;
    case CN_KEYDOWN: CNKeyDown(Message); return;
    case CM_DIALOGCHAR: CMDialogChar(Message); return;
    case CM_DIALOGKEY: CMDialogKey(Message); return;
    case WM_SETFOCUS: WMSetFocus(Message); return;
    case WM_KILLFOCUS: WMKillFocus(Message); return;
    case CM_BIDIMODECHANGED:
      // The strip's direction changed: what is drawn must agree with what a
      // click hits from now on.
      inherited::WndProc(Message);
      RedrawBuffer();
      return;
    default:
      if (!TabControlMessage(Message)) inherited::WndProc(Message);
  }
}

// ------------------------------------------------------------- hit test ---

void TOrvekTabControl::UpdateHotItem(Integer X, Integer Y) {
  TOrvekTabLayout layout = StripLayout();
  Integer code = hiNone;
  if (layout.InBand(X, Y)) {
    layout.SetArrows(GetArrowSize(), CanScrollBack(), CanScrollForward());
    code = layout.ArrowAt(X, Y);
    // The tab area never overlaps a present arrow's zone.
    const Integer shown = layout.ShownIndexAt(X, Y);
    if (shown != hiNone) code = shown;

    // Shown position to page index: hidden tabs take no slot.
    if (code >= GetPageCount()) code = hiNone;
    if (code >= 0) {
      Integer left = code;
      code = hiNone;
      for (Integer i = 0; i < GetPageCount(); ++i) {
        if (!IsTabShown(ChildSheet(i + 1))) continue;
        if (left-- == 0) {
          code = i;
          break;
        }
      }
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
  FLeftButtonDown = Button == mbLeft;
  FPressedItem = Button == mbLeft ? FHotItem : hiNone;
  // Only the active tab takes the focus on a press; other tabs are
  // selected by the release and leave the focus where it is.
  if (FPressedItem != hiNone && FPressedItem == GetTabIndex() && CanFocus()) {
    TControlGuard self(this);
    SetFocus();
    if (!self.Alive()) return;  // freed by the OnExit or OnEnter handlers of the focus change
  }
  RedrawBuffer();
  inherited::MouseDown(Button, Shift, X, Y);
}

void TOrvekTabControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  FLastMouseX = X;
  FLastMouseY = Y;
  UpdateHotItem(X, Y);
  inherited::MouseMove(Shift, X, Y);
}

void TOrvekTabControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // An arrow or close button under the mouse is drawn pressed while the left
  // button is held; whatever the release does, that look must go.
  bool pressedLook = FLeftButtonDown && IsButtonCode(FHotItem);
  FLeftButtonDown = false;
  if (FPressedItem == FHotItem) {
    // A page switch moves the focus off the page left, and the close request
    // runs the application's handlers: either may free this control.
    TControlGuard self(this);
    switch (FPressedItem) {
      case hiNone: break;
      case hiBackArrow:
        SetTabOffset(FTabOffset - 1);
        pressedLook = false;  // SetTabOffset rendered
        break;
      case hiForwardArrow:
        SetTabOffset(FTabOffset + 1);
        pressedLook = false;
        break;
      case hiCloseButton: DoCloseTab(); break;
      default: SetTabIndex(FPressedItem); break;
    }
    if (!self.Alive()) return;
    UpdateHotItem(FLastMouseX, FLastMouseY);
  }
  if (pressedLook) RedrawBuffer();
  inherited::MouseUp(Button, Shift, X, Y);
}

void TOrvekTabControl::CMMouseLeave(TMessage& Message) {
  UpdateHotItem(-1, -1);
  inherited::WndProc(Message);
}
