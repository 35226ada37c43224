// TImage: a graphic control that shows a picture.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/graphics/Picture.h"

// What a new image's published properties hold (see TControlDefaults).
struct TImageDefaults : TControlDefaults {
  static constexpr bool AutoSize = false;  // Keeps its bounds.
  static constexpr bool Center = false;  // The picture at the top left.
  static constexpr bool Stretch = false;  // The picture at its own size.
  static constexpr bool Transparent = false;  // The picture's transparent colour is drawn.
};

// A graphic control that draws a picture at its top-left corner, centred or
// stretched to its bounds, optionally leaving out the picture's transparent
// colour; it takes no focus.
class TImage : public TGraphicControl {
  DECLARE_CLASS(TImage, TGraphicControl)

  // A 105 x 105 image with an empty picture, AutoSize, Center, Stretch and
  // Transparent off.
  explicit TImage(TComponent* AOwner);

  // The picture shown (owned by the image, never null). Every change of it
  // repaints the image and, with AutoSize, resizes it.
  TPicture* Picture() const { return FPicture; }
  // Copies Value into the picture (as Picture()->Assign(Value)).
  void SetPicture(TPicture* Value) { FPicture->Assign(Value); }

  // With AutoSize the image takes the size of a non-empty picture, now and
  // after each change of it; an aligned image is then placed again by its
  // parent, so alignment has the last word (an alClient image fills its
  // parent's client area whatever the picture's size).
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);  // Switched on, it takes a non-empty picture's size at once.
  // Center puts the picture in the middle of the image (rounding toward the
  // top-left); otherwise it is drawn at the top-left corner.
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);  // Repaints the picture in its new place.
  // Stretch scales the picture to the image's size (nearest pixel).
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);  // Repaints the picture at its new scale.
  // Transparent leaves out the pixels of the picture's transparent colour
  // (its bottom-left pixel unless the bitmap names another), so that what lies
  // behind the image shows through. It sets the picture bitmap's Transparent.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);  // Repaints; also sets the picture bitmap's Transparent.

  // Where the picture is drawn, in the image's coordinates.
  TRect DestRect() const;
  // Its node in the accessible model (see platform/controls/Accessible.h).
  TAccessible* CreateAccessible() override;

 protected:
  void Paint() override;
  void Destroy() override;
  void BoundsChanged(bool SizeChanged) override;

 private:
  void PictureChanged(TObject* Sender);
  void NoteCoverage();

  TPicture* FPicture = nullptr;
  bool FAutoSize = TImageDefaults::AutoSize;
  bool FCenter = TImageDefaults::Center;
  bool FStretch = TImageDefaults::Stretch;
  bool FTransparent = TImageDefaults::Transparent;
};
