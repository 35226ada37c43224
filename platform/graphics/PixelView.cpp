// The copy and the quarter turn of a rectangle of pixels between views.
#include "platform/graphics/PixelView.h"

#include <cstring>
#include <functional>

namespace {

// One pixel from S (SrcBpp bytes) to D (DstBpp bytes), alpha per the copy's
// rule: kept between 32-bit pixels unless Opaque, else 255.
template <int SrcBpp, int DstBpp, bool Opaque>
inline void MovePixel(Byte* D, const Byte* S) {
  if constexpr (SrcBpp == 4 && DstBpp == 4) {
    uint32_t w;
    std::memcpy(&w, S, 4);
    if constexpr (Opaque) w |= 0xFF000000u;
    std::memcpy(D, &w, 4);
  } else {
    D[0] = S[0];
    D[1] = S[1];
    D[2] = S[2];
    if constexpr (DstBpp == 4) D[3] = 0xFF;
  }
}

// Count pixels of one row in another format.
template <int SrcBpp, int DstBpp>
void ConvertRow(Byte* D, const Byte* S, Int64 Count) {
  for (Int64 i = 0; i < Count; ++i) MovePixel<SrcBpp, DstBpp, false>(D + i * DstBpp, S + i * SrcBpp);
}

// Count pixels along one row of To from D, taken from a column of From
// starting at S and stepping Step bytes a pixel.
template <int SrcBpp, int DstBpp>
void TurnRow(Byte* D, const Byte* S, ptrdiff_t Step, Int64 Count) {
  for (Int64 i = 0; i < Count; ++i) MovePixel<SrcBpp, DstBpp, true>(D + i * DstBpp, S + i * Step);
}

}  // namespace

void CopyPixels(const TBitmapView& To, TPoint At, const TBitmapView& From, const TRect64& Area) {
  // The source pixels that exist, then where they land inside To.
  const TRect64 src = Area.Intersect(From.Bounds());
  const Int64 dx = Int64(At.X) - Area.Left, dy = Int64(At.Y) - Area.Top;
  const TRect64 dst = TRect64{src.Left + dx, src.Top + dy, src.Right + dx, src.Bottom + dy}.Intersect(To.Bounds());
  if (dst.IsEmpty()) return;
  const Int64 w = dst.Width(), h = dst.Height();
  // The first row's addresses once, then a stride a row: asking a bitmap
  // for each scan line costs as much as copying a narrow one.
  Byte* const to = To.At(dst.Left, dst.Top);
  const Byte* const from = From.At(dst.Left - dx, dst.Top - dy);
  const ptrdiff_t toStride = static_cast<ptrdiff_t>(To.Stride()), fromStride = static_cast<ptrdiff_t>(From.Stride());
  const Integer tb = To.BytesPerPixel(), fb = From.BytesPerPixel();
  if (tb == fb) {
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(tb);
    // Rows of the same pixels moving down are copied from the bottom up.
    const std::less<const Byte*> before;
    if (before(from, to) && before(to, From.At(0, From.Height()))) {
      for (Int64 y = h; y-- > 0;) std::memmove(to + y * toStride, from + y * fromStride, bytes);
    } else {
      for (Int64 y = 0; y < h; ++y) std::memmove(to + y * toStride, from + y * fromStride, bytes);
    }
    return;
  }
  for (Int64 y = 0; y < h; ++y) {
    if (tb == 4)
      ConvertRow<3, 4>(to + y * toStride, from + y * fromStride, w);
    else
      ConvertRow<4, 3>(to + y * toStride, from + y * fromStride, w);
  }
}

void TurnPixels(const TBitmapView& To, TPoint At, const TBitmapView& From, const TRect64& Area, bool Clockwise) {
  const TRect64 src = Area.Intersect(From.Bounds());
  if (src.IsEmpty()) return;
  // Where the existing source pixels land, inside To.
  const Int64 ax = At.X, ay = At.Y;
  const TRect64 turned = Clockwise ? TRect64{ax + Area.Bottom - src.Bottom, ay + src.Left - Area.Left,
                                             ax + Area.Bottom - src.Top, ay + src.Right - Area.Left}
                                   : TRect64{ax + src.Top - Area.Top, ay + Area.Right - src.Right,
                                             ax + src.Bottom - Area.Top, ay + Area.Right - src.Left};
  const TRect64 dst = turned.Intersect(To.Bounds());
  if (dst.IsEmpty()) return;
  // Destination (x, y) reads source (Area.Left + y - ay, Area.Bottom - 1 -
  // (x - ax)) when Clockwise, else (Area.Right - 1 - (y - ay), Area.Top + x -
  // ax): along a destination row the source walks a column, up or down.
  const ptrdiff_t stride = static_cast<ptrdiff_t>(From.Stride());
  const ptrdiff_t step = Clockwise ? -stride : stride;
  const Integer tb = To.BytesPerPixel(), fb = From.BytesPerPixel();
  const Int64 w = dst.Width();
  for (Int64 y = dst.Top; y < dst.Bottom; ++y) {
    Byte* d = To.At(dst.Left, y);
    const Byte* s = Clockwise ? From.At(Area.Left + (y - ay), Area.Bottom - 1 - (dst.Left - ax))
                              : From.At(Area.Right - 1 - (y - ay), Area.Top + (dst.Left - ax));
    if (fb == 4 && tb == 4)
      TurnRow<4, 4>(d, s, step, w);
    else if (fb == 3 && tb == 4)
      TurnRow<3, 4>(d, s, step, w);
    else if (fb == 4)
      TurnRow<4, 3>(d, s, step, w);
    else
      TurnRow<3, 3>(d, s, step, w);
  }
}
