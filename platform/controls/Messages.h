// Window messages of the class library: the message record, the published
// Win32 message, key and mouse constants, and the library's own control
// messages (CM_*) and notification reflections (CN_*).
//
// Sections: handle and parameter types; TMessage; WM_*; CM_* and CN_*;
// virtual keys (VK_*); mouse key flags (MK_*); dialog codes (DLGC_*);
// packing helpers.
#pragma once

#include <cstdint>

#include "platform/base/Types.h"

// ------------------------------------------------- handles and parameters ---

// A window handle: opaque, never dereferenced. The library hands out a new
// value for every window it creates and never reuses one, so a handle kept
// after its control died is simply unknown (SendMessage answers 0).
struct HWND__;
// The handle type itself: compared and passed, never dereferenced.
using HWND = HWND__*;

using WPARAM = uintptr_t;  // A message's first parameter: an unsigned word as wide as a pointer.
using LPARAM = intptr_t;  // A message's second parameter: a signed word as wide as a pointer.
// A message's answer, signed and as wide as a pointer; 0 unless the message
// says otherwise.
using LRESULT = intptr_t;
using UINT = Cardinal;  // 32-bit unsigned, under its Win32 name for ported code.
using LONG = Integer;  // 32-bit signed, under its Win32 name for ported code.
using DWORD = Cardinal;  // 32-bit unsigned, under its Win32 name for ported code.
using SHORT = int16_t;  // 16-bit signed, under its Win32 name for ported code.

// ------------------------------------------------------------- TMessage ---

// One message as a control's WndProc and Dispatch see it: what it is, its two
// parameters, and the answer the handler leaves for the sender.
struct TMessage {
  Cardinal Msg = 0;  // the message number (WM_*, CM_*, CN_* or a control's own)
  WPARAM WParam = 0;  // first parameter; what it holds depends on Msg
  LPARAM LParam = 0;  // second parameter; what it holds depends on Msg
  LRESULT Result = 0;  // the handler's answer, returned by Perform and SendMessage
};

// --------------------------------------------------------- WM_* messages ---

constexpr Cardinal WM_NULL = 0x0000;  // No message; never sent.
// Not sent by this library: a control's window exists once it has a parent
// (see HandleNeeded).
constexpr Cardinal WM_CREATE = 0x0001;
// Not sent by this library: Destroy and the OnDestroy events serve instead.
constexpr Cardinal WM_DESTROY = 0x0002;
// Not sent by this library: moving a control calls SetBounds, which needs no
// message.
constexpr Cardinal WM_MOVE = 0x0003;
// Sent to a windowed control after its size changed; LParam: width (low
// word), height (high word). It realigns the children and calls Resize.
constexpr Cardinal WM_SIZE = 0x0005;
// Not sent by this library: a form hears of activation through OnActivate and
// OnDeactivate.
constexpr Cardinal WM_ACTIVATE = 0x0006;
// Sent to a windowed control that has just taken the focus; WParam: the HWND
// that lost it, or 0.
constexpr Cardinal WM_SETFOCUS = 0x0007;
// Sent to a windowed control that is losing the focus; WParam: the HWND that
// takes it, or 0.
constexpr Cardinal WM_KILLFOCUS = 0x0008;
// Not sent by this library: CM_ENABLEDCHANGED tells of a change of Enabled.
constexpr Cardinal WM_ENABLE = 0x000A;
// Not handled by this library: set a control's text with SetText or
// SetCaption.
constexpr Cardinal WM_SETTEXT = 0x000C;
// Not handled by this library: read a control's text with Text or Caption.
constexpr Cardinal WM_GETTEXT = 0x000D;
// Not handled by this library: read a control's text with Text or Caption.
constexpr Cardinal WM_GETTEXTLENGTH = 0x000E;
// Sent to a control to paint itself now (WParam and LParam 0); a windowed
// control fills its background, paints itself, then its graphic children.
constexpr Cardinal WM_PAINT = 0x000F;
// Sent to a form when its window is asked to close (the window manager's
// close button); the form answers as Close does.
constexpr Cardinal WM_CLOSE = 0x0010;
// Not posted by this library: Application->Terminate ends the message loop.
constexpr Cardinal WM_QUIT = 0x0012;
// Not sent by this library: WM_PAINT fills the background itself unless the
// control is csOpaque.
constexpr Cardinal WM_ERASEBKGND = 0x0014;
// Not sent by this library: CM_VISIBLECHANGED serves instead.
constexpr Cardinal WM_SHOWWINDOW = 0x0018;
constexpr Cardinal WM_CANCELMODE = 0x001F;  // Not sent by this library; see CM_CANCELMODE.
// Not sent by this library: the pointer takes the Cursor of the control under
// it (or of its nearest parent that sets one).
constexpr Cardinal WM_SETCURSOR = 0x0020;
// Not sent by this library: a press on a form activates it before the button
// message.
constexpr Cardinal WM_MOUSEACTIVATE = 0x0021;
constexpr Cardinal WM_WINDOWPOSCHANGED = 0x0047;  // Not sent by this library; see WM_SIZE.
// Sent to the focused control to ask which keys it keeps from focus movement
// and dialog keys; answer: DLGC_* flags (0 by default).
constexpr Cardinal WM_GETDLGCODE = 0x0087;
constexpr Cardinal WM_KEYFIRST = 0x0100;  // The lowest key message number, for range checks.
// A key went down for the focused control (after CN_KEYDOWN left it); WParam:
// virtual key (VK_*); LParam: key data.
constexpr Cardinal WM_KEYDOWN = 0x0100;
// A key went up for the focused control (after CN_KEYUP left it); WParam:
// virtual key (VK_*); LParam: key data.
constexpr Cardinal WM_KEYUP = 0x0101;
// A character was typed for the focused control (after CN_CHAR left it);
// WParam: the code point; LParam: key data.
constexpr Cardinal WM_CHAR = 0x0102;
// Not sent by this library: typed text arrives composed, as WM_CHAR.
constexpr Cardinal WM_DEADCHAR = 0x0103;
// As WM_KEYDOWN, for a key pressed with Alt held, or F10.
constexpr Cardinal WM_SYSKEYDOWN = 0x0104;
constexpr Cardinal WM_SYSKEYUP = 0x0105;  // As WM_KEYUP, for a key released with Alt held, or F10.
// As WM_CHAR, for a character typed with Alt held (an accelerator, offered to
// the form as CM_DIALOGCHAR).
constexpr Cardinal WM_SYSCHAR = 0x0106;
// Not sent by this library: typed text arrives composed.
constexpr Cardinal WM_SYSDEADCHAR = 0x0107;
constexpr Cardinal WM_KEYLAST = 0x0108;  // The highest key message number, for range checks.
// Not sent by this library: controls report through their On* events.
constexpr Cardinal WM_COMMAND = 0x0111;
// Not sent by this library: the window manager's commands arrive as WM_CLOSE
// or as form state changes.
constexpr Cardinal WM_SYSCOMMAND = 0x0112;
// Not sent by this library, which has no timers.
constexpr Cardinal WM_TIMER = 0x0113;
constexpr Cardinal WM_MOUSEFIRST = 0x0200;  // The lowest mouse message number, for range checks.
// The pointer moved over the control (or while it holds the capture); WParam:
// MK_* flags; LParam: client position (GetXLParam, GetYLParam).
constexpr Cardinal WM_MOUSEMOVE = 0x0200;
// Left button pressed over the control; WParam: MK_* flags; LParam: client
// position.
constexpr Cardinal WM_LBUTTONDOWN = 0x0201;
// Left button released (to the control under the pointer or the one holding
// the capture); WParam: MK_* flags; LParam: client position.
constexpr Cardinal WM_LBUTTONUP = 0x0202;
// Left button pressed the second time of a double click; WParam and LParam as
// WM_LBUTTONDOWN. A control without csDoubleClicks gets WM_LBUTTONDOWN
// instead.
constexpr Cardinal WM_LBUTTONDBLCLK = 0x0203;
constexpr Cardinal WM_RBUTTONDOWN = 0x0204;  // Right button pressed; parameters as WM_LBUTTONDOWN.
constexpr Cardinal WM_RBUTTONUP = 0x0205;  // Right button released; parameters as WM_LBUTTONUP.
// Right button double click; parameters as WM_LBUTTONDBLCLK.
constexpr Cardinal WM_RBUTTONDBLCLK = 0x0206;
constexpr Cardinal WM_MBUTTONDOWN = 0x0207;  // Middle button pressed; parameters as WM_LBUTTONDOWN.
constexpr Cardinal WM_MBUTTONUP = 0x0208;  // Middle button released; parameters as WM_LBUTTONUP.
// Middle button double click; parameters as WM_LBUTTONDBLCLK.
constexpr Cardinal WM_MBUTTONDBLCLK = 0x0209;
// The wheel turned: sent to the focused control, then up its parents until
// one answers non-zero. WParam: MK_* flags (low word) and the signed distance
// in WHEEL_DELTA units (high word, positive away from the user); LParam: the
// pointer's screen position.
constexpr Cardinal WM_MOUSEWHEEL = 0x020A;
constexpr Cardinal WM_MOUSELAST = 0x020A;  // The highest mouse message number, for range checks.
// Not sent by this library: a control that loses the capture is not told.
constexpr Cardinal WM_CAPTURECHANGED = 0x0215;
constexpr Cardinal WM_MOUSEHOVER = 0x02A1;  // Not sent by this library; see CM_MOUSEENTER.
constexpr Cardinal WM_MOUSELEAVE = 0x02A3;  // Not sent by this library; see CM_MOUSELEAVE.
constexpr Cardinal WM_USER = 0x0400;  // The first number free for a control class's own messages.
constexpr Cardinal WM_APP = 0x8000;  // The first number free for an application's own messages.

// ---------------------------------------------- CM_* and CN_* messages ---

// The class library's control messages.
constexpr Cardinal CM_BASE = 0xB000;
// Not sent by this library: a form's OnActivate tells of activation.
constexpr Cardinal CM_ACTIVATE = CM_BASE + 0;
// Not sent by this library: a form's OnDeactivate tells of deactivation.
constexpr Cardinal CM_DEACTIVATE = CM_BASE + 1;
// Not sent by this library; see WM_SETFOCUS and CM_ENTER.
constexpr Cardinal CM_GOTFOCUS = CM_BASE + 2;
// Not sent by this library; see WM_KILLFOCUS and CM_EXIT.
constexpr Cardinal CM_LOSTFOCUS = CM_BASE + 3;
// Sent to the control that owns an open popup (a combo box's list) when a
// press outside closes the popup; it ends its drop-down state.
constexpr Cardinal CM_CANCELMODE = CM_BASE + 4;
// WParam: the virtual key; LParam: the key data. Result 1: the key was used.
constexpr Cardinal CM_DIALOGKEY = CM_BASE + 5;
// WParam: the character (a code point); LParam: the key data. Result 1: it
// was taken as an accelerator.
constexpr Cardinal CM_DIALOGCHAR = CM_BASE + 6;
// Not sent by this library; see CM_ENTER and CM_EXIT.
constexpr Cardinal CM_FOCUSCHANGED = CM_BASE + 7;
// Sent to a child when its parent's Font changed or it got a parent; a child
// with ParentFont takes the parent's font.
constexpr Cardinal CM_PARENTFONTCHANGED = CM_BASE + 8;
// Sent to a child when its parent's Color changed or it got a parent; a child
// with ParentColor takes the parent's colour.
constexpr Cardinal CM_PARENTCOLORCHANGED = CM_BASE + 9;
// Not sent by this library: ControlAtPos finds the control under a point.
constexpr Cardinal CM_HITTEST = CM_BASE + 10;
// Sent to a control after its Visible changed; WParam: the new value (0 or 1).
constexpr Cardinal CM_VISIBLECHANGED = CM_BASE + 11;
// Sent to a control after its Enabled changed; a windowed control that turned
// disabled gives up the focus first.
constexpr Cardinal CM_ENABLEDCHANGED = CM_BASE + 12;
// Sent to a control after its Color changed (set, or followed from its
// parent); a windowed control passes CM_PARENTCOLORCHANGED on to its
// children.
constexpr Cardinal CM_COLORCHANGED = CM_BASE + 13;
// Sent to a control after its Font changed.
constexpr Cardinal CM_FONTCHANGED = CM_BASE + 14;
constexpr Cardinal CM_CURSORCHANGED = CM_BASE + 15;  // Sent to a control after its Cursor changed.
// Sent to a windowed control after its Ctl3D changed; it repaints and tells
// its children with CM_PARENTCTL3DCHANGED.
constexpr Cardinal CM_CTL3DCHANGED = CM_BASE + 16;
// Sent to a windowed child when its parent's Ctl3D changed; a child with
// ParentCtl3D follows it.
constexpr Cardinal CM_PARENTCTL3DCHANGED = CM_BASE + 17;
// Sent to a control after its Text (Caption) changed.
constexpr Cardinal CM_TEXTCHANGED = CM_BASE + 18;
// Sent to a control when the pointer comes over it (before the WM_MOUSEMOVE
// there).
constexpr Cardinal CM_MOUSEENTER = CM_BASE + 19;
// Sent to a control when the pointer leaves it, or leaves its form.
constexpr Cardinal CM_MOUSELEAVE = CM_BASE + 20;
// Not sent by this library: grouped speed buttons are not provided.
constexpr Cardinal CM_BUTTONPRESSED = CM_BASE + 24;
// Not sent by this library: a control's Showing follows its own and its
// parents' Visible, told by CM_VISIBLECHANGED.
constexpr Cardinal CM_SHOWINGCHANGED = CM_BASE + 25;
// Sent by the form to each control the focus enters, outermost first; the
// control calls DoEnter (OnEnter).
constexpr Cardinal CM_ENTER = CM_BASE + 26;
// Sent by the form to each control the focus leaves, innermost first; the
// control calls DoExit (OnExit).
constexpr Cardinal CM_EXIT = CM_BASE + 27;
// WParam: a virtual key; a control answers non-zero to take the key itself
// instead of letting it serve focus movement.
constexpr Cardinal CM_WANTSPECIALKEY = CM_BASE + 30;
// Posted to a form to free it once the messages before it are handled.
constexpr Cardinal CM_RELEASE = CM_BASE + 33;
// Sent to a control after its ShowHint changed; a windowed control tells its
// children with CM_PARENTSHOWHINTCHANGED.
constexpr Cardinal CM_SHOWHINTCHANGED = CM_BASE + 34;
// Sent to a child when its parent's ShowHint changed or it got a parent; a
// child with ParentShowHint follows it.
constexpr Cardinal CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
// Not sent by this library: the system colours are a fixed palette.
constexpr Cardinal CM_SYSCOLORCHANGE = CM_BASE + 36;
// Sent to a windowed control after its TabStop changed.
constexpr Cardinal CM_TABSTOPCHANGED = CM_BASE + 40;
// Not sent by this library: a parent hears of a child's arrival or departure
// through CM_CONTROLCHANGE and ControlListChanged.
constexpr Cardinal CM_CONTROLLISTCHANGE = CM_BASE + 44;
// Not sent by this library: a form sees keys first through KeyPreview.
constexpr Cardinal CM_CHILDKEY = CM_BASE + 46;
// Not sent by this library: Invalidate queues the repaint itself.
constexpr Cardinal CM_INVALIDATE = CM_BASE + 52;
// Sent to a parent when a child is added (LParam 1, after it is in place) or
// removed (LParam 0, before it leaves); WParam: the child (TControl*).
constexpr Cardinal CM_CONTROLCHANGE = CM_BASE + 54;
// Sent to a control after its BiDiMode changed (set, or followed from its
// parent); a windowed control tells its children with
// CM_PARENTBIDIMODECHANGED.
constexpr Cardinal CM_BIDIMODECHANGED = CM_BASE + 60;
// Sent to a child when its parent's BiDiMode changed or it got a parent; a
// child with ParentBiDiMode follows it.
constexpr Cardinal CM_PARENTBIDIMODECHANGED = CM_BASE + 61;
// Not sent by this library: the wheel arrives as WM_MOUSEWHEEL.
constexpr Cardinal CM_MOUSEWHEEL = CM_BASE + 67;
// Sent by a clicked button whose ModalResult is set to the top of its
// parent chain (WParam: the modal result); a form takes it as its own
// ModalResult.
constexpr Cardinal CM_BUTTONMODALRESULT = CM_BASE + 0x200;

// What ended a modal form or dialog (a button's ModalResult, the form's, or
// ShowModal's answer): here beside the messages that carry it, so that both
// the buttons and the forms read it without including each other.
using TModalResult = Integer;
// Not ended yet (a modal loop keeps running while ModalResult is mrNone).
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;  // ended by OK
constexpr TModalResult mrCancel = 2;  // ended by Cancel, Escape or the window's close button
constexpr TModalResult mrAbort = 3;  // ended by Abort
constexpr TModalResult mrRetry = 4;  // ended by Retry
constexpr TModalResult mrIgnore = 5;  // ended by Ignore
constexpr TModalResult mrYes = 6;  // ended by Yes
constexpr TModalResult mrNo = 7;  // ended by No

// Notifications reflected back to the control they concern.
constexpr Cardinal CN_BASE = 0xBC00;
// Not sent by this library (there is no WM_COMMAND to reflect).
constexpr Cardinal CN_COMMAND = CN_BASE + WM_COMMAND;
// Sent to the focused control before a key is dispatched. Result 1: the key
// was used (for focus movement) and is not delivered as WM_KEYDOWN.
constexpr Cardinal CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
// Sent to the focused control before a key release is dispatched; Result 1
// keeps it from WM_KEYUP.
constexpr Cardinal CN_KEYUP = CN_BASE + WM_KEYUP;
// Sent to the focused control before a typed character is dispatched; a
// control without DLGC_WANTCHARS offers it to its form as CM_DIALOGCHAR, and
// Result 1 keeps it from WM_CHAR.
constexpr Cardinal CN_CHAR = CN_BASE + WM_CHAR;
// As CN_KEYDOWN, for a key pressed with Alt held, or F10 (before
// WM_SYSKEYDOWN).
constexpr Cardinal CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;
// As CN_KEYUP, for a key released with Alt held, or F10 (before WM_SYSKEYUP).
constexpr Cardinal CN_SYSKEYUP = CN_BASE + WM_SYSKEYUP;
// Sent to the focused control before an Alt+character is dispatched; it is
// offered to the form as CM_DIALOGCHAR (an accelerator), and Result 1 keeps
// it from WM_SYSCHAR.
constexpr Cardinal CN_SYSCHAR = CN_BASE + WM_SYSCHAR;

// ---------------------------------------------------------- virtual keys ---

// Left mouse button; not reported by this library (see MK_LBUTTON).
constexpr Word VK_LBUTTON = 0x01;
// Right mouse button; not reported by this library (see MK_RBUTTON).
constexpr Word VK_RBUTTON = 0x02;
constexpr Word VK_CANCEL = 0x03;  // Ctrl+Break; a dialog key unless the control wants all keys
// Middle mouse button; not reported by this library (see MK_MBUTTON).
constexpr Word VK_MBUTTON = 0x04;
constexpr Word VK_BACK = 0x08;  // Backspace
constexpr Word VK_TAB = 0x09;  // Tab; moves the focus unless the control answers DLGC_WANTTAB
constexpr Word VK_CLEAR = 0x0C;  // Clear (keypad 5 without Num Lock)
// Enter (main and keypad); a dialog key unless the control wants all keys.
constexpr Word VK_RETURN = 0x0D;
constexpr Word VK_SHIFT = 0x10;  // either Shift key
constexpr Word VK_CONTROL = 0x11;  // either Ctrl key
constexpr Word VK_MENU = 0x12;  // Alt
constexpr Word VK_PAUSE = 0x13;  // Pause
constexpr Word VK_CAPITAL = 0x14;  // Caps Lock
constexpr Word VK_ESCAPE = 0x1B;  // Esc; a dialog key unless the control wants all keys
constexpr Word VK_SPACE = 0x20;  // space bar
constexpr Word VK_PRIOR = 0x21;  // Page Up
constexpr Word VK_NEXT = 0x22;  // Page Down
constexpr Word VK_END = 0x23;  // End
constexpr Word VK_HOME = 0x24;  // Home
constexpr Word VK_LEFT = 0x25;  // left arrow
constexpr Word VK_UP = 0x26;  // up arrow
constexpr Word VK_RIGHT = 0x27;  // right arrow
constexpr Word VK_DOWN = 0x28;  // down arrow
constexpr Word VK_SELECT = 0x29;  // Select
constexpr Word VK_EXECUTE = 0x2B;  // Execute; a dialog key as Enter is
constexpr Word VK_SNAPSHOT = 0x2C;  // Print Screen
constexpr Word VK_INSERT = 0x2D;  // Insert
constexpr Word VK_DELETE = 0x2E;  // Delete
constexpr Word VK_HELP = 0x2F;  // Help
// '0'..'9' and 'A'..'Z' are their own virtual keys.
constexpr Word VK_LWIN = 0x5B;
constexpr Word VK_RWIN = 0x5C;  // right Windows (Super) key
constexpr Word VK_APPS = 0x5D;  // Menu (application) key
constexpr Word VK_NUMPAD0 = 0x60;  // keypad 0 with Num Lock; keypad 1-9 follow as VK_NUMPAD0 + 1..9
constexpr Word VK_MULTIPLY = 0x6A;  // keypad *
constexpr Word VK_ADD = 0x6B;  // keypad +
constexpr Word VK_SUBTRACT = 0x6D;  // keypad -
constexpr Word VK_DECIMAL = 0x6E;  // keypad decimal point
constexpr Word VK_DIVIDE = 0x6F;  // keypad /
constexpr Word VK_F1 = 0x70;  // function key F1
constexpr Word VK_F2 = 0x71;  // function key F2
constexpr Word VK_F3 = 0x72;  // function key F3
constexpr Word VK_F4 = 0x73;  // function key F4
constexpr Word VK_F5 = 0x74;  // function key F5
constexpr Word VK_F6 = 0x75;  // function key F6
constexpr Word VK_F7 = 0x76;  // function key F7
constexpr Word VK_F8 = 0x77;  // function key F8
constexpr Word VK_F9 = 0x78;  // function key F9
constexpr Word VK_F10 = 0x79;  // function key F10; sent as WM_SYSKEYDOWN, as an Alt key is
constexpr Word VK_F11 = 0x7A;  // function key F11
constexpr Word VK_F12 = 0x7B;  // function key F12
constexpr Word VK_NUMLOCK = 0x90;  // Num Lock
constexpr Word VK_SCROLL = 0x91;  // Scroll Lock
// Left Shift, for SetKeyState and GetKeyState (it keeps VK_SHIFT in step);
// key messages carry VK_SHIFT.
constexpr Word VK_LSHIFT = 0xA0;
// Right Shift, for SetKeyState and GetKeyState (it keeps VK_SHIFT in step);
// key messages carry VK_SHIFT.
constexpr Word VK_RSHIFT = 0xA1;
// Left Ctrl, for SetKeyState and GetKeyState (it keeps VK_CONTROL in step);
// key messages carry VK_CONTROL.
constexpr Word VK_LCONTROL = 0xA2;
// Right Ctrl, for SetKeyState and GetKeyState (it keeps VK_CONTROL in step);
// key messages carry VK_CONTROL.
constexpr Word VK_RCONTROL = 0xA3;
// Left Alt, for SetKeyState and GetKeyState (it keeps VK_MENU in step); key
// messages carry VK_MENU.
constexpr Word VK_LMENU = 0xA4;
// Right Alt, AltGr, for SetKeyState and GetKeyState (it keeps VK_MENU in
// step); key messages carry VK_MENU.
constexpr Word VK_RMENU = 0xA5;
// Punctuation keys of a US keyboard, by position (other layouts keep the
// code of the key in that place).
constexpr Word VK_OEM_1 = 0xBA;       // ;:
constexpr Word VK_OEM_PLUS = 0xBB;    // =+
constexpr Word VK_OEM_COMMA = 0xBC;   // ,<
constexpr Word VK_OEM_MINUS = 0xBD;   // -_
constexpr Word VK_OEM_PERIOD = 0xBE;  // .>
constexpr Word VK_OEM_2 = 0xBF;       // /?
constexpr Word VK_OEM_3 = 0xC0;       // `~
constexpr Word VK_OEM_4 = 0xDB;       // [{
constexpr Word VK_OEM_5 = 0xDC;       // \|
constexpr Word VK_OEM_6 = 0xDD;       // ]}
constexpr Word VK_OEM_7 = 0xDE;       // '"
constexpr Word VK_OEM_102 = 0xE2;     // the extra key beside left Shift

// Key data (LParam of key messages): bits 0-15 repeat count, 16-23 scan
// code, 24 extended key, 29 Alt held, 30 previous key state, 31 transition.
constexpr LPARAM KF_ALTDOWN_BIT = LPARAM(1) << 29;

// ----------------------------------------------------- mouse key flags ---

// WParam of mouse messages: buttons and modifier keys held.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;  // right button held
constexpr WPARAM MK_SHIFT = 0x0004;  // Shift held
constexpr WPARAM MK_CONTROL = 0x0008;  // Ctrl held
constexpr WPARAM MK_MBUTTON = 0x0010;  // middle button held

// One notch of the wheel (the high word of WM_MOUSEWHEEL's WParam, signed).
constexpr Integer WHEEL_DELTA = 120;

// --------------------------------------------------------- dialog codes ---

// Answers to WM_GETDLGCODE: which keys a control wants for itself.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;  // keeps Tab (no focus movement by Tab from this control)
// Keeps Enter, Esc and Ctrl+Page Up/Down from the form's dialog keys.
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
// The same bit as DLGC_WANTALLKEYS, under its other Win32 name.
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;  // the control's text can be selected (an edit)
// A button that is the default one now (Enter presses it).
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;  // a button that is not the default one now
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;  // a radio button
// Keeps typed characters (no accelerators taken as CM_DIALOGCHAR).
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
// Shows text only and takes no focus: focus movement passes over it.
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;  // a button of any kind (push, check or radio)

// ----------------------------------------------------- packing helpers ---

// The low 16 bits of a parameter.
inline Word LoWord(uintptr_t v) { return static_cast<Word>(v & 0xFFFF); }
// Bits 16-31 of a parameter.
inline Word HiWord(uintptr_t v) { return static_cast<Word>((v >> 16) & 0xFFFF); }
// Packs two 16-bit words into an LPARAM (lo in bits 0-15, hi in 16-31), sign-
// extended from 32 bits as Win32's MAKELPARAM.
inline LPARAM MakeLParam(Word lo, Word hi) {
  return static_cast<LPARAM>(static_cast<int32_t>(static_cast<uint32_t>(lo) | (static_cast<uint32_t>(hi) << 16)));
}
// Packs two 16-bit words into a WPARAM (lo in bits 0-15, hi in 16-31).
inline WPARAM MakeWParam(Word lo, Word hi) {
  return static_cast<WPARAM>(static_cast<uint32_t>(lo) | (static_cast<uint32_t>(hi) << 16));
}
// The signed 16-bit coordinates packed into a mouse message's LParam.
inline Integer GetXLParam(LPARAM l) { return static_cast<int16_t>(LoWord(static_cast<uintptr_t>(l))); }
// The y of a mouse message's position, signed.
inline Integer GetYLParam(LPARAM l) { return static_cast<int16_t>(HiWord(static_cast<uintptr_t>(l))); }
// Packs a position into an LPARAM as mouse messages carry it (x low, y high,
// each cut to 16 bits; GetXLParam and GetYLParam read it back for
// -32768..32767).
inline LPARAM PointToLParam(Integer x, Integer y) {
  return MakeLParam(static_cast<Word>(static_cast<uint32_t>(x)), static_cast<Word>(static_cast<uint32_t>(y)));
}
