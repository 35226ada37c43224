// Published properties of the classes beneath the streaming engine: the
// component's own and the graphics layer's fonts and pictures.
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"
#include "platform/streaming/Idents.h"
#include "platform/streaming/TypInfo.h"

namespace {

// ------------------------------------------------- components and fonts ---

void RegisterBaseClasses() {
  RegisterClass<TComponent>({
      Prop::Integer("Tag", &TComponent::Tag, &TComponent::SetTag, TComponentDefaults::Tag),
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
      Prop::Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, TFontDefaults::Pitch),
      Prop::Set("Style", &TFont::Style, &TFont::SetStyle).NoDefault(),
  });
}

// ------------------------------------------------------------- pictures ---

// A picture is stored as the PNG of its bitmap; an empty one is not stored.
void RegisterPicture() {
  RegisterClass<TPicture>({
      Prop::Binary<TPicture>(
          "Data",
          [](TPicture& p) {
            if (p.Empty()) return String();
            std::vector<Byte> png = p.Bitmap()->SaveToPNGData();
            return String(png.begin(), png.end());
          },
          [](TPicture& p, const String& data) {
            if (data.empty()) p.SetBitmap(nullptr);
            else p.Bitmap()->LoadFromPNGData(data.data(), data.size());
          }),
  });
}

}  // namespace

void RegisterGraphicsClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterBaseClasses();
  RegisterFont();
  RegisterPicture();
}
