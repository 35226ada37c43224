// Colour and font dialogs in form descriptions.
#include <gtest/gtest.h>

#include "platform/dialogs/Dialogs.h"
#include "platform/streaming/Streaming.h"

namespace {

TEST(DialogClasses, DialogsRoundTripWithOnlyWhatDiffersFromTheDefaults) {
  TOwnedPtr<TForm> f(new TForm(nullptr));
  f->SetName("Form1");
  // The form owns all three dialogs, so they are held by plain pointers; this one gets nothing but
  // a name, to show what an untouched dialog writes.
  auto* plain = new TColorDialog(f.get());
  plain->SetName("ColorD");
  auto* color = new TColorDialog(f.get());
  color->SetName("Picker");
  color->SetColor(clRed);
  color->SetOptions({cdFullOpen});
  color->CustomColors()->Add("ColorA=FFFFFF");
  auto* font = new TFontDialog(f.get());
  font->SetName("FontDialog1");
  font->Font()->SetName("MS Sans Serif");
  font->Font()->SetCharset(ARABIC_CHARSET);
  const String text = WriteComponentToText(f.get());
  // The end directly after the header proves that no property line was written for the untouched
  // dialog.
  EXPECT_NE(text.find("  object ColorD: TColorDialog\n  end\n"), String::npos) << text;
  EXPECT_EQ(text.find("fdEffects"), String::npos) << "the default options are not stored";

  TOwnedPtr<TForm> g(new TForm(nullptr));
  ReadComponentFromText(text, g.get());
  // Equal text alone would miss a value dropped by the writer both times, so the properties are
  // also checked one by one below.
  EXPECT_EQ(WriteComponentToText(g.get()), text);
  auto* picker = dynamic_cast<TColorDialog*>(g->FindComponent("Picker"));
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->Color(), clRed);
  EXPECT_EQ(picker->Options(), TColorDialogOptions{cdFullOpen});
  EXPECT_EQ(picker->CustomColors()->Text(), "ColorA=FFFFFF");
  auto* fd = dynamic_cast<TFontDialog*>(g->FindComponent("FontDialog1"));
  ASSERT_NE(fd, nullptr);
  EXPECT_EQ(fd->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(fd->Font()->Charset(), ARABIC_CHARSET);
  // The text never mentions fdEffects, so it can only come from the newly made dialog's own
  // defaults.
  EXPECT_TRUE(fd->Options().Contains(fdEffects));
}

}  // namespace
