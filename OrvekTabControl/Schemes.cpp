// Colour schemes: the table of named schemes, the scheme setter and the
// eight colour setters (each marks the control as csCustom).
#include "OrvekTabControl/OrvekTabControl.h"

namespace {

// Rows in the order of TOrvekTabColorScheme from csBlue; each row in the
// order of TOrvekTabSchemeColors. Values are 0x00BBGGRR.
constexpr TOrvekTabSchemeColors NamedSchemes[] = {
    /* csBlue   */ {0x00E5AF8A, 0x00E5AF8A, 0x00F8EDE3, 0x00F1D8C6, 0x00000000, 0x00F2E6CC, 0x00000000, 0x00E5AF8A},
    /* csOlive  */ {0x008FC2B4, 0x0091C4B5, 0x00CFF0EA, 0x00CFF0EA, 0x00000000, 0x00D8F3E8, 0x00000000, 0x008FC2B4},
    /* csSilver */ {0x00E6D8D8, 0x00E6D8D8, 0x00F7F3F3, 0x00E6D8D8, 0x00000000, 0x00B7AAAC, 0x00000000, 0x00D2B9B9},
    /* csSky    */ {0x00FAD9C3, 0x00E4AE88, 0x00FDEADA, 0x00FADAC4, 0x00000000, 0x00FDF1D9, 0x00000000, 0x00F5B487},
    /* csBlack  */ {0x00535353, 0x003A3A3A, 0x00CFC6C1, 0x00DAD8D6, 0x00E1DFD8, 0x00A8A8A8, 0x00000000, 0x00535353},
    /* csOrange */ {0x0066CCFF, 0x00029AFF, 0x009FE9FB, 0x009FE9FB, 0x00000000, 0x0070E1FE, 0x00000000, 0x0000A4F2},
    /* csPurple */ {0x00FF33FF, 0x00FF99FF, 0x00FFD7FF, 0x00FFAAFF, 0x00480000, 0x009800AF, 0x00000000, 0x00FF33FF},
    /* csGreen  */ {0x002B8034, 0x004DC45A, 0x0042C050, 0x0089CD90, 0x00000000, 0x00A4D2AE, 0x00000000, 0x002B8034},
    /* csRed    */ {0x00262684, 0x004646CA, 0x00DCDCF5, 0x009797E1, 0x00FFFFFF, 0x006D7CE0, 0x00000000, 0x00262684},
};
static_assert(sizeof(NamedSchemes) / sizeof(NamedSchemes[0]) == csRed - csBlue + 1);

}  // namespace

bool GetOrvekTabSchemeColors(TOrvekTabColorScheme Scheme, TOrvekTabSchemeColors& Colors) {
  if (Scheme == csWindows) {
    // Resolved now: a later change of the system colours reaches the control
    // only when a scheme is applied again.
    Colors = {ColorToRGB(clBtnFace),      ColorToRGB(clBtnShadow), ColorToRGB(clBtnHighlight),
              ColorToRGB(clBtnFace),      ColorToRGB(clBtnText),   ColorToRGB(clHighlight),
              ColorToRGB(clBtnText),      ColorToRGB(cl3DDkShadow)};
    return true;
  }
  if (Scheme >= csBlue && Scheme <= csRed) {
    Colors = NamedSchemes[Scheme - csBlue];
    return true;
  }
  return false;
}

void TOrvekTabControl::SetColorScheme(TOrvekTabColorScheme Value) {
  FColorScheme = Value;
  TOrvekTabSchemeColors c;
  if (GetOrvekTabSchemeColors(Value, c)) {
    // The fields, not the colour properties: those would mark the control csCustom.
    FBackColor1 = c.BackColor1;
    FBackColor2 = c.BackColor2;
    FBoxColor1 = c.BoxColor1;
    FBoxColor2 = c.BoxColor2;
    FArrowColor = c.ArrowColor;
    FOverColor = c.OverColor;
    FCloseButtonColor = c.CloseButtonColor;
    FFocusLineColor = c.FocusLineColor;
  }
  RedrawBuffer();
  UpdatePages();
}

void TOrvekTabControl::SetCustomColor(TColor& Field, TColor Value) {
  Field = Value;
  FColorScheme = csCustom;
  RedrawBuffer();
}

void TOrvekTabControl::SetBackColor1(TColor Value) { SetCustomColor(FBackColor1, Value); }
void TOrvekTabControl::SetBackColor2(TColor Value) { SetCustomColor(FBackColor2, Value); }

// The box colours show through every sheet's background copy, so the sheets
// take a fresh copy.
void TOrvekTabControl::SetBoxColor1(TColor Value) {
  SetCustomColor(FBoxColor1, Value);
  UpdatePages();
}

void TOrvekTabControl::SetBoxColor2(TColor Value) {
  SetCustomColor(FBoxColor2, Value);
  UpdatePages();
}

void TOrvekTabControl::SetArrowColor(TColor Value) { SetCustomColor(FArrowColor, Value); }
void TOrvekTabControl::SetOverColor(TColor Value) { SetCustomColor(FOverColor, Value); }
void TOrvekTabControl::SetCloseButtonColor(TColor Value) { SetCustomColor(FCloseButtonColor, Value); }
void TOrvekTabControl::SetFocusLineColor(TColor Value) { SetCustomColor(FFocusLineColor, Value); }
