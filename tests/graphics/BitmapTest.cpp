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
  TBitmap* b = new TBitmap;
  EXPECT_TRUE(b->Empty());
  EXPECT_EQ(b->PixelFormat(), pf32bit);
  int changes = 0;
  b->OnChange = [&](TObject*) { ++changes; };
  b->SetSize(3, 2);
  EXPECT_EQ(Picture(b), Rows({"...", "..."}));
  b->Canvas()->Brush()->SetColor(clRed);
  b->Canvas()->FillRect(Rect(0, 0, 3, 2));
  b->SetWidth(4);
  b->SetHeight(1);
  EXPECT_EQ(Picture(b), "rrr.");
  b->SetSize(-3, 5);
  EXPECT_EQ(b->Width(), 0);
  EXPECT_TRUE(b->Empty());
  EXPECT_EQ(changes, 4);
  EXPECT_THROW(b->SetSize(0x7FFFFFFF, 2), EInvalidGraphicOperation);
  EXPECT_EQ(b->Height(), 5);  // a failed resize changes nothing
  b->Free();
}

// A bitmap sized from nothing gets its white store only when its pixels are
// first asked for, whichever way that happens; until then a picture that
// covers it can take its place without a fill.
TEST(Bitmap, PixelsOfABitmapSizedFromNothingAreWhiteHoweverTheyAreReached) {
  TBitmap* src = WhiteBitmap(3, 2);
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
        TBitmap* copy = new TBitmap;
        copy->Assign(b);
        EXPECT_TRUE(copy->SharesPixelsWith(*b));
        copy->Canvas()->SetPixels(0, 0, clBlue);
        EXPECT_EQ(b->GetPixel(0, 0), clWhite);
        copy->Free();
      },
      [&](TBitmap* b) {
        b->Canvas()->Draw(0, 0, src);
        EXPECT_TRUE(b->SharesPixelsWith(*src));
        EXPECT_EQ(Picture(b), Rows({"...", ".r."}));
      },
  };
  for (const auto& r : reach) {
    TBitmap* b = new TBitmap;
    b->SetSize(3, 2);
    r(b);
    b->Free();
  }
  src->Free();
}

TEST(Bitmap, PixelFormatSwitchKeepsThePictureAndScanLinesAreBgr) {
  TBitmap* b = WhiteBitmap(5, 2);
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
  EXPECT_EQ(Picture(b).substr(0, 5), "?..rr");
  EXPECT_THROW(b->SetPixelFormat(pf8bit), EInvalidGraphicOperation);

  for (Integer y : {-1, 2}) EXPECT_THROW(b->ScanLine(y), EInvalidGraphicOperation) << y;
  EXPECT_EQ(b->GetPixel(5, 0), CLR_INVALID);
  b->Free();
}

TEST(Bitmap, AssignIsADeepCopy) {
  TBitmap* a = WhiteBitmap(2, 1, pf24bit);
  a->Canvas()->SetPixels(0, 0, clRed);
  TBitmap* b = new TBitmap;
  b->Assign(a);
  a->Canvas()->SetPixels(1, 0, clBlue);
  EXPECT_EQ(b->PixelFormat(), pf24bit);
  EXPECT_EQ(Picture(b), "r.");
  // The copy's canvas draws on the copy.
  b->Canvas()->SetPixels(1, 0, clLime);
  EXPECT_EQ(Picture(a), "rb");
  EXPECT_EQ(Picture(b), "rg");

  b->Assign(nullptr);
  EXPECT_TRUE(b->Empty());
  TPen* pen = new TPen;
  EXPECT_THROW(b->Assign(pen), EConvertError);
  pen->Free();
  a->Free();
  b->Free();
}

// Copies share their pixels until written; whichever side is written, by
// whatever means, the other keeps its picture.
TEST(Bitmap, WritingEitherSideOfACopyLeavesTheOtherAsItWas) {
  std::vector<Byte> bluePng;
  {
    TBitmap* b = WhiteBitmap(1, 1);
    b->Canvas()->SetPixels(0, 0, clBlue);
    bluePng = b->SaveToPNGData();
    b->Free();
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
      TBitmap* original = WhiteBitmap(3, 2);
      original->Canvas()->SetPixels(0, 0, clRed);
      original->Canvas()->SetPixels(2, 1, clBlue);
      TBitmap* copy = new TBitmap;
      copy->Assign(original);
      TBitmap* written = writeCopy ? copy : original;
      TBitmap* other = writeCopy ? original : copy;
      r.write(written, other);
      EXPECT_EQ(Picture(written), r.after) << r.name << (writeCopy ? " on the copy" : " on the original");
      EXPECT_EQ(Picture(other), before) << r.name << (writeCopy ? " on the copy" : " on the original");
      EXPECT_EQ(other->PixelFormat(), pf32bit) << r.name;
      copy->Free();
      original->Free();
    }
  }
}

TEST(Bitmap, CopiesShareTheirPixelsUntilOneIsWritten) {
  TBitmap* a = WhiteBitmap(2, 2);
  TBitmap* b = new TBitmap;
  TBitmap* c = new TBitmap;
  b->Assign(a);
  c->Assign(b);
  auto row0 = [](const TBitmap* x) { return x->ScanLine(0); };
  // Reading (const scan lines, pixels, the canvas's Pixels, drawing from it)
  // leaves the pixels shared.
  EXPECT_EQ(b->GetPixel(0, 0), clWhite);
  EXPECT_EQ(b->Canvas()->Pixels(1, 1), clWhite);
  TBitmap* d = WhiteBitmap(2, 2);
  d->Canvas()->Draw(0, 0, b);
  d->Canvas()->CopyRect(Rect(0, 0, 2, 2), b->Canvas(), Rect(0, 0, 2, 2));
  EXPECT_EQ(row0(a), row0(b));
  EXPECT_EQ(row0(b), row0(c));
  // The middle one written: the other two still share.
  b->Canvas()->SetPixels(0, 0, clRed);
  EXPECT_NE(row0(b), row0(a));
  EXPECT_EQ(row0(a), row0(c));
  EXPECT_EQ(Picture(a), Rows({"..", ".."}));
  EXPECT_EQ(Picture(b), Rows({"r.", ".."}));
  EXPECT_EQ(Picture(c), Rows({"..", ".."}));
  // Freeing one side leaves the other's pixels whole.
  a->Free();
  c->Canvas()->SetPixels(1, 1, clBlue);
  EXPECT_EQ(Picture(c), Rows({"..", ".b"}));
  for (TBitmap* x : {b, c, d}) x->Free();
}

TEST(Bitmap, PngRoundTrip) {
  for (TPixelFormat pf : {pf24bit, pf32bit}) {
    TBitmap* a = WhiteBitmap(7, 3, pf);
    a->Canvas()->SetPixels(0, 0, RGB(1, 2, 3));
    a->Canvas()->SetPixels(6, 2, RGB(250, 128, 7));
    if (pf == pf32bit) a->ScanLine(1)[3] = 77;  // alpha survives in 32 bits
    const String path = ::testing::TempDir() + "gfx_roundtrip.png";
    a->SaveToPNG(path);
    TBitmap* b = new TBitmap;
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
    TBitmap* c = new TBitmap;
    c->LoadFromPNGData(data.data(), data.size());
    EXPECT_EQ(Picture(c), Picture(a));
    a->Free();
    b->Free();
    c->Free();
  }
}

TEST(Bitmap, BadPngRaisesAndLeavesTheBitmapAlone) {
  TBitmap* good = WhiteBitmap(2, 2);
  std::vector<Byte> png = good->SaveToPNGData();
  TBitmap* b = WhiteBitmap(3, 1);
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
  EXPECT_EQ(Picture(b), "r..");

  TBitmap* empty = new TBitmap;
  EXPECT_THROW(empty->SaveToPNGData(), EInvalidGraphic);
  try {
    b->LoadFromPNGData(junk, sizeof junk);
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(e.Message().find("PNG"), String::npos) << e.Message();
  }
  empty->Free();
  good->Free();
  b->Free();
}

TEST(PenAndBrush, DefaultsAssignAndChange) {
  TPen* p = new TPen;
  EXPECT_EQ(p->Color(), clBlack);
  EXPECT_EQ(p->Style(), psSolid);
  EXPECT_EQ(p->Width(), 1);
  int changes = 0;
  p->OnChange = [&](TObject*) { ++changes; };
  TPen* q = new TPen;
  q->SetColor(clRed);
  q->SetStyle(psDot);
  p->Assign(q);
  EXPECT_EQ(p->Color(), clRed);
  EXPECT_EQ(p->Style(), psDot);
  EXPECT_EQ(changes, 1);

  TBrush* b = new TBrush;
  EXPECT_EQ(b->Color(), clWhite);
  EXPECT_EQ(b->Style(), bsSolid);
  EXPECT_THROW(b->Assign(p), EConvertError);
  p->Free();
  q->Free();
  b->Free();
}

}  // namespace
