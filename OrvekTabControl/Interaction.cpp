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
  switch (Message.Msg) {
    case CM_MOUSELEAVE: CMMouseLeave(Message); return;
    case CN_KEYDOWN: CNKeyDown(Message); return;
    case CM_DIALOGCHAR: CMDialogChar(Message); return;
    case WM_SETFOCUS: WMSetFocus(Message); return;
    case WM_KILLFOCUS: WMKillFocus(Message); return;
    default:
      if (!TabControlMessage(Message)) inherited::WndProc(Message);
  }
}

// ------------------------------------------------------------- hit test ---

void TOrvekTabControl::UpdateHotItem(Integer X, Integer Y) {
  const Integer W = Width(), H = Height();
  const Integer ML = Integer(FMarginLeft), MR = Integer(FMarginRight);
  const Integer MT = Integer(FMarginTop), MB = Integer(FMarginBottom);
  const Integer TH = Integer(FTabsHeight), T = StripThickness();
  const bool horizontal = IsHorizontalStrip();

  Integer code = hiNone;
  bool inBand = false;
  switch (FTabsPosition) {
    case bpAbove: inBand = MT <= Y && Y <= MT + TH; break;
    case bpBelow: inBand = H - MB - TH <= Y && Y <= H - MB; break;
    case bpLeft: inBand = ML <= X && X <= ML + T; break;
    case bpRight: inBand = W - MR - T <= X && X <= W - MR; break;
  }

  if (inBand) {
    const Integer A = GetArrowSize();
    const bool back = CanScrollBack();
    const bool forward = CanScrollForward();
    const bool mirrored = IsMirrored();
    // The tab area starts and ends 4 pixels inside the margins, and an
    // arrow's width further where an arrow is present.
    const Integer backPad = back ? A + TabLeadIn : TabLeadIn;
    const Integer forwardPad = forward ? A + TabLeadIn : TabLeadIn;

    // Arrow zones: strict bounds on both sides.
    if (horizontal) {
      const bool startZone = ML + TabLeadIn < X && X < ML + TabLeadIn + A;
      const bool endZone = W - MR - A - TabLeadIn < X && X < W - MR - TabLeadIn;
      if (!mirrored) {
        if (startZone && back) code = hiBackArrow;
        if (endZone && forward) code = hiForwardArrow;
      } else {
        if (startZone && forward) code = hiForwardArrow;
        if (endZone && back) code = hiBackArrow;
      }
    } else {
      if (MT + TabLeadIn < Y && Y < MT + TabLeadIn + A && back) code = hiBackArrow;
      if (H - MB - A - TabLeadIn < Y && Y < H - MB - TabLeadIn && forward) code = hiForwardArrow;
    }

    // The tab area, bounds included; it never overlaps a present arrow's zone.
    bool inTabs = false;
    Integer d = 0;
    if (horizontal) {
      const Integer leftPad = mirrored ? forwardPad : backPad;
      const Integer rightPad = mirrored ? backPad : forwardPad;
      if (ML + leftPad <= X && X <= W - MR - rightPad) {
        inTabs = true;
        d = mirrored ? (W - MR - rightPad) - X : X - (ML + leftPad);
      }
    } else if (MT + backPad <= Y && Y <= H - MB - forwardPad) {
      inTabs = true;
      d = Y - (MT + backPad);
    }
    if (inTabs) code = d / TabStepDivisor() + Integer(FTabOffset);

    // Shown position to page index: hidden tabs take no slot.
    if (code >= GetPageCount()) code = hiNone;
    if (code >= 0) {
      Integer shown = code;
      code = hiNone;
      for (Integer i = 0; i < GetPageCount(); ++i) {
        if (!IsTabShown(GetPage(i))) continue;
        if (shown-- == 0) {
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
    FHotItem = code;
    RedrawBuffer();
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
    HWND self = Handle();
    SetFocus();
    if (!IsWindow(self)) return;  // freed by the OnExit or OnEnter handlers of the focus change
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
    UpdateHotItem(FLastMouseX, FLastMouseY);
  }
  if (pressedLook) RedrawBuffer();
  inherited::MouseUp(Button, Shift, X, Y);
}

void TOrvekTabControl::CMMouseLeave(TMessage& Message) {
  UpdateHotItem(-1, -1);
  inherited::WndProc(Message);
}
