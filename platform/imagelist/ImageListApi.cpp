// The image-list engine: the handle table, image storage, adding from
// bitmaps and blending onto canvases.
//
// Sections: storage and the handle table; reading bitmaps; the handle
// functions; drawing.
#include "platform/imagelist/ImageListApi.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/PixelView.h"

namespace {

// ------------------------------------------------ storage and handle table ---

// One list: Count images of Cx x Cy straight-alpha pixels 0xAARRGGBB, image i
// at Pixels[i * Cx * Cy], rows from the top. Opaque[i] tells that every pixel
// of image i has alpha 255, so that drawing it is a copy of its rows; it is
// kept up to date by every call that changes the pixels.
struct TImageListData {
  Integer Cx = 0;
  Integer Cy = 0;
  Cardinal Flags = 0;
  Integer Count = 0;
  std::vector<uint32_t> Pixels;
  std::vector<bool> Opaque;
  std::array<Integer, MaxImageListOverlays> Overlays;

  TImageListData() { Overlays.fill(-1); }
  size_t ImageSize() const { return static_cast<size_t>(Cx) * static_cast<size_t>(Cy); }
  uint32_t* Image(Integer i) { return Pixels.data() + static_cast<size_t>(i) * ImageSize(); }
  bool Masked() const { return (Flags & ILC_MASK) != 0; }
  // Notes whether images First .. First + N - 1 are opaque.
  void NoteOpacity(Integer First, Integer N) {
    Opaque.resize(static_cast<size_t>(Count));
    for (Integer i = First; i < First + N; ++i) {
      const uint32_t* p = Image(i);
      Opaque[static_cast<size_t>(i)] =
          std::all_of(p, p + ImageSize(), [](uint32_t px) { return (px >> 24) == 255; });
    }
  }
};

// Handles are numbers handed out once; the table owns the lists. The table is
// never torn down, so that a list freed by another static object's teardown
// at exit still finds it.
struct THandleTable {
  uintptr_t Next = 1;
  std::unordered_map<uintptr_t, std::unique_ptr<TImageListData>> Lists;
};

THandleTable& Table() {
  static THandleTable* table = new THandleTable;
  return *table;
}

TImageListData* Find(HIMAGELIST himl) {
  if (!himl) return nullptr;
  auto& lists = Table().Lists;
  auto it = lists.find(reinterpret_cast<uintptr_t>(himl));
  return it == lists.end() ? nullptr : it->second.get();
}

// ------------------------------------------------------- reading bitmaps ---

uint32_t Pack(Byte a, Byte r, Byte g, Byte b) {
  return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// The plain colour 0x00BBGGRR of a bitmap pixel (bytes B, G, R).
TColor PixelColor(const Byte* p) { return RGB(p[2], p[1], p[0]); }

// True when a 32-bit bitmap carries alpha: some A byte is not 0.
bool HasAlpha(const TBitmap& bmp) {
  if (bmp.BytesPerPixel() != 4) return false;
  for (Integer y = 0; y < bmp.Height(); ++y) {
    const Byte* row = bmp.ScanLine(y);
    for (Integer x = 0; x < bmp.Width(); ++x)
      if (row[4 * x + 3] != 0) return true;
  }
  return false;
}

// How pixels become transparent while a bitmap is read.
struct TTransparency {
  const TBitmap* Mask = nullptr;  // white = transparent
  bool UseKey = false;
  TColor Key = 0;                 // plain colour 0x00BBGGRR
};

// Copies the images of a bitmap into Dest (count images of cx x cy). Pixels
// outside the bitmap are transparent black.
void ReadImages(const TImageListData& list, const TBitmap& bmp, const TTransparency& t, Integer count,
                uint32_t* dest) {
  const Integer cx = list.Cx, cy = list.Cy;
  const Integer bpp = bmp.BytesPerPixel();
  const bool alpha = HasAlpha(bmp);
  const TBitmap* mask = t.Mask;
  std::fill(dest, dest + static_cast<size_t>(count) * list.ImageSize(), 0u);
  const Integer rows = std::min(cy, bmp.Height());
  for (Integer y = 0; y < rows; ++y) {
    const Byte* row = bmp.ScanLine(y);
    const Byte* mrow = mask && y < mask->Height() ? mask->ScanLine(y) : nullptr;
    const Integer mbpp = mask ? mask->BytesPerPixel() : 0;
    const Integer cols = std::min(WrapMul(cx, count), bmp.Width());
    for (Integer x = 0; x < cols; ++x) {
      const Byte* p = row + static_cast<size_t>(x) * bpp;
      Byte a = alpha ? p[3] : 255;
      if (mrow && x < mask->Width() && PixelColor(mrow + static_cast<size_t>(x) * mbpp) == clWhite) a = 0;
      if (t.UseKey && PixelColor(p) == t.Key) a = 0;
      const Integer image = x / cx;
      const size_t at = static_cast<size_t>(image) * list.ImageSize() + static_cast<size_t>(y) * cx + (x % cx);
      dest[at] = Pack(a, p[2], p[1], p[0]);
    }
  }
}

// The number of images a bitmap holds for the list; 0 when it cannot be read.
Integer ImagesIn(const TImageListData& list, const TBitmap* bmp) {
  if (!bmp || bmp->Empty()) return 0;
  return std::max<Integer>(1, bmp->Width() / list.Cx);
}

TTransparency MaskOf(const TImageListData& list, TBitmap* mask) {
  TTransparency t;
  if (list.Masked() && mask && !mask->Empty()) t.Mask = mask;
  return t;
}

Integer Append(TImageListData& list, const TBitmap* image, const TTransparency& t) {
  const Integer n = ImagesIn(list, image);
  if (n == 0) return -1;
  const Integer first = list.Count;
  list.Pixels.resize(static_cast<size_t>(first + n) * list.ImageSize());
  ReadImages(list, *image, t, n, list.Image(first));
  list.Count = first + n;
  list.NoteOpacity(first, n);
  return first;
}

// ------------------------------------------------------------- drawing ---

// (v + 127) / 255 without a division, exact for 0 <= v <= 255 * 255.
inline uint32_t Div255(uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

inline Byte Mix(Byte src, Byte dst, uint32_t a) { return static_cast<Byte>(Div255(src * a + dst * (255 - a))); }

// The greyed form of a pixel: its grey level at half its opacity.
inline uint32_t Disabled(uint32_t px) {
  const uint32_t r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
  const uint32_t grey = (r * 77 + g * 150 + b * 29 + 128) >> 8;
  const uint32_t a = (px >> 24) / 2;
  return (a << 24) | (grey << 16) | (grey << 8) | grey;
}

// Blends the part of an image (cx x cy at canvas point (x, y)) that lies in
// clip (canvas coordinates, already within the target) onto the target.
// Opaque: every pixel of the image has alpha 255.
void BlendRect(TBitmap& target, TPoint origin, const TRect& clip, const uint32_t* image, Integer cx, Integer cy,
               Integer x, Integer y, bool disabled, bool opaque) {
  const TRect box = IntersectRect(clip, Bounds(x, y, cx, cy));
  if (box.IsEmpty()) return;
  const Integer bpp = target.BytesPerPixel();
  // An opaque image onto 32 bits replaces the pixels it covers with its own
  // words (B, G, R and A 255), which the loop below would write one by one.
  if (opaque && bpp == 4 && !disabled) {
    CopyPixels(TBitmapView(&target), {box.Left + origin.X, box.Top + origin.Y}, TBitmapView(image, cx, cy),
               TRect64::At(box.Left - x, box.Top - y, box.Width(), box.Height()));
    return;
  }
  // The first row's address once, then a stride a row.
  Byte* const first = target.ScanLine(box.Top + origin.Y) + static_cast<size_t>(box.Left + origin.X) * bpp;
  const ptrdiff_t stride = target.ScanLineSize();
  for (Integer cy0 = box.Top; cy0 < box.Bottom; ++cy0) {
    const uint32_t* src = image + static_cast<size_t>(cy0 - y) * cx + (box.Left - x);
    Byte* dst = first + (cy0 - box.Top) * stride;
    Integer i = 0;
    // Opaque pixels onto 32 bits: a word each (B, G, R from the image, A 255).
    if (bpp == 4 && !disabled)
      for (; i < box.Width() && (src[i] >> 24) == 255; ++i, dst += 4) {
        const uint32_t word = src[i];
        std::memcpy(dst, &word, 4);
      }
    for (; i < box.Width(); ++i, dst += bpp) {
      const uint32_t px = disabled ? Disabled(src[i]) : src[i];
      const uint32_t a = px >> 24;
      if (a == 0) continue;
      if (a == 255) {
        dst[0] = static_cast<Byte>(px);
        dst[1] = static_cast<Byte>(px >> 8);
        dst[2] = static_cast<Byte>(px >> 16);
      } else {
        dst[0] = Mix(static_cast<Byte>(px), dst[0], a);
        dst[1] = Mix(static_cast<Byte>(px >> 8), dst[1], a);
        dst[2] = Mix(static_cast<Byte>(px >> 16), dst[2], a);
      }
      if (bpp == 4) dst[3] = 255;
    }
  }
}

// Blends an image onto the canvas through every rectangle of its clip.
void BlendOnto(TCanvas& canvas, const uint32_t* image, Integer cx, Integer cy, Integer x, Integer y, bool disabled,
               bool opaque) {
  TBitmap* target = canvas.Target();
  if (!target) return;
  const TRect bounds = canvas.ClipRect();
  // Image placement in wrapping arithmetic could fold far-off positions back
  // onto the canvas; such an image cannot be visible.
  const Int64 right = Int64(x) + cx, bottom = Int64(y) + cy;
  if (bounds.IsEmpty() || right <= bounds.Left || bottom <= bounds.Top || x >= bounds.Right || y >= bounds.Bottom)
    return;
  const TPoint origin = canvas.Origin();
  if (const TRegion* region = canvas.ClipRegion()) {
    for (const TRect& r : region->Rects())
      BlendRect(*target, origin, IntersectRect(r, bounds), image, cx, cy, x, y, disabled, opaque);
  } else {
    BlendRect(*target, origin, bounds, image, cx, cy, x, y, disabled, opaque);
  }
}

}  // namespace

// --------------------------------------------------------- handle functions ---

HIMAGELIST ImageList_Create(Integer cx, Integer cy, Cardinal flags, Integer cInitial, Integer /*cGrow*/) {
  if (!IsValidImageListSide(cx) || !IsValidImageListSide(cy)) return nullptr;
  auto data = std::make_unique<TImageListData>();
  data->Cx = cx;
  data->Cy = cy;
  data->Flags = flags;
  if (cInitial > 0 && cInitial <= 256) data->Pixels.reserve(static_cast<size_t>(cInitial) * data->ImageSize());
  THandleTable& table = Table();
  const uintptr_t id = table.Next++;
  table.Lists.emplace(id, std::move(data));
  return reinterpret_cast<HIMAGELIST>(id);
}

bool ImageList_Destroy(HIMAGELIST himl) {
  if (!Find(himl)) return false;
  Table().Lists.erase(reinterpret_cast<uintptr_t>(himl));
  return true;
}

bool ImageList_IsValid(HIMAGELIST himl) { return Find(himl) != nullptr; }

Integer ImageList_GetImageCount(HIMAGELIST himl) {
  TImageListData* list = Find(himl);
  return list ? list->Count : 0;
}

bool ImageList_GetIconSize(HIMAGELIST himl, Integer* cx, Integer* cy) {
  TImageListData* list = Find(himl);
  if (!list) return false;
  if (cx) *cx = list->Cx;
  if (cy) *cy = list->Cy;
  return true;
}

bool ImageList_SetIconSize(HIMAGELIST himl, Integer cx, Integer cy) {
  TImageListData* list = Find(himl);
  if (!list || !IsValidImageListSide(cx) || !IsValidImageListSide(cy)) return false;
  list->Cx = cx;
  list->Cy = cy;
  list->Count = 0;
  list->Pixels.clear();
  list->Opaque.clear();
  return true;
}

Cardinal ImageList_GetFlags(HIMAGELIST himl) {
  TImageListData* list = Find(himl);
  return list ? list->Flags : 0;
}

Integer ImageList_Add(HIMAGELIST himl, TBitmap* image, TBitmap* mask) {
  TImageListData* list = Find(himl);
  if (!list) return -1;
  return Append(*list, image, MaskOf(*list, mask));
}

Integer ImageList_AddMasked(HIMAGELIST himl, TBitmap* image, TColor crMask) {
  TImageListData* list = Find(himl);
  if (!list || !image || image->Empty()) return -1;
  TTransparency t;
  if (list->Masked()) {
    t.UseKey = true;
    t.Key = crMask == clDefault ? image->GetPixel(0, image->Height() - 1) : ColorToRGB(crMask) & 0xFFFFFF;
  }
  return Append(*list, image, t);
}

bool ImageList_Replace(HIMAGELIST himl, Integer i, TBitmap* image, TBitmap* mask) {
  TImageListData* list = Find(himl);
  if (!list || i < 0 || i >= list->Count || ImagesIn(*list, image) == 0) return false;
  ReadImages(*list, *image, MaskOf(*list, mask), 1, list->Image(i));
  list->NoteOpacity(i, 1);
  return true;
}

bool ImageList_Remove(HIMAGELIST himl, Integer i) {
  TImageListData* list = Find(himl);
  if (!list || i < -1 || i >= list->Count) return false;
  if (i == -1) {
    list->Pixels.clear();
    list->Opaque.clear();
    list->Count = 0;
    return true;
  }
  auto first = list->Pixels.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(i) * list->ImageSize());
  list->Pixels.erase(first, first + static_cast<ptrdiff_t>(list->ImageSize()));
  list->Opaque.erase(list->Opaque.begin() + i);
  --list->Count;
  return true;
}

bool ImageList_Draw(HIMAGELIST himl, Integer i, TCanvas* canvas, Integer x, Integer y, Cardinal style) {
  TImageListData* list = Find(himl);
  if (!list || !canvas || i < 0 || i >= list->Count) return false;
  const bool disabled = (style & ILD_DISABLED) != 0;
  const auto draw = [&](Integer Index) {
    const bool opaque = list->Opaque[static_cast<size_t>(Index)];
    BlendOnto(*canvas, list->Image(Index), list->Cx, list->Cy, x, y, disabled, opaque);
  };
  draw(i);
  const Integer overlay = static_cast<Integer>((style & ILD_OVERLAYMASK) >> 8);
  if (overlay >= 1) {
    const Integer o = list->Overlays[static_cast<size_t>(overlay - 1)];
    if (o >= 0 && o < list->Count) draw(o);
  }
  return true;
}

bool ImageList_SetOverlayImage(HIMAGELIST himl, Integer iImage, Integer iOverlay) {
  TImageListData* list = Find(himl);
  if (!list || iOverlay < 1 || iOverlay > MaxImageListOverlays || iImage < -1 || iImage >= list->Count)
    return false;
  list->Overlays[static_cast<size_t>(iOverlay - 1)] = iImage;
  return true;
}

Integer ImageList_GetOverlayImage(HIMAGELIST himl, Integer iOverlay) {
  TImageListData* list = Find(himl);
  if (!list || iOverlay < 1 || iOverlay > MaxImageListOverlays) return -1;
  return list->Overlays[static_cast<size_t>(iOverlay - 1)];
}

bool ImageList_GetImage(HIMAGELIST himl, Integer i, TBitmap* dest) {
  TImageListData* list = Find(himl);
  if (!list || !dest || i < 0 || i >= list->Count) return false;
  dest->SetPixelFormat(pf32bit);
  dest->SetSize(list->Cx, list->Cy);
  CopyPixels(TBitmapView(dest), {0, 0}, TBitmapView(list->Image(i), list->Cx, list->Cy),
             TRect64::At(0, 0, list->Cx, list->Cy));
  return true;
}

uint32_t ImageList_GetPixel(HIMAGELIST himl, Integer i, Integer x, Integer y) {
  TImageListData* list = Find(himl);
  if (!list || i < 0 || i >= list->Count || x < 0 || x >= list->Cx || y < 0 || y >= list->Cy) return 0;
  return list->Image(i)[static_cast<size_t>(y) * list->Cx + x];
}
