// The image-list engine behind handles, in the manner of the platform's common
// controls: an image list is a numbered table entry reached through an opaque
// HIMAGELIST, and every function checks the handle first. An unknown or
// destroyed handle (or a bad index) gives the function's error result (false,
// -1, 0 or null); it never crashes. Handle numbers are not reused, so a stale
// handle stays invalid for the life of the process.
//
// Images are stored as 32-bit straight-alpha pixels. A bitmap added with a
// mask becomes alpha 0 where the mask is white and 255 elsewhere; a colour key
// (AddMasked) makes the pixels of that colour alpha 0. A 32-bit bitmap brings
// its own alpha channel, unless every alpha byte is 0, in which case it is
// taken as opaque (a 32-bit bitmap painted only through a canvas carries no
// alpha).
//
// All functions run on the user-interface thread, like the rest of the class
// library.
#pragma once

#include <cstdint>

#include "platform/base/Types.h"
#include "platform/graphics/Color.h"

class TBitmap;
class TCanvas;

struct _HIMAGELIST_;
// An image list's handle: compared and passed, never dereferenced; 0 is no
// list.
using HIMAGELIST = _HIMAGELIST_*;

// Creation flags (the platform's published values). ILC_MASK makes the list
// honour masks and colour keys; without it images are added opaque (except for
// a 32-bit bitmap's own alpha). The colour depth bits are accepted and ignored:
// storage is always 32-bit.
constexpr Cardinal ILC_MASK = 0x0001;
constexpr Cardinal ILC_COLOR = 0x0000;  // the platform's default depth; accepted, storage is 32-bit
constexpr Cardinal ILC_COLORDDB = 0x00FE;  // a device-dependent depth; accepted, storage is 32-bit
constexpr Cardinal ILC_COLOR4 = 0x0004;  // 4 bits per pixel; accepted, storage is 32-bit
constexpr Cardinal ILC_COLOR8 = 0x0008;  // 8 bits per pixel; accepted, storage is 32-bit
constexpr Cardinal ILC_COLOR16 = 0x0010;  // 16 bits per pixel; accepted, storage is 32-bit
constexpr Cardinal ILC_COLOR24 = 0x0018;  // 24 bits per pixel; accepted, storage is 32-bit
constexpr Cardinal ILC_COLOR32 = 0x0020;  // 32 bits per pixel, the depth kept

// Drawing styles. ILD_NORMAL and ILD_TRANSPARENT both blend the image by its
// alpha (the list has no background colour). The overlay bits select an
// overlay registered with ImageList_SetOverlayImage (1 to 15), drawn over the
// image at the same place.
constexpr Cardinal ILD_NORMAL = 0x0000;
constexpr Cardinal ILD_TRANSPARENT = 0x0001;  // blends by alpha, as ILD_NORMAL does
constexpr Cardinal ILD_OVERLAYMASK = 0x0F00;  // the overlay index bits of a drawing style (see INDEXTOOVERLAYMASK)
// Not part of the published set: draws the image greyed (grey levels at half
// opacity), as disabled images are shown.
constexpr Cardinal ILD_DISABLED = 0x10000;

// The drawing-style bits that select overlay i (1 to 15; 0: none).
constexpr Cardinal INDEXTOOVERLAYMASK(Integer i) { return static_cast<Cardinal>(i & 0x0F) << 8; }

// The number of overlay slots (overlay indices 1 to 15).
constexpr Integer MaxImageListOverlays = 15;

// The largest image width or height a list takes (the smallest is 1).
constexpr Integer MaxImageListSide = 16384;
// True for a width or height a list takes (1 to MaxImageListSide).
inline bool IsValidImageListSide(Integer v) { return v >= 1 && v <= MaxImageListSide; }

// A new, empty list of cx x cy images; null when cx or cy is not in 1..16384.
// cInitial and cGrow are capacity hints.
HIMAGELIST ImageList_Create(Integer cx, Integer cy, Cardinal flags, Integer cInitial, Integer cGrow);
// Frees the list and its images; false for an unknown handle.
bool ImageList_Destroy(HIMAGELIST himl);
// True while the handle names a live list.
bool ImageList_IsValid(HIMAGELIST himl);

// The number of images; 0 for an unknown handle.
Integer ImageList_GetImageCount(HIMAGELIST himl);
// The image size; false (and nothing written) for an unknown handle.
bool ImageList_GetIconSize(HIMAGELIST himl, Integer* cx, Integer* cy);
// Changes the image size and removes every image; false for an unknown handle
// or a size outside 1..16384.
bool ImageList_SetIconSize(HIMAGELIST himl, Integer cx, Integer cy);
// The flags the list was created with; 0 for an unknown handle.
Cardinal ImageList_GetFlags(HIMAGELIST himl);

// Adds the images of a bitmap: a bitmap W pixels wide holds W div cx images
// side by side (at least one; a narrower or lower bitmap is padded with
// transparent pixels, extra columns and rows are ignored). The mask, when the
// list has ILC_MASK and a mask is given, is read at the same pixels. Answers
// the index of the first new image, or -1 for an unknown handle or a null or
// empty image.
Integer ImageList_Add(HIMAGELIST himl, TBitmap* image, TBitmap* mask);
// As ImageList_Add, with the pixels of colour crMask transparent when the list
// has ILC_MASK. clDefault as crMask takes the colour of the image's bottom-left
// pixel; system colours are resolved.
Integer ImageList_AddMasked(HIMAGELIST himl, TBitmap* image, TColor crMask);
// Replaces image i with the first image of the bitmap; false for an unknown
// handle, an index outside 0..count - 1 or a null or empty image.
bool ImageList_Replace(HIMAGELIST himl, Integer i, TBitmap* image, TBitmap* mask);
// Removes image i; i = -1 removes every image. False for an unknown handle or
// any other index outside 0..count - 1.
bool ImageList_Remove(HIMAGELIST himl, Integer i);

// Draws image i blended onto the canvas with its top-left at (x, y) in canvas
// coordinates, within the canvas's clipping; false (nothing drawn) for an
// unknown handle, a null canvas or an index outside 0..count - 1. An overlay
// named in the style's overlay bits is drawn over the image when it is
// registered and its image exists.
bool ImageList_Draw(HIMAGELIST himl, Integer i, TCanvas* canvas, Integer x, Integer y, Cardinal style);
// Registers image iImage as overlay iOverlay (1..15); iImage -1 clears the
// slot. False for an unknown handle, an overlay outside 1..15 or an image
// outside -1..count - 1. The slot names an image index: removing images
// afterwards does not move it.
bool ImageList_SetOverlayImage(HIMAGELIST himl, Integer iImage, Integer iOverlay);
// The image registered as overlay iOverlay, or -1 (also for a bad handle).
Integer ImageList_GetOverlayImage(HIMAGELIST himl, Integer iOverlay);

// Copies image i into a 32-bit bitmap of cx x cy pixels (B, G, R and straight
// alpha); false for an unknown handle, a null bitmap or a bad index.
bool ImageList_GetImage(HIMAGELIST himl, Integer i, TBitmap* dest);
// The straight-alpha pixel (x, y) of image i as 0xAARRGGBB; 0 for a bad handle,
// index or position. For tests and diagnostics.
uint32_t ImageList_GetPixel(HIMAGELIST himl, Integer i, Integer x, Integer y);
