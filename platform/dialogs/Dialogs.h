// Common dialogs: MessageDlg, the colour dialog and the font dialog.
//
// Sections: message dialogs; TCommonDialog; TColorDialog; TFontDialog.
//
// Each dialog is a modal form built from the library's own controls when
// Execute() is called, so it runs on any screen, the headless one included;
// while it is up, Form() answers it and its controls can be found by name
// (FindComponent) for tests and scripted input.
#pragma once

#include "platform/forms/Forms.h"
#include "platform/graphics/Font.h"

// ------------------------------------------------------- message dialogs ---

// The kind of a message dialog, which gives its title and icon (see
// MessageDlg).
enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
// A button of a message dialog; each answers the modal result of its name
// (mrYes, mrNo, mrOk...).
enum TMsgDlgBtn : uint8_t { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;  // The buttons a message dialog shows (see MessageDlg for their order).
inline const TMsgDlgButtons mbYesNo{mbYes, mbNo};  // Yes and No.
inline const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};  // Yes, No and Cancel.
inline const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};  // OK and Cancel.

// A modal message form titled after its type ("Warning", "Error",
// "Information", "Confirm"; the application's title for mtCustom) with the
// type's icon, Msg wrapped, and the buttons asked for in the order Yes, No,
// OK, Cancel, Abort, Retry, Ignore (OK alone when none is asked for). The
// first is the default button; Cancel (or else No, or else OK when it is
// the only one) answers Escape. Answers the button's result (mrYes,
// mrNo...); the close box answers mrCancel. HelpCtx is accepted and unused.
TModalResult MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx = 0);

// --------------------------------------------------------- TCommonDialog ---

// The ground of the common dialogs: a component whose Execute builds a modal
// form, runs it and takes its values on OK.
class TCommonDialog : public TComponent {
  DECLARE_CLASS(TCommonDialog, TComponent)

  using TComponent::TComponent;
  // Shows the dialog modally; true when the user confirmed it.
  virtual bool Execute() = 0;
  // The dialog's form while Execute runs, otherwise null.
  TCustomForm* Form() const { return FForm; }

  TNotifyEvent OnShow;  // Fired just before the dialog's form is shown; Form() answers it.
  // Fired after the form closed (and, on OK, its values were taken), while
  // Form() still answers it.
  TNotifyEvent OnClose;

 protected:
  // Runs Form modally (firing OnShow and OnClose around it), frees it, and
  // answers whether it ended with mrOk. Confirm runs first on mrOk, while
  // the form still exists, to take its values.
  bool RunForm(TCustomForm* Form, const std::function<void()>& Confirm);

 private:
  TCustomForm* FForm = nullptr;
};

// ---------------------------------------------------------- TColorDialog ---

// Options of the colour dialog: cdFullOpen opens it in full, cdPreventFullOpen
// keeps it from opening in full; the others are accepted and change nothing.
enum TColorDialogOption : uint8_t { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
using TColorDialogOptions = TSet<TColorDialogOption>;  // The colour dialog's options; none by default.

// What a new colour dialog's published properties hold, which a form
// description leaves out.
struct TColorDialogDefaults {
  static constexpr TColor Color = clBlack;  // Black chosen.
  static constexpr TColorDialogOptions Options{};  // No options.
};

// A colour picker: 48 basic colours and 16 custom colours as swatches
// (arrow keys move among them), and, once opened in full (by "Define
// Custom Colors >>", or from the start with cdFullOpen; never with
// cdPreventFullOpen), a hue/saturation field, a luminance bar, fields for
// hue, saturation and luminance and for red, green and blue, a hex field
// (#RRGGBB), the old and the new colour side by side and "Add to Custom
// Colors". Hue runs from 0 to 239, saturation and
// luminance from 0 to 240 (the pure colours at 120), red, green and blue
// from 0 to 255. The fields follow each other as they are typed in, one
// keystroke at a time; a text that is not a number in the field's range
// (or a #RRGGBB colour) is refused: the colour stays as it was, and the
// field shows it again when the focus leaves it. A system colour given as Color is shown as its RGB
// value.
class TColorDialog : public TCommonDialog {
  DECLARE_CLASS(TColorDialog, TCommonDialog)

  explicit TColorDialog(TComponent* AOwner);  // A dialog with black as its colour, no options and no custom colours.

  // The colour shown when the dialog opens, and after OK the colour chosen
  // (a plain RGB colour). Cancel leaves it unchanged.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }  // The colour the next Execute starts from.
  TColorDialogOptions Options() const { return FOptions; }  // Empty by default (see TColorDialogOption).
  void SetOptions(TColorDialogOptions Value) { FOptions = Value; }  // Read by the next Execute.
  // The 16 custom colours as lines "ColorA=BBGGRR" to "ColorP=BBGGRR" (the
  // TColor value in hexadecimal); missing or unreadable lines stand for
  // white. OK stores the dialog's custom colours back, all 16 lines.
  TStrings* CustomColors() const { return FCustomColors; }
  // Copies Value's lines (as CustomColors()->Assign(Value)).
  void SetCustomColors(TStrings* Value) { FCustomColors->Assign(Value); }

  bool Execute() override;

  // The 48 basic colours, row by row (8 columns, 6 rows).
  static const std::vector<TColor>& BasicColors();

 protected:
  void Destroy() override;

 private:
  TColor FColor = TColorDialogDefaults::Color;
  TColorDialogOptions FOptions = TColorDialogDefaults::Options;
  TStrings* FCustomColors = nullptr;
};

// ----------------------------------------------------------- TFontDialog ---

// Options of the font dialog: fdEffects shows strike-out, underline and a
// colour; the others are accepted and change nothing.
enum TFontDialogOption : uint8_t { fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist,
                                   fdNoFaceSel, fdNoOEMFonts, fdNoSimulations, fdNoSizeSel, fdNoStyleSel,
                                   fdNoVectorFonts, fdShowHelp, fdWysiwyg, fdLimitSize, fdScalableOnly, fdApplyButton };
using TFontDialogOptions = TSet<TFontDialogOption>;  // The font dialog's options; fdEffects by default.

// What a new font dialog's published properties hold, which a form
// description leaves out.
struct TFontDialogDefaults {
  static constexpr TFontDialogOptions Options{fdEffects};  // The effects shown.
};

// A font picker: the families fontconfig lists together with the family
// names the text engine maps ("Arial", "MS Sans Serif", "Tahoma"), the
// styles the chosen family offers, sizes in points (a list, and a field
// for any size from 1 to 1638), with fdEffects (on by default) strike-out,
// underline and a colour from a short list, the character set (script),
// and a sample of the text in the chosen font. OK copies name, size,
// style, colour and character set into Font as a whole (one change);
// Cancel changes nothing.
class TFontDialog : public TCommonDialog {
  DECLARE_CLASS(TFontDialog, TCommonDialog)

  explicit TFontDialog(TComponent* AOwner);  // A dialog with a default font and fdEffects on.

  // The font the dialog starts from and, after OK, the one chosen; owned by the
  // dialog.
  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value) { FFont->Assign(Value); }  // Copies Value (as Font()->Assign(Value)).
  TFontDialogOptions Options() const { return FOptions; }  // fdEffects by default (see TFontDialogOption).
  void SetOptions(TFontDialogOptions Value) { FOptions = Value; }  // Read by the next Execute.

  bool Execute() override;

  // The family names the dialog lists, sorted without regard to case.
  static std::vector<String> FamilyNames();
  // The colours of the effects' colour list with their names.
  static const std::vector<std::pair<String, TColor>>& ColorChoices();
  // The character sets of the script list with their names.
  static const std::vector<std::pair<String, TFontCharset>>& CharsetChoices();

 protected:
  void Destroy() override;

 private:
  TFont* FFont = nullptr;
  TFontDialogOptions FOptions = TFontDialogDefaults::Options;
};

// Registers the common dialogs (and the forms) for form descriptions, after
// those of the layers beneath (see RegisterPlatformClasses,
// platform/streaming/TypInfo.h); repeated calls do nothing.
void RegisterDialogClasses();
