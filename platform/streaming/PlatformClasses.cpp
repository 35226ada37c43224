// Published properties of the class library's own classes.
#include "platform/graphics/Font.h"
#include "platform/streaming/Idents.h"
#include "platform/streaming/TypInfo.h"

namespace {

void RegisterBaseClasses() {
  RegisterClass<TComponent>({
      Prop::Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0),
  });
}

void RegisterFont() {
  RegisterEnum<TFontStyle>({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
  RegisterEnum<TFontPitch>({"fpDefault", "fpVariable", "fpFixed"});
  // A form description states a font in full, so that it reads the same
  // whatever TFont's own defaults are.
  RegisterClass<TFont>({
      Prop::Integer("Charset", &TFont::Charset, &TFont::SetCharset).WithIdents(CharsetIdents()),
      Prop::Color("Color", &TFont::Color, &TFont::SetColor),
      Prop::Integer("Height", &TFont::Height, &TFont::SetHeight),
      Prop::String("Name", &TFont::Name, &TFont::SetName).NoDefault(),
      Prop::Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, fpDefault),
      Prop::Set("Style", &TFont::Style, &TFont::SetStyle).NoDefault(),
  });
}

}  // namespace

void RegisterPlatformClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterBaseClasses();
  RegisterFont();
}
