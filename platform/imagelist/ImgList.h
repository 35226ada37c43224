// Image lists of the class library: TCustomImageList / TImageList over an
// image-list handle (ImageListApi.h), and TChangeLink, through which users of
// a list hear of its changes.
//
// A list notifies on every change (add, replace, delete, clear, size change,
// handle change): first each registered change link, in registration order,
// then its own OnChange. Components that keep a reference to a list ask it for
// free notification (list->FreeNotification(this)) and are told when it is
// freed, as every TComponent is.
#pragma once

#include <vector>

#include "platform/base/Classes.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Graphics.h"
#include "platform/imagelist/ImageListApi.h"

class TBitmap;
class TCanvas;
class TCustomImageList;

// The index of an image in a list; -1 for none.
using TImageIndex = Integer;
// Overlay slots 0 to 14 (the handle's overlay indices 1 to 15).
using TOverlay = Integer;

// Raised texts of the image list.
extern const char* const SImageIndexError;   // "Invalid ImageList Index"
extern const char* const SInvalidImageList;  // "Invalid ImageList"
extern const char* const SInvalidImageSize;  // "Invalid image size"
extern const char* const SInsertImage;       // "Unable to insert an image"
extern const char* const SReplaceImage;      // "Unable to replace image"

// ------------------------------------------------------------ TChangeLink ---

// A subscription to a list's changes. The list sets Sender when the link is
// registered and clears it when the link is unregistered or the list is freed.
// Freeing a link unregisters it from its list.
class TChangeLink : public TObject {
  DECLARE_CLASS(TChangeLink, TObject)

  TChangeLink() = default;

  TCustomImageList* Sender() const { return FSender; }  // The list the link is registered with, or null.
  // Set by the list as it registers and unregisters the link.
  void SetSender(TCustomImageList* Value) { FSender = Value; }
  // Fires OnChange with Sender.
  virtual void Change();

  TNotifyEvent OnChange;  // Fired by Change, for every change of the list.

 protected:
  void Destroy() override;

 private:
  TCustomImageList* FSender = nullptr;
};

// ------------------------------------------------------- TCustomImageList ---

// What a new image list's published properties hold, which a form
// description leaves out.
struct TCustomImageListDefaults {
  static constexpr Integer Width = 16;  // Images 16 pixels wide.
  static constexpr Integer Height = 16;  // Images 16 pixels high.
  static constexpr bool ShareImages = false;  // Destroys its image handle when it goes.
};

// A component holding images of one size, drawn by index (with overlays, greyed
// when disabled) and stored in descriptions as a PNG strip; controls follow its
// changes through change links.
class TCustomImageList : public TComponent {
  DECLARE_CLASS(TCustomImageList, TComponent)

  // A new list of 16 x 16 images. Its handle is created when first needed.
  explicit TCustomImageList(TComponent* AOwner);
  // A new list of AWidth x AHeight images; EInvalidOperation "Invalid image
  // size" for a size outside 1..16384.
  TCustomImageList(TComponent* AOwner, Integer AWidth, Integer AHeight);

  Integer Width() const { return FWidth; }  // The width of every image; 16 by default.
  Integer Height() const { return FHeight; }  // The height of every image; 16 by default.
  // A new size clears a non-empty list and notifies; writing the current size
  // does nothing. A size outside 1..16384 raises EInvalidOperation "Invalid
  // image size" and changes nothing.
  void SetWidth(Integer Value);
  void SetHeight(Integer Value);  // The same rule as SetWidth.
  // The number of images (0 while no handle exists).
  Integer Count() const;

  // Appends the images of Image (Width() div the list's Width images side by
  // side, at least one), transparent where Mask is white; a 32-bit Image keeps
  // its alpha. Answers the index of the first new image; EInvalidOperation
  // "Unable to insert an image" for a null or empty Image.
  Integer Add(TBitmap* Image, TBitmap* Mask);
  // As Add, transparent where Image has MaskColor (clDefault: the colour of
  // its bottom-left pixel).
  Integer AddMasked(TBitmap* Image, TColor MaskColor);
  // Loads a PNG file (keeping its alpha) and adds its images as Add does with
  // no mask. Raises what TBitmap::LoadFromPNG raises for a missing or bad
  // file, or what CheckPNGFile raises, and nothing is added then.
  Integer AddPNG(const String& FileName);
  // The size of a PNG file an image list can take, read from its header
  // before anything is decoded: at most MaxImageListSide high and holding no
  // more pixels than the largest image (MaxImageListSide on each side; a
  // strip of images may be wider). A larger one raises EInvalidGraphic
  // "<file>: W x H is larger than the 16384 x 16384 an image list holds".
  static TSize CheckPNGFile(const String& FileName);
  // The same for PNG data in memory (pictures built into a program).
  Integer AddPNGData(const void* Data, size_t Size);
  // Saves every image side by side (Count * Width x Height, with alpha) as a
  // PNG file, which AddPNG reads back into the same images. An empty list
  // raises EInvalidOperation "Invalid ImageList".
  void SaveToPNG(const String& FileName);
  // The same PNG in memory (what a form description stores).
  std::vector<Byte> SaveToPNGData();
  // Replaces image Index with the first image of Image. EInvalidOperation
  // "Invalid ImageList Index" for an index outside 0..Count - 1, "Unable to
  // replace image" for a null or empty Image.
  void Replace(Integer Index, TBitmap* Image, TBitmap* Mask);
  // Removes image Index; -1 removes every image. An Index not below Count
  // raises EInvalidOperation "Invalid ImageList Index" and changes nothing.
  void Delete(Integer Index);
  // Removes every image.
  void Clear();

  // Draws image Index blended onto Canvas at (X, Y); Enabled false draws it
  // greyed. An index outside 0..Count - 1, or a null canvas, draws nothing.
  void Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, bool Enabled = true);
  // Registers image ImageIndex as overlay Overlay (0..14); false when either
  // is out of range.
  bool Overlay(Integer ImageIndex, TOverlay Overlay);
  // Draws image ImageIndex with overlay Overlay over it, as Draw does.
  void DrawOverlay(TCanvas* Canvas, Integer X, Integer Y, Integer ImageIndex, TOverlay Overlay,
                   bool Enabled = true);
  // Copies image Index into Image as a 32-bit Width x Height bitmap with its
  // alpha; false (Image untouched) for an index outside 0..Count - 1.
  bool GetBitmap(Integer Index, TBitmap* Image);

  // The list's handle, created on first use.
  HIMAGELIST Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }  // True once the handle exists; Handle() creates it.
  // Adopts another handle: the list takes its image size and its images. The
  // previous handle is destroyed unless ShareImages. A null Value leaves the
  // list without images (a fresh handle is made when next needed). An unknown
  // or destroyed handle raises EInvalidOperation "Invalid ImageList" and
  // changes nothing.
  void SetHandle(HIMAGELIST Value);
  // When False (the default) the handle, created or adopted, is destroyed
  // with the list; when True it is left to whoever shares it.
  bool ShareImages() const { return FShareImages; }
  // Decides only what becomes of the handle when the list goes.
  void SetShareImages(bool Value) { FShareImages = Value; }

  // Registers a link to be told of every change and sets its Sender. A link
  // registered with another list is moved; registering it twice has no
  // further effect.
  void RegisterChanges(TChangeLink* Value);
  // Unregisters the link and clears its Sender; a link that is not
  // registered here is left alone.
  void UnRegisterChanges(TChangeLink* Value);

  // Tells every registered link, then OnChange. A link unregistered (or freed)
  // by an earlier handler is not told. Every change of the list calls it.
  virtual void Change();

  // Fired by Change, after the links, with the list as Sender.
  TNotifyEvent OnChange;

 protected:
  // Clears the Sender of every registered link, destroys the handle unless
  // ShareImages, then tells the components that asked for free notification.
  void Destroy() override;

 private:
  void HandleNeeded();
  void FreeHandle();
  void DrawImage(TCanvas* Canvas, Integer X, Integer Y, Integer Index, Cardinal Style);
  // Every image side by side in Strip (32-bit, with alpha); an empty list
  // raises EInvalidOperation "Invalid ImageList".
  void GetStrip(TBitmap* Strip);

  HIMAGELIST FHandle = nullptr;
  Integer FWidth = TCustomImageListDefaults::Width;
  Integer FHeight = TCustomImageListDefaults::Height;
  bool FShareImages = TCustomImageListDefaults::ShareImages;
  std::vector<TChangeLink*> FClients;
};

class TImageList : public TCustomImageList {
  DECLARE_CLASS(TImageList, TCustomImageList)

  using TCustomImageList::TCustomImageList;
};

// Registers the image lists for form descriptions, after
// those of the layers beneath (see RegisterPlatformClasses,
// platform/streaming/TypInfo.h); repeated calls do nothing.
void RegisterImageListClasses();
