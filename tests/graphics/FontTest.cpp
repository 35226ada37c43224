/*
 * Checks a font's default values, the link between its point size and pixel height, its change
 * event and its assignment from another object. Size and height are two views of one measure, so
 * setting either changes what the other reports. Handlers are attached after any preparation of
 * the font they watch, so the counts cover only the calls under test.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Font.h"

namespace {

TEST(Font, Defaults) {
  TOwnedPtr<TFont> f(new TFont);
  EXPECT_EQ(f->Name(), "Tahoma");
  EXPECT_EQ(f->Height(), -11);
  EXPECT_EQ(f->Size(), 8);
  EXPECT_TRUE(f->Style().Empty());
  EXPECT_EQ(static_cast<uint32_t>(f->Color()), 0x80000008u);
  EXPECT_EQ(f->Charset(), DEFAULT_CHARSET);
}

TEST(Font, SizeAndHeightConvertAtNinetySixDpiRounded) {
  // Height is minus size times 96 / 72, rounded: 10 points is 13.33 pixels, giving -13. The sign
  // flips both ways, so -8 gives 11.
  struct Row {
    Integer size, height;
  } rows[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {1, -1}, {0, 0}, {72, -96}, {-8, 11}};
  TOwnedPtr<TFont> f(new TFont);
  for (const Row& r : rows) {
    f->SetSize(r.size);
    EXPECT_EQ(f->Height(), r.height) << "size " << r.size;
    EXPECT_EQ(f->Size(), r.size) << "size " << r.size;
  }
  // Heights that are not a whole point round to the nearest size.
  f->SetHeight(-14);  // 10.5 points
  // The half rounds up to 11, although setting size 11 would give -15, not -14.
  EXPECT_EQ(f->Size(), 11);
  f->SetHeight(-15);  // 11.25 points
  EXPECT_EQ(f->Size(), 11);
}

TEST(Font, EverySetterFiresOnChangeEvenWithTheSameValue) {
  TOwnedPtr<TFont> f(new TFont);
  int changes = 0;
  TObject* sender = nullptr;
  f->OnChange = [&](TObject* s) { ++changes; sender = s; };
  f->SetName(f->Name());
  f->SetHeight(f->Height());
  f->SetSize(f->Size());
  f->SetStyle(f->Style());
  f->SetColor(f->Color());
  f->SetCharset(f->Charset());
  f->SetPitch(f->Pitch());
  // One event per setter call, including SetSize, which also determines the height.
  EXPECT_EQ(changes, 7);
  EXPECT_EQ(sender, f.get());
}

TEST(Font, AssignCopiesEveryValueAndFiresOnce) {
  TOwnedPtr<TFont> a(new TFont);
  TOwnedPtr<TFont> b(new TFont);
  a->SetName("Arial");
  a->SetHeight(-20);
  a->SetStyle({fsBold, fsStrikeOut});
  a->SetColor(0x00123456);
  a->SetCharset(ARABIC_CHARSET);
  a->SetPitch(fpFixed);
  int changes = 0;
  b->OnChange = [&](TObject*) { ++changes; };
  b->Assign(a.get());
  // Six values arrive under a single event, unlike six separate setter calls.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(b->Name(), "Arial");
  EXPECT_EQ(b->Height(), -20);
  EXPECT_EQ(b->Style(), (TFontStyles{fsBold, fsStrikeOut}));
  EXPECT_EQ(b->Color(), 0x00123456);
  EXPECT_EQ(b->Charset(), ARABIC_CHARSET);
  EXPECT_EQ(b->Pitch(), fpFixed);
  // The event itself is not copied.
  EXPECT_FALSE(a->OnChange.Assigned());

  // An object of another class and a null source must both raise the same conversion error.
  TOwnedPtr<TStringList> notAFont(new TStringList);
  EXPECT_THROW(b->Assign(notAFont.get()), EConvertError);
  EXPECT_THROW(b->Assign(nullptr), EConvertError);
}

}  // namespace
