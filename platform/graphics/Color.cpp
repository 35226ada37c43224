#include "platform/graphics/Color.h"

#include <array>

#include "platform/base/SysUtils.h"

namespace {

// The class library's palette (see Color.h): grey 3-D faces and a mid-blue
// selection that black and white text both read on.
constexpr std::array<TColor, SYS_COLOR_COUNT> SysColorPalette = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),   // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(25, 118, 210),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(181, 181, 181),  // 25: unused slot
    RGB(0, 0, 128),      // COLOR_HOTLIGHT
    RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(25, 118, 210),   // COLOR_MENUHILIGHT
    RGB(212, 208, 200),  // COLOR_MENUBAR
};

std::array<TColor, SYS_COLOR_COUNT>& SysColors() {
  static std::array<TColor, SYS_COLOR_COUNT> table = SysColorPalette;
  return table;
}

// Value holds system colours as references, not resolved. No two entries share a value, so their
// order matters only to GetColorValues; if an alias were added, ColorToIdent would answer
// whichever came first.
struct TColorIdent {
  TColor Value;
  const char* Name;
};

// The class library's order: the plain named colours, then the system colours.
constexpr TColorIdent ColorIdents[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

}  // namespace

TColor GetSysColor(Integer index) {
  // Checked before the cast to size_t, which would turn a negative index into a huge one.
  if (index < 0 || index >= SYS_COLOR_COUNT) return 0;
  return SysColors()[static_cast<size_t>(index)];
}

void SetSysColor(Integer index, TColor rgb) {
  if (index < 0 || index >= SYS_COLOR_COUNT) return;
  // The mask keeps entries non-negative, so resolving once always ends at a plain colour. Passing
  // the reference clBtnFace (0x8000000F) stores 0x0000000F, a dark red, not a link to the other
  // slot.
  SysColors()[static_cast<size_t>(index)] = rgb & 0x00FFFFFF;
}

void ResetSysColors() { SysColors() = SysColorPalette; }

TColor ColorToRGB(TColor color) {
  // The high bit is the sign bit, so references are the negative values. clBtnFace gives index 15,
  // at first RGB(212, 208, 200), which is 0x00C8D0D4. CLR_INVALID gives index 255, outside the
  // table, and so black.
  if (color < 0) return GetSysColor(color & 0xFF);
  return color;
}

bool ColorToIdent(TColor color, String& ident) {
  for (const TColorIdent& c : ColorIdents) {
    if (c.Value == color) {
      ident = c.Name;
      return true;
    }
  }
  return false;
}

bool IdentToColor(const String& ident, TColor& color) {
  for (const TColorIdent& c : ColorIdents) {
    if (SameText(ident, c.Name)) {
      color = c.Value;
      return true;
    }
  }
  return false;
}

String ColorToString(TColor color) {
  String ident;
  if (ColorToIdent(color, ident)) return ident;
  // The cast makes the digits show the bit pattern of a negative value: index 25, which has no
  // identifier, gives "$80000019".
  return "$" + IntToHex(static_cast<Cardinal>(color), 8);
}

TColor StringToColor(const String& text) {
  TColor color;
  if (IdentToColor(text, color)) return color;
  if (TryStrToInt(text, color)) return color;
  // ColorToString writes the 32-bit pattern, which for system colour
  // references and CLR_INVALID lies beyond the signed range StrToInt takes.
  if (text.size() == 9 && text[0] == '$') {
    Cardinal v = 0;
    for (size_t i = 1; i < text.size(); ++i) {
      char c = text[i];
      Cardinal d;
      if (c >= '0' && c <= '9') d = Cardinal(c - '0');
      else if (c >= 'a' && c <= 'f') d = Cardinal(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') d = Cardinal(c - 'A' + 10);
      else return StrToInt(text);
      // Eight digits of four bits fill the 32 bits exactly, so nothing is shifted out.
      v = (v << 4) | d;
    }
    // "$80000019" turns negative again here, restoring the reference that ColorToString wrote.
    return static_cast<TColor>(v);
  }
  // TryStrToInt has already refused this text, so the call serves to raise the conversion error.
  return StrToInt(text);
}

void GetColorValues(const std::function<void(const String&)>& Proc) {
  if (!Proc) return;
  for (const TColorIdent& c : ColorIdents) Proc(c.Name);
}
