// Each painter part stays inside the reach it answers: it writes no pixel
// outside it, and what it writes inside does not depend on any pixel outside
// it. The renderer trusts these rectangles for what a render changed, what a
// hover render keeps and what the end patch covers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "OrvekTabControl/Paint.h"
#include "platform/graphics/PixelView.h"

namespace {

constexpr Integer Side = 40;  // the bitmap; parts are placed near its middle

// Paints Part on a bitmap whose pixels all differ (Salt varies them) and
// answers the bitmap.
TOwnedPtr<TBitmap> PaintOn(const std::function<void(TBitmap*)>& Part, uint32_t Salt, const TRect64& Keep) {
  TOwnedPtr<TBitmap> b(new TBitmap());
  b->SetPixelFormat(pf32bit);
  b->SetSize(Side, Side);
  const TBitmapView v(b.get());
  for (Integer y = 0; y < Side; ++y)
    for (Integer x = 0; x < Side; ++x) {
      // Inside Keep the pixels are the same whatever the salt.
      const bool kept = x >= Keep.Left && x < Keep.Right && y >= Keep.Top && y < Keep.Bottom;
      const uint32_t seed = uint32_t(x * 2654435761u) ^ uint32_t(y * 40503u) ^ (kept ? 0 : Salt);
      v.Set(x, y, TColor(seed & 0xFFFFFF));
    }
  Part(b.get());
  return b;
}

// The pixel (x, y) outside Reach that Part changes, or inside Reach that
// comes out otherwise when only pixels outside Reach differ; empty when
// there is none.
std::string Escape(const std::function<void(TBitmap*)>& Part, const TRect64& Reach) {
  TOwnedPtr<TBitmap> before = PaintOn([](TBitmap*) {}, 0, Reach);
  TOwnedPtr<TBitmap> a = PaintOn(Part, 0, Reach);
  TOwnedPtr<TBitmap> b = PaintOn(Part, 0x5A3C96, Reach);
  for (Integer y = 0; y < Side; ++y)
    for (Integer x = 0; x < Side; ++x) {
      const bool inside = x >= Reach.Left && x < Reach.Right && y >= Reach.Top && y < Reach.Bottom;
      if (!inside && a->GetPixel(x, y) != before->GetPixel(x, y))
        return "writes (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      if (inside && a->GetPixel(x, y) != b->GetPixel(x, y))
        return "reads outside for (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  return std::string();
}

const TOrvekTabButtonsPosition Positions[] = {bpAbove, bpBelow, bpLeft, bpRight};

TEST(PaintReachTest, TabPartsStayInsideTheirReach) {
  // Every strip side, boxes 1 to 12 pixels wide and high, with the
  // background's gradient either way (the corner samples move with it).
  for (TOrvekTabButtonsPosition p : Positions)
    for (bool horizontal : {false, true})
      for (Integer w = 1; w <= 12; ++w)
        for (Integer h = 1; h <= 12; ++h) {
          SCOPED_TRACE(std::to_string(int(p)) + (horizontal ? " horizontal " : " vertical ") + std::to_string(w) +
                       " x " + std::to_string(h));
          const TRect box{14, 14, 14 + w, 14 + h};
          TOrvekTabPaintState state;
          state.Position = p;
          state.HorizontalBackground = horizontal;
          EXPECT_EQ(Escape([&](TBitmap* B) { TOrvekTabPainter::TabBox(B->Canvas(), box, clRed, state); },
                           TOrvekTabPainter::TabBoxReach(box, p)),
                    "")
              << "tab box";
          EXPECT_EQ(Escape([&](TBitmap* B) { TOrvekTabPainter::TabShading(B, box, p); },
                           TOrvekTabPainter::TabShadingReach(box, p)),
                    "")
              << "shading";
        }
}

TEST(PaintReachTest, GlyphsAndTheFocusLineStayInsideTheirReach) {
  for (TOrvekTabArrowDirection d : {adUp, adDown, adLeft, adRight}) {
    SCOPED_TRACE(int(d));
    EXPECT_EQ(Escape([&](TBitmap* B) { TOrvekTabPainter::ArrowGlyph(B->Canvas(), 20, 20, d, clBlue); },
                     TOrvekTabPainter::ArrowGlyphReach(20, 20)),
              "");
  }
  for (bool focused : {false, true})
    EXPECT_EQ(Escape([&](TBitmap* B) { TOrvekTabPainter::CloseGlyph(B->Canvas(), 16, 17, clBlue, focused); },
                     TOrvekTabPainter::CloseGlyphReach(16, 17)),
              "")
        << focused;
  // Lines either way along both axes, and a point.
  const TPoint ends[][2] = {{{10, 20}, {30, 20}}, {{30, 20}, {10, 20}}, {{20, 10}, {20, 30}},
                            {{20, 30}, {20, 10}}, {{20, 20}, {20, 20}}};
  for (const auto& e : ends)
    EXPECT_EQ(Escape([&](TBitmap* B) { TOrvekTabPainter::FocusLine(B->Canvas(), e[0], e[1], clBlue); },
                     TOrvekTabPainter::FocusLineReach(e[0], e[1])),
              "")
        << e[0].X << "," << e[0].Y << " to " << e[1].X << "," << e[1].Y;
}

}  // namespace
