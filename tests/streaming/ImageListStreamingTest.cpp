/*
 * Writes forms holding image lists to description text and reads them back. One test fills a list
 * from a generated strip and compares text, sizes and pixels across the trip, with an unfilled
 * list beside it; the other feeds in broken image data and checks the error raised and the state
 * of the form.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/forms/Forms.h"
#include "platform/graphics/Graphics.h"
#include "platform/imagelist/ImgList.h"
#include "platform/streaming/Streaming.h"

namespace {

using FormPtr = TOwnedPtr<TForm>;
using BitmapPtr = TOwnedPtr<TBitmap>;

// Image i of the strip: every pixel a different colour, the right column half
// transparent, so that colour and alpha both have to survive.
TBitmap* Strip(Integer w, Integer h, Integer count) {
  auto* bmp = new TBitmap;
  bmp->SetPixelFormat(pf32bit);
  bmp->SetSize(w * count, h);
  for (Integer y = 0; y < h; ++y) {
    Byte* row = bmp->ScanLine(y);
    for (Integer x = 0; x < w * count; ++x) {
      row[x * 4 + 0] = static_cast<Byte>(x * 13);
      row[x * 4 + 1] = static_cast<Byte>(y * 29);
      row[x * 4 + 2] = static_cast<Byte>(x + y);
      // With w = 5 and count = 2, x = 4 and x = 9 get alpha 128: the last column of each image,
      // not just of the strip.
      row[x * 4 + 3] = x % w == w - 1 ? 128 : 255;
    }
  }
  return bmp;
}

TEST(ImageListStreaming, SizeAndImagesWithAlphaRoundTrip) {
  FormPtr f(new TForm(nullptr));
  auto* list = new TImageList(f.get(), 5, 3);
  list->SetName("Icons");
  auto* empty = new TImageList(f.get(), 20, 20);
  empty->SetName("Empty");
  TOwnedPtr<TBitmap> strip(Strip(5, 3, 2));
  list->Add(strip.get(), nullptr);
  // The strip goes before anything is written, so the list has to hold the pixels itself from here
  // on.
  strip.reset();
  const String text = WriteComponentToText(f.get());
  EXPECT_NE(text.find("Bitmap = {"), String::npos);
  // The search starts at Empty's block because Icons, created first, has a Bitmap ahead of it.
  EXPECT_EQ(text.find("Bitmap", text.find("object Empty")), String::npos) << "an empty list stores no images";

  FormPtr g(new TForm(nullptr));
  ReadComponentFromText(text, g.get());
  EXPECT_EQ(WriteComponentToText(g.get()), text);
  auto* read = dynamic_cast<TImageList*>(g->FindComponent("Icons"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Width(), 5);
  EXPECT_EQ(read->Height(), 3);
  ASSERT_EQ(read->Count(), 2);
  EXPECT_EQ(dynamic_cast<TImageList*>(g->FindComponent("Empty"))->Width(), 20);
  BitmapPtr a(new TBitmap), b(new TBitmap);
  for (Integer i = 0; i < 2; ++i) {
    ASSERT_TRUE(list->GetBitmap(i, a.get()));
    ASSERT_TRUE(read->GetBitmap(i, b.get()));
    // Compares 5 pixels of 4 bytes, 20 bytes a row, so alpha counts as well as colour.
    for (Integer y = 0; y < 3; ++y) EXPECT_EQ(std::memcmp(a->ScanLine(y), b->ScanLine(y), 5 * 4), 0) << i << "," << y;
  }
}

TEST(ImageListStreaming, DamagedImageDataIsAReadErrorWithItsPlace) {
  FormPtr g(new TForm(nullptr));
  const String text =
      "object TForm\n"
      "  object Icons: TImageList\n"
      "    Bitmap = {89504E470D0A1A0A00}\n"
      "  end\n"
      "end\n";
  try {
    ReadComponentFromText(text, g.get());
    FAIL() << "read a damaged PNG";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Line(), 3);
  }
  EXPECT_EQ(g->ComponentCount(), 0);
}

}  // namespace
