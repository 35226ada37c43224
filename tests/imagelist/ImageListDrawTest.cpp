// Drawing image lists onto canvases: blending, clipping, the disabled look,
// overlays; and PNG files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "Helpers.h"
#include "platform/imagelist/ImageListApi.h"
#include "platform/imagelist/ImgList.h"

namespace {

// Image 0 of a 4 x 4 list: opaque red at (0, 0), transparent at (1, 0), blue
// at half opacity at (2, 0), opaque lime everywhere else.
TImageList* BlendList() {
  auto* list = new TImageList(nullptr, 4, 4);
  TOwnedPtr<TBitmap> image(SolidBitmap(4, 4, clLime, pf32bit));
  SetArgb(image.get(), 0, 0, 0xFFFF0000);
  SetArgb(image.get(), 1, 0, 0x00000000);
  SetArgb(image.get(), 2, 0, 0x800000FF);
  list->Add(image.get(), nullptr);
  return list;
}

// Every pixel of a bitmap, for comparing before and after.
std::vector<TColor> PixelsOf(const TBitmap* bmp) {
  std::vector<TColor> v;
  for (Integer y = 0; y < bmp->Height(); ++y)
    for (Integer x = 0; x < bmp->Width(); ++x) v.push_back(bmp->GetPixel(x, y));
  return v;
}

TEST(ImageListDrawTest, BlendsByAlphaAndLeavesTheRestAlone) {
  TOwnedPtr<TImageList> list(BlendList());
  for (TPixelFormat format : {pf24bit, pf32bit}) {
    TOwnedPtr<TBitmap> target(SolidBitmap(8, 8, clWhite, format));
    list->Draw(target->Canvas(), 2, 3, 0);
    EXPECT_EQ(target->GetPixel(2, 3), clRed);
    EXPECT_EQ(target->GetPixel(3, 3), clWhite);               // transparent pixel
    EXPECT_EQ(target->GetPixel(4, 3), RGB(127, 127, 255));    // half blue over white
    EXPECT_EQ(target->GetPixel(5, 6), clLime);                // last pixel of the image
    EXPECT_EQ(target->GetPixel(6, 6), clWhite);               // beside it
    EXPECT_EQ(target->GetPixel(5, 7), clWhite);               // below it
    EXPECT_EQ(target->GetPixel(1, 3), clWhite);
    EXPECT_EQ(target->GetPixel(2, 2), clWhite);
  }
}

TEST(ImageListDrawTest, AnIndexOutsideTheListDrawsNothing) {
  TOwnedPtr<TImageList> list(BlendList());
  TOwnedPtr<TBitmap> target(SolidBitmap(8, 8, clWhite));
  const auto before = PixelsOf(target.get());
  for (Integer index : {-1, 1, INT32_MAX, INT32_MIN}) list->Draw(target->Canvas(), 0, 0, index);
  list->Draw(nullptr, 0, 0, 0);
  list->DrawOverlay(target->Canvas(), 0, 0, 1, 0);
  EXPECT_EQ(PixelsOf(target.get()), before);
}

TEST(ImageListDrawTest, DrawingIsClippedToTheTargetTheRegionAndTheOrigin) {
  TOwnedPtr<TImageList> list(BlendList());
  {
    // Partly outside the target: image pixel (3, 3) lands on (0, 0).
    TOwnedPtr<TBitmap> target(SolidBitmap(2, 2, clWhite));
    list->Draw(target->Canvas(), -3, -3, 0);
    EXPECT_EQ(target->GetPixel(0, 0), clLime);
    EXPECT_EQ(target->GetPixel(1, 1), clWhite);
    // Far away, also where wrapping arithmetic would fold back: nothing.
    const auto before = PixelsOf(target.get());
    for (auto [x, y] : {std::pair{INT32_MAX - 1, 0}, {0, INT32_MIN}, {INT32_MIN + 1, INT32_MIN + 1}})
      list->Draw(target->Canvas(), x, y, 0);
    EXPECT_EQ(PixelsOf(target.get()), before);
  }
  {
    // A clip region of the left two columns.
    TOwnedPtr<TBitmap> target(SolidBitmap(4, 4, clWhite));
    HRGN rgn = CreateRectRgn(0, 0, 2, 4);
    SelectClipRgn(target->Canvas(), rgn);
    DeleteObject(rgn);
    list->Draw(target->Canvas(), 0, 0, 0);
    EXPECT_EQ(target->GetPixel(0, 0), clRed);
    EXPECT_EQ(target->GetPixel(1, 3), clLime);
    EXPECT_EQ(target->GetPixel(2, 3), clWhite);
    EXPECT_EQ(target->GetPixel(3, 1), clWhite);
  }
  {
    // A canvas over another bitmap with an origin and a base clip, as a
    // graphic control paints on its parent.
    TOwnedPtr<TBitmap> surface(SolidBitmap(10, 10, clWhite));
    TOwnedPtr<TCanvas> canvas(new TCanvas);
    canvas->SetTarget(surface.get(), Point(5, 5), Rect(0, 0, 3, 3));
    list->Draw(canvas.get(), 0, 0, 0);
    EXPECT_EQ(surface->GetPixel(5, 5), clRed);
    EXPECT_EQ(surface->GetPixel(7, 7), clLime);
    EXPECT_EQ(surface->GetPixel(8, 8), clWhite);  // outside the base clip
    EXPECT_EQ(surface->GetPixel(0, 0), clWhite);
  }
}

TEST(ImageListDrawTest, DisabledImagesAreGreyAndFainter) {
  TOwnedPtr<TImageList> list(BlendList());
  TOwnedPtr<TBitmap> target(SolidBitmap(4, 4, clWhite));
  list->Draw(target->Canvas(), 0, 0, 0, false);
  const TColor red = target->GetPixel(0, 0), lime = target->GetPixel(1, 1);
  for (TColor c : {red, lime}) {
    EXPECT_EQ(GetRValue(c), GetGValue(c));
    EXPECT_EQ(GetGValue(c), GetBValue(c));
    EXPECT_GT(GetRValue(c), 127);  // half transparent over white
    EXPECT_LT(GetRValue(c), 255);
  }
  EXPECT_LT(GetRValue(red), GetRValue(lime));  // red is the darker colour
  EXPECT_EQ(target->GetPixel(1, 0), clWhite);
}

// Opaque images are copied row by row, the others blended: which way an
// image goes follows its own pixels through adding, replacing and deleting,
// whatever its neighbours hold.
TEST(ImageListDrawTest, EachImageDrawsByItsOwnOpacityAfterEveryChange) {
  TOwnedPtr<TImageList> list(new TImageList(nullptr, 4, 4));
  TOwnedPtr<TBitmap> strip(StripBitmap(4, 4, {clRed, clBlue, clGreen}));
  strip->Canvas()->Brush()->SetColor(clFuchsia);
  strip->Canvas()->FillRect(Rect(5, 1, 7, 3));  // the inside of image 1
  list->AddMasked(strip.get(), clFuchsia);
  // Pixel (1, 1) of image Index drawn at (0, 0) and at (-1, 0), partly off
  // the target, onto white in both formats.
  const auto inside = [&](Integer Index) {
    std::vector<TColor> seen;
    for (TPixelFormat format : {pf24bit, pf32bit})
      for (Integer x : {0, -1}) {
        TOwnedPtr<TBitmap> target(SolidBitmap(4, 4, clWhite, format));
        list->Draw(target->Canvas(), x, 0, Index);
        seen.push_back(target->GetPixel(1 + x, 1));
        if (x < 0) {
          EXPECT_EQ(target->GetPixel(3, 2), clWhite) << Index;  // beside the image
        }
      }
    for (TColor c : seen) EXPECT_EQ(c, seen[0]) << Index;
    return seen[0];
  };
  EXPECT_EQ(inside(0), clRed);
  EXPECT_EQ(inside(1), clWhite);
  EXPECT_EQ(inside(2), clGreen);
  list->Delete(0);
  EXPECT_EQ(inside(0), clWhite);
  EXPECT_EQ(inside(1), clGreen);

  TOwnedPtr<TBitmap> ring(SolidBitmap(4, 4, clNavy));
  TOwnedPtr<TBitmap> mask(SolidBitmap(4, 4, clBlack));
  mask->Canvas()->Brush()->SetColor(clWhite);
  mask->Canvas()->FillRect(Rect(1, 1, 3, 3));
  TOwnedPtr<TBitmap> yellow(SolidBitmap(4, 4, clYellow));
  list->Replace(0, yellow.get(), nullptr);
  list->Replace(1, ring.get(), mask.get());
  EXPECT_EQ(inside(0), clYellow);
  EXPECT_EQ(inside(1), clWhite);

  // The copy leaves alpha 255 in a 32-bit target, as blending does.
  TOwnedPtr<TBitmap> target(SolidBitmap(4, 4, clWhite, pf32bit));
  target->ScanLine(2)[4 * 2 + 3] = 0;
  list->Draw(target->Canvas(), 0, 0, 0);
  EXPECT_EQ(target->ScanLine(2)[4 * 2 + 3], 255);
}

// A 4 x 4 list: image 0 solid red, image 1 a blue ring (the border opaque,
// the inside transparent).
TImageList* RingList() {
  auto* list = new TImageList(nullptr, 4, 4);
  TOwnedPtr<TBitmap> strip(StripBitmap(4, 4, {clRed, clBlue}));
  strip->Canvas()->Brush()->SetColor(clFuchsia);
  strip->Canvas()->FillRect(Rect(5, 1, 7, 3));
  list->AddMasked(strip.get(), clFuchsia);
  return list;
}

TEST(ImageListDrawTest, OverlaysAreDrawnOverTheImage) {
  TOwnedPtr<TImageList> list(RingList());
  EXPECT_TRUE(list->Overlay(1, 0));
  EXPECT_TRUE(list->Overlay(1, 14));
  for (auto [image, overlay] : {std::pair{1, -1}, {1, 15}, {2, 0}, {-2, 0}})
    EXPECT_FALSE(list->Overlay(image, overlay)) << image << ", " << overlay;

  TOwnedPtr<TBitmap> target(SolidBitmap(4, 4, clWhite));
  list->DrawOverlay(target->Canvas(), 0, 0, 0, 0);
  EXPECT_EQ(target->GetPixel(0, 0), clBlue);
  EXPECT_EQ(target->GetPixel(3, 2), clBlue);
  EXPECT_EQ(target->GetPixel(1, 1), clRed);
  EXPECT_EQ(target->GetPixel(2, 2), clRed);

  // An overlay slot that holds no image, or whose image was removed, draws
  // the image alone.
  for (TOverlay unset : {3, 15}) {
    TOwnedPtr<TBitmap> plain(SolidBitmap(4, 4, clWhite));
    list->DrawOverlay(plain->Canvas(), 0, 0, 0, unset);
    EXPECT_EQ(plain->GetPixel(0, 0), clRed) << unset;
  }
  list->Delete(1);
  TOwnedPtr<TBitmap> after(SolidBitmap(4, 4, clWhite));
  list->DrawOverlay(after->Canvas(), 0, 0, 0, 0);
  EXPECT_EQ(after->GetPixel(0, 0), clRed);
}

TEST(ImageListDrawTest, OverlayIndexZeroIsTheHandlesOverlayMaskOne) {
  // What a program registers with Overlay(image, 0) is what code written
  // against the handle draws with INDEXTOOVERLAYMASK(1), and the same pixels.
  TOwnedPtr<TImageList> list(RingList());
  ASSERT_TRUE(list->Overlay(1, 0));
  HIMAGELIST h = list->Handle();
  EXPECT_EQ(ImageList_GetOverlayImage(h, 1), 1);
  EXPECT_EQ(ImageList_GetOverlayImage(h, 2), -1);
  TOwnedPtr<TBitmap> byList(SolidBitmap(4, 4, clWhite)), byHandle(SolidBitmap(4, 4, clWhite));
  list->DrawOverlay(byList->Canvas(), 0, 0, 0, 0);
  EXPECT_TRUE(ImageList_Draw(h, 0, byHandle->Canvas(), 0, 0, ILD_NORMAL | INDEXTOOVERLAYMASK(1)));
  EXPECT_EQ(PixelsOf(byList.get()), PixelsOf(byHandle.get()));
  // The masked ring over a transparent part of the image shows the target.
  ASSERT_TRUE(list->Overlay(1, 4));
  TOwnedPtr<TBitmap> ringOnly(SolidBitmap(4, 4, clWhite));
  list->DrawOverlay(ringOnly->Canvas(), 0, 0, 1, 4);
  EXPECT_EQ(ringOnly->GetPixel(0, 0), clBlue);
  EXPECT_EQ(ringOnly->GetPixel(1, 1), clWhite);
  EXPECT_EQ(ImageList_GetOverlayImage(h, 5), 1);
}

// ------------------------------------------------------------------- PNG ---

class ImageListPngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One directory per process and test: ctest runs the tests of this
    // fixture in parallel, and each removes its directory when it ends.
    FDir = std::filesystem::path(::testing::TempDir()) /
           ("imagelist_png_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(FDir);
  }
  void TearDown() override { std::filesystem::remove_all(FDir); }
  String File(const char* name) const { return (FDir / name).string(); }

  std::filesystem::path FDir;
};

TEST_F(ImageListPngTest, SavedImagesReadBackTheSameWithTheirAlpha) {
  TOwnedPtr<TImageList> list(new TImageList(nullptr, 3, 2));
  TOwnedPtr<TBitmap> strip(new TBitmap);
  strip->SetPixelFormat(pf32bit);
  strip->SetSize(6, 2);
  for (Integer y = 0; y < 2; ++y)
    for (Integer x = 0; x < 6; ++x)
      SetArgb(strip.get(), x, y, (uint32_t(x * 51) << 24) | (uint32_t(y * 200) << 16) | uint32_t(40 * x + 5));
  list->Add(strip.get(), nullptr);
  ASSERT_EQ(list->Count(), 2);
  list->SaveToPNG(File("list.png"));

  // Read back from the file and from the same bytes in memory.
  TOwnedPtr<TImageList> fromFile(new TImageList(nullptr, 3, 2));
  EXPECT_EQ(fromFile->AddPNG(File("list.png")), 0);
  std::ifstream in(File("list.png"), std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  TOwnedPtr<TImageList> fromMemory(new TImageList(nullptr, 3, 2));
  EXPECT_EQ(fromMemory->AddPNGData(bytes.data(), bytes.size()), 0);

  for (TImageList* back : {fromFile.get(), fromMemory.get()}) {
    ASSERT_EQ(back->Count(), 2);
    for (Integer i = 0; i < 2; ++i)
      for (Integer y = 0; y < 2; ++y)
        for (Integer x = 0; x < 3; ++x) {
          const uint32_t want = ImageList_GetPixel(list->Handle(), i, x, y);
          // Colours of fully transparent pixels need not survive.
          if (want >> 24 == 0) EXPECT_EQ(ImageList_GetPixel(back->Handle(), i, x, y) >> 24, 0u);
          else EXPECT_EQ(ImageList_GetPixel(back->Handle(), i, x, y), want) << i << ": " << x << ", " << y;
        }
  }
}

TEST_F(ImageListPngTest, ABadFileRaisesAndAddsNothing) {
  {
    std::ofstream out(File("bad.png"), std::ios::binary);
    out << "\x89PNG\r\n\x1a\n truncated";
  }
  TOwnedPtr<TImageList> list(new TImageList(nullptr, 4, 4));
  Integer changes = 0;
  list->OnChange = [&](TObject*) { ++changes; };
  EXPECT_THROW(list->AddPNG(File("bad.png")), EInvalidGraphic);
  EXPECT_THROW(list->AddPNG(File("missing.png")), EInvalidGraphic);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(changes, 0);
  EXPECT_THROW(list->SaveToPNG(File("empty.png")), EInvalidOperation);
}

// A PNG header alone: signature and an IHDR chunk announcing W x H (8-bit
// RGBA), with no picture data. Enough to be judged by its header.
std::string PngHeader(uint32_t W, uint32_t H) {
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t v : {W, H})
    for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xFF);
  s += std::string("\x08\x06\0\0\0", 5);
  return s + std::string(4, '\0');  // the chunk's CRC, never checked here
}

TEST_F(ImageListPngTest, PicturesLargerThanAListHoldsAreRefusedByTheirHeaderAlone) {
  const struct {
    uint32_t W, H;
    const char* Message;  // empty: the header passes, and decoding then fails
  } rows[] = {
      {23000, 23000, "big.png: 23000 x 23000 is larger than the 16384 x 16384 an image list holds"},
      {16384, 16385, "big.png: 16384 x 16385 is larger than the 16384 x 16384 an image list holds"},
      {16385 * 4, 4096 + 1, "big.png: 65540 x 4097 is larger than"},
      {65536, 16, ""},  // a long strip of small images
      {16384, 16384, ""},
  };
  TOwnedPtr<TImageList> list(new TImageList(nullptr, 16, 16));
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.W << " x " << r.H);
    std::ofstream(File("big.png"), std::ios::binary) << PngHeader(r.W, r.H);
    EXPECT_EQ(TBitmap::PNGFileSize(File("big.png")), (TSize{Integer(r.W), Integer(r.H)}));
    try {
      list->AddPNG(File("big.png"));
      ADD_FAILURE() << "added";
    } catch (const EInvalidGraphic& e) {
      if (*r.Message) EXPECT_NE(e.Message().find(std::string(FDir / "") + r.Message), String::npos) << e.Message();
      else EXPECT_NE(e.Message().find("Invalid PNG image"), String::npos) << e.Message();
    }
  }
  EXPECT_EQ(list->Count(), 0);
}

// Only regular files are read: a device would never end, a directory fails
// obscurely. Errors name the file and the system's reason.
TEST_F(ImageListPngTest, OnlyRegularFilesAreReadAndErrorsGiveTheReason) {
  const struct {
    String Path;
    const char* Message;
  } rows[] = {
      {"/dev/zero", "Cannot read file \"/dev/zero\": not a regular file"},
      {FDir.string(), "not a regular file"},
      {File("missing.png"), "missing.png\": No such file or directory"},
  };
  TOwnedPtr<TBitmap> b(new TBitmap);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Path);
    for (int header = 0; header < 2; ++header) {
      try {
        if (header) TBitmap::PNGFileSize(r.Path);
        else b->LoadFromPNG(r.Path);
        ADD_FAILURE() << "read";
      } catch (const EInvalidGraphic& e) {
        EXPECT_NE(e.Message().find(r.Message), String::npos) << e.Message();
      }
    }
  }
  try {
    b->SetSize(1, 1);
    b->SaveToPNG(File("no/such/dir/out.png"));
    ADD_FAILURE() << "written";
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(e.Message().find("out.png\": No such file or directory"), String::npos) << e.Message();
  }
}

}  // namespace
