// Speed of the canvas primitives a full render of the tab control leans on,
// each beside a memset of the same 32-bit buffer for scale.
//
// BM_Memset              memset of a W x H 32-bit buffer
// BM_FillRect            one FillRect over a 1920 x 1080 bitmap
// BM_GradientLines       1080 rows, each a pen colour and MoveTo/LineTo
// BM_SetPixels           10,000 single-pixel writes
// BM_RenderShape         the drawing of one render without text: background
//                        gradient, box gradient drawn through a rounded
//                        region, a few dozen pixel reads and writes, small
//                        CopyRects, per tab a patch copied out and back, and
//                        the final Draw onto a surface through a region
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/graphics/Graphics.h"

namespace {

void BM_Memset(benchmark::State& state) {
  const size_t bytes = size_t(state.range(0)) * size_t(state.range(1)) * 4;
  std::vector<uint8_t> buf(bytes);
  for (auto _ : state) {
    std::memset(buf.data(), 0x5A, bytes);
    benchmark::DoNotOptimize(buf.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_Memset)->Args({425, 393})->Args({1920, 1080});

void BM_FillRect(benchmark::State& state) {
  TBitmap* b = new TBitmap;
  b->SetSize(1920, 1080);
  TCanvas* c = b->Canvas();
  TColor color = clRed;
  for (auto _ : state) {
    c->Brush()->SetColor(color);
    c->FillRect(Rect(0, 0, 1920, 1080));
    color ^= 0x00FFFF;
    benchmark::DoNotOptimize(b->ScanLine(0));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 1920 * 1080 * 4);
  b->Free();
}
BENCHMARK(BM_FillRect);

// A two-colour gradient of horizontal lines, one LineTo per row.
void Gradient(TCanvas* c, Integer w, Integer h, TColor c1, TColor c2) {
  const double r1 = GetRValue(c1), g1 = GetGValue(c1), b1 = GetBValue(c1);
  const double dr = (GetRValue(c2) - r1) / h, dg = (GetGValue(c2) - g1) / h, db = (GetBValue(c2) - b1) / h;
  for (Integer i = 0; i < h; ++i) {
    c->Pen()->SetColor(RGB(Byte(dr * i + r1), Byte(dg * i + g1), Byte(db * i + b1)));
    c->MoveTo(0, i);
    c->LineTo(w, i);
  }
}

void BM_GradientLines(benchmark::State& state) {
  TBitmap* b = new TBitmap;
  b->SetSize(1920, 1080);
  for (auto _ : state) {
    Gradient(b->Canvas(), 1920, 1080, clBlack, clWhite);
    benchmark::DoNotOptimize(b->ScanLine(0));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 1080);
  b->Free();
}
BENCHMARK(BM_GradientLines);

void BM_SetPixels(benchmark::State& state) {
  TBitmap* b = new TBitmap;
  b->SetSize(1920, 1080);
  TCanvas* c = b->Canvas();
  for (auto _ : state) {
    for (Integer i = 0; i < 10000; ++i) c->SetPixels((i * 7) % 1920, (i * 13) % 1080, TColor(i));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 10000);
  b->Free();
}
BENCHMARK(BM_SetPixels);

void BM_RenderShape(benchmark::State& state) {
  const Integer W = Integer(state.range(0)), H = Integer(state.range(1));
  TBitmap* buffer = new TBitmap;
  TBitmap* surface = new TBitmap;
  surface->SetSize(W, H);
  const Integer BX = 4, BY = 44, BW = W - 8, BH = H - 48;
  const TRect page = Rect(BX + 4, BY + 4, BX + BW - 4, BY + BH - 4);
  for (auto _ : state) {
    buffer->SetSize(W, H);
    TCanvas* c = buffer->Canvas();
    Gradient(c, W, H, RGB(212, 208, 200), RGB(128, 128, 128));

    TBitmap* box = new TBitmap;
    box->SetSize(BW, BH);
    Gradient(box->Canvas(), BW, BH, clWhite, RGB(212, 208, 200));
    HRGN rgn = CreateRoundRectRgn(BX, BY, BX + BW, BY + BH, 5, 5);
    SelectClipRgn(c, rgn);
    c->Draw(BX, BY, box);
    SelectClipRgn(c, nullptr);
    DeleteObject(rgn);
    for (Integer i = 0; i < 40; ++i) {
      TColor p = c->Pixels(BX + i, BY + BH - 1);
      c->SetPixels(BX + i, BY + BH - 1, p ^ 0x101010);
    }
    box->Free();

    TBitmap* patch = new TBitmap;
    patch->SetSize(20, 44);
    patch->Canvas()->CopyRect(Rect(0, 0, 20, 44), c, Rect(W - 20, 0, W, 44));
    for (Integer tab = 0; tab < 4; ++tab) {
      TBitmap* caption = new TBitmap;
      caption->SetSize(70, 20);
      const TRect area = Bounds(BX + 4 + tab * 151 + 40, 15, 70, 20);
      caption->Canvas()->CopyRect(Rect(0, 0, 70, 20), c, area);
      c->Draw(area.Left, area.Top, caption);
      caption->Free();
    }
    c->Draw(W - 20, 0, patch);
    patch->Free();

    HRGN all = CreateRectRgn(0, 0, W, H);
    HRGN hole = CreateRectRgn(page.Left, page.Top, page.Right, page.Bottom);
    CombineRgn(all, all, hole, RGN_DIFF);
    SelectClipRgn(surface->Canvas(), all);
    surface->Canvas()->Draw(0, 0, buffer);
    SelectClipRgn(surface->Canvas(), nullptr);
    DeleteObject(all);
    DeleteObject(hole);
    benchmark::DoNotOptimize(surface->ScanLine(0));
    benchmark::ClobberMemory();
  }
  buffer->Free();
  surface->Free();
}
BENCHMARK(BM_RenderShape)->Args({425, 393})->Args({1920, 1080});

}  // namespace

BENCHMARK_MAIN();
