// Colours of the class library.
//
// A TColor is a 32-bit integer: 0x00BBGGRR for a plain colour (red in the low
// byte), or a reference to a system colour (the high bit set, the low byte the
// system colour's index), resolved with ColorToRGB.
//
// Sections: channel helpers; named colours; system colours; identifiers.
#pragma once

#include <functional>

#include "platform/base/Types.h"

// A colour: 0x00BBGGRR, a system colour reference (see SysColorRef), or one
// of the special values clNone, clDefault and CLR_INVALID.
using TColor = Integer;

// ------------------------------------------------------- channel helpers ---

// The red channel (bits 0 to 7).
constexpr Byte GetRValue(TColor c) { return static_cast<Byte>(static_cast<Cardinal>(c) & 0xFF); }
// The green channel (bits 8 to 15).
constexpr Byte GetGValue(TColor c) { return static_cast<Byte>((static_cast<Cardinal>(c) >> 8) & 0xFF); }
// The blue channel (bits 16 to 23).
constexpr Byte GetBValue(TColor c) { return static_cast<Byte>((static_cast<Cardinal>(c) >> 16) & 0xFF); }
// A plain colour from its channels (bits 24 to 31 zero).
constexpr TColor RGB(Byte r, Byte g, Byte b) {
  return static_cast<TColor>(Cardinal(r) | (Cardinal(g) << 8) | (Cardinal(b) << 16));
}

// ---------------------------------------------------------- named colours ---

constexpr TColor clBlack = 0x000000;  // #000000
constexpr TColor clMaroon = 0x000080;  // #800000
constexpr TColor clGreen = 0x008000;  // #008000
constexpr TColor clOlive = 0x008080;  // #808000
constexpr TColor clNavy = 0x800000;  // #000080
constexpr TColor clPurple = 0x800080;  // #800080
constexpr TColor clTeal = 0x808000;  // #008080
constexpr TColor clGray = 0x808080;  // #808080, the same as clDkGray
constexpr TColor clSilver = 0xC0C0C0;  // #C0C0C0, the same as clLtGray
constexpr TColor clRed = 0x0000FF;  // #FF0000
constexpr TColor clLime = 0x00FF00;  // #00FF00
constexpr TColor clYellow = 0x00FFFF;  // #FFFF00
constexpr TColor clBlue = 0xFF0000;  // #0000FF
constexpr TColor clFuchsia = 0xFF00FF;  // #FF00FF
constexpr TColor clAqua = 0xFFFF00;  // #00FFFF
constexpr TColor clLtGray = 0xC0C0C0;  // #C0C0C0, the same as clSilver
constexpr TColor clDkGray = 0x808080;  // #808080, the same as clGray
constexpr TColor clWhite = 0xFFFFFF;  // #FFFFFF
constexpr TColor clMoneyGreen = 0xC0DCC0;  // #C0DCC0
constexpr TColor clSkyBlue = 0xF0CAA6;  // #A6CAF0
constexpr TColor clCream = 0xF0FBFF;  // #FFFBF0
constexpr TColor clMedGray = 0xA4A0A0;  // #A0A0A4
// "No colour" and "the default colour of the context"; both are passed
// through ColorToRGB unchanged and mean something only to their users.
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;  // the context's default colour (see above)
// What a pixel read answers outside the picture or the clip (all bits set).
constexpr TColor CLR_INVALID = static_cast<TColor>(0xFFFFFFFFu);

// --------------------------------------------------------- system colours ---

// Indices of the system colours (the platform's published numbers).
constexpr Integer COLOR_SCROLLBAR = 0;
constexpr Integer COLOR_BACKGROUND = 1;  // the desktop behind the windows (#3A6EA5 at start)
constexpr Integer COLOR_ACTIVECAPTION = 2;  // the title bar of the active window (#0A246A at start)
// The title bar of an inactive window (#808080 at start).
constexpr Integer COLOR_INACTIVECAPTION = 3;
constexpr Integer COLOR_MENU = 4;  // menu backgrounds (#D4D0C8 at start)
constexpr Integer COLOR_WINDOW = 5;  // the background of windows and text fields (#FFFFFF at start)
constexpr Integer COLOR_WINDOWFRAME = 6;  // thin window frames (#000000 at start)
constexpr Integer COLOR_MENUTEXT = 7;  // text in menus (#000000 at start)
constexpr Integer COLOR_WINDOWTEXT = 8;  // text on clWindow (#000000 at start)
constexpr Integer COLOR_CAPTIONTEXT = 9;  // text on the active title bar (#FFFFFF at start)
// The sizing border of the active window (#D4D0C8 at start).
constexpr Integer COLOR_ACTIVEBORDER = 10;
// The sizing border of an inactive window (#D4D0C8 at start).
constexpr Integer COLOR_INACTIVEBORDER = 11;
// The background of a multi-document area (#808080 at start).
constexpr Integer COLOR_APPWORKSPACE = 12;
// Selected items and text (and a hovered tab) (#1976D2 at start).
constexpr Integer COLOR_HIGHLIGHT = 13;
constexpr Integer COLOR_HIGHLIGHTTEXT = 14;  // text on clHighlight (#FFFFFF at start)
// The face of buttons and 3-D surfaces (dialogs, tab pages) (#D4D0C8 at
// start).
constexpr Integer COLOR_BTNFACE = 15;
constexpr Integer COLOR_BTNSHADOW = 16;  // the shaded edge of 3-D elements (#808080 at start)
constexpr Integer COLOR_GRAYTEXT = 17;  // the text of disabled controls (#808080 at start)
constexpr Integer COLOR_BTNTEXT = 18;  // text on clBtnFace (#000000 at start)
// Text on an inactive title bar (#000000 at start).
constexpr Integer COLOR_INACTIVECAPTIONTEXT = 19;
constexpr Integer COLOR_BTNHIGHLIGHT = 20;  // the lit edge of 3-D elements (#FFFFFF at start)
constexpr Integer COLOR_3DDKSHADOW = 21;  // the dark outer shadow of 3-D elements (#404040 at start)
constexpr Integer COLOR_3DLIGHT = 22;  // the inner lit edge of 3-D elements (#D4D0C8 at start)
constexpr Integer COLOR_INFOTEXT = 23;  // text of tooltips (#000000 at start)
constexpr Integer COLOR_INFOBK = 24;  // the background of tooltips (#FFFFE1 at start)
constexpr Integer COLOR_HOTLIGHT = 26;  // hot-tracked items and links (#000080 at start)
// The far end of the active title bar gradient (#A6CAF0 at start).
constexpr Integer COLOR_GRADIENTACTIVECAPTION = 27;
// The far end of an inactive title bar gradient (#C0C0C0 at start).
constexpr Integer COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr Integer COLOR_MENUHILIGHT = 29;  // highlighted items of flat menus (#1976D2 at start)
constexpr Integer COLOR_MENUBAR = 30;  // the background of flat menu bars (#D4D0C8 at start)
constexpr Integer COLOR_3DFACE = COLOR_BTNFACE;  // another name of COLOR_BTNFACE
constexpr Integer COLOR_3DSHADOW = COLOR_BTNSHADOW;  // another name of COLOR_BTNSHADOW
constexpr Integer COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;  // another name of COLOR_BTNHIGHLIGHT
constexpr Integer COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;  // another name of COLOR_BTNHIGHLIGHT
constexpr Integer COLOR_BTNHILIGHT = COLOR_BTNHIGHLIGHT;  // another name of COLOR_BTNHIGHLIGHT
constexpr Integer COLOR_DESKTOP = COLOR_BACKGROUND;  // another name of COLOR_BACKGROUND
// Number of slots in the system colour table (indices 0 to 30).
constexpr Integer SYS_COLOR_COUNT = 31;

// A reference to system colour `index`.
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
// The TColor that refers to system colour `index` (clSystemColor with the
// index in the low byte); ColorToRGB resolves it.
constexpr TColor SysColorRef(Integer index) {
  return static_cast<TColor>(static_cast<Cardinal>(clSystemColor) | static_cast<Cardinal>(index));
}

constexpr TColor clScrollBar = SysColorRef(COLOR_SCROLLBAR);  // system colour: scroll bar tracks
// System colour: the desktop behind the windows.
constexpr TColor clBackground = SysColorRef(COLOR_BACKGROUND);
// System colour: the title bar of the active window.
constexpr TColor clActiveCaption = SysColorRef(COLOR_ACTIVECAPTION);
// System colour: the title bar of an inactive window.
constexpr TColor clInactiveCaption = SysColorRef(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SysColorRef(COLOR_MENU);  // system colour: menu backgrounds
// System colour: the background of windows and text fields.
constexpr TColor clWindow = SysColorRef(COLOR_WINDOW);
// System colour: thin window frames.
constexpr TColor clWindowFrame = SysColorRef(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SysColorRef(COLOR_MENUTEXT);  // system colour: text in menus
constexpr TColor clWindowText = SysColorRef(COLOR_WINDOWTEXT);  // system colour: text on clWindow
// System colour: text on the active title bar.
constexpr TColor clCaptionText = SysColorRef(COLOR_CAPTIONTEXT);
// System colour: the sizing border of the active window.
constexpr TColor clActiveBorder = SysColorRef(COLOR_ACTIVEBORDER);
// System colour: the sizing border of an inactive window.
constexpr TColor clInactiveBorder = SysColorRef(COLOR_INACTIVEBORDER);
// System colour: the background of a multi-document area.
constexpr TColor clAppWorkSpace = SysColorRef(COLOR_APPWORKSPACE);
// System colour: selected items and text (and a hovered tab).
constexpr TColor clHighlight = SysColorRef(COLOR_HIGHLIGHT);
// System colour: text on clHighlight.
constexpr TColor clHighlightText = SysColorRef(COLOR_HIGHLIGHTTEXT);
// System colour: the face of buttons and 3-D surfaces (dialogs, tab pages).
constexpr TColor clBtnFace = SysColorRef(COLOR_BTNFACE);
// System colour: the shaded edge of 3-D elements.
constexpr TColor clBtnShadow = SysColorRef(COLOR_BTNSHADOW);
// System colour: the text of disabled controls.
constexpr TColor clGrayText = SysColorRef(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SysColorRef(COLOR_BTNTEXT);  // system colour: text on clBtnFace
// System colour: text on an inactive title bar.
constexpr TColor clInactiveCaptionText = SysColorRef(COLOR_INACTIVECAPTIONTEXT);
// System colour: the lit edge of 3-D elements.
constexpr TColor clBtnHighlight = SysColorRef(COLOR_BTNHIGHLIGHT);
// System colour: the dark outer shadow of 3-D elements.
constexpr TColor cl3DDkShadow = SysColorRef(COLOR_3DDKSHADOW);
// System colour: the inner lit edge of 3-D elements.
constexpr TColor cl3DLight = SysColorRef(COLOR_3DLIGHT);
constexpr TColor clInfoText = SysColorRef(COLOR_INFOTEXT);  // system colour: text of tooltips
constexpr TColor clInfoBk = SysColorRef(COLOR_INFOBK);  // system colour: the background of tooltips
// System colour: hot-tracked items and links.
constexpr TColor clHotLight = SysColorRef(COLOR_HOTLIGHT);
// System colour: the far end of the active title bar gradient.
constexpr TColor clGradientActiveCaption = SysColorRef(COLOR_GRADIENTACTIVECAPTION);
// System colour: the far end of an inactive title bar gradient.
constexpr TColor clGradientInactiveCaption = SysColorRef(COLOR_GRADIENTINACTIVECAPTION);
// System colour (COLOR_MENUHILIGHT): highlighted items of flat menus.
constexpr TColor clMenuHighlight = SysColorRef(COLOR_MENUHILIGHT);
// System colour: the background of flat menu bars.
constexpr TColor clMenuBar = SysColorRef(COLOR_MENUBAR);

// The palette the system colours start with (and ResetSysColors restores).
// The platform has no desktop scheme to read, so the class library chooses
// it: grey 3-D faces, white windows, black text and a mid-blue selection.
//
//   clBtnFace, clMenu, clScrollBar    #D4D0C8   clBtnText, clWindowText  #000000
//   clWindow, clBtnHighlight          #FFFFFF   clHighlightText          #FFFFFF
//   clHighlight, clMenuHighlight      #1976D2   clGrayText, clBtnShadow  #808080
//   clActiveCaption                   #0A246A   clCaptionText            #FFFFFF
//   clInactiveCaption                 #808080   clInactiveCaptionText    #000000
//   clInfoBk                          #FFFFE1   clInfoText, clMenuText   #000000
//   cl3DDkShadow                      #404040   clHotLight               #000080
//
// Every pair that draws text has a contrast ratio (WCAG 2) of at least
// 4.5 : 1: button text on button face, window text on window and on button
// face, highlight text on highlight, and button text on highlight, which is
// what a hovered item drawn in the selection colour shows; #1976D2 is dark
// enough for white text and light enough for black. Greyed text
// (clGrayText) marks disabled controls and is meant to read fainter.

// The current plain colour (0x00BBGGRR) of system colour `index`; 0 (black)
// for an index outside the table.
TColor GetSysColor(Integer index);
// Changes system colour `index` to the plain colour `rgb` (bits 24 to 31 are
// dropped); an index outside the table is ignored. For tests and settings:
// code that resolves system colours sees the change from then on.
void SetSysColor(Integer index, TColor rgb);
// Puts every system colour back to the class library's palette.
void ResetSysColors();

// A plain colour: a system colour reference (high bit set) resolves to the
// current value of the system colour its low byte names; every other value,
// clNone and clDefault included, is answered unchanged.
TColor ColorToRGB(TColor color);

// ------------------------------------------------------------ identifiers ---

// The class library's names of colours, as form descriptions store them
// ("clBtnFace", "clRed"). IdentToColor is case-insensitive.
bool ColorToIdent(TColor color, String& ident);
// The colour named `ident`, case-insensitive; false (color untouched) for an
// unknown name.
bool IdentToColor(const String& ident, TColor& color);
// A colour as text: its identifier when it has one, else "$00BBGGRR" (eight
// hexadecimal digits). StringToColor takes an identifier or an integer in any
// form StrToInt accepts and raises EConvertError otherwise.
String ColorToString(TColor color);
// See ColorToString; EConvertError for a text that is neither.
TColor StringToColor(const String& text);
// Calls Proc with the identifier of every named and system colour, in the
// class library's order.
void GetColorValues(const std::function<void(const String&)>& Proc);
