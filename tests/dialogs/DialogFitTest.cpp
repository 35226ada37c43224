// Every dialog's controls fit: each shown control lies inside its parent's
// client area, and each button's and label's caption inside the control,
// in every layout the dialog has (the colour dialog closed and fully open,
// the font dialog with its effects, message boxes of every kind).
#include "DialogFixture.h"
#include "platform/controls/Accessible.h"
#include "platform/stdctrls/StdCtrls.h"

namespace {

class DialogFitTest : public DialogFixture {
 protected:
  // The width the caption takes in Control's font, without its accelerator mark.
  static Integer CaptionWidth(const TControl* Control, const String& Caption) {
    TOwnedPtr<TBitmap> b(new TBitmap());
    b->SetSize(1, 1);
    b->Canvas()->SetFont(const_cast<TControl*>(Control)->Font());
    const Integer w = b->Canvas()->TextWidth(StripAccelerator(Caption));
    return w;
  }

  void ExpectFits(const TWinControl* Parent, const std::string& Where) {
    const TRect client = Parent->ClientRect();
    for (Integer i = 0; i < Parent->ControlCount(); ++i) {
      const TControl* c = Parent->Controls(i);
      if (!c->Visible()) continue;
      const std::string name = Where + "/" + (c->Name().empty() ? c->ClassName() : c->Name());
      const TRect r = c->BoundsRect();
      EXPECT_TRUE(r.Left >= client.Left && r.Top >= client.Top && r.Right <= client.Right && r.Bottom <= client.Bottom)
          << name << " " << r.Left << "," << r.Top << "-" << r.Right << "," << r.Bottom << " outside " << Where << " "
          << client.Width() << "x" << client.Height();
      // A button draws its caption centred inside its focus rectangle (4
      // pixels in on each side).
      if (auto* button = dynamic_cast<const TButton*>(c)) {
        EXPECT_LE(CaptionWidth(c, button->Caption()), c->Width() - 8) << name << " clips \"" << button->Caption() << "\"";
      }
      if (auto* label = dynamic_cast<const TLabel*>(c)) {
        EXPECT_LE(CaptionWidth(c, label->Caption()), c->Width()) << name << " clips \"" << label->Caption() << "\"";
      }
      if (auto* w = dynamic_cast<const TWinControl*>(c)) ExpectFits(w, name);
    }
  }
};

TEST_F(DialogFitTest, ColourDialogClosedAndFullyOpen) {
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "fully open" : "basic");
    TOwnedPtr<TColorDialog> dialog(new TColorDialog(nullptr));
    if (full) dialog->SetOptions({cdFullOpen});
    Run(dialog.get(), [&](TCustomForm* f) {
      ExpectFits(f, "ColorDialog");
      Screen->PressKey(f, VK_ESCAPE);
    });
  }
}

TEST_F(DialogFitTest, FontDialogWithAndWithoutEffects) {
  for (bool effects : {false, true}) {
    SCOPED_TRACE(effects ? "with effects" : "without effects");
    TOwnedPtr<TFontDialog> dialog(new TFontDialog(nullptr));
    if (effects) dialog->SetOptions({fdEffects});
    else dialog->SetOptions({});
    Run(dialog.get(), [&](TCustomForm* f) {
      ExpectFits(f, "FontDialog");
      Screen->PressKey(f, VK_ESCAPE);
    });
  }
}

TEST_F(DialogFitTest, MessageBoxesOfEveryKind) {
  const TMsgDlgButtons all = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore};
  for (TMsgDlgType type : {mtWarning, mtError, mtInformation, mtConfirmation, mtCustom}) {
    for (const TMsgDlgButtons& buttons : {TMsgDlgButtons{mbOK}, mbYesNoCancel, all}) {
      Screen->Post([&] {
        TCustomForm* f = Application->ModalForm();
        ExpectFits(f, "MessageDlg");
        f->SetModalResult(mrCancel);
      });
      MessageDlg("The page list has changed since it was saved. Save the changes before closing the window?", type,
                 buttons);
    }
  }
}

}  // namespace
