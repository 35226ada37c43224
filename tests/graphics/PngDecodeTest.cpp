// Decoding PNG pictures row by row: each colour type and an interlaced
// picture give the pixels they hold, and a header's size alone allocates
// nothing (the process's peak memory, read from the system, barely moves).
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>
#include <vector>

#include "platform/graphics/Graphics.h"

namespace {

// Small pictures written by hand (PNG chunks with their CRCs).
const std::string Interlaced9x9("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x09\x00\x00\x00\x09\x08\x02\x00\x00\x01\x18\xf4\xa1\xd1\x00\x00\x00\x88\x49\x44\x41\x54\x78\x9c\x15\x8d\x41\x01\x00\x30\x08\x02\x0d\x61\x08\x43\x10\xc2\x10\x17\xc2\x10\x84\x30\xea\x9c\x1f\x05\x04\x22\x82\x0d\x22\x96\x5d\xa2\xef\xec\xdb\xd1\x74\xb3\x4d\x54\x30\x47\x56\x33\x1f\x2d\xf3\xe5\xa2\x8a\x2e\xa6\xd8\x3a\x3c\xd4\xd0\xc3\x0c\x3b\x44\x06\x0a\x08\x7c\xd6\x2c\x54\x50\xf8\x3e\xb3\x51\x43\xe3\x4b\xcb\x41\x03\x83\xbf\x67\xd1\xc2\xe2\x5f\x90\x64\x52\x89\x92\x4e\x48\x26\x71\xb2\x79\x9a\x48\x51\x42\xa2\x05\x62\x84\xc5\xea\xb4\xff\x7a\x55\x47\x5e\xc7\x9f\xcb\xf7\x4f\x3d\xcd\xa4\x29\x23\xd3\xfe\xf4\x18\x9b\x35\x0f\x99\x73\x52\x45\x88\xf0\x43\x6e\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 193);  // RGB, Adam7: pixel (x, y) is (20x, 20y, 100)
const std::string Palette4x1("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x01\x02\x03\x00\x00\x00\x84\x52\xe7\x5e\x00\x00\x00\x0c\x50\x4c\x54\x45\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff\xfb\x00\x60\xf6\x00\x00\x00\x01\x74\x52\x4e\x53\x00\x40\xe6\xd8\x66\x00\x00\x00\x0a\x49\x44\x41\x54\x78\x9c\x63\x90\x06\x00\x00\x1d\x00\x1c\x8e\xf4\xf5\x21\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 104);       // 2-bit palette red, green, blue, white; red transparent
const std::string Grey16("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x10\x00\x00\x00\x00\x81\xd9\xfc\x15\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\x60\x60\xf8\xff\x1f\x00\x03\x02\x01\xff\xe6\x77\x0b\xae\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 70);            // 16-bit grey: black, white
const std::string GreyAlpha("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x04\x00\x00\x00\xb5\x1c\x0c\x02\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x68\xf8\x0f\x00\x02\x02\x01\x80\x6e\x56\x8b\x13\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 68);          // 8-bit grey 128 at alpha 255

TEST(PngDecode, EachKindOfPictureGivesItsPixels) {
  struct {
    const char* Name;
    const std::string& Data;
    Integer Width, Height;
    TPixelFormat Format;
    std::vector<std::pair<TPoint, TColor>> Pixels;
  } rows[] = {
      {"interlaced", Interlaced9x9, 9, 9, pf24bit,
       {{{0, 0}, RGB(0, 0, 100)}, {{8, 8}, RGB(160, 160, 100)}, {{3, 5}, RGB(60, 100, 100)}, {{7, 2}, RGB(140, 40, 100)}}},
      {"palette with transparency", Palette4x1, 4, 1, pf32bit,
       {{{0, 0}, RGB(255, 0, 0)}, {{1, 0}, RGB(0, 255, 0)}, {{2, 0}, RGB(0, 0, 255)}, {{3, 0}, RGB(255, 255, 255)}}},
      {"16-bit grey", Grey16, 2, 1, pf24bit, {{{0, 0}, RGB(0, 0, 0)}, {{1, 0}, RGB(255, 255, 255)}}},
      {"grey with alpha", GreyAlpha, 1, 1, pf32bit, {{{0, 0}, RGB(128, 128, 128)}}},
  };
  for (const auto& r : rows) {
    TOwnedPtr<TBitmap> bmp(new TBitmap());
    bmp->LoadFromPNGData(r.Data.data(), r.Data.size());
    EXPECT_EQ(bmp->Width(), r.Width) << r.Name;
    EXPECT_EQ(bmp->Height(), r.Height) << r.Name;
    EXPECT_EQ(bmp->PixelFormat(), r.Format) << r.Name;
    for (const auto& [at, colour] : r.Pixels) EXPECT_EQ(bmp->GetPixel(at.X, at.Y), colour) << r.Name << " " << at.X;
  }
  // The palette's transparent entry keeps its alpha, the others are opaque.
  TOwnedPtr<TBitmap> bmp(new TBitmap());
  bmp->LoadFromPNGData(Palette4x1.data(), Palette4x1.size());
  EXPECT_EQ(bmp->ScanLine(0)[3], 0);
  EXPECT_EQ(bmp->ScanLine(0)[7], 255);
}

TEST(PngDecode, DataThatEndsEarlyFailsAndLeavesTheBitmapAlone) {
  TOwnedPtr<TBitmap> bmp(new TBitmap());
  bmp->SetSize(3, 2);
  for (size_t cut : {size_t(20), size_t(60), size_t(120), Interlaced9x9.size() - 30}) {
    EXPECT_THROW(bmp->LoadFromPNGData(Interlaced9x9.data(), cut), EInvalidGraphic) << cut;
    EXPECT_EQ(bmp->Width(), 3) << cut;
  }
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(PngDecode, AHeaderClaimingAHugePictureAllocatesNothingWithoutItsData) {
  // 68 bytes: a header of 16384 x 16384 RGB pixels (768 MiB) and image data
  // that holds ten bytes.
  const std::string claim(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x40\x00\x00\x00\x40\x00"
      "\x08\x02\x00\x00\x00\x26\xaa\x87\xd3\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x80\x01\x00"
      "\x00\x0a\x00\x01\x7f\x80\x74\x5e\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
      68);
  const long before = PeakKilobytes();
  TOwnedPtr<TBitmap> bmp(new TBitmap());
  try {
    bmp->LoadFromPNGData(claim.data(), claim.size());
    ADD_FAILURE() << "a picture without its data loaded";
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(e.Message().find("Not enough image data"), String::npos) << e.Message();
  }
  bmp.reset();
  EXPECT_LT(PeakKilobytes() - before, 64 * 1024) << "kilobytes at the peak";
}

}  // namespace
