#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

#include "graphics/Pictures.h"
#include "platform/graphics/Graphics.h"

using pictures::Picture;
using pictures::Rows;
using pictures::WhiteBitmap;

namespace {

TEST(Bitmap, NewIsEmptyAndResizingKeepsTheSharedPixels) {
  TOwnedPtr<TBitmap> b(new TBitmap);
  EXPECT_TRUE(b->Empty());
  EXPECT_EQ(b->PixelFormat(), pf32bit);
  int changes = 0;
  b->OnChange = [&](TObject*) { ++changes; };
  b->SetSize(3, 2);
  EXPECT_EQ(Picture(b.get()), Rows({"...", "..."}));
  b->Canvas()->Brush()->SetColor(clRed);
  b->Canvas()->FillRect(Rect(0, 0, 3, 2));
  b->SetWidth(4);
  b->SetHeight(1);
  EXPECT_EQ(Picture(b.get()), "rrr.");
  b->SetSize(-3, 5);
  EXPECT_EQ(b->Width(), 0);
  EXPECT_TRUE(b->Empty());
  EXPECT_EQ(changes, 4);
  EXPECT_THROW(b->SetSize(0x7FFFFFFF, 2), EInvalidGraphicOperation);
  EXPECT_EQ(b->Height(), 5);  // a failed resize changes nothing
}

// A bitmap sized from nothing gets its white store only when its pixels are
// first asked for, whichever way that happens; until then a picture that
// covers it can take its place without a fill.
TEST(Bitmap, PixelsOfABitmapSizedFromNothingAreWhiteHoweverTheyAreReached) {
  TOwnedPtr<TBitmap> src(WhiteBitmap(3, 2));
  src->Canvas()->Pixels(0, 0);
  src->Canvas()->SetPixels(1, 1, clRed);
  const std::function<void(TBitmap*)> reach[] = {
      [](TBitmap* b) { EXPECT_EQ(b->GetPixel(2, 1), clWhite); },
      [](TBitmap* b) { EXPECT_EQ(static_cast<const TBitmap*>(b)->ScanLine(1)[3 * b->BytesPerPixel() - 1], 0xFF); },
      [](TBitmap* b) {
        b->SetPixelFormat(pf24bit);
        EXPECT_EQ(b->GetPixel(0, 1), clWhite);
      },
      [](TBitmap* b) {
        b->SetSize(4, 3);
        EXPECT_EQ(Picture(b), Rows({"....", "....", "...."}));
      },
      [](TBitmap* b) {
        TOwnedPtr<TBitmap> copy(new TBitmap);
        copy->Assign(b);
        EXPECT_TRUE(copy->SharesPixelsWith(*b));
        copy->Canvas()->SetPixels(0, 0, clBlue);
        EXPECT_EQ(b->GetPixel(0, 0), clWhite);
      },
      [&](TBitmap* b) {
        b->Canvas()->Draw(0, 0, src.get());
        EXPECT_TRUE(b->SharesPixelsWith(*src));
        EXPECT_EQ(Picture(b), Rows({"...", ".r."}));
      },
  };
  for (const auto& r : reach) {
    TOwnedPtr<TBitmap> b(new TBitmap);
    b->SetSize(3, 2);
    r(b.get());
  }
}

TEST(Bitmap, PixelFormatSwitchKeepsThePictureAndScanLinesAreBgr) {
  TOwnedPtr<TBitmap> b(WhiteBitmap(5, 2));
  b->Canvas()->SetPixels(0, 0, RGB(10, 20, 30));
  b->Canvas()->SetPixels(4, 1, clBlue);
  EXPECT_EQ(b->ScanLineSize(), 20);
  const Byte* row = b->ScanLine(0);
  EXPECT_EQ(row[0], 30);  // blue first
  EXPECT_EQ(row[1], 20);
  EXPECT_EQ(row[2], 10);
  EXPECT_EQ(row[3], 255);

  b->SetPixelFormat(pf24bit);
  EXPECT_EQ(b->BytesPerPixel(), 3);
  EXPECT_EQ(b->ScanLineSize(), 16);  // 15 bytes padded to 16
  EXPECT_EQ(b->ScanLine(0)[2], 10);
  EXPECT_EQ(b->ScanLine(1)[12], 255);  // pixel 4 of row 1: B of clBlue
  EXPECT_EQ(b->GetPixel(4, 1), clBlue);
  // Drawing on a 24-bit bitmap stays within its rows.
  b->Canvas()->Brush()->SetColor(clRed);
  b->Canvas()->FillRect(Rect(3, 0, 9, 9));
  b->SetPixelFormat(pfDevice);
  EXPECT_EQ(b->PixelFormat(), pf32bit);
  EXPECT_EQ(b->GetPixel(0, 0), RGB(10, 20, 30));
  EXPECT_EQ(Picture(b.get()).substr(0, 5), "?..rr");
  EXPECT_THROW(b->SetPixelFormat(pf8bit), EInvalidGraphicOperation);

  for (Integer y : {-1, 2}) EXPECT_THROW(b->ScanLine(y), EInvalidGraphicOperation) << y;
  EXPECT_EQ(b->GetPixel(5, 0), CLR_INVALID);
}

TEST(Bitmap, AssignIsADeepCopy) {
  TOwnedPtr<TBitmap> a(WhiteBitmap(2, 1, pf24bit));
  a->Canvas()->SetPixels(0, 0, clRed);
  TOwnedPtr<TBitmap> b(new TBitmap);
  b->Assign(a.get());
  a->Canvas()->SetPixels(1, 0, clBlue);
  EXPECT_EQ(b->PixelFormat(), pf24bit);
  EXPECT_EQ(Picture(b.get()), "r.");
  // The copy's canvas draws on the copy.
  b->Canvas()->SetPixels(1, 0, clLime);
  EXPECT_EQ(Picture(a.get()), "rb");
  EXPECT_EQ(Picture(b.get()), "rg");

  b->Assign(nullptr);
  EXPECT_TRUE(b->Empty());
  TOwnedPtr<TPen> pen(new TPen);
  EXPECT_THROW(b->Assign(pen.get()), EConvertError);
}

// Copies share their pixels until written; whichever side is written, by
// whatever means, the other keeps its picture.
TEST(Bitmap, WritingEitherSideOfACopyLeavesTheOtherAsItWas) {
  std::vector<Byte> bluePng;
  {
    TOwnedPtr<TBitmap> b(WhiteBitmap(1, 1));
    b->Canvas()->SetPixels(0, 0, clBlue);
    bluePng = b->SaveToPNGData();
  }
  struct Row {
    const char* name;
    std::function<void(TBitmap* Target, TBitmap* Other)> write;
    std::string after;  // the written side's picture
  } rows[] = {
      {"canvas FillRect",
       [](TBitmap* t, TBitmap*) {
         t->Canvas()->Brush()->SetColor(clLime);
         t->Canvas()->FillRect(Rect(1, 0, 3, 1));
       },
       Rows({"rgg", "..b"})},
      {"canvas SetPixels", [](TBitmap* t, TBitmap*) { t->Canvas()->SetPixels(1, 1, clBlack); }, Rows({"r..", ".#b"})},
      {"ScanLine", [](TBitmap* t, TBitmap*) { std::fill_n(t->ScanLine(1), 4, Byte(0)); }, Rows({"r..", "#.b"})},
      {"Draw of the other", [](TBitmap* t, TBitmap* o) { t->Canvas()->Draw(1, 0, o); }, Rows({"rr.", "..."})},
      {"CopyRect from the other",
       [](TBitmap* t, TBitmap* o) { t->Canvas()->CopyRect(Rect(0, 0, 2, 1), o->Canvas(), Rect(1, 1, 3, 2)); },
       Rows({".b.", "..b"})},
      {"SetSize", [](TBitmap* t, TBitmap*) { t->SetSize(2, 1); }, "r."},
      {"SetPixelFormat, then ScanLine",
       [](TBitmap* t, TBitmap*) {
         t->SetPixelFormat(pf24bit);
         std::fill_n(t->ScanLine(0) + 3, 3, Byte(0));
       },
       Rows({"r#.", "..b"})},
      {"LoadFromPNGData", [&](TBitmap* t, TBitmap*) { t->LoadFromPNGData(bluePng.data(), bluePng.size()); }, "b"},
  };
  const std::string before = Rows({"r..", "..b"});
  for (const Row& r : rows) {
    for (bool writeCopy : {true, false}) {
      TOwnedPtr<TBitmap> original(WhiteBitmap(3, 2));
      original->Canvas()->SetPixels(0, 0, clRed);
      original->Canvas()->SetPixels(2, 1, clBlue);
      TOwnedPtr<TBitmap> copy(new TBitmap);
      copy->Assign(original.get());
      TBitmap* written = writeCopy ? copy.get() : original.get();
      TBitmap* other = writeCopy ? original.get() : copy.get();
      r.write(written, other);
      EXPECT_EQ(Picture(written), r.after) << r.name << (writeCopy ? " on the copy" : " on the original");
      EXPECT_EQ(Picture(other), before) << r.name << (writeCopy ? " on the copy" : " on the original");
      EXPECT_EQ(other->PixelFormat(), pf32bit) << r.name;
    }
  }
}

TEST(Bitmap, CopiesShareTheirPixelsUntilOneIsWritten) {
  TOwnedPtr<TBitmap> a(WhiteBitmap(2, 2));
  TOwnedPtr<TBitmap> b(new TBitmap);
  TOwnedPtr<TBitmap> c(new TBitmap);
  b->Assign(a.get());
  c->Assign(b.get());
  auto row0 = [](const TBitmap* x) { return x->ScanLine(0); };
  // Reading (const scan lines, pixels, the canvas's Pixels, drawing from it)
  // leaves the pixels shared.
  EXPECT_EQ(b->GetPixel(0, 0), clWhite);
  EXPECT_EQ(b->Canvas()->Pixels(1, 1), clWhite);
  TOwnedPtr<TBitmap> d(WhiteBitmap(2, 2));
  d->Canvas()->Draw(0, 0, b.get());
  d->Canvas()->CopyRect(Rect(0, 0, 2, 2), b->Canvas(), Rect(0, 0, 2, 2));
  EXPECT_EQ(row0(a.get()), row0(b.get()));
  EXPECT_EQ(row0(b.get()), row0(c.get()));
  // The middle one written: the other two still share.
  b->Canvas()->SetPixels(0, 0, clRed);
  EXPECT_NE(row0(b.get()), row0(a.get()));
  EXPECT_EQ(row0(a.get()), row0(c.get()));
  EXPECT_EQ(Picture(a.get()), Rows({"..", ".."}));
  EXPECT_EQ(Picture(b.get()), Rows({"r.", ".."}));
  EXPECT_EQ(Picture(c.get()), Rows({"..", ".."}));
  // Freeing one side leaves the other's pixels whole.
  a.reset();
  c->Canvas()->SetPixels(1, 1, clBlue);
  EXPECT_EQ(Picture(c.get()), Rows({"..", ".b"}));
}

TEST(Bitmap, PngRoundTrip) {
  for (TPixelFormat pf : {pf24bit, pf32bit}) {
    TOwnedPtr<TBitmap> a(WhiteBitmap(7, 3, pf));
    a->Canvas()->SetPixels(0, 0, RGB(1, 2, 3));
    a->Canvas()->SetPixels(6, 2, RGB(250, 128, 7));
    if (pf == pf32bit) a->ScanLine(1)[3] = 77;  // alpha survives in 32 bits
    const String path = ::testing::TempDir() + "gfx_roundtrip.png";
    a->SaveToPNG(path);
    TOwnedPtr<TBitmap> b(new TBitmap);
    b->LoadFromPNG(path);
    std::remove(path.c_str());
    EXPECT_EQ(b->PixelFormat(), pf);
    ASSERT_EQ(b->Width(), 7);
    ASSERT_EQ(b->Height(), 3);
    for (Integer y = 0; y < 3; ++y)
      for (Integer x = 0; x < 7; ++x) EXPECT_EQ(b->GetPixel(x, y), a->GetPixel(x, y)) << x << "," << y;
    if (pf == pf32bit) {
      EXPECT_EQ(b->ScanLine(1)[3], 77);
    }

    // From memory as well.
    std::vector<Byte> data = a->SaveToPNGData();
    TOwnedPtr<TBitmap> c(new TBitmap);
    c->LoadFromPNGData(data.data(), data.size());
    EXPECT_EQ(Picture(c.get()), Picture(a.get()));
  }
}

TEST(Bitmap, BadPngRaisesAndLeavesTheBitmapAlone) {
  TOwnedPtr<TBitmap> good(WhiteBitmap(2, 2));
  std::vector<Byte> png = good->SaveToPNGData();
  TOwnedPtr<TBitmap> b(WhiteBitmap(3, 1));
  b->Canvas()->SetPixels(0, 0, clRed);

  const char junk[] = "not a png at all";
  std::vector<Byte> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  std::vector<Byte> corrupt = png;
  corrupt[corrupt.size() - 20] ^= 0xFF;  // inside the image data / its checksum
  EXPECT_THROW(b->LoadFromPNGData(junk, sizeof junk), EInvalidGraphic);
  EXPECT_THROW(b->LoadFromPNGData(truncated.data(), truncated.size()), EInvalidGraphic);
  EXPECT_THROW(b->LoadFromPNGData(corrupt.data(), corrupt.size()), EInvalidGraphic);
  EXPECT_THROW(b->LoadFromPNGData(nullptr, 10), EInvalidGraphic);
  EXPECT_THROW(b->LoadFromPNG(::testing::TempDir() + "no/such/file.png"), EInvalidGraphic);
  EXPECT_THROW(b->SaveToPNG(::testing::TempDir() + "no/such/dir/file.png"), EInvalidGraphic);
  EXPECT_EQ(Picture(b.get()), "r..");

  TOwnedPtr<TBitmap> empty(new TBitmap);
  EXPECT_THROW(empty->SaveToPNGData(), EInvalidGraphic);
  try {
    b->LoadFromPNGData(junk, sizeof junk);
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(e.Message().find("PNG"), String::npos) << e.Message();
  }
}

TEST(PenAndBrush, DefaultsAssignAndChange) {
  TOwnedPtr<TPen> p(new TPen);
  EXPECT_EQ(p->Color(), clBlack);
  EXPECT_EQ(p->Style(), psSolid);
  EXPECT_EQ(p->Width(), 1);
  int changes = 0;
  p->OnChange = [&](TObject*) { ++changes; };
  TOwnedPtr<TPen> q(new TPen);
  q->SetColor(clRed);
  q->SetStyle(psDot);
  p->Assign(q.get());
  EXPECT_EQ(p->Color(), clRed);
  EXPECT_EQ(p->Style(), psDot);
  EXPECT_EQ(changes, 1);

  TOwnedPtr<TBrush> b(new TBrush);
  EXPECT_EQ(b->Color(), clWhite);
  EXPECT_EQ(b->Style(), bsSolid);
  EXPECT_THROW(b->Assign(p.get()), EConvertError);
}

}  // namespace
