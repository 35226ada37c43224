// TPicture: the picture of a picture control, a container of one bitmap.
#pragma once

#include "platform/base/Classes.h"
#include "platform/graphics/Graphics.h"

// A container of one bitmap, as picture controls and form descriptions hold
// it.
class TPicture : public TPersistent {
  DECLARE_CLASS(TPicture, TPersistent)

  // A new picture holds an empty bitmap.
  TPicture();

  // The picture's own bitmap (never null). Changes of its size, format,
  // transparency or content through Assign and loading fire OnChange; drawing
  // on its canvas does not.
  TBitmap* Bitmap() const { return FBitmap; }
  // Copies Value into the picture's bitmap (null empties it).
  void SetBitmap(TBitmap* Value) { FBitmap->Assign(Value); }
  Integer Width() const { return FBitmap->Width(); }  // the bitmap's width in pixels
  Integer Height() const { return FBitmap->Height(); }  // the bitmap's height in pixels
  bool Empty() const { return FBitmap->Empty(); }  // true when the bitmap has no pixel

  // Takes a copy of a TBitmap or of another TPicture's bitmap; null empties
  // the picture. Other classes raise the assignment error.
  void Assign(TPersistent* Source) override;

  // Fired once after each change of the bitmap, with the picture as Sender.
  TNotifyEvent OnChange;

 protected:
  // Lets a TBitmap take a copy of the picture (bitmap->Assign(picture)).
  void AssignTo(TPersistent* Dest) override;
  void Destroy() override;

 private:
  TBitmap* FBitmap = nullptr;
};
