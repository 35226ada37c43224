// Published properties of the common dialogs, so that a form description
// can hold a colour or a font dialog.
#include "platform/dialogs/Dialogs.h"
#include "platform/streaming/TypInfo.h"

// The flag is set before the work starts, so a second call, even one made during the registration,
// returns at once and registers nothing twice.
void RegisterDialogClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterFormClasses();
  // The lists hold names without values, so a name's place is all that ties it to its enumerator;
  // keep them in the enum's order.
  RegisterEnum<TColorDialogOption>({"cdFullOpen", "cdPreventFullOpen", "cdShowHelp", "cdSolidColor", "cdAnyColor"});
  RegisterEnum<TFontDialogOption>({"fdAnsiOnly", "fdTrueTypeOnly", "fdEffects", "fdFixedPitchOnly",
                                   "fdForceFontExist", "fdNoFaceSel", "fdNoOEMFonts", "fdNoSimulations",
                                   "fdNoSizeSel", "fdNoStyleSel", "fdNoVectorFonts", "fdShowHelp", "fdWysiwyg",
                                   "fdLimitSize", "fdScalableOnly", "fdApplyButton"});
  using D = TCommonDialog;
  RegisterClass<D>({
      Prop::Event("OnClose", &D::OnClose),
      Prop::Event("OnShow", &D::OnShow),
  });
  using C = TColorDialog;
  // CustomColors is given its accessor alone, while Color and Options also name a setter and the
  // default from TColorDialogDefaults.
  RegisterClass<C>({
      Prop::Color("Color", &C::Color, &C::SetColor, TColorDialogDefaults::Color),
      Prop::Strings("CustomColors", &C::CustomColors),
      Prop::Set("Options", &C::Options, &C::SetOptions, TColorDialogDefaults::Options),
  });
  using F = TFontDialog;
  RegisterClass<F>({
      Prop::Object("Font", &F::Font),
      Prop::Set("Options", &F::Options, &F::SetOptions, TFontDialogDefaults::Options),
  });
}
