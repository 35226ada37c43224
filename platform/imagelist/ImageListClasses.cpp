// Published properties of the image lists, for form descriptions.
#include "platform/imagelist/ImgList.h"
#include "platform/streaming/TypInfo.h"

namespace {

// The images are stored as one PNG strip (side by side, with alpha), after
// the image size, since a new size clears the list.
void RegisterImageLists() {
  using L = TCustomImageList;
  RegisterClass<L>({
      Prop::Integer("Height", &L::Height, &L::SetHeight, TCustomImageListDefaults::Height),
      Prop::Integer("Width", &L::Width, &L::SetWidth, TCustomImageListDefaults::Width),
      Prop::Boolean("ShareImages", &L::ShareImages, &L::SetShareImages, TCustomImageListDefaults::ShareImages),
      Prop::Binary<L>(
          "Bitmap",
          [](L& l) {
            if (l.Count() == 0) return String();
            std::vector<Byte> png = l.SaveToPNGData();
            return String(png.begin(), png.end());
          },
          [](L& l, const String& data) {
            l.Clear();
            if (!data.empty()) l.AddPNGData(data.data(), data.size());
          }),
      Prop::Event("OnChange", &L::OnChange),
  });
  RegisterClass<TImageList>();
}

}  // namespace

void RegisterImageListClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterGraphicsClasses();
  RegisterImageLists();
}
