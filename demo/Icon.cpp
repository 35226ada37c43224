/*
 * Paints the icon as overlapping rectangles in a cleared 32-bit bitmap. Corners are fractions of
 * the side, so one set of numbers serves any size. Later boxes cover earlier ones, so the order of
 * the calls decides what lies in front.
 */
#include "demo/Icon.h"

#include <algorithm>

const std::vector<Integer>& DemoIconSizes() {
  static const std::vector<Integer> sizes{16, 24, 32, 48, 64, 128, 256};
  return sizes;
}

namespace {

struct TRgb {
  Byte R, G, B;
};

// Fills [X1, X2) x [Y1, Y2), in fractions of the side, with a border of
// Line pixels in Edge (none when Line is 0).
void Box(TBitmap& B, double X1, double Y1, double X2, double Y2, TRgb Fill, TRgb Edge, Integer Line) {
  const Integer s = B.Width();
  // Rounds to the nearest pixel and stays inside the bitmap: at side 48, 0.06 gives 2.88 and so
  // pixel 3.
  auto at = [s](double F) { return std::clamp<Integer>(static_cast<Integer>(F * s + 0.5), 0, s); };
  const Integer l = at(X1), t = at(Y1), r = at(X2), b = at(Y2);
  for (Integer y = t; y < b; ++y) {
    Byte* row = B.ScanLine(y);
    for (Integer x = l; x < r; ++x) {
      const bool edge = x < l + Line || x >= r - Line || y < t + Line || y >= b - Line;
      const TRgb c = edge ? Edge : Fill;
      Byte* p = row + x * 4;
      p[0] = c.B;
      p[1] = c.G;
      p[2] = c.R;
      p[3] = 255;
    }
  }
}

}  // namespace

TBitmap* NewDemoIcon(Integer Size) {
  auto* b = new TBitmap();
  b->SetPixelFormat(pf32bit);
  b->SetSize(Size, Size);
  // Box writes only its own pixels, so the rest must start at zero to stay transparent.
  for (Integer y = 0; y < Size; ++y) std::fill_n(b->ScanLine(y), static_cast<size_t>(Size) * 4, Byte(0));
  const Integer line = std::max<Integer>(1, Size / 24);
  const TRgb ink{0x1F, 0x3A, 0x68}, paper{0xF3, 0xF6, 0xFB}, back{0x5B, 0x8D, 0xD6}, text{0x9A, 0xAE, 0xCC};
  Box(*b, 0.50, 0.16, 0.88, 0.34, back, ink, line);    // the tab behind
  Box(*b, 0.06, 0.30, 0.94, 0.92, paper, ink, line);   // the page
  Box(*b, 0.06, 0.10, 0.52, 0.34, paper, ink, line);   // the front tab
  // Paints over the border between tab and page: at size 48, columns 5 to 22 and rows 14 to 17.
  Box(*b, 0.06 + line / double(Size), 0.30, 0.52 - line / double(Size), 0.34 + line / double(Size), paper, paper, 0);
  if (Size >= 24)
    for (double y : {0.48, 0.62, 0.76}) Box(*b, 0.18, y, y == 0.76 ? 0.60 : 0.82, y + 0.05, text, text, 0);
  return b;
}
