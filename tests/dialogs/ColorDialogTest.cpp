// The colour dialog: entry fields kept consistent, refused text, swatches by
// keyboard, the field and the bar by mouse, custom colours, options, Cancel.
#include "DialogFixture.h"

namespace {

// Adds a fresh TColorDialog to the shared fixture for each test; the tests set its colour and
// options, then drive it through Run, which feeds their input into the modal loop.
class ColorDialogTest : public DialogFixture {
 protected:
  // The base goes first because it sets Screen and drops input still posted from an earlier test.
  void SetUp() override {
    DialogFixture::SetUp();
    Dialog = new TColorDialog(nullptr);
  }
  void TearDown() override {
    Dialog->Free();
    DialogFixture::TearDown();
  }
  // Name must belong to a TEdit on the form, because the result of Find is used without a null
  // check.
  static String Text(TCustomForm* F, const char* Name) { return Find<TEdit>(F, Name)->Caption(); }
  // The six numeric fields and the hex field as one line.
  static String Fields(TCustomForm* F) {
    String s;
    // This order is shared with names and the field index in the round-trip test, which compares
    // the whole line as one string.
    for (const char* n : {"HueEdit", "SatEdit", "LumEdit", "RedEdit", "GreenEdit", "BlueEdit", "HexEdit"})
      s += (s.empty() ? "" : " ") + Text(F, n);
    return s;
  }
  TColorDialog* Dialog = nullptr;
};

TEST_F(ColorDialogTest, EveryEntryFieldRoundTripsTheColourAndTheOthersFollow) {
  const TColor start = RGB(0x12, 0x34, 0x56);
  const THsl s = RGBToHSL(start);
  struct Case {
    int field;  // 0..6: hue, sat, lum, red, green, blue, hex
    String text;
    TColor expected;
  } const cases[] = {
      {3, "200", RGB(200, 0x34, 0x56)},
      {4, "0", RGB(0x12, 0, 0x56)},
      {5, "255", RGB(0x12, 0x34, 255)},
      {6, "#A0B0C0", RGB(0xA0, 0xB0, 0xC0)},
      {6, "0a0b0c", RGB(0x0A, 0x0B, 0x0C)},
      {0, "160", HSLToRGB({160, s.Saturation, s.Luminance})},
      {1, "0", HSLToRGB({s.Hue, 0, s.Luminance})},
      {2, "240", clWhite},
  };
  const char* const names[] = {"HueEdit", "SatEdit", "LumEdit", "RedEdit", "GreenEdit", "BlueEdit", "HexEdit"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(names[c.field]) + " " + c.text);
    Dialog->SetColor(start);
    Dialog->SetOptions({cdFullOpen});
    String shown;
    EXPECT_TRUE(Run(Dialog, [&](TCustomForm* f) {
      TypeInto(f, Find<TEdit>(f, names[c.field]), c.text);
      shown = Fields(f);
      Screen->PressKey(f, VK_RETURN);  // OK, the default button
    }));
    EXPECT_EQ(Dialog->Color(), c.expected);
    // Typed on the RGB side, the HSL fields show the colour converted;
    // typed on the HSL side, they keep the other two components.
    THsl hsl = RGBToHSL(c.expected);
    if (c.field < 3) {
      hsl = s;
      (c.field == 0 ? hsl.Hue : c.field == 1 ? hsl.Saturation : hsl.Luminance) = StrToIntDef(c.text, -1);
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", GetRValue(c.expected), GetGValue(c.expected),
                  GetBValue(c.expected));
    String fields[7] = {IntToStr(hsl.Hue), IntToStr(hsl.Saturation), IntToStr(hsl.Luminance), IntToStr(GetRValue(c.expected)),
                        IntToStr(GetGValue(c.expected)), IntToStr(GetBValue(c.expected)), hex};
    fields[c.field] = c.text;  // the field typed in keeps its text
    String expected;
    for (const String& x : fields) expected += (expected.empty() ? "" : " ") + x;
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(ColorDialogTest, EachFieldShowsTheValueItHolds) {
  // Each keystroke counts, and a field shows the value it holds: a number
  // past the range's end is taken as its end and shown so at once; text that
  // is no value yet (empty, a short hex colour) stays while the field has the
  // focus, and the field left shows the colour again.
  const TColor start = RGB(10, 20, 30);
  const THsl s = RGBToHSL(start);
  struct Case {
    const char* field;
    String typed;
    String kept;  // what the field holds while it has the focus
    TColor color;
    String restored;
  } const cases[] = {
      {"RedEdit", "300", "255", RGB(255, 20, 30), "255"},  // past the end
      {"RedEdit", "999", "255", RGB(255, 20, 30), "255"},
      {"GreenEdit", "", "", start, "20"},                  // empty
      {"BlueEdit", "x-1", "1", RGB(10, 20, 1), "1"},       // letters and signs do not get in
      {"HueEdit", "240", "239", HSLToRGB({239, s.Saturation, s.Luminance}), "239"},  // hue ends at 239
      {"LumEdit", "241", "240", HSLToRGB({s.Hue, s.Saturation, 240}), "240"},
      {"HexEdit", "#12345", "#12345", start, "#0A141E"},  // too short
      {"HexEdit", "#GG0000", "#0000", start, "#0A141E"},  // G is not a hex digit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    Dialog->SetColor(start);
    Dialog->SetOptions({cdFullOpen});
    EXPECT_TRUE(Run(Dialog, [&](TCustomForm* f) {
      TypeInto(f, Find<TEdit>(f, c.field), c.typed);
      EXPECT_EQ(Text(f, c.field), c.kept);
      Find<TEdit>(f, String(c.field) == "HueEdit" ? "SatEdit" : "HueEdit")->SetFocus();  // leave the field
      EXPECT_EQ(Text(f, c.field), c.restored);
      Screen->PressKey(f, VK_RETURN);
    }));
    EXPECT_EQ(Dialog->Color(), c.color);
  }
}

TEST_F(ColorDialogTest, SwatchesArePickedByKeyboardAndASystemColourShowsAsRGB) {
  Dialog->SetColor(clBtnFace);
  EXPECT_TRUE(Run(Dialog, [&](TCustomForm* f) {
    auto* basic = Find<TColorSwatches>(f, "BasicColors");
    EXPECT_FALSE(Find<THueSatField>(f, "HueSatField")->Visible());  // not opened in full by default
    char hex[8];
    const TColor face = ColorToRGB(clBtnFace);
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", GetRValue(face), GetGValue(face), GetBValue(face));
    EXPECT_EQ(Text(f, "HexEdit"), hex);
    basic->SetFocus();
    // The grid has eight columns, so the selection runs 0, 1, 2, 10, 9, 1, 1, 9: Up on the top row
    // stays where it is.
    for (Word k : {VK_HOME, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP, VK_UP, VK_DOWN}) Screen->PressKey(f, k);
    EXPECT_EQ(basic->Selected(), 9);
    Screen->PressKey(f, VK_TAB);  // into the custom colours
    Screen->PressKey(f, VK_END);
    EXPECT_EQ(Find<TColorSwatches>(f, "CustomColorsGrid")->Selected(), 15);
    // Selecting a cell in one grid clears the selection in the other, so at most one of them marks
    // the current colour.
    EXPECT_EQ(basic->Selected(), -1);
    Screen->TypeKey(f, VK_TAB, {ssShift});
    // With nothing selected in the basic grid, Down counts from cell 0 and lands on 8, one row
    // below; had the old selection of 9 survived, it would be 17.
    Screen->PressKey(f, VK_DOWN);
    Screen->PressKey(f, VK_RETURN);
  }));
  EXPECT_EQ(Dialog->Color(), TColorDialog::BasicColors()[8]);
}

TEST_F(ColorDialogTest, CancelAndTheCloseBoxKeepTheOldColourAndCustomColours) {
  Dialog->CustomColors()->Add("ColorB=0000FF");
  // Both ways of dismissing the dialog run on the same object, so the second pass also relies on
  // the first having left the custom colours alone.
  for (bool closeBox : {false, true}) {
    Dialog->SetColor(clRed);
    EXPECT_FALSE(Run(Dialog, [&](TCustomForm* f) {
      // Without cdFullOpen the hex field is hidden at first; this button opens the full dialog so
      // that it can be typed into.
      Find<TButton>(f, "DefineButton")->Click();
      TypeInto(f, Find<TEdit>(f, "HexEdit"), "#00FF00");
      Find<TButton>(f, "AddButton")->Click();
      if (closeBox) Screen->CloseBox(f);
      else Screen->PressKey(f, VK_ESCAPE);
    }));
    EXPECT_EQ(Dialog->Color(), clRed);
    EXPECT_EQ(Dialog->CustomColors()->Text(), "ColorB=0000FF");
  }
}

TEST_F(ColorDialogTest, AddToCustomColorsStoresAllSixteenOnOK) {
  Dialog->CustomColors()->Add("ColorB=0000FF");
  Dialog->CustomColors()->Add("ColorC=not a colour");
  Dialog->SetOptions({cdFullOpen});
  EXPECT_TRUE(Run(Dialog, [&](TCustomForm* f) {
    auto* custom = Find<TColorSwatches>(f, "CustomColorsGrid");
    // Custom colours are stored as hex in blue, green, red order, so 0000FF is red. The name's
    // letter gives the cell: ColorB is index 1.
    EXPECT_EQ(custom->Colors()[1], clRed);
    // An entry that cannot be parsed leaves its cell white.
    EXPECT_EQ(custom->Colors()[2], clWhite);
    TypeInto(f, Find<TEdit>(f, "HexEdit"), "#123456");
    Find<TButton>(f, "AddButton")->Click();  // no custom cell selected: the first
    EXPECT_EQ(custom->Selected(), 0);
    Screen->PressKey(f, VK_RETURN);
  }));
  ASSERT_EQ(Dialog->CustomColors()->Count(), 16);
  // Typed as red 12, green 34, blue 56, the colour is written out in reverse as 563412.
  EXPECT_EQ(Dialog->CustomColors()->Strings(0), "ColorA=563412");
  EXPECT_EQ(Dialog->CustomColors()->Strings(1), "ColorB=0000FF");
  // Cells that were not set are written too, as white, which is why two entries become sixteen.
  EXPECT_EQ(Dialog->CustomColors()->Strings(15), "ColorP=FFFFFF");
}

TEST_F(ColorDialogTest, FieldAndBarSetTheColourByMouse) {
  // A grey start has no saturation, so the red at the end has to come from the clicks.
  Dialog->SetColor(RGB(128, 128, 128));
  Dialog->SetOptions({cdFullOpen});
  EXPECT_TRUE(Run(Dialog, [&](TCustomForm* f) {
    auto* field = Find<THueSatField>(f, "HueSatField");
    auto* bar = Find<TLuminanceBar>(f, "LumBar");
    ClickAt(field, 2, 2);  // the top-left corner: hue 0, full saturation
    EXPECT_EQ(Text(f, "HueEdit") + " " + Text(f, "SatEdit"), "0 240");
    ClickAt(bar, 5, bar->Height() - 3);  // the bottom: luminance 0
    EXPECT_EQ(Text(f, "LumEdit"), "0");
    EXPECT_EQ(Text(f, "HexEdit"), "#000000");
    // The usable rows run from 2 to Height - 3; for a height of 187 that is 2 to 184, with 93 in
    // the middle. Red comes back only if the dialog kept hue 0 and saturation 240 while the colour
    // was black, since black itself carries neither.
    ClickAt(bar, 5, (bar->Height() - 5) / 2 + 2);  // the middle: a full red
    EXPECT_EQ(Text(f, "RedEdit"), "255");
    Screen->PressKey(f, VK_RETURN);
  }));
  EXPECT_EQ(Dialog->Color(), clRed);
}

TEST_F(ColorDialogTest, OptionsDecideWhetherTheFullDialogShows) {
  struct Case {
    TColorDialogOptions options;
    bool openAtStart, canOpen;
  } const cases[] = {
      {{}, false, true},
      {{cdFullOpen}, true, false},
      {{cdPreventFullOpen}, false, false},
      {{cdFullOpen, cdPreventFullOpen}, false, false},
  };
  // cdPreventFullOpen wins over cdFullOpen, and the button is enabled only while the dialog is
  // closed up and may still be opened.
  for (const Case& c : cases) {
    Dialog->SetOptions(c.options);
    Run(Dialog, [&](TCustomForm* f) {
      EXPECT_EQ(Find<TEdit>(f, "RedEdit")->Visible(), c.openAtStart);
      EXPECT_EQ(f->ClientWidth() > 300, c.openAtStart);
      EXPECT_EQ(Find<TButton>(f, "DefineButton")->Enabled(), c.canOpen);
    });
  }
}

TEST_F(ColorDialogTest, ReferencePicture) {
  Dialog->SetColor(RGB(0x20, 0x60, 0xC0));
  Dialog->SetOptions({cdFullOpen});
  Dialog->CustomColors()->Add("ColorA=00C0FF");
  Run(Dialog, [&](TCustomForm* f) { ExpectPicture(f, "color_dialog"); });
}

// Escape answers Cancel if there is such a button, else No, else OK; an empty button set still
// shows one button.
TEST(MessageDlgTest, TitleIconButtonsAndEscapeFollowTheKind) {
  struct Case {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    const char* caption;
    Integer buttonCount;
    TModalResult onEscape;
  } const cases[] = {
      {mtConfirmation, mbYesNoCancel, "Confirm", 3, mrCancel},
      {mtWarning, mbYesNo, "Warning", 2, mrNo},
      {mtError, {}, "Error", 1, mrOk},
      {mtInformation, mbOKCancel, "Information", 2, mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    Integer buttons = 0;
    String caption;
    // Posted before the call because MessageDlg blocks until its form closes; the callback runs in
    // that modal loop and fills the captured locals before they are checked.
    HeadlessScreen().Post([&] {
      TCustomForm* f = Application->ModalForm();
      caption = f->Caption();
      for (Integer i = 0; i < f->ControlCount(); ++i) buttons += dynamic_cast<TButton*>(f->Controls(i)) ? 1 : 0;
      HeadlessScreen().PressKey(f, VK_ESCAPE);
    });
    EXPECT_EQ(MessageDlg("Replace the file?", c.type, c.buttons), c.onEscape);
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(buttons, c.buttonCount);
  }
}

class MessageDlgPicture : public DialogFixture {};

TEST_F(MessageDlgPicture, ReferencePicture) {
  // MessageDlg offers no dialog object to hand to Run, so the form is reached through Application
  // while it is modal.
  Screen->Post([&] { ExpectPicture(Application->ModalForm(), "message_dialog"); });
  MessageDlg("The page list has changed since it was saved. Save the changes before closing the window?",
             mtConfirmation, mbYesNoCancel);
}

}  // namespace
