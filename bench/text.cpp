// Text drawing speed: DrawText of a short caption once the glyph cache is
// warm, the part of it that is layout alone, and a cold cache for contrast.
#include <benchmark/benchmark.h>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Text.h"
#include "platform/graphics/TextEngine.h"

namespace {

// A tab caption of ten characters with a prefix, drawn as the tab control
// draws captions: clear brush, DT_LEFT, into a caption-sized bitmap.
const String kCaption = "&TabSheet1";

void BM_DrawTextCaptionWarm(benchmark::State& state) {
  TBitmap* bmp = new TBitmap;
  bmp->SetSize(70, 20);
  TCanvas* c = bmp->Canvas();
  c->Brush()->SetStyle(bsClear);
  TRect r{0, 0, 70, 20};
  DrawText(c, kCaption, r, DT_LEFT);  // warm the font and glyph caches
  for (auto _ : state) {
    TRect rr = r;
    benchmark::DoNotOptimize(DrawText(c, kCaption, rr, DT_LEFT));
  }
  bmp->Free();
}
BENCHMARK(BM_DrawTextCaptionWarm);

void BM_DrawTextCaptionRtlWarm(benchmark::State& state) {
  TBitmap* bmp = new TBitmap;
  bmp->SetSize(70, 20);
  TCanvas* c = bmp->Canvas();
  c->Brush()->SetStyle(bsClear);
  TRect r{0, 0, 70, 20};
  DrawText(c, kCaption, r, DT_RIGHT | DT_RTLREADING);
  for (auto _ : state) {
    TRect rr = r;
    benchmark::DoNotOptimize(DrawText(c, kCaption, rr, DT_RIGHT | DT_RTLREADING));
  }
  bmp->Free();
}
BENCHMARK(BM_DrawTextCaptionRtlWarm);

void BM_TextWidthCaption(benchmark::State& state) {
  TBitmap* bmp = new TBitmap;
  TCanvas* c = bmp->Canvas();
  c->TextWidth(kCaption);
  for (auto _ : state) benchmark::DoNotOptimize(c->TextWidth(kCaption));
  bmp->Free();
}
BENCHMARK(BM_TextWidthCaption);

// Every iteration starts with a new engine: font lookup, face loading and
// rasterising each glyph, what the first caption of a run costs.
void BM_LayoutAndRasteriseCold(benchmark::State& state) {
  for (auto _ : state) {
    TTextEngine engine;
    TFontSet& fonts = engine.Fonts(TFontRequest{});
    TTextLine line = engine.Layout(fonts, DecodeUtf8("TabSheet1"), nullptr, false);
    for (const TPlacedGlyph& g : line.Glyphs) benchmark::DoNotOptimize(g.Face->Glyph(g.GlyphId));
  }
}
BENCHMARK(BM_LayoutAndRasteriseCold)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
