// Text drawing of the class library: the DrawText format flags and DrawText.
//
// Text is UTF-8. It is drawn with the canvas's font in the font's colour,
// shaped (joined Arabic forms, ligatures, marks) and put into visual order by
// the bidirectional algorithm, and anti-aliased in grey levels. The canvas
// members TextOut, TextWidth, TextHeight and TextExtent (declared with TCanvas
// in Graphics.h) are implemented with the same engine.
//
// Font problems: when no font at all can be loaded (no font installed and no
// fallback file), the first call that needs one raises EFontError.
#pragma once

#include "platform/base/SysUtils.h"
#include "platform/base/Types.h"

class TCanvas;

// Raised when no font can be loaded at all; its message names what was looked
// for. Derived from EOutOfResources, as the platform reports a missing font.
class EFontError : public EOutOfResources {
 public:
  using EOutOfResources::EOutOfResources;
};

// DrawText format flags (the platform's published values).
constexpr Cardinal DT_TOP = 0x00000000;
constexpr Cardinal DT_LEFT = 0x00000000;  // each line aligned left (the default; the value 0)
constexpr Cardinal DT_CENTER = 0x00000001;  // each line centred
constexpr Cardinal DT_RIGHT = 0x00000002;  // each line aligned right
constexpr Cardinal DT_VCENTER = 0x00000004;  // with DT_SINGLELINE: the line centred vertically
constexpr Cardinal DT_BOTTOM = 0x00000008;  // with DT_SINGLELINE: the line at the bottom
constexpr Cardinal DT_WORDBREAK = 0x00000010;  // also break between words that do not fit the width
constexpr Cardinal DT_SINGLELINE = 0x00000020;  // one line: line breaks are ignored
constexpr Cardinal DT_EXPANDTABS = 0x00000040;  // accepted; tabs show as one blank all the same
constexpr Cardinal DT_TABSTOP = 0x00000080;  // accepted and ignored
constexpr Cardinal DT_NOCLIP = 0x00000100;  // may draw outside Rect
// Accepted and ignored (lines are the font's line height).
constexpr Cardinal DT_EXTERNALLEADING = 0x00000200;
// Measure only: set Rect's Right and Bottom, draw nothing.
constexpr Cardinal DT_CALCRECT = 0x00000400;
constexpr Cardinal DT_NOPREFIX = 0x00000800;  // '&' is shown as it is
// Accepted and ignored (the canvas font is always used).
constexpr Cardinal DT_INTERNAL = 0x00001000;
constexpr Cardinal DT_EDITCONTROL = 0x00002000;  // accepted and ignored
constexpr Cardinal DT_PATH_ELLIPSIS = 0x00004000;  // accepted and ignored (no ellipsis is drawn)
constexpr Cardinal DT_END_ELLIPSIS = 0x00008000;  // accepted and ignored (no ellipsis is drawn)
constexpr Cardinal DT_MODIFYSTRING = 0x00010000;  // accepted and ignored (the text is never changed)
constexpr Cardinal DT_RTLREADING = 0x00020000;  // the paragraph reads right to left
constexpr Cardinal DT_WORD_ELLIPSIS = 0x00040000;  // accepted and ignored (no ellipsis is drawn)
constexpr Cardinal DT_NOFULLWIDTHCHARBREAK = 0x00080000;  // accepted and ignored
constexpr Cardinal DT_HIDEPREFIX = 0x00100000;  // '&' marks are taken out but nothing is underlined
// Only the underlines of the '&' marks are drawn, no glyphs.
constexpr Cardinal DT_PREFIXONLY = 0x00200000;

// Draws Text into Rect on Canvas and answers the height of the text (the
// number of lines times the font's line height); with DT_VCENTER or
// DT_BOTTOM, as the platform does, the offset from Rect.Top to the bottom of
// the drawn text, or 1 when that offset is 0 (0 is the failure answer). With
// DT_CALCRECT the answer is the same as drawing would give.
//
// - Lines: the text breaks at "\r\n", "\n" and "\r" only (with DT_WORDBREAK
//   also between words that do not fit); DT_SINGLELINE draws one line and
//   ignores the breaks. Lines are stacked from Rect.Top; with DT_SINGLELINE,
//   DT_VCENTER centres the line vertically and DT_BOTTOM puts it at the bottom.
// - Alignment: DT_LEFT (default), DT_CENTER, DT_RIGHT, each line on its own.
//   Alignment does not depend on the reading order.
// - Reading order: left to right by default; DT_RTLREADING makes the paragraph
//   direction right to left. Right-to-left scripts run right to left in either.
// - Prefixes: a single '&' is not shown and underlines the character after it;
//   "&&" shows one '&'. DT_NOPREFIX shows the text as it is; DT_HIDEPREFIX
//   processes the prefixes without drawing the underline.
// - Clipping: nothing outside Rect changes, unless DT_NOCLIP. An empty Rect
//   draws nothing. Any Rect is safe, also one partly or wholly outside the
//   canvas or with coordinates near the integer limits.
// - Background: when the canvas brush is solid, each line's extent is first
//   filled with the brush (opaque text); with a clear brush only the glyphs
//   are drawn.
// - DT_CALCRECT draws nothing and sets Rect.Right and Rect.Bottom so that Rect
//   holds the text: Right = Left + the widest line, Bottom = Top + the height.
//   An empty Text leaves Rect empty (Right = Left, Bottom = Top) and still
//   answers one line's height; with DT_SINGLELINE Bottom is Top + that height.
//
// - A line shows at most its first MaxLineChars (32,768) characters
//   (TextRender.h); the rest is left out, and measuring leaves it out too.
// - Tabs are shown as one blank (DT_EXPANDTABS is not honoured); the
//   ellipsis, path, tab-stop and edit-control flags are accepted and ignored.
//
// A null Canvas answers 0 and does nothing.
Integer DrawText(TCanvas* Canvas, const String& Text, TRect& Rect, Cardinal Format);
