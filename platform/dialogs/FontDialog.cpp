// TFontDialog: families, styles, sizes, effects and script, with a sample.
#include <algorithm>

#include "platform/base/SysUtils.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogForm.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/graphics/TextEngine.h"

namespace {

// Builds, runs and reads back the modal font picker. TFontDialog::Execute makes a form that works
// on its own copy of the dialog's font; the form's handlers change that copy and refresh the
// sample, and it is copied back on OK. Styles travel as an index into StyleNames (italic adds 1,
// bold adds 2), and the vectors FStyleKinds, FColorValues and FCharsetValues turn a row of a list
// into its value. The form fills its lists before it connects the handlers, and that order has to
// stay.
const char* const StyleNames[] = {"Regular", "Italic", "Bold", "Bold Italic"};
// Row i of the size list stands for FontSizes[i], both when the list is filled and when a row is
// picked.
const Integer FontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The largest size SizeTyped accepts; its four digits fit the length limit of the size field.
constexpr Integer MaxFontSize = 1638;

// Underline and strike-out do not count: bold, italic and underline together give 1 + 2 = 3, "Bold
// Italic".
Integer StyleIndex(TFontStyles s) { return (s.Contains(fsItalic) ? 1 : 0) + (s.Contains(fsBold) ? 2 : 0); }
// The inverse of StyleIndex for 0 to 3; 2 gives bold alone. Underline and strike-out are not part
// of the answer, so callers add Effects() to keep them.
TFontStyles StyleOf(Integer index) {
  TFontStyles s;
  if (index & 1) s.Include(fsItalic);
  if (index & 2) s.Include(fsBold);
  return s;
}

// The styles a family's files offer; a mapped name answers for the first of
// its look-alikes that is installed; all four when nothing is known.
std::vector<TFontStyles> StylesOf(const String& Family, const std::vector<TFontFamilyInfo>& Installed) {
  // The candidates form the outer loop, so their order decides, not that of the installed
  // families. A family listed without styles is passed over and the search goes on.
  for (const String& candidate : FontFamilyCandidates(Family))
    for (const TFontFamilyInfo& f : Installed)
      if (SameText(f.Name, candidate) && !f.Styles.empty()) return f.Styles;
  // The answer is never empty, which FillStyles relies on when it falls back to the first style.
  return {TFontStyles{}, TFontStyles{fsItalic}, TFontStyles{fsBold}, TFontStyles{fsBold, fsItalic}};
}

constexpr Integer DialogWidth = 440;
constexpr Integer DialogHeight = 320;

// The form behind TFontDialog. Its controls edit FFont, a private copy, so the caller's font stays
// untouched until Chosen() is copied out.
class TFontForm : public TDialogForm {
  DECLARE_CLASS(TFontForm, TDialogForm)

  TFontForm(const TFont* Start, bool WithEffects) : TDialogForm("Font", DialogWidth, DialogHeight), FFont(new TFont()) {
    FFont->Assign(const_cast<TFont*>(Start));
    // Taken once per form, so each change of family looks up its styles in the same list.
    FInstalled = TTextEngine::Default().Families();

    // The list is made while the label's arguments are evaluated, so it exists by the time the
    // label is told what to focus.
    AddLabel(this, "&Font:", 8, 8, FFamilies = AddList(this, "FamilyList", 8, 24, 160, 160));
    AddLabel(this, "Font st&yle:", 176, 8, FStyles = AddList(this, "StyleList", 176, 24, 110, 160));
    FSizeEdit = new TEdit(this);
    FSizeEdit->SetAutoSize(false);  // as tall as the lists' row of the dialog
    Place(FSizeEdit, this, "SizeEdit", 294, 24, 56, 21);
    FSizeEdit->SetMaxLength(4);
    AddLabel(this, "&Size:", 294, 8, FSizeEdit);
    FSizes = AddList(this, "SizeList", 294, 48, 56, 136);
    // OK lands at (360, 24) and Cancel 28 lower, at (360, 52).
    AddOKCancel(360, 24, 72, 0, 28);

    auto* effects = Place(new TGroupBox(this), this, "EffectsGroup", 8, 192, 160, 108);
    effects->SetCaption("Effects");
    FStrike = AddCheck(effects, "StrikeOutCheck", "Stri&keout", 18);
    FUnderline = AddCheck(effects, "UnderlineCheck", "&Underline", 38);
    FColors = AddCombo(effects, "ColorCombo", 8, 76, 144);
    AddLabel(effects, "&Color:", 8, 60, FColors);
    // Hiding the group does not reset anything: the underline, strike-out and colour of the
    // starting font stay in FFont and come back on OK.
    effects->SetVisible(WithEffects);

    auto* sampleBox = Place(new TGroupBox(this), this, "SampleGroup", 176, 192, 256, 76);
    sampleBox->SetCaption("Sample");
    FSample = Place(new TFontSample(this), sampleBox, "Sample", 8, 18, 240, 50);
    FSample->SetCaption("AaBbYyZz");
    FScripts = AddCombo(this, "ScriptCombo", 176, 290, 256);
    AddLabel(this, "Sc&ript:", 176, 274, FScripts);

    // Must come before the handlers are connected, so that setting the controls cannot run a
    // handler against half-filled lists.
    Fill();
    FFamilies->OnChange = TNotifyEvent([this](TObject*) { FamilyPicked(); });
    FStyles->OnChange = TNotifyEvent([this](TObject*) {
      // A family may offer fewer than four styles, so the row goes through FStyleKinds. The whole
      // style is replaced, hence Effects() is added back.
      FFont->SetStyle(StyleOf(FStyleKinds[static_cast<size_t>(FStyles->ItemIndex())]) + Effects());
      ShowSample();
    });
    FSizes->OnChange = TNotifyEvent([this](TObject*) {
      FFont->SetSize(FontSizes[FSizes->ItemIndex()]);
      // Keeps SizeTyped from treating the text written here as typed input; the size is already
      // set.
      FUpdating = true;
      FSizeEdit->SetText(IntToStr(FFont->Size()));
      FUpdating = false;
      ShowSample();
    });
    FSizeEdit->OnChange = TNotifyEvent([this](TObject*) { SizeTyped(); });
    // A refused text, such as "0" or an empty field, gives way to the size in force when the focus
    // leaves.
    FSizeEdit->OnExit = TNotifyEvent([this](TObject*) {
      if (FSizeEdit->Caption() != IntToStr(FFont->Size())) FSizeEdit->SetText(IntToStr(FFont->Size()));
    });
    FStrike->OnClick = TNotifyEvent([this](TObject*) { EffectsChanged(); });
    FUnderline->OnClick = TNotifyEvent([this](TObject*) { EffectsChanged(); });
    FColors->OnChange = TNotifyEvent([this](TObject*) {
      FFont->SetColor(FColorValues[static_cast<size_t>(FColors->ItemIndex())]);
      ShowSample();
    });
    FScripts->OnChange = TNotifyEvent([this](TObject*) {
      FFont->SetCharset(FCharsetValues[static_cast<size_t>(FScripts->ItemIndex())]);
      ShowSample();
    });
    ShowSample();
  }

  // Owned by the form and gone with it, so it has to be copied while the form exists.
  const TFont* Chosen() const { return FFont; }

 protected:
  void Destroy() override {
    FFont->Free();
    inherited::Destroy();
  }

 private:
  TDialogListBox* AddList(TWinControl* parent, const char* name, Integer l, Integer t, Integer w, Integer h) {
    return Place(new TDialogListBox(this), parent, name, l, t, w, h);
  }
  TComboBox* AddCombo(TWinControl* parent, const char* name, Integer l, Integer t, Integer w) {
    auto* c = Place(new TComboBox(this), parent, name, l, t, w, 21);
    c->SetStyle(csDropDownList);
    c->SetHeight(21);  // the dialog's grid keeps its rows, whatever its font
    return c;
  }
  TCheckBox* AddCheck(TWinControl* parent, const char* name, const char* caption, Integer t) {
    auto* c = Place(new TCheckBox(this), parent, name, 8, t, 140, 17);
    c->SetCaption(caption);
    return c;
  }

  // The part of the style that the style list does not show; added back whenever a row of that
  // list replaces bold and italic.
  TFontStyles Effects() const {
    TFontStyles s;
    if (FFont->Style().Contains(fsUnderline)) s.Include(fsUnderline);
    if (FFont->Style().Contains(fsStrikeOut)) s.Include(fsStrikeOut);
    return s;
  }

  // The lists as the starting font has them: a name, colour or character
  // set that no list holds is added, so that OK without a change keeps it.
  void Fill() {
    // Meant to run once per form: FColorValues and FCharsetValues are appended to without being
    // cleared, so a second call would put them out of step with their lists.
    std::vector<String> families = TFontDialog::FamilyNames();
    if (std::none_of(families.begin(), families.end(), [&](const String& f) { return SameText(f, FFont->Name()); }))
      families.insert(families.begin(), FFont->Name());
    FFamilies->SetItems(families);
    FFamilies->SelectText(FFont->Name());
    FillStyles();
    std::vector<String> sizes;
    for (Integer s : FontSizes) sizes.push_back(IntToStr(s));
    FSizes->SetItems(sizes);
    SelectSize();
    FSizeEdit->SetText(IntToStr(FFont->Size()));
    FStrike->SetChecked(FFont->Style().Contains(fsStrikeOut));
    FUnderline->SetChecked(FFont->Style().Contains(fsUnderline));
    std::vector<String> names;
    for (const auto& [name, color] : TFontDialog::ColorChoices()) {
      names.push_back(name);
      FColorValues.push_back(color);
    }
    // The 17 listed colours take rows 0 to 16, so an unlisted one becomes row 17, "Custom". The
    // search for the selected row below therefore always finds a match.
    if (std::find(FColorValues.begin(), FColorValues.end(), FFont->Color()) == FColorValues.end()) {
      names.push_back("Custom");
      FColorValues.push_back(FFont->Color());
    }
    for (const String& n : names) FColors->Items()->Add(n);
    FColors->SetItemIndex(
        static_cast<Integer>(std::find(FColorValues.begin(), FColorValues.end(), FFont->Color()) - FColorValues.begin()));
    names.clear();
    for (const auto& [name, charset] : TFontDialog::CharsetChoices()) {
      names.push_back(name);
      FCharsetValues.push_back(charset);
    }
    // Handled as the colours are: an unlisted character set is named by its number and gets the
    // last row.
    if (std::find(FCharsetValues.begin(), FCharsetValues.end(), FFont->Charset()) == FCharsetValues.end()) {
      names.push_back("Charset " + IntToStr(FFont->Charset()));
      FCharsetValues.push_back(FFont->Charset());
    }
    for (const String& n : names) FScripts->Items()->Add(n);
    FScripts->SetItemIndex(static_cast<Integer>(
        std::find(FCharsetValues.begin(), FCharsetValues.end(), FFont->Charset()) - FCharsetValues.begin()));
  }

  // The styles of the chosen family; the font's style is kept when offered,
  // otherwise the family's first style is taken.
  void FillStyles() {
    FStyleKinds.clear();
    std::vector<String> names;
    for (TFontStyles s : StylesOf(FFont->Name(), FInstalled)) {
      FStyleKinds.push_back(StyleIndex(s));
      names.push_back(StyleNames[StyleIndex(s)]);
    }
    FStyles->SetItems(names);
    // Compares bold and italic alone, so an underlined bold font still matches the row "Bold".
    auto it = std::find(FStyleKinds.begin(), FStyleKinds.end(), StyleIndex(FFont->Style()));
    if (it == FStyleKinds.end()) it = FStyleKinds.begin();
    FStyles->SetItemIndex(static_cast<Integer>(it - FStyleKinds.begin()));
    // Effects() reads the old style before SetStyle replaces it, so underline and strike-out
    // outlive a change of family.
    FFont->SetStyle(StyleOf(*it) + Effects());
  }

  void SelectSize() {
    // Size 12 selects row 4; size 13 is not in the list, so the index is -1 and no row is
    // selected.
    const Integer* at = std::find(std::begin(FontSizes), std::end(FontSizes), FFont->Size());
    FSizes->SetItemIndex(at == std::end(FontSizes) ? -1 : static_cast<Integer>(at - std::begin(FontSizes)));
  }

  void FamilyPicked() {
    // The name has to be set first, since FillStyles looks up the styles of FFont's name.
    FFont->SetName(FFamilies->SelectedText());
    FillStyles();
    ShowSample();
  }

  void SizeTyped() {
    if (FUpdating) return;
    // Runs on each change of the text: typing "1639" sets 1, 16 and 163 in turn, then the last
    // digit is refused and 163 stays. Text that does not convert counts as 0 and is refused too;
    // the digits test also turns down signs and spaces.
    const Integer size = StrToIntDef(FSizeEdit->Caption(), 0);
    if (size < 1 || size > MaxFontSize || FSizeEdit->Caption().find_first_not_of("0123456789") != String::npos)
      return;  // refused: the size stays as it was
    FFont->SetSize(size);
    SelectSize();
    ShowSample();
  }

  void EffectsChanged() {
    // Starts from the current style and replaces just the two effects, so bold and italic are
    // kept.
    TFontStyles s = FFont->Style();
    s.Exclude(fsStrikeOut);
    s.Exclude(fsUnderline);
    if (FStrike->Checked()) s.Include(fsStrikeOut);
    if (FUnderline->Checked()) s.Include(fsUnderline);
    FFont->SetStyle(s);
    ShowSample();
  }

  // The sample gets a copy, so each handler that changes FFont has to call this for the change to
  // be seen.
  void ShowSample() { FSample->Font()->Assign(FFont); }

  TFont* FFont;
  std::vector<TFontFamilyInfo> FInstalled;
  TDialogListBox* FFamilies = nullptr;
  TDialogListBox* FStyles = nullptr;
  TDialogListBox* FSizes = nullptr;
  TEdit* FSizeEdit = nullptr;
  TCheckBox* FStrike = nullptr;
  TCheckBox* FUnderline = nullptr;
  TComboBox* FColors = nullptr;
  TComboBox* FScripts = nullptr;
  TFontSample* FSample = nullptr;
  // The StyleIndex of each row of the style list. For a family with Regular and Bold it is {0, 2},
  // so row 1 means bold.
  std::vector<Integer> FStyleKinds;
  std::vector<TColor> FColorValues;
  std::vector<TFontCharset> FCharsetValues;
  bool FUpdating = false;
};

}  // namespace

TFontDialog::TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFont(new TFont()) {}

void TFontDialog::Destroy() {
  FreeAndNil(FFont);
  inherited::Destroy();
}

std::vector<String> TFontDialog::FamilyNames() {
  // The mapped names come first, and an installed family is added only if no name equals it apart
  // from case, so "arial" does not join "Arial".
  std::vector<String> names = MappedFontFamilies();
  for (const TFontFamilyInfo& f : TTextEngine::Default().Families())
    if (std::none_of(names.begin(), names.end(), [&](const String& n) { return SameText(n, f.Name); }))
      names.push_back(f.Name);
  std::sort(names.begin(), names.end(), [](const String& a, const String& b) { return UpperCase(a) < UpperCase(b); });
  return names;
}

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Its order is the order of the rows in the colour list.
const std::vector<std::pair<String, TColor>>& TFontDialog::ColorChoices() {
  static const std::vector<std::pair<String, TColor>> colors = {
      {"Window Text", clWindowText}, {"Black", clBlack}, {"Maroon", clMaroon}, {"Green", clGreen},
      {"Olive", clOlive},            {"Navy", clNavy},   {"Purple", clPurple}, {"Teal", clTeal},
      {"Gray", clGray},              {"Silver", clSilver}, {"Red", clRed},     {"Lime", clLime},
      {"Yellow", clYellow},          {"Blue", clBlue},   {"Fuchsia", clFuchsia}, {"Aqua", clAqua},
      {"White", clWhite}};
  return colors;
}

const std::vector<std::pair<String, TFontCharset>>& TFontDialog::CharsetChoices() {
  static const std::vector<std::pair<String, TFontCharset>> charsets = {
      {"Western", ANSI_CHARSET},       {"Default", DEFAULT_CHARSET},
      {"Symbol", SYMBOL_CHARSET},      {"Japanese", SHIFTJIS_CHARSET},
      {"Hangul", HANGEUL_CHARSET},     {"Chinese Simplified", GB2312_CHARSET},
      {"Chinese Traditional", CHINESEBIG5_CHARSET}, {"Greek", GREEK_CHARSET},
      {"Turkish", TURKISH_CHARSET},    {"Vietnamese", VIETNAMESE_CHARSET},
      {"Hebrew", HEBREW_CHARSET},      {"Arabic", ARABIC_CHARSET},
      {"Baltic", BALTIC_CHARSET},      {"Cyrillic", RUSSIAN_CHARSET},
      {"Thai", THAI_CHARSET},          {"Central European", EASTEUROPE_CHARSET},
      {"OEM/DOS", OEM_CHARSET}};
  return charsets;
}

bool TFontDialog::Execute() {
  // RunForm frees the form, so it must not be used after the call; the function that copies the
  // chosen font runs on OK, before that.
  auto* form = new TFontForm(FFont, FOptions.Contains(fdEffects));
  return RunForm(form, [this, form] { FFont->Assign(const_cast<TFont*>(form->Chosen())); });
}
