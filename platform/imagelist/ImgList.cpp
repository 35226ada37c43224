#include "platform/imagelist/ImgList.h"

#include <algorithm>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/PixelView.h"
#include "platform/streaming/TypInfo.h"

const char* const SImageIndexError = "Invalid ImageList Index";
const char* const SInvalidImageList = "Invalid ImageList";
const char* const SInvalidImageSize = "Invalid image size";
const char* const SInsertImage = "Unable to insert an image";
const char* const SReplaceImage = "Unable to replace image";

namespace {

// Without ILC_MASK a created list would ignore the masks and mask colours passed to it. An adopted
// handle keeps its own flags.
constexpr Cardinal DefaultFlags = ILC_MASK | ILC_COLOR32;

}  // namespace

// ------------------------------------------------------------ TChangeLink ---

void TChangeLink::Change() { OnChange(FSender); }

void TChangeLink::Destroy() {
  // The list holds a bare pointer to this link, so it must be dropped here or the next Change
  // would call a freed object.
  if (FSender) FSender->UnRegisterChanges(this);
  inherited::Destroy();
}

// ------------------------------------------------------- TCustomImageList ---

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomImageList::TCustomImageList(TComponent* AOwner, Integer AWidth, Integer AHeight) : TComponent(AOwner) {
  // Checked at once because the handle is made later; a bad size would otherwise surface only in
  // HandleNeeded.
  if (!IsValidImageListSide(AWidth) || !IsValidImageListSide(AHeight)) {
    // The component is already listed with its owner; leave the owner as it was.
    if (AOwner) AOwner->RemoveComponent(this);
    throw EInvalidOperation(SInvalidImageSize);
  }
  FWidth = AWidth;
  FHeight = AHeight;
}

void TCustomImageList::Destroy() {
  Destroying();
  while (!FClients.empty()) UnRegisterChanges(FClients.back());
  FreeHandle();
  inherited::Destroy();
}

// During destruction this leaves FHandle null, so Handle() can answer null; Add then gets -1 and
// raises SInsertImage.
void TCustomImageList::HandleNeeded() {
  if (FHandle || IsDestroying()) return;
  FHandle = ImageList_Create(FWidth, FHeight, DefaultFlags, 4, 4);
  if (!FHandle) throw EInvalidOperation(SInvalidImageList);
}

void TCustomImageList::FreeHandle() {
  if (FHandle && !FShareImages) ImageList_Destroy(FHandle);
  FHandle = nullptr;
}

HIMAGELIST TCustomImageList::Handle() {
  HandleNeeded();
  return FHandle;
}

void TCustomImageList::SetHandle(HIMAGELIST Value) {
  if (Value == FHandle) return;
  Integer cx = 0, cy = 0;
  // Validates the handle and reads its size in one call, before the old handle is freed, so a
  // failure leaves the list as it was.
  if (Value && !ImageList_GetIconSize(Value, &cx, &cy)) throw EInvalidOperation(SInvalidImageList);
  FreeHandle();
  FHandle = Value;
  // A null Value keeps FWidth and FHeight, and HandleNeeded later makes the new handle with that
  // same size.
  if (Value) {
    FWidth = cx;
    FHeight = cy;
  }
  Change();
}

void TCustomImageList::SetWidth(Integer Value) {
  if (Value == FWidth) return;
  if (!IsValidImageListSide(Value)) throw EInvalidOperation(SInvalidImageSize);
  FWidth = Value;
  // Without a handle only the field changes. With one, its images are removed, also for others
  // that share the handle.
  if (FHandle) ImageList_SetIconSize(FHandle, FWidth, FHeight);
  Change();
}

void TCustomImageList::SetHeight(Integer Value) {
  if (Value == FHeight) return;
  if (!IsValidImageListSide(Value)) throw EInvalidOperation(SInvalidImageSize);
  FHeight = Value;
  if (FHandle) ImageList_SetIconSize(FHandle, FWidth, FHeight);
  Change();
}

Integer TCustomImageList::Count() const { return FHandle ? ImageList_GetImageCount(FHandle) : 0; }

Integer TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
  const Integer index = ImageList_Add(Handle(), Image, Mask);
  // A failed add raises before Change, so no link hears of it.
  if (index < 0) throw EInvalidOperation(SInsertImage);
  Change();
  return index;
}

Integer TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
  const Integer index = ImageList_AddMasked(Handle(), Image, MaskColor);
  if (index < 0) throw EInvalidOperation(SInsertImage);
  Change();
  return index;
}

TSize TCustomImageList::CheckPNGFile(const String& FileName) {
  const TSize size = TBitmap::PNGFileSize(FileName);
  constexpr Int64 side = MaxImageListSide;
  // The product needs 64 bits. A strip of 32768 x 8192 has exactly 268435456 pixels, the limit,
  // and passes; 32768 x 8193 does not.
  if (size.cy > side || Int64(size.cx) * size.cy > side * side)
    throw EInvalidGraphic(Format("%s: %d x %d is larger than the %d x %d an image list holds", FileName, size.cx,
                                 size.cy, MaxImageListSide, MaxImageListSide));
  return size;
}

Integer TCustomImageList::AddPNG(const String& FileName) {
  CheckPNGFile(FileName);
  TOwnedPtr<TBitmap> bitmap(new TBitmap);
  bitmap->LoadFromPNG(FileName);
  return Add(bitmap.get(), nullptr);
}

Integer TCustomImageList::AddPNGData(const void* Data, size_t Size) {
  TOwnedPtr<TBitmap> bitmap(new TBitmap);
  bitmap->LoadFromPNGData(Data, Size);
  return Add(bitmap.get(), nullptr);
}

void TCustomImageList::GetStrip(TBitmap* Strip) {
  const Integer count = Count();
  if (count == 0) throw EInvalidOperation(SInvalidImageList);
  const Int64 stripWidth = Int64(count) * FWidth;
  if (stripWidth > 0x7FFFFFFF) throw EInvalidOperation(SInvalidImageList);
  TOwnedPtr<TBitmap> image(new TBitmap);
  Strip->SetPixelFormat(pf32bit);
  Strip->SetSize(static_cast<Integer>(stripWidth), FHeight);
  const TBitmapView strip(Strip);
  for (Integer i = 0; i < count; ++i) {
    ImageList_GetImage(FHandle, i, image.get());
    CopyPixels(strip, {i * FWidth, 0}, TBitmapView::Reading(image.get()), TRect64::At(0, 0, FWidth, FHeight));
  }
}

void TCustomImageList::SaveToPNG(const String& FileName) {
  TOwnedPtr<TBitmap> strip(new TBitmap);
  GetStrip(strip.get());
  strip->SaveToPNG(FileName);
}

std::vector<Byte> TCustomImageList::SaveToPNGData() {
  TOwnedPtr<TBitmap> strip(new TBitmap);
  GetStrip(strip.get());
  return strip->SaveToPNGData();
}

void TCustomImageList::Replace(Integer Index, TBitmap* Image, TBitmap* Mask) {
  if (Index < 0 || Index >= Count()) throw EInvalidOperation(SImageIndexError);
  if (!ImageList_Replace(FHandle, Index, Image, Mask)) throw EInvalidOperation(SReplaceImage);
  Change();
}

void TCustomImageList::Delete(Integer Index) {
  // Index -1 passes this test even when Count() is 0, so Clear on an empty list still notifies.
  if (Index >= Count()) throw EInvalidOperation(SImageIndexError);
  if (FHandle) ImageList_Remove(FHandle, Index);
  Change();
}

void TCustomImageList::Clear() { Delete(-1); }

void TCustomImageList::DrawImage(TCanvas* Canvas, Integer X, Integer Y, Integer Index, Cardinal Style) {
  if (!Canvas || Index < 0 || Index >= Count()) return;
  ImageList_Draw(FHandle, Index, Canvas, X, Y, Style);
}

void TCustomImageList::Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, bool Enabled) {
  DrawImage(Canvas, X, Y, Index, Enabled ? ILD_NORMAL : ILD_DISABLED);
}

bool TCustomImageList::Overlay(Integer ImageIndex, TOverlay Overlay) {
  if (Overlay < 0 || Overlay >= MaxImageListOverlays) return false;
  // Slots count from 0 here and from 1 in the engine, so slot 0 becomes overlay 1. No change is
  // notified.
  return ImageList_SetOverlayImage(Handle(), ImageIndex, Overlay + 1);
}

void TCustomImageList::DrawOverlay(TCanvas* Canvas, Integer X, Integer Y, Integer ImageIndex, TOverlay Overlay,
                                   bool Enabled) {
  Cardinal style = Enabled ? ILD_NORMAL : ILD_DISABLED;
  // Slot 2 becomes overlay 3, style bits 0x300. A slot out of range adds no bits, and the image is
  // drawn alone.
  if (Overlay >= 0 && Overlay < MaxImageListOverlays) style |= INDEXTOOVERLAYMASK(Overlay + 1);
  DrawImage(Canvas, X, Y, ImageIndex, style);
}

bool TCustomImageList::GetBitmap(Integer Index, TBitmap* Image) {
  if (!Image || Index < 0 || Index >= Count()) return false;
  return ImageList_GetImage(FHandle, Index, Image);
}

void TCustomImageList::RegisterChanges(TChangeLink* Value) {
  if (!Value) return;
  // Leaving the old list clears the link's Sender, so this must come before SetSender below.
  if (Value->Sender() && Value->Sender() != this) Value->Sender()->UnRegisterChanges(Value);
  if (std::find(FClients.begin(), FClients.end(), Value) == FClients.end()) FClients.push_back(Value);
  Value->SetSender(this);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
  // The search compares pointers only; an unknown link is never dereferenced.
  auto it = std::find(FClients.begin(), FClients.end(), Value);
  if (it == FClients.end()) return;
  FClients.erase(it);
  Value->SetSender(nullptr);
}

void TCustomImageList::Change() {
  // A handler may unregister or free links (its own among them): walk a copy
  // and skip the ones that are gone.
  const std::vector<TChangeLink*> links = FClients;
  // Links registered by a handler during this walk are not in the copy and first hear of the next
  // change.
  for (TChangeLink* link : links)
    if (std::find(FClients.begin(), FClients.end(), link) != FClients.end()) link->Change();
  OnChange(this);
}

// Every program with an image list finds the image lists' classes in descriptions.
namespace {
const bool ImageListClassesListed = AddClassRegistration(RegisterImageListClasses);
}  // namespace
