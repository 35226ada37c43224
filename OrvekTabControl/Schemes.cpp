// Colour schemes: the table of named schemes, the scheme setter and the
// eight colour setters (each marks the control as csCustom).
#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/Private.h"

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
  FPrivate->FColorScheme = Value;
  TOrvekTabSchemeColors c;
  if (GetOrvekTabSchemeColors(Value, c)) {
    // The fields, not the colour properties: those would mark the control csCustom.
    FPrivate->FBackColor1 = c.BackColor1;
    FPrivate->FBackColor2 = c.BackColor2;
    FPrivate->FBoxColor1 = c.BoxColor1;
    FPrivate->FBoxColor2 = c.BoxColor2;
    FPrivate->FArrowColor = c.ArrowColor;
    FPrivate->FOverColor = c.OverColor;
    FPrivate->FCloseButtonColor = c.CloseButtonColor;
    FPrivate->FFocusLineColor = c.FocusLineColor;
  }
  FPrivate->RedrawBuffer();
  FPrivate->UpdatePages();
}

void TOrvekTabControl::TPrivate::SetCustomColor(TColor& Field, TColor Value) {
  Field = Value;
  FColorScheme = csCustom;
  RedrawBuffer();
}

void TOrvekTabControl::SetBackColor1(TColor Value) { FPrivate->SetCustomColor(FPrivate->FBackColor1, Value); }
void TOrvekTabControl::SetBackColor2(TColor Value) { FPrivate->SetCustomColor(FPrivate->FBackColor2, Value); }

// The box colours show through every sheet's background copy, so the sheets
// take a fresh copy.
void TOrvekTabControl::SetBoxColor1(TColor Value) {
  FPrivate->SetCustomColor(FPrivate->FBoxColor1, Value);
  FPrivate->UpdatePages();
}

void TOrvekTabControl::SetBoxColor2(TColor Value) {
  FPrivate->SetCustomColor(FPrivate->FBoxColor2, Value);
  FPrivate->UpdatePages();
}

void TOrvekTabControl::SetArrowColor(TColor Value) { FPrivate->SetCustomColor(FPrivate->FArrowColor, Value); }
void TOrvekTabControl::SetOverColor(TColor Value) { FPrivate->SetCustomColor(FPrivate->FOverColor, Value); }
void TOrvekTabControl::SetCloseButtonColor(TColor Value) {
  FPrivate->SetCustomColor(FPrivate->FCloseButtonColor, Value);
}
void TOrvekTabControl::SetFocusLineColor(TColor Value) { FPrivate->SetCustomColor(FPrivate->FFocusLineColor, Value); }
