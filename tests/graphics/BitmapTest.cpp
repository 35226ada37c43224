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
    bool readsOther = false;  // after is for the 3 x 2 original as the other
  } rows[] = {
      {"canvas FillRect",
       [](TBitmap* t, TBitmap*) {
         t->Canvas()->Brush()->SetColor(clLime);
         t->Canvas()->FillRect(Rect(1, 0, 3, 1));
       },
       Rows({"rgg", "..b"})},
      {"canvas SetPixels", [](TBitmap* t, TBitmap*) { t->Canvas()->SetPixels(1, 1, clBlack); }, Rows({"r..", ".#b"})},
      {"ScanLine", [](TBitmap* t, TBitmap*) { std::fill_n(t->ScanLine(1), 4, Byte(0)); }, Rows({"r..", "#.b"})},
      {"Draw of the other", [](TBitmap* t, TBitmap* o) { t->Canvas()->Draw(1, 0, o); }, Rows({"rr.", "..."}), true},
      {"CopyRect from the other",
       [](TBitmap* t, TBitmap* o) { t->Canvas()->CopyRect(Rect(0, 0, 2, 1), o->Canvas(), Rect(1, 1, 3, 2)); },
       Rows({".b.", "..b"}), true},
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
  // The copy is the whole original, or a part of a larger picture that
  // holds the same pixels (AssignPart: rows a larger stride apart).
  const std::string around = Rows({".....", ".r...", "...b.", "....."});
  for (const Row& r : rows) {
    for (bool part : {false, true}) {
      for (bool writeCopy : {true, false}) {
        const std::string what = std::string(r.name) + (part ? ", a part" : "") +
                                 (writeCopy ? " written on the copy" : " written on the original");
        TOwnedPtr<TBitmap> original(part ? WhiteBitmap(5, 4) : WhiteBitmap(3, 2));
        original->Canvas()->SetPixels(part ? 1 : 0, part ? 1 : 0, clRed);
        original->Canvas()->SetPixels(part ? 3 : 2, part ? 2 : 1, clBlue);
        TOwnedPtr<TBitmap> copy(new TBitmap);
        if (part) copy->AssignPart(original.get(), Rect(1, 1, 4, 3));
        else copy->Assign(original.get());
        EXPECT_EQ(Picture(copy.get()), before) << what;
        TBitmap* written = writeCopy ? copy.get() : original.get();
        TBitmap* other = writeCopy ? original.get() : copy.get();
        r.write(written, other);
        // The rows' pictures are those of a 3 x 2 bitmap.
        if (!part || (writeCopy && !r.readsOther)) {
          EXPECT_EQ(Picture(written), r.after) << what;
        }
        EXPECT_EQ(Picture(other), part && writeCopy ? around : before) << what;
        EXPECT_EQ(other->PixelFormat(), pf32bit) << what;
      }
    }
  }
}

// A part shares its pixels with the picture it was taken from, so taking it
// copies nothing; read, saved or drawn it is the part alone.
TEST(Bitmap, APartSharesThePixelsOfItsPicture) {
  TOwnedPtr<TBitmap> whole(WhiteBitmap(6, 3));
  whole->Canvas()->SetPixels(2, 1, clRed);
  whole->Canvas()->SetPixels(4, 2, clBlue);
  TOwnedPtr<TBitmap> part(new TBitmap);
  part->AssignPart(whole.get(), Rect(2, 1, 5, 3));
  EXPECT_EQ(part->Width(), 3);
  EXPECT_EQ(part->Height(), 2);
  const auto row = [](const TBitmap* b, Integer y) { return b->ScanLine(y); };  // read: shares
  EXPECT_EQ(row(part.get(), 0), row(whole.get(), 1) + 2 * 4) << "no pixel copied";
  EXPECT_EQ(Picture(part.get()), Rows({"r..", "..b"}));
  // Cut to the picture; nothing of it left empties the part.
  TOwnedPtr<TBitmap> cut(new TBitmap);
  cut->AssignPart(whole.get(), Rect(4, -5, 10, 2));
  EXPECT_EQ(Picture(cut.get()), Rows({"..", ".."}));
  cut->AssignPart(whole.get(), Rect(7, 0, 9, 2));
  EXPECT_TRUE(cut->Empty());
  // What reads a bitmap whole sees the part only.
  TOwnedPtr<TBitmap> drawn(WhiteBitmap(3, 2));
  drawn->Canvas()->Draw(0, 0, part.get());
  EXPECT_TRUE(drawn->SharesPixelsWith(*part));
  drawn->Canvas()->SetPixels(1, 0, clLime);
  EXPECT_EQ(Picture(drawn.get()), Rows({"rg.", "..b"}));
  EXPECT_EQ(Picture(part.get()), Rows({"r..", "..b"}));
  TOwnedPtr<TBitmap> loaded(new TBitmap);
  const std::vector<Byte> png = part->SaveToPNGData();
  loaded->LoadFromPNGData(png.data(), png.size());
  EXPECT_EQ(Picture(loaded.get()), Rows({"r..", "..b"}));
  TOwnedPtr<TBitmap> narrowed(new TBitmap);
  narrowed->Assign(part.get());
  narrowed->SetPixelFormat(pf24bit);
  EXPECT_EQ(Picture(narrowed.get()), Rows({"r..", "..b"}));
  narrowed->Assign(part.get());
  narrowed->SetSize(2, 3);
  EXPECT_EQ(Picture(narrowed.get()), Rows({"r.", "..", ".."}));
  // Two parts share pixels only when they are the same part.
  TOwnedPtr<TBitmap> other(new TBitmap);
  other->AssignPart(whole.get(), Rect(3, 1, 6, 3));
  EXPECT_FALSE(other->SharesPixelsWith(*part));
  other->AssignPart(whole.get(), Rect(2, 1, 5, 3));
  EXPECT_TRUE(other->SharesPixelsWith(*part));
}

// A bitmap about to be written whole leaves pixels it shares to a spare
// instead of copying them, and takes the spare's store once that is no
// longer shared: two stores take turns.
TEST(Bitmap, PrepareOverwriteLeavesSharedPixelsToTheSpare) {
  TOwnedPtr<TBitmap> b(WhiteBitmap(4, 2));
  b->Canvas()->SetPixels(0, 0, clRed);
  TOwnedPtr<TBitmap> spare(new TBitmap);
  // Its own pixels: kept.
  b->PrepareOverwrite(*spare);
  EXPECT_EQ(Picture(b.get()), Rows({"r...", "...."}));
  EXPECT_TRUE(spare->Empty());

  TOwnedPtr<TBitmap> copy(new TBitmap);
  copy->Assign(b.get());
  const Byte* first = static_cast<const TBitmap*>(copy.get())->ScanLine(0);
  b->PrepareOverwrite(*spare);
  EXPECT_TRUE(spare->SharesPixelsWith(*copy));
  const Byte* mine = b->ScanLine(0);
  EXPECT_NE(mine, first);
  // Written whole, as promised.
  std::fill_n(b->ScanLine(0), 16, Byte(0xFF));
  std::fill_n(b->ScanLine(1), 16, Byte(0));
  EXPECT_EQ(b->ScanLine(0), mine) << "written without a copy";
  EXPECT_EQ(Picture(copy.get()), Rows({"r...", "...."}));

  // The copy takes b's new pixels; the spare alone holds the old store,
  // which b takes back.
  copy->Assign(b.get());
  b->PrepareOverwrite(*spare);
  EXPECT_EQ(b->ScanLine(0), first);
  EXPECT_EQ(b->Width(), 4);
  EXPECT_EQ(b->Height(), 2);
  EXPECT_EQ(Picture(copy.get()), Rows({"....", "####"}));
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
