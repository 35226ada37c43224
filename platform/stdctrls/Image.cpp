#include "platform/stdctrls/ExtCtrls.h"

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(new TPicture) {
  FControlStyle.Include(csReplicatable);
  SetBounds(Left(), Top(), 105, 105);
  // A lambda of one pointer rather than a member binding, which would hold
  // the method besides: every page of a tab control has an image.
  FPicture->OnChange = [this](TObject* Sender) { PictureChanged(Sender); };
}

void TImage::Destroy() {
  FreeAndNil(FPicture);
  inherited::Destroy();
}

// Has no early exit for an equal value, so setting true again gives the image the picture's size
// once more, even after its bounds were changed.
void TImage::SetAutoSize(bool Value) {
  FAutoSize = Value;
  if (Value && !FPicture->Empty()) SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
}

void TImage::SetCenter(bool Value) {
  if (FCenter == Value) return;
  FCenter = Value;
  PictureChanged(this);
}

void TImage::SetStretch(bool Value) {
  if (FStretch == Value) return;
  FStretch = Value;
  PictureChanged(this);
}

void TImage::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  PictureChanged(this);
}

TRect TImage::DestRect() const {
  Integer w = FPicture->Width(), h = FPicture->Height();
  if (FStretch) {
    w = Width();
    h = Height();
  }
  TRect r = Rect(0, 0, w, h);
  // A 50-pixel picture in a 105-pixel image moves by 55 / 2 = 27. A 200-pixel one moves by -95 / 2
  // = -47, so it is cut off at both ends.
  if (FCenter) r = OffsetRect(r, (Width() - w) / 2, (Height() - h) / 2);
  return r;
}

void TImage::PictureChanged(TObject*) {
  if (FAutoSize && !FPicture->Empty()) SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
  TBitmap* bitmap = FPicture->Bitmap();
  // The bitmap reports its own change back here; set it only when it differs.
  if (bitmap->Transparent() != FTransparent) bitmap->SetTransparent(FTransparent);
  NoteCoverage();
  Invalidate();
}

// Opaque tells the parent that the image paints every pixel of its bounds,
// so that the parent fills nothing beneath it: it must follow the picture,
// the placement and the image's own size.
void TImage::NoteCoverage() {
  const TRect d = DestRect();
  const bool covers = !FPicture->Empty() && !FTransparent && d.Left <= 0 && d.Top <= 0 && d.Right >= Width() &&
                      d.Bottom >= Height();
  if (covers) FControlStyle.Include(csOpaque);
  else FControlStyle.Exclude(csOpaque);
}

void TImage::BoundsChanged(bool SizeChanged) {
  inherited::BoundsChanged(SizeChanged);
  if (SizeChanged && FPicture) NoteCoverage();
}

void TImage::Paint() {
  TBitmap* bitmap = FPicture->Bitmap();
  if (bitmap->Empty()) return;
  TCanvas* canvas = Canvas();
  const TRect d = DestRect();
  if (d.Width() == bitmap->Width() && d.Height() == bitmap->Height()) {
    canvas->Draw(d.Left, d.Top, bitmap);
    return;
  }
  // Stretching to an image without width or height leaves nothing to draw, and no zero-sized copy
  // is attempted.
  if (d.IsEmpty()) return;
  if (!bitmap->Transparent()) {
    canvas->CopyRect(d, bitmap->Canvas(), Rect(0, 0, bitmap->Width(), bitmap->Height()));
    return;
  }
  // CopyRect knows no transparency: stretch into a bitmap that keeps the
  // transparent colour, then draw that.
  TBitmap* stretched = new TBitmap;
  try {
    stretched->SetPixelFormat(bitmap->PixelFormat());
    stretched->SetSize(d.Width(), d.Height());
    stretched->Canvas()->CopyRect(Rect(0, 0, d.Width(), d.Height()), bitmap->Canvas(),
                                  Rect(0, 0, bitmap->Width(), bitmap->Height()));
    // The colour is taken from the source bitmap, so it does not depend on which pixel lands in
    // the corner of the stretched copy.
    stretched->SetTransparentColor(bitmap->TransparentColor());
    stretched->SetTransparent(true);
    canvas->Draw(d.Left, d.Top, stretched);
  } catch (...) {
    // The temporary bitmap is freed here on failure and below on success, once on either path.
    stretched->Free();
    throw;
  }
  stretched->Free();
}
