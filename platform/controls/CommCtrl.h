// The published interface of the standard tab control: message numbers,
// item masks, hit-test flags and the records that travel in LPARAM, with
// their published layout (the ANSI forms of the item records).
//
// Sections: RECT and POINT; tab-control messages (TCM_*); common-control
// messages (CCM_*); TCITEM; TCHITTESTINFO.
//
// Conventions shared by every message here:
// - WPARAM, LPARAM and LRESULT are pointer-sized (Messages.h). An index in
//   WPARAM is read as a signed 32-bit value (its low 32 bits); a record is
//   passed as a pointer in LPARAM.
// - Results are 32-bit values widened to LRESULT with their sign, so -1
//   arrives as -1. Image-list handles are answered whole.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/controls/Messages.h"

// ------------------------------------------------------- RECT and POINT ---

// A rectangle with exclusive right and bottom edges, as TRect.
struct RECT {
  LONG left = 0;  // x of the left edge
  LONG top = 0;  // y of the top edge
  LONG right = 0;  // x just past the right edge
  LONG bottom = 0;  // y just past the bottom edge

  friend bool operator==(const RECT&, const RECT&) = default;  // equal when all four edges are
};
using LPRECT = RECT*;  // a pointer to a RECT, as records travel in LPARAM

// A point in client coordinates, in the published layout.
struct POINT {
  LONG x = 0;  // horizontal, pixels from the left
  LONG y = 0;  // vertical, pixels from the top

  friend bool operator==(const POINT&, const POINT&) = default;  // equal when both coordinates are
};

// The same rectangle as a TRect.
inline TRect RectFromRECT(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
// The same rectangle as a RECT.
inline RECT RECTFromRect(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// ---------------------------------------------------- tab-control messages ---

constexpr Cardinal TCM_FIRST = 0x1300;  // the first tab-control message number
constexpr Cardinal TCM_GETIMAGELIST = TCM_FIRST + 2;    // -> HIMAGELIST
constexpr Cardinal TCM_SETIMAGELIST = TCM_FIRST + 3;    // L: HIMAGELIST -> previous HIMAGELIST
constexpr Cardinal TCM_GETITEMCOUNT = TCM_FIRST + 4;    // -> count
constexpr Cardinal TCM_GETITEMA = TCM_FIRST + 5;        // W: index, L: TCITEMA* -> 1 / 0
constexpr Cardinal TCM_SETITEMA = TCM_FIRST + 6;        // W: index, L: const TCITEMA* -> 1 / 0
constexpr Cardinal TCM_INSERTITEMA = TCM_FIRST + 7;     // W: position, L: const TCITEMA* -> index / -1
constexpr Cardinal TCM_DELETEITEM = TCM_FIRST + 8;      // W: index -> 1 / 0
constexpr Cardinal TCM_DELETEALLITEMS = TCM_FIRST + 9;  // -> 1
constexpr Cardinal TCM_GETITEMRECT = TCM_FIRST + 10;    // W: index, L: RECT* -> 1 / 0
constexpr Cardinal TCM_GETCURSEL = TCM_FIRST + 11;      // -> index / -1
constexpr Cardinal TCM_SETCURSEL = TCM_FIRST + 12;      // W: index -> previous index / -1
constexpr Cardinal TCM_HITTEST = TCM_FIRST + 13;        // L: TCHITTESTINFO* -> index / -1
constexpr Cardinal TCM_SETITEMEXTRA = TCM_FIRST + 14;  // answered 0: items carry no extra bytes here
constexpr Cardinal TCM_ADJUSTRECT = TCM_FIRST + 40;     // W: larger (low byte), L: RECT*
constexpr Cardinal TCM_SETITEMSIZE = TCM_FIRST + 41;    // L: MAKELPARAM(width, height) -> previous size
constexpr Cardinal TCM_REMOVEIMAGE = TCM_FIRST + 42;    // W: image index
// Answered 0: the padding comes from the control's margins.
constexpr Cardinal TCM_SETPADDING = TCM_FIRST + 43;
constexpr Cardinal TCM_GETROWCOUNT = TCM_FIRST + 44;  // -> 1: the tabs stand in one row
constexpr Cardinal TCM_GETTOOLTIPS = TCM_FIRST + 45;  // answered 0: there is no tooltip window
constexpr Cardinal TCM_SETTOOLTIPS = TCM_FIRST + 46;  // answered 0: there is no tooltip window
// -> the active index / -1 (focus and selection are one).
constexpr Cardinal TCM_GETCURFOCUS = TCM_FIRST + 47;
// W: index (negative: none) -> 0; the same as selecting it.
constexpr Cardinal TCM_SETCURFOCUS = TCM_FIRST + 48;
// Answered 0: tab widths come from the control's own sizing.
constexpr Cardinal TCM_SETMINTABWIDTH = TCM_FIRST + 49;
constexpr Cardinal TCM_DESELECTALL = TCM_FIRST + 50;  // answered 0: only one tab is ever selected
// Answered 0: items are not highlighted by message.
constexpr Cardinal TCM_HIGHLIGHTITEM = TCM_FIRST + 51;
constexpr Cardinal TCM_SETEXTENDEDSTYLE = TCM_FIRST + 52;  // answered 0: there is no extended style
constexpr Cardinal TCM_GETEXTENDEDSTYLE = TCM_FIRST + 53;  // answered 0: there is no extended style
// The wide-character forms of the item messages.
constexpr Cardinal TCM_GETITEMW = TCM_FIRST + 60;
constexpr Cardinal TCM_SETITEMW = TCM_FIRST + 61;  // not handled (answers 0); use TCM_SETITEMA
constexpr Cardinal TCM_INSERTITEMW = TCM_FIRST + 62;  // not handled (answers 0); use TCM_INSERTITEMA
// This library's text is narrow: the unsuffixed names are the ANSI forms.
constexpr Cardinal TCM_GETITEM = TCM_GETITEMA;
constexpr Cardinal TCM_SETITEM = TCM_SETITEMA;  // TCM_SETITEMA
constexpr Cardinal TCM_INSERTITEM = TCM_INSERTITEMA;  // TCM_INSERTITEMA

// ------------------------------------------------ common-control messages ---

constexpr Cardinal CCM_FIRST = 0x2000;  // the first common-control message number
constexpr Cardinal CCM_SETUNICODEFORMAT = CCM_FIRST + 5;  // answered 0: the item records stay ANSI
constexpr Cardinal CCM_GETUNICODEFORMAT = CCM_FIRST + 6;  // -> 0: the item records are ANSI

// ---------------------------------------------------------------- TCITEM ---

// Which members of a TCITEM are valid.
constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;  // iImage is valid (the page's ImageIndex)
// Text reads right to left (ignored here; BiDiMode decides).
constexpr UINT TCIF_RTLREADING = 0x0004;
constexpr UINT TCIF_PARAM = 0x0008;  // lParam is valid (not stored here)
constexpr UINT TCIF_STATE = 0x0010;  // dwState and dwStateMask are valid (not stored here)

// Item states (dwState, dwStateMask).
constexpr DWORD TCIS_BUTTONPRESSED = 0x0001;
constexpr DWORD TCIS_HIGHLIGHTED = 0x0002;  // a highlighted item; this control keeps no item states

// A tab item, ANSI form. pszText points to the caller's text (setting) or
// buffer of cchTextMax bytes (getting).
struct TCITEMA {
  UINT mask = 0;  // which of the members below are valid (TCIF_*)
  DWORD dwState = 0;  // the item's state (TCIS_*), where dwStateMask has the bit
  DWORD dwStateMask = 0;  // which bits of dwState are meant
  char* pszText = nullptr;  // the caller's text (setting) or buffer (getting)
  int cchTextMax = 0;  // the size of pszText in bytes; set text is cut at 256 bytes
  int iImage = 0;  // the image index in the control's image list, -1 for none
  LPARAM lParam = 0;  // the caller's own value
};
static_assert(sizeof(void*) != 8 || (offsetof(TCITEMA, pszText) == 16 && offsetof(TCITEMA, lParam) == 32 &&
                                     sizeof(TCITEMA) == 40),
              "TCITEMA must keep the published layout");
using TCITEM = TCITEMA;  // the ANSI item record under its unsuffixed name
using LPTCITEMA = TCITEMA*;  // a pointer to an item record, as it travels in LPARAM
using LPTCITEM = TCITEM*;  // a pointer to an item record, as it travels in LPARAM

// --------------------------------------------------------- TCHITTESTINFO ---

constexpr UINT TCHT_NOWHERE = 0x0001;  // the point is on no tab
constexpr UINT TCHT_ONITEMICON = 0x0002;  // the point is on a tab's image
constexpr UINT TCHT_ONITEMLABEL = 0x0004;  // the point is on a tab's text
// The point is on a tab (the control answers this, not the parts).
constexpr UINT TCHT_ONITEM = TCHT_ONITEMICON | TCHT_ONITEMLABEL;

// The record of TCM_HITTEST: the point asked about, and the flags answered.
struct TCHITTESTINFO {
  POINT pt;  // the point, in the control's client coordinates
  UINT flags = 0;  // answered: TCHT_ONITEM or TCHT_NOWHERE
};
static_assert(sizeof(TCHITTESTINFO) == 12 && sizeof(RECT) == 16, "published layouts");
using LPTCHITTESTINFO = TCHITTESTINFO*;  // a pointer to a hit-test record, as it travels in LPARAM
