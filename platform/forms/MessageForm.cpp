// The message form: icon, wrapped text, buttons. Also Application->MessageBox.
#include "platform/forms/MessageForm.h"
#include "platform/forms/Accessible.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Text.h"
#include "platform/stdctrls/StdCtrls.h"

namespace {

constexpr Integer FormMargin = 12;
constexpr Integer IconSize = 32;
constexpr Integer MaxTextWidth = 360;
constexpr Integer ButtonWidth = 75;
constexpr Integer ButtonHeight = 25;
constexpr Integer ButtonGap = 8;
constexpr Cardinal MessageTextFormat = DT_WORDBREAK | DT_NOPREFIX | DT_LEFT;

// The icon: a disc (or a triangle for a warning) with a sign on it.
class TMessageIconView : public TGraphicControl {
 public:
  TMessageIconView(TComponent* AOwner, TMessageIcon Icon) : TGraphicControl(AOwner), FIcon(Icon) {
    SetBounds(0, 0, IconSize, IconSize);
  }

 protected:
  void Paint() override {
    TCanvas* c = Canvas();
    TColor face = clRed, sign = clWhite;
    const char* glyph = "X";
    switch (FIcon) {
      case miWarning: face = static_cast<TColor>(0x0000D7FF); sign = clBlack; glyph = "!"; break;
      case miInformation: face = static_cast<TColor>(0x00C06000); glyph = "i"; break;
      case miQuestion: face = static_cast<TColor>(0x00C06000); glyph = "?"; break;
      case miError: break;
      case miNone: return;
    }
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(face);
    const double r = IconSize / 2.0;
    for (Integer y = 0; y < IconSize; ++y) {
      double half;
      if (FIcon == miWarning) {
        half = (y + 0.5) / IconSize * r;  // a triangle standing on its base
      } else {
        double dy = y + 0.5 - r;
        half = std::sqrt(std::max(0.0, r * r - dy * dy));
      }
      Integer x0 = static_cast<Integer>(std::lround(r - half)), x1 = static_cast<Integer>(std::lround(r + half));
      if (x1 > x0) c->FillRect(Rect(x0, y, x1, y + 1));
    }
    c->Font()->SetName("Arial");
    c->Font()->SetHeight(-20);
    c->Font()->SetStyle(TFontStyles{fsBold});
    c->Font()->SetColor(sign);
    c->Brush()->SetStyle(bsClear);
    TRect box = Rect(0, FIcon == miWarning ? 6 : 0, IconSize, IconSize);
    DrawText(c, glyph, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  TAccessible* CreateAccessible() override {
    static const char* const IconNames[] = {"", "Error", "Warning", "Information", "Question"};
    return CreateTextAccessible(this, arImage, IconNames[FIcon]);
  }

 private:
  TMessageIcon FIcon;
};

// The message text, wrapped at word boundaries within the control's width.
class TMessageTextView : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void Paint() override {
    TCanvas* c = Canvas();
    c->SetFont(Font());
    c->Brush()->SetStyle(bsClear);
    TRect r = ClientRect();
    DrawText(c, Caption(), r, MessageTextFormat);
  }
  // The text is drawn without accelerators, so spoken as it stands.
  TAccessible* CreateAccessible() override { return CreateTextAccessible(this, arLabel, String()); }
};

// A message box is an alert to assistive technology.
class TMessageBoxForm : public TForm {
 public:
  using TForm::TForm;
  TAccessible* CreateAccessible() override { return CreateFormAccessible(this, arAlert); }
};

}  // namespace

TModalResult ShowMessageForm(const String& Caption, const String& Text, TMessageIcon Icon,
                             const std::vector<TMessageButton>& Buttons, Integer CancelIndex) {
  if (Application->Driver()) Application->Driver()->MessageShown(Caption, Text);
  TForm* form = new TMessageBoxForm(nullptr);
  TModalResult result = mrCancel;
  try {
    form->SetCaption(Caption);
    form->SetBorderStyle(bsDialog);
    form->SetBorderIcons(TBorderIcons{biSystemMenu});
    form->SetPosition(Application->ActiveForm() ? poOwnerFormCenter : poScreenCenter);

    // Measure the wrapped text in the form's font.
    TBitmap* probe = new TBitmap();
    TRect textRect = Rect(0, 0, MaxTextWidth, 0);
    try {
      probe->Canvas()->SetFont(form->Font());
      DrawText(probe->Canvas(), Text.empty() ? String(" ") : Text, textRect, MessageTextFormat | DT_CALCRECT);
    } catch (...) {
      probe->Free();
      throw;
    }
    probe->Free();

    const Integer textLeft = Icon == miNone ? FormMargin : FormMargin * 2 + IconSize;
    const Integer bodyHeight = std::max(Icon == miNone ? 0 : IconSize, textRect.Height());
    const Integer count = static_cast<Integer>(Buttons.size());
    const Integer rowWidth = count * ButtonWidth + std::max<Integer>(0, count - 1) * ButtonGap;
    const Integer clientWidth = std::max({textLeft + textRect.Width() + FormMargin, rowWidth + 2 * FormMargin, 160});
    const Integer buttonTop = FormMargin + bodyHeight + 16;
    form->SetClientWidth(clientWidth);
    form->SetClientHeight(buttonTop + ButtonHeight + FormMargin);

    if (Icon != miNone) {
      auto* icon = new TMessageIconView(form, Icon);
      icon->SetBounds(FormMargin, FormMargin, IconSize, IconSize);
      icon->SetParent(form);
    }
    auto* text = new TMessageTextView(form);
    // Text shorter than the icon is centred beside it.
    Integer textTop = FormMargin + std::max<Integer>(0, (bodyHeight - textRect.Height()) / 2);
    text->SetBounds(textLeft, textTop, textRect.Width(), textRect.Height());
    text->SetCaption(Text);
    text->SetParent(form);

    Integer x = (clientWidth - rowWidth) / 2;
    for (Integer i = 0; i < count; ++i) {
      auto* b = new TButton(form);
      b->SetCaption(Buttons[static_cast<size_t>(i)].Caption);
      b->SetModalResult(Buttons[static_cast<size_t>(i)].Result);
      b->SetDefault(i == 0);
      b->SetCancel(i == CancelIndex);
      b->SetBounds(x, buttonTop, ButtonWidth, ButtonHeight);
      b->SetParent(form);
      x += ButtonWidth + ButtonGap;
    }
    result = form->ShowModal();
  } catch (...) {
    form->Free();
    throw;
  }
  form->Free();
  return result;
}

// Text comes before Caption here, the reverse of ShowMessageForm. The icon is read from bits 4 to
// 7 of Flags and the button set from bits 0 to 3.
Integer TApplication::MessageBox(const String& Text, const String& Caption, Integer Flags) {
  TMessageIcon icon = miNone;
  switch (Flags & 0xF0) {
    case MB_ICONERROR: icon = miError; break;
    case MB_ICONQUESTION: icon = miQuestion; break;
    case MB_ICONWARNING: icon = miWarning; break;
    case MB_ICONINFORMATION: icon = miInformation; break;
    default: break;
  }
  std::vector<TMessageButton> buttons;
  Integer cancel = -1;
  const Integer kind = Flags & 0x0F;
  switch (kind) {
    case MB_OKCANCEL:
      buttons = {{"OK", mrOk}, {"Cancel", mrCancel}};
      cancel = 1;
      break;
    case MB_YESNOCANCEL:
      buttons = {{"&Yes", mrYes}, {"&No", mrNo}, {"Cancel", mrCancel}};
      cancel = 2;
      break;
    // No button carries mrCancel here, so cancel stays -1; closing the box is turned into IDNO
    // below.
    case MB_YESNO: buttons = {{"&Yes", mrYes}, {"&No", mrNo}}; break;
    // MB_OK and any kind not listed above get a single OK button, which is also the cancel button.
    default:
      buttons = {{"OK", mrOk}};
      cancel = 0;
      break;
  }
  switch (ShowMessageForm(Caption.empty() ? FTitle : Caption, Text, icon, buttons, cancel)) {
    case mrOk: return IDOK;
    case mrYes: return IDYES;
    case mrNo: return IDNO;
    // The Cancel button's mrCancel arrives here too, and becomes IDCANCEL for both kinds that have
    // one.
    default:
      // Closed without a choice: what the box's cancel answer is.
      return kind == MB_OK ? IDOK : kind == MB_YESNO ? IDNO : IDCANCEL;
  }
}
