// TPicture and the picture control TImage.
#include <gtest/gtest.h>

#include "Helpers.h"
#include "platform/stdctrls/ExtCtrls.h"

namespace {

// ---------------------------------------------------------------- TPicture ---

TEST(PictureTest, AssignTakesADeepCopyAndNotifiesOnce) {
  TOwnedPtr<TPicture> picture(new TPicture);
  Integer changes = 0;
  picture->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, picture.get());
    ++changes;
  };
  EXPECT_TRUE(picture->Empty());

  TOwnedPtr<TBitmap> source(SolidBitmap(3, 2, clRed));
  picture->Assign(source.get());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(picture->Width(), 3);
  EXPECT_EQ(picture->Height(), 2);
  source->Canvas()->SetPixels(0, 0, clBlue);
  EXPECT_EQ(picture->Bitmap()->GetPixel(0, 0), clRed);

  TOwnedPtr<TPicture> other(new TPicture);
  other->Assign(picture.get());
  EXPECT_EQ(other->Bitmap()->GetPixel(2, 1), clRed);
  TOwnedPtr<TBitmap> back(new TBitmap);
  back->Assign(other.get());  // a bitmap takes a picture's copy too
  EXPECT_EQ(back->Width(), 3);

  picture->Assign(nullptr);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(picture->Empty());
  TOwnedPtr<TFont> font(new TFont);
  EXPECT_THROW(picture->Assign(font.get()), EConvertError);
}

// ------------------------------------------------------------------ TImage ---

// A shown windowed parent whose surface the image paints on.
class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FParent = new TWinControl(nullptr);
    FParent->SetBounds(0, 0, 12, 10);
    FParent->SetColor(clWhite);
    FParent->HandleNeeded();
    FImage = new TImage(nullptr);
    FImage->SetParent(FParent);
  }
  void TearDown() override { FParent->Free(); }  // frees the image with it

  void Paint() { FParent->Perform(WM_PAINT); }
  TColor At(Integer x, Integer y) const { return FParent->Surface()->GetPixel(x, y); }

  // A 4 x 3 red picture with a blue bottom-left pixel (its transparent colour).
  void SetRedPicture() {
    TOwnedPtr<TBitmap> bmp(SolidBitmap(4, 3, clRed));
    bmp->Canvas()->SetPixels(0, 2, clBlue);
    FImage->Picture()->Assign(bmp.get());
  }

  TWinControl* FParent = nullptr;
  TImage* FImage = nullptr;
};

TEST_F(ImageTest, AutoSizeTakesThePictureSize) {
  EXPECT_EQ(FImage->Width(), 105);
  EXPECT_EQ(FImage->Height(), 105);
  SetRedPicture();
  EXPECT_EQ(FImage->Width(), 105);  // AutoSize off
  FImage->SetAutoSize(true);
  EXPECT_EQ(FImage->BoundsRect(), Rect(0, 0, 4, 3));
  TOwnedPtr<TBitmap> bigger(SolidBitmap(7, 5, clLime));
  FImage->SetLeft(2);
  FImage->Picture()->Assign(bigger.get());
  EXPECT_EQ(FImage->BoundsRect(), Rect(2, 0, 9, 5));
  FImage->Picture()->Assign(nullptr);  // an empty picture keeps the size
  EXPECT_EQ(FImage->BoundsRect(), Rect(2, 0, 9, 5));
}

TEST_F(ImageTest, AClientAlignedImageFillsItsParentWhateverThePicture) {
  // Set up as a page's background picture: AutoSize, client-aligned, at the
  // back, then handed a copy of a bitmap.
  auto* front = new TImage(nullptr);
  front->SetParent(FParent);
  FImage->SetAutoSize(true);
  FImage->SetAlign(alClient);
  FImage->SendToBack();
  EXPECT_EQ(FParent->Controls(0), FImage);
  SetRedPicture();
  EXPECT_EQ(FImage->BoundsRect(), FParent->ClientRect());
  Paint();
  EXPECT_EQ(At(3, 2), clRed);
  EXPECT_EQ(At(4, 2), clWhite);  // beyond the 4 x 3 picture
}

TEST_F(ImageTest, PaintsThePictureAtItsPositionOnTheParent) {
  FImage->SetBounds(3, 2, 6, 5);
  SetRedPicture();
  Paint();
  EXPECT_EQ(At(3, 2), clRed);
  EXPECT_EQ(At(6, 3), clRed);
  EXPECT_EQ(At(3, 4), clBlue);
  EXPECT_EQ(At(7, 2), clWhite);
  EXPECT_EQ(At(2, 2), clWhite);
  EXPECT_EQ(At(3, 5), clWhite);
}

// An image that covers its bounds leaves the parent's fill out beneath it;
// grown past its picture, or made transparent, it no longer does.
TEST_F(ImageTest, TheParentFillsWhatTheImageNoLongerCovers) {
  FImage->SetBounds(0, 0, 4, 3);
  SetRedPicture();
  Paint();
  EXPECT_EQ(At(1, 1), clRed);
  auto scribble = [this] {
    TCanvas* c = FParent->Surface()->Canvas();
    c->Brush()->SetColor(clLime);
    c->FillRect(Rect(0, 0, 12, 10));
  };
  FImage->SetBounds(0, 0, 8, 6);
  scribble();
  Paint();
  EXPECT_EQ(At(1, 1), clRed);
  EXPECT_EQ(At(5, 4), clWhite);
  EXPECT_EQ(At(10, 8), clWhite);
  FImage->SetBounds(0, 0, 4, 3);
  FImage->SetTransparent(true);
  scribble();
  Paint();
  EXPECT_EQ(At(0, 2), clWhite) << "the transparent pixel shows the parent's fill";
  EXPECT_EQ(At(1, 1), clRed);
}

TEST_F(ImageTest, TransparentLeavesOutTheTransparentColour) {
  FImage->SetBounds(0, 0, 4, 3);
  SetRedPicture();
  FImage->SetTransparent(true);
  EXPECT_TRUE(FImage->Picture()->Bitmap()->Transparent());
  Paint();
  EXPECT_EQ(At(0, 2), clWhite);
  EXPECT_EQ(At(1, 2), clRed);
  // A new picture is shown transparent as well, also stretched (to twice its
  // size: the blue pixel becomes the 2 x 2 block at (0, 4)).
  SetRedPicture();
  EXPECT_TRUE(FImage->Picture()->Bitmap()->Transparent());
  FImage->SetBounds(0, 0, 8, 6);
  FImage->SetStretch(true);
  Paint();
  EXPECT_EQ(At(1, 5), clWhite);
  EXPECT_EQ(At(2, 4), clRed);
  EXPECT_EQ(At(7, 5), clRed);
}

struct PlacementCase {
  const char* name;
  bool center, stretch;
  TRect dest;  // in the 8 x 6 image
};

class ImagePlacementTest : public ImageTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ImagePlacementTest, DrawsThePictureInDestRect) {
  const PlacementCase& c = GetParam();
  FImage->SetBounds(0, 0, 8, 6);
  FImage->SetCenter(c.center);
  FImage->SetStretch(c.stretch);
  TOwnedPtr<TBitmap> bmp(SolidBitmap(4, 3, clRed));
  FImage->Picture()->Assign(bmp.get());
  EXPECT_EQ(FImage->DestRect(), c.dest);
  Paint();
  for (Integer y = 0; y < 10; ++y)
    for (Integer x = 0; x < 12; ++x)
      EXPECT_EQ(At(x, y), c.dest.Contains(x, y) ? clRed : clWhite) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Table, ImagePlacementTest,
                         ::testing::Values(PlacementCase{"TopLeft", false, false, Rect(0, 0, 4, 3)},
                                           PlacementCase{"Center", true, false, Rect(2, 1, 6, 4)},
                                           PlacementCase{"Stretch", false, true, Rect(0, 0, 8, 6)}),
                         [](const auto& info) { return String(info.param.name); });

}  // namespace
