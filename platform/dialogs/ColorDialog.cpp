// TColorDialog: the swatches, and in full the field, the bar and the entry
// fields, kept consistent with one colour.
//
// Sections: basic colours and the custom colour lines; the dialog's form;
// TColorDialog.
#include <algorithm>
#include <cstdio>

#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogForm.h"
#include "platform/dialogs/Dialogs.h"

// --------------------------------------- basic colours, custom colour lines ---

const std::vector<TColor>& TColorDialog::BasicColors() {
  // Eight hues in rows from pale to dark, then a row of greys.
  static const std::vector<TColor> colors = [] {
    // These hues are the third row; the others are derived from them channel by channel. Five rows
    // of eight plus eight greys make 48 colours, which fills the 8 by 6 grid that TColorForm
    // creates.
    const TColor hues[8] = {RGB(255, 0, 0), RGB(255, 128, 0), RGB(255, 255, 0), RGB(0, 255, 0),
                            RGB(0, 255, 255), RGB(0, 0, 255), RGB(128, 0, 255), RGB(255, 0, 255)};
    auto map = [](TColor c, auto f) { return RGB(f(GetRValue(c)), f(GetGValue(c)), f(GetBValue(c))); };
    std::vector<TColor> out;
    auto row = [&](auto f) {
      for (TColor h : hues) out.push_back(map(h, f));
    };
    // Halves the distance to 255: a channel of 0 becomes 128, 128 becomes 192 and 255 stays. The
    // next row covers only a quarter of that distance, so 0 becomes 64 and 128 becomes 160.
    row([](Byte v) { return static_cast<Byte>(255 - (255 - v) / 2); });
    row([](Byte v) { return static_cast<Byte>(255 - (255 - v) * 3 / 4); });
    row([](Byte v) { return v; });
    row([](Byte v) { return static_cast<Byte>(v / 2); });
    row([](Byte v) { return static_cast<Byte>(v / 4); });
    for (Byte g : {0, 64, 96, 128, 160, 192, 224, 255}) out.push_back(RGB(g, g, g));
    return out;
  }();
  return colors;
}

namespace {

constexpr Integer CustomColorCount = 16;

// Indexes 0 to 15 give ColorA to ColorP, the keys ReadCustomColors accepts.
String CustomKey(Integer i) { return String("Color") + static_cast<char>('A' + i); }

// The result has sixteen entries whatever the list holds: cells without a usable line stay white,
// malformed lines are skipped, and of two lines for one cell the later wins.
std::vector<TColor> ReadCustomColors(const TStrings* Lines) {
  std::vector<TColor> out(CustomColorCount, clWhite);
  for (Integer i = 0; i < Lines->Count(); ++i) {
    const String& line = Lines->Strings(i);
    const size_t eq = line.find('=');
    if (eq == String::npos) continue;
    const String key = UpperCase(line.substr(0, eq)), value = line.substr(eq + 1);
    // Letter case does not matter, but spaces do: "ColorA =FF" has a key of seven characters and
    // is passed over.
    if (key.size() != 6 || key.compare(0, 5, "COLOR") != 0 || key[5] < 'A' || key[5] >= 'A' + CustomColorCount) continue;
    // The check keeps std::stoul from throwing, and six digits at most keep the value within 24
    // bits.
    if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789abcdefABCDEF") != String::npos) continue;
    // The digits are the raw TColor value with red in the low byte, unlike the order ReadHex
    // takes: "ColorB=0000FF" puts red in cell 1.
    out[static_cast<size_t>(key[5] - 'A')] = static_cast<TColor>(std::stoul(value, nullptr, 16));
  }
  return out;
}

String HexOf(TColor c) {
  // Exactly enough for "#", six digits and the terminating zero.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return buf;
}

// A whole number 0..Max written with digits only, or -1.
Integer ReadNumber(const String& Text) {
  // Three digits at most, so std::stoi cannot overflow. Values up to 999 get through; Typed cuts
  // them to the range of the field.
  if (Text.empty() || Text.size() > 3 || Text.find_first_not_of("0123456789") != String::npos) return -1;
  return std::stoi(Text);
}

// "#RRGGBB" or "RRGGBB", or clNone.
TColor ReadHex(const String& Text) {
  const String digits = !Text.empty() && Text[0] == '#' ? Text.substr(1) : Text;
  // A colour still being typed has too few digits and yields clNone, which Typed takes as "no
  // change yet".
  if (digits.size() != 6 || digits.find_first_not_of("0123456789abcdefABCDEF") != String::npos) return clNone;
  const unsigned long v = std::stoul(digits, nullptr, 16);
  // The casts keep the low eight bits of each shift: for "#FF8000", v >> 8 is 0xFF80 and becomes
  // 0x80.
  return RGB(static_cast<Byte>(v >> 16), static_cast<Byte>(v >> 8), static_cast<Byte>(v));
}

// ------------------------------------------------------- the dialog's form ---

constexpr Integer BasicDialogWidth = 224;
// Room on the right for "Add to Custom Colors" at its full width.
constexpr Integer FullDialogWidth = 480;
constexpr Integer DialogHeight = 296;

// Holds the colour twice, as FColor and as FHsl. Changes go through SetRgb or SetHsl, which update
// both and then refresh the views with ShowAll. Keeping FHsl preserves what RGB cannot express,
// such as the hue of a grey.
class TColorForm : public TDialogForm {
  DECLARE_CLASS(TColorForm, TDialogForm)

  enum TField { fHue, fSat, fLum, fRed, fGreen, fBlue, fHex, fCount };

  TColorForm(TColor Start, const std::vector<TColor>& Custom, TColorDialogOptions Options)
      : TDialogForm("Color", BasicDialogWidth, DialogHeight), FOld(Start), FColor(Start), FHsl(RGBToHSL(Start)) {
    FBasic = Place(new TColorSwatches(this, 8, 6), this, "BasicColors", 8, 24, 208, 132);
    AddLabel(this, "&Basic colors:", 8, 8, FBasic);
    FBasic->SetColors(TColorDialog::BasicColors());
    FBasic->OnSelect = TNotifyEvent([this](TObject*) { Picked(FBasic, FCustom); });
    FCustom = Place(new TColorSwatches(this, 8, 2), this, "CustomColorsGrid", 8, 180, 208, 44);
    AddLabel(this, "&Custom colors:", 8, 164, FCustom);
    FCustom->SetColors(Custom);
    FCustom->OnSelect = TNotifyEvent([this](TObject*) { Picked(FCustom, FBasic); });
    FDefine = AddButton("DefineButton", "&Define Custom Colors >>", 8, 232, 208);
    FDefine->SetEnabled(!Options.Contains(cdPreventFullOpen));
    FDefine->OnClick = TNotifyEvent([this](TObject*) { OpenFull(); });
    AddOKCancel(8, 264, 66, 72, 0);

    // 161 rows inside the frames: every row is a step of 1.5, so the middle
    // luminance and the full saturation are rows of their own.
    FField = Place(new THueSatField(this), this, "HueSatField", 232, 8, 165, 165);
    // Hue and saturation come from the field, luminance from the current colour. With no source
    // edit, all the entry fields are rewritten.
    FField->OnChange = TNotifyEvent([this](TObject*) { SetHsl({FField->Hue(), FField->Saturation(), FHsl.Luminance}, nullptr); });
    FBar = Place(new TLuminanceBar(this), this, "LumBar", 408, 8, TLuminanceBar::BarWidth + 10, 165);
    FBar->OnChange = TNotifyEvent([this](TObject*) { SetHsl({FHsl.Hue, FHsl.Saturation, FBar->Luminance()}, nullptr); });
    FPreview = Place(new TColorPreview(this), this, "Preview", 232, 180, 60, 46);
    static const char* const names[fCount] = {"HueEdit", "SatEdit", "LumEdit", "RedEdit", "GreenEdit", "BlueEdit",
                                              "HexEdit"};
    static const char* const labels[fCount] = {"Hu&e:", "&Sat:", "&Lum:", "&Red:", "&Green:", "Bl&ue:", "He&x:"};
    for (int f = 0; f < fCount; ++f) {
      const bool hex = f == fHex;
      const Integer col = f / 3, row = f % 3;
      // Hue, Sat and Lum fill the first column, Red, Green and Blue the second; fGreen is 4, so
      // column 1, row 1, at 420, 204. The hex field stands apart below them.
      const Integer left = hex ? 262 : 336 + col * 84, top = hex ? 252 : 180 + row * 24;
      auto* edit = new TEdit(this);
      edit->SetAutoSize(false);  // the dialog's fields keep their place in its grid
      Place(edit, this, names[f], left, top, hex ? 66 : 36, 21);
      edit->SetMaxLength(hex ? 7 : 3);
      FFieldLabels.push_back(AddLabel(this, labels[f], hex ? 232 : left - 36, top + 3, edit));
      // f is captured by value, since the loop variable changes before the handler runs.
      edit->OnChange = TNotifyEvent([this, f](TObject*) { Typed(static_cast<TField>(f)); });
      // Leaving a field puts the held value back over an empty or half-typed text.
      edit->OnExit = TNotifyEvent([this, f](TObject*) { ShowField(static_cast<TField>(f)); });
      edit->OnKeyPress = TKeyPressEvent([hex](TObject*, Char& Key) {
        // Only what a number (or a hex colour) is written with gets in.
        const bool digit = Key >= '0' && Key <= '9';
        const bool hexDigit = (Key >= 'a' && Key <= 'f') || (Key >= 'A' && Key <= 'F') || Key == '#';
        // Codes below 0x20 pass, so that editing keys such as Backspace still work.
        if (Key >= 0x20 && !digit && !(hex && hexDigit)) Key = 0;
      });
      FEdits[f] = edit;
    }
    TButton* add = AddButton("AddButton", "&Add to Custom Colors", 336, 251, 136);
    add->OnClick = TNotifyEvent([this](TObject*) { AddCustom(); });
    // These controls and the labels stay hidden until OpenFull shows them.
    FFull = {FField, FBar, FPreview, add};
    for (TEdit* e : FEdits) FFull.push_back(e);
    for (TControl* c : FFull) c->SetVisible(false);
    for (TLabel* l : FFieldLabels) l->SetVisible(false);

    SelectMatchingSwatch();
    // Must come after the edits, field, bar and preview are created, since ShowAll dereferences
    // them all.
    ShowAll(nullptr);
    // When both options are set, cdPreventFullOpen wins.
    if (Options.Contains(cdFullOpen) && !Options.Contains(cdPreventFullOpen)) OpenFull();
  }

  TColor Chosen() const { return FColor; }
  std::vector<TColor> CustomColors() const { return FCustom->Colors(); }

 private:
  void OpenFull() {
    // Opening is one-way: nothing in the form sets FFullOpen back.
    if (FFullOpen) return;
    FFullOpen = true;
    SetClientWidth(FullDialogWidth);
    for (TControl* c : FFull) c->SetVisible(true);
    for (TLabel* l : FFieldLabels) l->SetVisible(true);
    FDefine->SetEnabled(false);
    // The constructor may call this before the form shows, when the focus is left alone.
    if (Showing()) FField->SetFocus();
  }

  void SelectMatchingSwatch() {
    // Both grids are cleared first so that at most one cell ends up selected. Basic colours are
    // searched first: white selects basic cell 47 even though unused custom cells are white too.
    FBasic->SetSelected(-1);
    FCustom->SetSelected(-1);
    const auto& basic = FBasic->Colors();
    auto it = std::find(basic.begin(), basic.end(), FColor);
    if (it != basic.end()) {
      FBasic->SetSelected(static_cast<Integer>(it - basic.begin()));
      return;
    }
    const auto& custom = FCustom->Colors();
    it = std::find(custom.begin(), custom.end(), FColor);
    if (it != custom.end()) FCustom->SetSelected(static_cast<Integer>(it - custom.begin()));
  }

  void Picked(TColorSwatches* from, TColorSwatches* other) {
    other->SetSelected(-1);
    SetRgb(from->SelectedColor(), nullptr);
  }

  void AddCustom() {
    // A selected custom cell is overwritten. Otherwise the cells are taken in turn, 15 being
    // followed by 0, whether or not they already hold a colour.
    Integer cell = FCustom->Selected();
    if (cell < 0) {
      cell = FNextCustom;
      FNextCustom = (FNextCustom + 1) % CustomColorCount;
    }
    FCustom->SetCellColor(cell, FColor);
    FBasic->SetSelected(-1);
    FCustom->SetSelected(cell);
  }

  // A colour from the RGB side: the hue of a grey is kept, so that the
  // field's cross does not jump to red while passing through grey.
  void SetRgb(TColor c, TEdit* source) {
    FColor = c;
    THsl hsl = RGBToHSL(c);
    if (hsl.Saturation == 0) hsl.Hue = FHsl.Hue;
    FHsl = hsl;
    ShowAll(source);
  }
  // Stores the HSL values as given instead of deriving them from the rounded RGB colour. At
  // luminance 0 the colour is black, yet hue and saturation survive for when the luminance rises
  // again.
  void SetHsl(const THsl& hsl, TEdit* source) {
    FHsl = hsl;
    FColor = HSLToRGB(hsl);
    ShowAll(source);
  }

  void Typed(TField f) {
    // Text written by ShowField is not user input and must not feed back into the colour.
    if (FUpdating) return;
    TEdit* e = FEdits[f];
    const String text = e->Caption();
    if (f == fHex) {
      const TColor c = ReadHex(text);
      if (c != clNone) {
        SetRgb(c, e);
        SelectMatchingSwatch();
      }
      return;
    }
    // The field shows the value it holds: a number past the end of its
    // range is taken as the largest one and shown so at once; a text that is
    // no number (pasted) gives way to the value. An empty field is left for
    // the next digit.
    Integer v = ReadNumber(text);
    if (v < 0) {
      if (!text.empty()) ShowField(f);
      return;
    }
    // Relies on the order of TField, in which hue, saturation and luminance come first.
    const Integer max = f == fHue ? HueSteps - 1 : f <= fLum ? HslMax : 255;
    const bool clamped = v > max;
    if (clamped) v = max;
    if (f <= fLum) {
      THsl hsl = FHsl;
      (f == fHue ? hsl.Hue : f == fSat ? hsl.Saturation : hsl.Luminance) = v;
      SetHsl(hsl, e);
    } else {
      Byte r = GetRValue(FColor), g = GetGValue(FColor), b = GetBValue(FColor);
      (f == fRed ? r : f == fGreen ? g : b) = static_cast<Byte>(v);
      SetRgb(RGB(r, g, b), e);
    }
    // The setter skipped this edit as its source, so a red of 300 would still read 300 while the
    // colour holds 255.
    if (clamped) ShowField(f);
    SelectMatchingSwatch();
  }

  String FieldText(TField f) const {
    switch (f) {
      case fHue: return IntToStr(FHsl.Hue);
      case fSat: return IntToStr(FHsl.Saturation);
      case fLum: return IntToStr(FHsl.Luminance);
      case fRed: return IntToStr(GetRValue(FColor));
      case fGreen: return IntToStr(GetGValue(FColor));
      case fBlue: return IntToStr(GetBValue(FColor));
      default: return HexOf(FColor);
    }
  }
  void ShowField(TField f) {
    if (FEdits[f]->Caption() == FieldText(f)) return;
    // Set around SetText so that a change event it raises is ignored by Typed.
    FUpdating = true;
    FEdits[f]->SetText(FieldText(f));
    FUpdating = false;
  }
  // Every view of the colour but the field being typed in.
  void ShowAll(TEdit* source) {
    // A null source matches no edit, so every field is refreshed.
    for (int f = 0; f < fCount; ++f)
      if (FEdits[f] != source) ShowField(static_cast<TField>(f));
    FField->SetHueSat(FHsl.Hue, FHsl.Saturation);
    FBar->SetHsl(FHsl);
    FPreview->SetColors(FOld, FColor);
  }

  // The starting colour, kept unchanged for the preview to show beside the current one.
  TColor FOld;
  TColor FColor;
  THsl FHsl;
  TColorSwatches* FBasic = nullptr;
  TColorSwatches* FCustom = nullptr;
  TButton* FDefine = nullptr;
  THueSatField* FField = nullptr;
  TLuminanceBar* FBar = nullptr;
  TColorPreview* FPreview = nullptr;
  TEdit* FEdits[fCount] = {};
  std::vector<TControl*> FFull;
  std::vector<TLabel*> FFieldLabels;
  // Next cell AddCustom fills when no custom cell is selected.
  Integer FNextCustom = 0;
  bool FFullOpen = false;
  bool FUpdating = false;
};

}  // namespace

// ------------------------------------------------------------ TColorDialog ---

TColorDialog::TColorDialog(TComponent* AOwner) : TCommonDialog(AOwner), FCustomColors(new TStringList()) {}

void TColorDialog::Destroy() {
  FreeAndNil(FCustomColors);
  inherited::Destroy();
}

bool TColorDialog::Execute() {
  // System colours are resolved and reduced to 24 bits, so that the start colour can compare equal
  // to a swatch.
  auto* form = new TColorForm(ColorToRGB(FColor) & 0xFFFFFF, ReadCustomColors(FCustomColors), FOptions);
  return RunForm(form, [this, form] {
    FColor = form->Chosen();
    const std::vector<TColor> custom = form->CustomColors();
    // The list is rewritten whole: sixteen lines in cell order, without any lines the reader had
    // skipped.
    FCustomColors->Clear();
    for (Integer i = 0; i < CustomColorCount; ++i) {
      char buf[8];
      // The mask limits the number to six digits, which fit the buffer with the terminating zero.
      // This is the raw form ReadCustomColors reads, so the colours survive the next Execute.
      std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(custom[static_cast<size_t>(i)]) & 0xFFFFFFu);
      FCustomColors->Add(CustomKey(i) + "=" + buf);
    }
  });
}
