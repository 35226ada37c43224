// Speed of the canvas's shape calls on a 1920 x 1080 bitmap, each beside a
// FillRect of the same bitmap for scale, and of the round regions.
//
// BM_FillRect            FillRect of the whole bitmap (the scale)
// BM_EllipseFill         a clear-pen Ellipse inscribed in the bitmap
// BM_EllipseOutlined     the same with a one-pixel pen and a brush
// BM_EllipseWidePen      the same with a 9-pixel pen
// BM_EllipseDashed       the outline only, psDash (traced for the pattern)
// BM_EllipseHuge         an Ellipse of corners near the integer limits: the
//                        cost follows the clipped bitmap
// BM_PolygonStar         a five-pointed star, winding fill and outline
// BM_WideLine            a 9-pixel diagonal line across the bitmap
// BM_RoundRectRegion     a 1920 x 1080 rounded region: 5 x 5 corners, and a
//                        corner ellipse 2,000,000,000 pixels tall in a box
//                        as tall (clamped; the cost follows the corner rows)
#include <benchmark/benchmark.h>

#include <climits>

#include "platform/graphics/Graphics.h"

namespace {

constexpr Integer W = 1920, H = 1080;

TBitmap* Target() {
  TBitmap* b = new TBitmap;
  b->SetSize(W, H);
  b->Canvas()->Brush()->SetColor(clRed);
  return b;
}

template <class Draw>
void Run(benchmark::State& state, Draw draw) {
  TBitmap* b = Target();
  for (auto _ : state) {
    draw(b->Canvas());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * W * H);
  b->Free();
}

void BM_FillRect(benchmark::State& state) {
  Run(state, [](TCanvas* c) { c->FillRect(Rect(0, 0, W, H)); });
}
BENCHMARK(BM_FillRect);

void BM_EllipseFill(benchmark::State& state) {
  Run(state, [](TCanvas* c) {
    c->Pen()->SetStyle(psClear);
    c->Ellipse(0, 0, W, H);
  });
}
BENCHMARK(BM_EllipseFill);

void BM_EllipseOutlined(benchmark::State& state) {
  Run(state, [](TCanvas* c) { c->Ellipse(0, 0, W, H); });
}
BENCHMARK(BM_EllipseOutlined);

void BM_EllipseWidePen(benchmark::State& state) {
  Run(state, [](TCanvas* c) {
    c->Pen()->SetWidth(9);
    c->Ellipse(0, 0, W, H);
  });
}
BENCHMARK(BM_EllipseWidePen);

void BM_EllipseDashed(benchmark::State& state) {
  Run(state, [](TCanvas* c) {
    c->Pen()->SetStyle(psDash);
    c->Brush()->SetStyle(bsClear);
    c->Ellipse(0, 0, W, H);
  });
}
BENCHMARK(BM_EllipseDashed);

void BM_EllipseHuge(benchmark::State& state) {
  Run(state, [](TCanvas* c) { c->Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX); });
}
BENCHMARK(BM_EllipseHuge);

void BM_PolygonStar(benchmark::State& state) {
  Run(state, [](TCanvas* c) {
    c->SetPolyFillMode(WINDING);
    c->Polygon({{960, 0}, {1500, 1079}, {100, 380}, {1820, 380}, {420, 1079}});
  });
}
BENCHMARK(BM_PolygonStar);

void BM_WideLine(benchmark::State& state) {
  Run(state, [](TCanvas* c) {
    c->Pen()->SetWidth(9);
    c->MoveTo(0, 0);
    c->LineTo(W, H);
  });
}
BENCHMARK(BM_WideLine);

void BM_RoundRectRegion(benchmark::State& state) {
  const Integer h = Integer(state.range(0));
  for (auto _ : state) {
    TRegion r = TRegion::RoundRect(0, 0, W, h == 5 ? H : 2000000000, 20, h);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_RoundRectRegion)->Arg(5)->Arg(2000000000);

}  // namespace

BENCHMARK_MAIN();
