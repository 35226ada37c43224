// TPen, TBrush and TBitmap (storage, format, scan lines, Assign).
// PNG reading and writing live in Png.cpp, drawing in Canvas.cpp.
#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/graphics/CanvasPixels.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/PixelView.h"

static_assert(std::endian::native == std::endian::little,
              "32-bit pixels are read as words holding B, G, R, A in memory order");

// ------------------------------------------------------------------ TPen ---

void TPen::SetColor(TColor Value) { FColor = Value; Changed(); }
void TPen::SetStyle(TPenStyle Value) { FStyle = Value; Changed(); }
void TPen::SetWidth(Integer Value) { FWidth = Value; Changed(); }
void TPen::SetMode(TPenMode Value) { FMode = Value; Changed(); }

// Sets the fields directly rather than through the setters, so that Changed runs once, after all
// four hold their new values. A null Source fails the cast too and goes to the inherited Assign.
void TPen::Assign(TPersistent* Source) {
  if (auto* p = dynamic_cast<TPen*>(Source)) {
    FColor = p->FColor;
    FStyle = p->FStyle;
    FWidth = p->FWidth;
    FMode = p->FMode;
    Changed();
    return;
  }
  inherited::Assign(Source);
}

// ---------------------------------------------------------------- TBrush ---

void TBrush::SetColor(TColor Value) { FColor = Value; Changed(); }
void TBrush::SetStyle(TBrushStyle Value) { FStyle = Value; Changed(); }

void TBrush::Assign(TPersistent* Source) {
  if (auto* b = dynamic_cast<TBrush*>(Source)) {
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
    return;
  }
  inherited::Assign(Source);
}

// --------------------------------------------------------------- TBitmap ---

TBitmap::TBitmap() { Touch(); }

// The canvas is made on first request and kept until Destroy, so every caller shares one pen,
// brush and font. The cast is needed because the canvas draws into this bitmap even when it was
// reached through a const one.
TCanvas* TBitmap::Canvas() const {
  if (!FCanvas) {
    FCanvas = new TCanvas();
    FCanvas->SetTarget(const_cast<TBitmap*>(this));
  }
  return FCanvas;
}

void TBitmap::Destroy() {
  FreeAndNil(FCanvas);
  inherited::Destroy();
}

// Keeps the top-left part that the old and new sizes have in common. Negative sizes count as 0,
// and an unchanged size returns before Changed is called.
void TBitmap::SetSize(Integer AWidth, Integer AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == FWidth && AHeight == FHeight) return;
  const Integer bpp = BytesPerPixel();
  const Int64 stride = TBitmapAccess::StrideFor(AWidth, bpp);
  // Divided, not multiplied: stride times height can pass the 64-bit range.
  if (AHeight > 0 && stride > MaxPixelBytes / AHeight)
    throw EInvalidGraphicOperation(Format("Bitmap too large (%d x %d)", AWidth, AHeight));
  const Integer rows = std::min(FHeight, AHeight);
  // Zero when either width is 0. A zero height alone does not take the short way below; it goes on
  // with no rows to copy.
  const size_t rowBytes = static_cast<size_t>(std::min(FWidth, AWidth)) * static_cast<size_t>(bpp);
  if (rowBytes == 0) {
    // Nothing kept: the pixels are made white when first asked for.
    FData.reset();
    FOffset = 0;
    Touch();
    FWidth = AWidth;
    FHeight = AHeight;
    FStride = static_cast<Integer>(stride);
    Changed();
    return;
  }
  // New pixels are white: every byte 0xFF (also A = 255 for 32 bits).
  TPixelStore data(static_cast<size_t>(stride / 4 * AHeight), 0xFFFFFFFFu);
  const TBitmapView to(reinterpret_cast<Byte*>(data.data()), AWidth, AHeight, static_cast<size_t>(stride), bpp);
  // Reading(this) describes the old picture, so the copy has to come before the size and stride
  // fields change. The new store is allocated before that too: if memory runs out, the bitmap is
  // still as it was.
  CopyPixels(to, {0, 0}, TBitmapView::Reading(this), TRect64::At(0, 0, std::min(FWidth, AWidth), rows));
  TakePixels(std::move(data));
  FWidth = AWidth;
  FHeight = AHeight;
  FStride = static_cast<Integer>(stride);
  Changed();
}

// Converts the pixels into a new store of the other format; pfDevice is taken as pf32bit. The size
// limit is tested again because rows can grow: the pixels of a row 100 wide take 300 bytes at 24
// bits and 400 at 32.
void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == pfDevice) Value = pf32bit;
  if (Value != pf24bit && Value != pf32bit)
    throw EInvalidGraphicOperation("Unsupported pixel format");
  if (Value == FPixelFormat) return;
  const Integer bpp = Value == pf24bit ? 3 : 4;
  const Int64 stride = TBitmapAccess::StrideFor(FWidth, bpp);
  if (FHeight > 0 && stride > MaxPixelBytes / FHeight)
    throw EInvalidGraphicOperation(Format("Bitmap too large (%d x %d)", FWidth, FHeight));
  TPixelStore data(static_cast<size_t>(stride / 4 * FHeight), 0xFFFFFFFFu);
  const TBitmapView from = TBitmapView::Reading(this);
  const TBitmapView to(reinterpret_cast<Byte*>(data.data()), FWidth, FHeight, static_cast<size_t>(stride), bpp);
  CopyPixels(to, {0, 0}, from, from.Bounds());
  TakePixels(std::move(data));
  FStride = static_cast<Integer>(stride);
  // Set only after the copy, which reads the old pixels in the old format.
  FPixelFormat = Value;
  Changed();
}

// One counter serves all bitmaps, so successive calls never hand out the same stamp, whichever
// bitmap they are for. The first stamp is 1.
void TBitmap::Touch() {
  static uint64_t next = 0;
  FStamp = ++next;
}

// Const because pixels may first be needed by a reader. It covers exactly FStride times FHeight
// bytes (a stride of 8 and 2 rows make 4 words), so FOffset must be 0 here; the places that drop
// the store reset it for that reason.
void TBitmap::MakeWhite() const {
  FData = std::make_shared<TPixelStore>(static_cast<size_t>(FStride / 4) * static_cast<size_t>(FHeight), 0xFFFFFFFFu);
}

// Gives write access, first separating this bitmap from any other that shares its store. The stamp
// changes on each call, whether or not the caller then writes. The answer is null for a bitmap
// without pixels. Do not keep the pointer across an Assign from this bitmap: the store is shared
// again then, and a write through the old pointer would change both pictures.
uint32_t* TBitmap::WritePixels() {
  Touch();
  if (!FData && FWidth > 0 && FHeight > 0) MakeWhite();
  if (FData && FData.use_count() > 1) {
    const Integer bpp = BytesPerPixel();
    const Int64 stride = TBitmapAccess::StrideFor(FWidth, bpp);
    // The store is copied as it stands only if the rows are already spaced for this width. A part
    // 10 pixels wide cut from a 32-bit picture 100 wide has an FStride of 400 where its own rows
    // need 40, and is repacked instead.
    if (FOffset == 0 && stride == FStride) {
      FData = std::make_shared<TPixelStore>(*FData);
    } else {
      // A part of a larger picture takes a copy of its own rows only.
      TPixelStore data(static_cast<size_t>(stride / 4 * FHeight));
      const TBitmapView to(reinterpret_cast<Byte*>(data.data()), FWidth, FHeight, static_cast<size_t>(stride), bpp);
      CopyPixels(to, {0, 0}, TBitmapView::Reading(this), TRect64::At(0, 0, FWidth, FHeight));
      FData = std::make_shared<TPixelStore>(std::move(data));
      FOffset = 0;
      FStride = static_cast<Integer>(stride);
    }
  }
  return FData ? FData->data() + FOffset : nullptr;
}

// Takes the part by sharing the source's store, without copying pixels. A null Source leaves this
// bitmap as it is, unlike Assign, which empties it; a part wholly outside the source does empty
// it.
void TBitmap::AssignPart(const TBitmap* Source, const TRect& Part) {
  if (!Source || Source == this) return;
  const TRect64 part = TRect64::From(Part).Intersect({0, 0, Source->FWidth, Source->FHeight});
  if (part.IsEmpty()) {
    Assign(nullptr);
    return;
  }
  Source->ReadPixels();  // a store of its own first, for the two to share
  FData = Source->FData;
  FOffset = Source->FOffset + (static_cast<size_t>(part.Top) * static_cast<size_t>(Source->FStride) +
                               static_cast<size_t>(part.Left) * static_cast<size_t>(Source->BytesPerPixel())) /
                                  4;
  Touch();
  FWidth = static_cast<Integer>(part.Width());
  FHeight = static_cast<Integer>(part.Height());
  // The source's spacing, not one worked out from the new width, because the rows still lie in the
  // source's store.
  FStride = Source->FStride;
  FPixelFormat = Source->FPixelFormat;
  FTransparent = Source->FTransparent;
  FTransparentColor = Source->FTransparentColor;
  Changed();
}

// For a caller about to replace every pixel: it spares the copy WritePixels would make of a shared
// store. The shared pixels move to Spare, and this bitmap gets a store whose contents are not its
// old picture, so each pixel must be written afterwards. Nothing happens if the store is not
// shared.
void TBitmap::PrepareOverwrite(TBitmap& Spare) {
  if (&Spare == this || !FData || FData.use_count() == 1) return;
  const Integer bpp = BytesPerPixel();
  const Int64 stride = TBitmapAccess::StrideFor(FWidth, bpp);
  // Spare's store is reused only if nobody else holds it and its layout is the same; otherwise
  // writing here would show in another bitmap or run with the wrong spacing.
  const bool fits = Spare.FData && Spare.FData.use_count() == 1 && Spare.FOffset == 0 && Spare.FWidth == FWidth &&
                    Spare.FHeight == FHeight && Spare.FPixelFormat == FPixelFormat && Spare.FStride == stride;
  // Taken before Spare.FData is overwritten, which would otherwise free the store that is to be
  // reused.
  std::shared_ptr<TPixelStore> mine =
      fits ? Spare.FData : std::make_shared<TPixelStore>(static_cast<size_t>(stride / 4 * FHeight));
  Spare.FData = std::move(FData);
  Spare.FOffset = FOffset;
  Spare.FWidth = FWidth;
  Spare.FHeight = FHeight;
  Spare.FStride = FStride;
  Spare.FPixelFormat = FPixelFormat;
  Spare.Touch();
  FData = std::move(mine);
  FOffset = 0;
  FStride = static_cast<Integer>(stride);
  Touch();
}

// Asking for a row counts as a write, because it goes through WritePixels: the bitmap gets a new
// stamp and a store of its own even if the caller only reads.
Byte* TBitmap::ScanLine(Integer Y) {
  if (Y < 0 || Y >= FHeight) throw EInvalidGraphicOperation("Scan line index out of range");
  return reinterpret_cast<Byte*>(WritePixels()) + static_cast<size_t>(Y) * static_cast<size_t>(FStride);
}

const Byte* TBitmap::ScanLine(Integer Y) const {
  if (Y < 0 || Y >= FHeight) throw EInvalidGraphicOperation("Scan line index out of range");
  return reinterpret_cast<const Byte*>(ReadPixels()) + static_cast<size_t>(Y) * static_cast<size_t>(FStride);
}

TColor TBitmap::GetPixel(Integer X, Integer Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return CLR_INVALID;
  const Byte* p = reinterpret_cast<const Byte*>(ReadPixels()) + static_cast<size_t>(Y) * static_cast<size_t>(FStride) +
                  static_cast<size_t>(X) * static_cast<size_t>(BytesPerPixel());
  // Bytes lie in memory as B, G, R, so 10, 20, 30 becomes RGB(30, 20, 10). Alpha is left out.
  return RGB(p[2], p[1], p[0]);
}

void TBitmap::SetTransparent(bool Value) {
  FTransparent = Value;
  // The stamp changes although no pixel does, so it also tells apart states that differ only in
  // transparency.
  Touch();
  Changed();
}

// With clDefault the colour is read from the bottom-left pixel on each call, so it follows the
// picture: at height 4 that is row 3. An empty bitmap asks for row -1 and gets CLR_INVALID.
TColor TBitmap::TransparentColor() const {
  if (FTransparentColor != clDefault) return FTransparentColor;
  return GetPixel(0, FHeight - 1);
}

void TBitmap::SetTransparentColor(TColor Value) {
  FTransparentColor = Value;
  Touch();
  Changed();
}

void TBitmap::Assign(TPersistent* Source) {
  if (Source == this) return;
  // Emptying keeps the pixel format and the transparency settings.
  if (!Source) {
    FData.reset();
    FOffset = 0;
    Touch();
    FWidth = FHeight = FStride = 0;
    Changed();
    return;
  }
  if (auto* b = dynamic_cast<TBitmap*>(Source)) {
    b->ReadPixels();  // a store of its own first, for the two to share
    FData = b->FData;  // shared until one of the two is written
    FOffset = b->FOffset;
    Touch();
    FWidth = b->FWidth;
    FHeight = b->FHeight;
    FStride = b->FStride;
    FPixelFormat = b->FPixelFormat;
    FTransparent = b->FTransparent;
    FTransparentColor = b->FTransparentColor;
    Changed();
    return;
  }
  inherited::Assign(Source);
}

// Compares stores, not contents: equal pictures in separate stores answer false. Two empty bitmaps
// with the same size, format and transparency answer true.
bool TBitmap::SharesPixelsWith(const TBitmap& Other) const {
  if (FWidth != Other.FWidth || FHeight != Other.FHeight || FPixelFormat != Other.FPixelFormat ||
      FTransparent != Other.FTransparent || FTransparentColor != Other.FTransparentColor)
    return false;
  return Empty() || (FData && FData == Other.FData && FOffset == Other.FOffset && FStride == Other.FStride);
}
