// The copy and the quarter turn of a rectangle of pixels between views.
#include "platform/graphics/PixelView.h"

#include <algorithm>
#include <cstring>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A band of up to Band rows of To, from column X0 to X1, taken from From:
// destination (X0 + i, Top + k) reads S + i * ColumnStep + k * RowStep. The
// band's rows are written side by side while the source is read along its
// rows, so that neither is walked across a row at a time.
constexpr Int64 Band = 16;
template <int SrcBpp, int DstBpp>
void TurnBand(const TBitmapView& To, Int64 X0, Int64 X1, Int64 Top, Int64 Rows, const Byte* S, ptrdiff_t ColumnStep,
              ptrdiff_t RowStep) {
  Byte* rows[Band];
  for (Int64 k = 0; k < Rows; ++k) rows[k] = To.At(X0, Top + k);
  for (Int64 i = 0; i < X1 - X0; ++i) {
    const Byte* s = S + i * ColumnStep;
    for (Int64 k = 0; k < Rows; ++k) MovePixel<SrcBpp, DstBpp, true>(rows[k] + i * DstBpp, s + k * RowStep);
  }
}

#if defined(__SSE2__)
// Four rows of 32-bit pixels of To, as TurnBand<4, 4> with four rows: each
// 4 x 4 block is read as four runs of the source rows and turned in
// registers. Ascending: a row's pixels lie from S upwards in the source,
// else downwards.
void TurnFourRows(Byte* const Rows[4], Int64 Count, const Byte* S, ptrdiff_t ColumnStep, bool Ascending) {
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  Int64 i = 0;
  for (; i + 4 <= Count; i += 4) {
    __m128i run[4];
    for (int j = 0; j < 4; ++j) {
      const Byte* p = S + (i + j) * ColumnStep;
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Ascending ? p : p - 12));
      run[j] = Ascending ? v : _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
    }
    const __m128i low01 = _mm_unpacklo_epi32(run[0], run[1]), low23 = _mm_unpacklo_epi32(run[2], run[3]);
    const __m128i high01 = _mm_unpackhi_epi32(run[0], run[1]), high23 = _mm_unpackhi_epi32(run[2], run[3]);
    const __m128i row[4] = {_mm_unpacklo_epi64(low01, low23), _mm_unpackhi_epi64(low01, low23),
                            _mm_unpacklo_epi64(high01, high23), _mm_unpackhi_epi64(high01, high23)};
    for (int k = 0; k < 4; ++k)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(Rows[k] + i * 4), _mm_or_si128(row[k], opaque));
  }
  const ptrdiff_t rowStep = Ascending ? 4 : -4;
  for (; i < Count; ++i)
    for (int k = 0; k < 4; ++k) MovePixel<4, 4, true>(Rows[k] + i * 4, S + i * ColumnStep + k * rowStep);
}
#endif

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
  // ax): one step right in To is one row up (down) in From, one step down
  // one pixel right (left).
  const ptrdiff_t stride = static_cast<ptrdiff_t>(From.Stride());
  const Integer tb = To.BytesPerPixel(), fb = From.BytesPerPixel();
  const ptrdiff_t columnStep = Clockwise ? -stride : stride, rowStep = Clockwise ? fb : -fb;
#if defined(__SSE2__)
  const Int64 band = fb == 4 && tb == 4 ? 4 : Band;
#else
  const Int64 band = Band;
#endif
  for (Int64 y = dst.Top; y < dst.Bottom; y += band) {
    const Int64 rows = std::min(band, dst.Bottom - y);
    const Byte* s = Clockwise ? From.At(Area.Left + (y - ay), Area.Bottom - 1 - (dst.Left - ax))
                              : From.At(Area.Right - 1 - (y - ay), Area.Top + (dst.Left - ax));
#if defined(__SSE2__)
    if (fb == 4 && tb == 4 && rows == 4) {
      Byte* const four[4] = {To.At(dst.Left, y), To.At(dst.Left, y + 1), To.At(dst.Left, y + 2), To.At(dst.Left, y + 3)};
      TurnFourRows(four, dst.Width(), s, columnStep, Clockwise);
      continue;
    }
#endif
    if (fb == 4 && tb == 4)
      TurnBand<4, 4>(To, dst.Left, dst.Right, y, rows, s, columnStep, rowStep);
    else if (fb == 3 && tb == 4)
      TurnBand<3, 4>(To, dst.Left, dst.Right, y, rows, s, columnStep, rowStep);
    else if (fb == 4)
      TurnBand<4, 3>(To, dst.Left, dst.Right, y, rows, s, columnStep, rowStep);
    else
      TurnBand<3, 3>(To, dst.Left, dst.Right, y, rows, s, columnStep, rowStep);
  }
}
