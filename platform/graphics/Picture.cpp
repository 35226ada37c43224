/*
 * Keeps one bitmap for its whole life and passes that bitmap's change notice on as its own;
 * assignments copy into the bitmap without replacing it, so the hook set in the constructor stays.
 */
#include "platform/graphics/Picture.h"

TPicture::TPicture() : FBitmap(new TBitmap) {
  FBitmap->OnChange = [this](TObject*) { OnChange(this); };
}

void TPicture::Destroy() {
  FreeAndNil(FBitmap);
  inherited::Destroy();
}

void TPicture::Assign(TPersistent* Source) {
  if (!Source || Source->Is<TBitmap>()) {
    FBitmap->Assign(Source);
    return;
  }
  if (auto* picture = dynamic_cast<TPicture*>(Source)) {
    if (picture != this) FBitmap->Assign(picture->FBitmap);
    return;
  }
  inherited::Assign(Source);
}

void TPicture::AssignTo(TPersistent* Dest) {
  if (auto* bitmap = dynamic_cast<TBitmap*>(Dest)) {
    bitmap->Assign(FBitmap);
    return;
  }
  inherited::AssignTo(Dest);
}
