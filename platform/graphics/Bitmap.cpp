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
  const size_t rowBytes = static_cast<size_t>(std::min(FWidth, AWidth)) * static_cast<size_t>(bpp);
  if (rowBytes == 0) {
    // Nothing kept: the pixels are made white when first asked for.
    FData.reset();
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
  CopyPixels(to, {0, 0}, TBitmapView::Reading(this), TRect64::At(0, 0, std::min(FWidth, AWidth), rows));
  TakePixels(std::move(data));
  FWidth = AWidth;
  FHeight = AHeight;
  FStride = static_cast<Integer>(stride);
  Changed();
}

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
  FPixelFormat = Value;
  Changed();
}

void TBitmap::Touch() {
  static uint64_t next = 0;
  FStamp = ++next;
}

void TBitmap::MakeWhite() const {
  FData = std::make_shared<TPixelStore>(static_cast<size_t>(FStride / 4) * static_cast<size_t>(FHeight), 0xFFFFFFFFu);
}

uint32_t* TBitmap::WritePixels() {
  Touch();
  if (!FData && FWidth > 0 && FHeight > 0) MakeWhite();
  if (FData && FData.use_count() > 1) FData = std::make_shared<TPixelStore>(*FData);
  return FData ? FData->data() : nullptr;
}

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
  return RGB(p[2], p[1], p[0]);
}

void TBitmap::SetTransparent(bool Value) {
  FTransparent = Value;
  Touch();
  Changed();
}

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
  if (!Source) {
    FData.reset();
    Touch();
    FWidth = FHeight = FStride = 0;
    Changed();
    return;
  }
  if (auto* b = dynamic_cast<TBitmap*>(Source)) {
    b->ReadPixels();  // a store of its own first, for the two to share
    FData = b->FData;  // shared until one of the two is written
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

bool TBitmap::SharesPixelsWith(const TBitmap& Other) const {
  if (FWidth != Other.FWidth || FHeight != Other.FHeight || FPixelFormat != Other.FPixelFormat ||
      FTransparent != Other.FTransparent || FTransparentColor != Other.FTransparentColor)
    return false;
  return Empty() || (FData && FData == Other.FData);
}
