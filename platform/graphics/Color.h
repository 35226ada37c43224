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

using TColor = Integer;

// ------------------------------------------------------- channel helpers ---

constexpr Byte GetRValue(TColor c) { return static_cast<Byte>(static_cast<Cardinal>(c) & 0xFF); }
constexpr Byte GetGValue(TColor c) { return static_cast<Byte>((static_cast<Cardinal>(c) >> 8) & 0xFF); }
constexpr Byte GetBValue(TColor c) { return static_cast<Byte>((static_cast<Cardinal>(c) >> 16) & 0xFF); }
// A plain colour from its channels (bits 24 to 31 zero).
constexpr TColor RGB(Byte r, Byte g, Byte b) {
  return static_cast<TColor>(Cardinal(r) | (Cardinal(g) << 8) | (Cardinal(b) << 16));
}

// ---------------------------------------------------------- named colours ---

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
// "No colour" and "the default colour of the context"; both are passed
// through ColorToRGB unchanged and mean something only to their users.
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
// What a pixel read answers outside the picture or the clip (all bits set).
constexpr TColor CLR_INVALID = static_cast<TColor>(0xFFFFFFFFu);

// --------------------------------------------------------- system colours ---

// Indices of the system colours (the platform's published numbers).
constexpr Integer COLOR_SCROLLBAR = 0;
constexpr Integer COLOR_BACKGROUND = 1;
constexpr Integer COLOR_ACTIVECAPTION = 2;
constexpr Integer COLOR_INACTIVECAPTION = 3;
constexpr Integer COLOR_MENU = 4;
constexpr Integer COLOR_WINDOW = 5;
constexpr Integer COLOR_WINDOWFRAME = 6;
constexpr Integer COLOR_MENUTEXT = 7;
constexpr Integer COLOR_WINDOWTEXT = 8;
constexpr Integer COLOR_CAPTIONTEXT = 9;
constexpr Integer COLOR_ACTIVEBORDER = 10;
constexpr Integer COLOR_INACTIVEBORDER = 11;
constexpr Integer COLOR_APPWORKSPACE = 12;
constexpr Integer COLOR_HIGHLIGHT = 13;
constexpr Integer COLOR_HIGHLIGHTTEXT = 14;
constexpr Integer COLOR_BTNFACE = 15;
constexpr Integer COLOR_BTNSHADOW = 16;
constexpr Integer COLOR_GRAYTEXT = 17;
constexpr Integer COLOR_BTNTEXT = 18;
constexpr Integer COLOR_INACTIVECAPTIONTEXT = 19;
constexpr Integer COLOR_BTNHIGHLIGHT = 20;
constexpr Integer COLOR_3DDKSHADOW = 21;
constexpr Integer COLOR_3DLIGHT = 22;
constexpr Integer COLOR_INFOTEXT = 23;
constexpr Integer COLOR_INFOBK = 24;
constexpr Integer COLOR_HOTLIGHT = 26;
constexpr Integer COLOR_GRADIENTACTIVECAPTION = 27;
constexpr Integer COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr Integer COLOR_MENUHILIGHT = 29;
constexpr Integer COLOR_MENUBAR = 30;
constexpr Integer COLOR_3DFACE = COLOR_BTNFACE;
constexpr Integer COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr Integer COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
constexpr Integer COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
constexpr Integer COLOR_BTNHILIGHT = COLOR_BTNHIGHLIGHT;
constexpr Integer COLOR_DESKTOP = COLOR_BACKGROUND;
// Number of slots in the system colour table (indices 0 to 30).
constexpr Integer SYS_COLOR_COUNT = 31;

// A reference to system colour `index`.
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
constexpr TColor SysColorRef(Integer index) {
  return static_cast<TColor>(static_cast<Cardinal>(clSystemColor) | static_cast<Cardinal>(index));
}

constexpr TColor clScrollBar = SysColorRef(COLOR_SCROLLBAR);
constexpr TColor clBackground = SysColorRef(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SysColorRef(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SysColorRef(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SysColorRef(COLOR_MENU);
constexpr TColor clWindow = SysColorRef(COLOR_WINDOW);
constexpr TColor clWindowFrame = SysColorRef(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SysColorRef(COLOR_MENUTEXT);
constexpr TColor clWindowText = SysColorRef(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SysColorRef(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SysColorRef(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SysColorRef(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SysColorRef(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SysColorRef(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SysColorRef(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SysColorRef(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SysColorRef(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SysColorRef(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SysColorRef(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SysColorRef(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SysColorRef(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SysColorRef(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SysColorRef(COLOR_3DLIGHT);
constexpr TColor clInfoText = SysColorRef(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SysColorRef(COLOR_INFOBK);
constexpr TColor clHotLight = SysColorRef(COLOR_HOTLIGHT);
constexpr TColor clGradientActiveCaption = SysColorRef(COLOR_GRADIENTACTIVECAPTION);
constexpr TColor clGradientInactiveCaption = SysColorRef(COLOR_GRADIENTINACTIVECAPTION);
constexpr TColor clMenuHighlight = SysColorRef(COLOR_MENUHILIGHT);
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
bool IdentToColor(const String& ident, TColor& color);
// A colour as text: its identifier when it has one, else "$00BBGGRR" (eight
// hexadecimal digits). StringToColor takes an identifier or an integer in any
// form StrToInt accepts and raises EConvertError otherwise.
String ColorToString(TColor color);
TColor StringToColor(const String& text);
// Calls Proc with the identifier of every named and system colour, in the
// class library's order.
void GetColorValues(const std::function<void(const String&)>& Proc);
