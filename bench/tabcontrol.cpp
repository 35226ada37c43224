// Rendering speed of the tab control: one RedrawBuffer of the demonstration
// program's control (425 x 393, tabs on the left, three pages with 32 x 32
// images and captions), the same control at 1920 x 1080 and with 1,000
// pages, a mouse move that changes the hovered tab, a render followed by
// the screen's composition of the form, and a page switch with 3 and with
// 1,000 pages. The floor is filling a 32-bit buffer of the same size with
// memset, measured in the same run. BM_MemoryPerPage reports the heap bytes
// that one more hidden page holds.
//
// The BM_Full rows render from nothing (as after a size, colour, scheme,
// side or margin change), for each side of the strip, rotated or not, at
// both sizes; the plain RedrawDemo rows measure a render that can start
// from what the last one kept. The BM_Hover rows change the hovered tab for
// each side, rotated, mirrored and with 1,000 tabs and scroll arrows.
//
// After the run the program prints each figure as a multiple of the floor
// of its size (and the 1,000-page figures as multiples of the three-page
// ones). Run with --benchmark_repetitions=5 on a busy machine: the ratios
// then use the fastest repetition of each. On a machine others load too,
// add --benchmark_enable_random_interleaving=true, so that a ratio's two
// figures are taken in turn rather than one after the other, and pin the
// program to one core (taskset -c N).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "OrvekTabControl/Internal.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/forms/Forms.h"

// Live heap bytes, kept by this program's operator new and delete. They are
// not inlined: inlined, g++ pairs the malloc inside new with a delete
// elsewhere and warns of a mismatch that is not there.
namespace {
std::atomic<int64_t> LiveHeapBytes{0};
}  // namespace

[[gnu::noinline]] void* operator new(size_t Size) {
  void* p = std::malloc(Size ? Size : 1);
  if (!p) throw std::bad_alloc();
  LiveHeapBytes += static_cast<int64_t>(malloc_usable_size(p));
  return p;
}
[[gnu::noinline]] void operator delete(void* P) noexcept {
  if (!P) return;
  LiveHeapBytes -= static_cast<int64_t>(malloc_usable_size(P));
  std::free(P);
}
void operator delete(void* P, size_t) noexcept { operator delete(P); }

namespace {

using Access = TOrvekTabControlAccess;

// The demonstration program's control on a form of its own; Shown: the form
// is on the (headless) screen, its client area the control's size.
struct TDemoControl {
  TDemoControl(Integer Width, Integer Height, Integer Pages, bool Shown = false,
               TOrvekTabButtonsPosition Side = bpLeft, bool Rotated = false, bool Mirrored = false) {
    Form = new TForm(nullptr);
    if (Shown) {
      Form->SetClientWidth(Width);
      Form->SetClientHeight(Height);
      Form->Show();
    }
    Images = new TCustomImageList(Form, 32, 32);
    const TColor colors[] = {clRed, clGreen, clBlue};
    for (TColor c : colors) {
      TBitmap* b = new TBitmap();
      b->SetSize(32, 32);
      b->Canvas()->Brush()->SetColor(c);
      b->Canvas()->FillRect(TRect{0, 0, 32, 32});
      Images->Add(b, nullptr);
      b->Free();
    }
    Tab = new TOrvekTabControl(Form);
    Tab->SetBounds(0, 0, Width, Height);
    Tab->SetParent(Form);
    Tab->SetTabsPosition(Side);
    Tab->SetRotateTabs(Rotated);
    if (Mirrored) Tab->SetBiDiMode(bdRightToLeft);
    Tab->SetImages(Images);
    Tab->Font()->SetName("Tahoma");
    Tab->Font()->SetHeight(-11);
    const char* captions[] = {"Pontrel", "Support", "Test Tab 1"};
    for (Integer i = 0; i < Pages; ++i) {
      auto* s = new TOrvekTabSheet(Form);
      s->SetParent(Tab);
      s->SetCaption(i < 3 ? String(captions[i]) : "Page " + IntToStr(i + 1));
      s->SetImageIndex(i % 3);
    }
    Tab->SetTabIndex(0);
  }
  ~TDemoControl() { Form->Free(); }

  TForm* Form;
  TCustomImageList* Images;
  TOrvekTabControl* Tab;
};

void BM_RedrawDemo(benchmark::State& state) {
  TDemoControl c(425, 393, 3);
  for (auto _ : state) Access::RedrawBuffer(c.Tab);
}
BENCHMARK(BM_RedrawDemo);

void BM_RedrawDemo1920x1080(benchmark::State& state) {
  TDemoControl c(1920, 1080, 3);
  for (auto _ : state) Access::RedrawBuffer(c.Tab);
}
BENCHMARK(BM_RedrawDemo1920x1080);

void BM_RedrawDemo1000Pages(benchmark::State& state) {
  TDemoControl c(425, 393, 1000);
  for (auto _ : state) Access::RedrawBuffer(c.Tab);
}
BENCHMARK(BM_RedrawDemo1000Pages);

// Moving between the second and the third tab: each move changes the
// hovered tab, which renders once. With 1,000 pages the strip is full and
// shows the forward arrow.
void HoverMove(benchmark::State& state, Integer Pages, TOrvekTabButtonsPosition Side = bpLeft, bool Rotated = false,
               bool Mirrored = false) {
  TDemoControl c(425, 393, Pages, false, Side, Rotated, Mirrored);
  const TRect second = Access::GetTabRect(c.Tab, 1), third = Access::GetTabRect(c.Tab, 2);
  const TPoint at[2] = {{(second.Left + second.Right) / 2, (second.Top + second.Bottom) / 2},
                        {(third.Left + third.Right) / 2, (third.Top + third.Bottom) / 2}};
  Access::MouseMove(c.Tab, TShiftState{}, at[0].X, at[0].Y);
  if (Access::HotItem(c.Tab) != 1) return state.SkipWithError("the second tab is not under its centre");
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    Access::MouseMove(c.Tab, TShiftState{}, at[flip].X, at[flip].Y);
  }
}

// A render from nothing: nothing kept from the render before is trusted.
void FullRender(benchmark::State& state, Integer Width, Integer Height, TOrvekTabButtonsPosition Side, bool Rotated) {
  TDemoControl c(Width, Height, 3, false, Side, Rotated);
  for (auto _ : state) Access::RenderFromNothing(c.Tab);
}

// A render, by Render(control), and the screen's composition of the form
// that shows it.
template <class F>
void RenderThenCompose(benchmark::State& state, Integer Width, Integer Height, F Render) {
  TDemoControl c(Width, Height, 3, true);
  TBitmap* picture = new TBitmap();
  for (auto _ : state) {
    Render(c.Tab);
    HeadlessScreen().Compose(c.Form, *picture);
  }
  picture->Free();
}

// A render from nothing followed by the composition.
void FullCompose(benchmark::State& state, Integer Width, Integer Height) {
  RenderThenCompose(state, Width, Height, [](TOrvekTabControl* Tab) { Access::RenderFromNothing(Tab); });
}

struct TSide {
  const char* Name;
  TOrvekTabButtonsPosition Side;
  bool Rotated, Mirrored;
};
const TSide FullSides[] = {{"Above", bpAbove, false, false}, {"Below", bpBelow, false, false},
                           {"Left", bpLeft, false, false},   {"LeftRotated", bpLeft, true, false},
                           {"Right", bpRight, false, false}, {"RightRotated", bpRight, true, false}};
const TSide HoverSides[] = {{"Above", bpAbove, false, false},      {"Below", bpBelow, false, false},
                            {"Left", bpLeft, false, false},        {"Right", bpRight, false, false},
                            {"LeftRotated", bpLeft, true, false},  {"RightRotated", bpRight, true, false},
                            {"AboveMirrored", bpAbove, false, true}, {"BelowMirrored", bpBelow, false, true}};
const struct {
  const char* Name;
  Integer Width, Height;
} Sizes[] = {{"425x393", 425, 393}, {"1920x1080", 1920, 1080}};

std::string FullName(const TSide& S, const char* Size) { return std::string("BM_Full") + S.Name + Size; }
std::string HoverName(const TSide& S, Integer Pages) {
  return std::string("BM_Hover") + S.Name + (Pages > 3 ? "1000Pages" : "");
}

[[maybe_unused]] const bool Registered = [] {
  for (const auto& z : Sizes)
    for (const TSide& s : FullSides)
      benchmark::RegisterBenchmark(FullName(s, z.Name).c_str(), [s, z](benchmark::State& st) {
        FullRender(st, z.Width, z.Height, s.Side, s.Rotated);
      });
  for (const auto& z : Sizes)
    benchmark::RegisterBenchmark((std::string("BM_FullCompose") + z.Name).c_str(),
                                 [z](benchmark::State& st) { FullCompose(st, z.Width, z.Height); });
  for (const TSide& s : HoverSides)
    benchmark::RegisterBenchmark(HoverName(s, 3).c_str(), [s](benchmark::State& st) {
      HoverMove(st, 3, s.Side, s.Rotated, s.Mirrored);
    });
  // 1,000 tabs: the strip is full and shows the scroll arrows.
  for (const TSide& s : {HoverSides[0], HoverSides[2], HoverSides[4]})
    benchmark::RegisterBenchmark(HoverName(s, 1000).c_str(), [s](benchmark::State& st) {
      HoverMove(st, 1000, s.Side, s.Rotated, s.Mirrored);
    });
  return true;
}();

// Filled in by BM_MemoryPerPage for the summary.
double MemoryPerPage = 0;

// A render and the composition.
void RenderCompose(benchmark::State& state, Integer Width, Integer Height) {
  RenderThenCompose(state, Width, Height, [](TOrvekTabControl* Tab) { Access::RedrawBuffer(Tab); });
}
void BM_RenderCompose(benchmark::State& state) { RenderCompose(state, 425, 393); }
BENCHMARK(BM_RenderCompose);
void BM_RenderCompose1920x1080(benchmark::State& state) { RenderCompose(state, 1920, 1080); }
BENCHMARK(BM_RenderCompose1920x1080);

// Selecting pages in turn in a shown control, then composing the form as
// the screen does after the switch.
void SwitchPage(benchmark::State& state, Integer Pages) {
  TDemoControl c(425, 393, Pages, true);
  TBitmap* picture = new TBitmap();
  Integer next = 1;
  for (auto _ : state) {
    c.Tab->SetTabIndex(next);
    HeadlessScreen().Compose(c.Form, *picture);
    next = (next + 7) % Pages;
  }
  picture->Free();
}
void BM_SwitchPage3(benchmark::State& state) { SwitchPage(state, 3); }
BENCHMARK(BM_SwitchPage3);
// Switching between the first two pages, both in view, so that no switch
// scrolls: what is left to grow with the page count is the page walks.
void SwitchNeighbours(benchmark::State& state, Integer Pages) {
  TDemoControl c(425, 393, Pages, true);
  TBitmap* picture = new TBitmap();
  Integer next = 1;
  for (auto _ : state) {
    c.Tab->SetTabIndex(next);
    HeadlessScreen().Compose(c.Form, *picture);
    next = 1 - next;
  }
  picture->Free();
}
void BM_SwitchNeighbours30(benchmark::State& state) { SwitchNeighbours(state, 30); }
BENCHMARK(BM_SwitchNeighbours30);
void BM_SwitchNeighbours1000(benchmark::State& state) { SwitchNeighbours(state, 1000); }
BENCHMARK(BM_SwitchNeighbours1000);

// 30 pages fill the strip, as 1,000 do: the two draw as many tabs, so their
// ratio shows what the page count alone costs.
void BM_SwitchPage30(benchmark::State& state) { SwitchPage(state, 30); }
BENCHMARK(BM_SwitchPage30);
void BM_SwitchPage1000(benchmark::State& state) { SwitchPage(state, 1000); }
BENCHMARK(BM_SwitchPage1000);

// Heap bytes held by one more hidden page of a shown control with 100 pages
// (a sheet with a caption and an image index, as a user adds it), averaged
// over 100 pages added; the time measured is of no interest.
void BM_MemoryPerPage(benchmark::State& state) {
  double perPage = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TDemoControl c(425, 393, 100, true);
    TBitmap* picture = new TBitmap();
    HeadlessScreen().Compose(c.Form, *picture);
    picture->Free();
    const int64_t before = LiveHeapBytes;
    state.ResumeTiming();
    for (Integer i = 0; i < 100; ++i) {
      auto* s = new TOrvekTabSheet(c.Form);
      s->SetParent(c.Tab);
      s->SetCaption("Page " + IntToStr(101 + i));
      s->SetImageIndex(i % 3);
    }
    state.PauseTiming();
    perPage = double(LiveHeapBytes - before) / 100.0;
    state.ResumeTiming();
  }
  state.counters["bytes_per_page"] = perPage;
  MemoryPerPage = perPage;
}
BENCHMARK(BM_MemoryPerPage)->Iterations(3);

void Memset(benchmark::State& state, Integer Width, Integer Height) {
  std::vector<uint32_t> buffer(static_cast<size_t>(Width) * static_cast<size_t>(Height));
  int value = 0;
  for (auto _ : state) {
    std::memset(buffer.data(), value++ & 0xFF, buffer.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
}

void BM_Memset425x393(benchmark::State& state) { Memset(state, 425, 393); }
BENCHMARK(BM_Memset425x393);

void BM_Memset1920x1080(benchmark::State& state) { Memset(state, 1920, 1080); }
BENCHMARK(BM_Memset1920x1080);

// Prints the usual table and keeps each benchmark's time per iteration.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& r : Runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
        // With repetitions, the fastest: the one least disturbed by the rest
        // of the machine.
        const std::string name = r.run_name.function_name;
        const double t = r.GetAdjustedRealTime();
        auto it = Times.find(name);
        if (it == Times.end() || t < it->second) Times[name] = t;
      }
    ConsoleReporter::ReportRuns(Runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    Ratio("(a) demo control / its memset floor", "BM_RedrawDemo", "BM_Memset425x393", 3);
    Ratio("(b) 1920 x 1080 / its memset floor", "BM_RedrawDemo1920x1080", "BM_Memset1920x1080", 2);
    Ratio("(c) 1,000 pages / three pages", "BM_RedrawDemo1000Pages", "BM_RedrawDemo", 1.5);
    Ratio("(d) hover move / memset floor 425 x 393", "BM_HoverLeft", "BM_Memset425x393", 1);
    Ratio("(d') the same with 1,000 pages", "BM_HoverLeft1000Pages", "BM_Memset425x393", 1);
    Ratio("(e) render + compose / render", "BM_RenderCompose", "BM_RedrawDemo", 1.5);
    Ratio("(f) the same at 1920 x 1080", "BM_RenderCompose1920x1080", "BM_RedrawDemo1920x1080", 1.5);
    Ratio("(g) scrolling switch, 1,000 pages / 3", "BM_SwitchPage1000", "BM_SwitchPage3", 1.2);
    Ratio("(g') switch, 1,000 pages / 30 pages", "BM_SwitchPage1000", "BM_SwitchPage30", 1.2);
    Ratio("(g'') neighbours, 1,000 pages / 30 pages", "BM_SwitchNeighbours1000", "BM_SwitchNeighbours30", 1.2);
    Ratio("(h) switch, 3 pages / memset floor", "BM_SwitchPage3", "BM_Memset425x393", 0);
    for (const auto& z : Sizes)
      for (const TSide& f : FullSides)
        Ratio(("full render " + std::string(f.Name) + " " + z.Name + " / memset").c_str(), FullName(f, z.Name),
              std::string("BM_Memset") + z.Name, z.Width > 1000 ? 2 : 3);
    for (const auto& z : Sizes)
      Ratio(("full render + compose " + std::string(z.Name) + " / full").c_str(),
            std::string("BM_FullCompose") + z.Name, FullName(FullSides[2], z.Name), 1.25);
    for (const TSide& h : HoverSides)
      Ratio(("hover " + std::string(h.Name) + " / memset").c_str(), HoverName(h, 3), "BM_Memset425x393", 1);
    for (const TSide& h : {HoverSides[0], HoverSides[4]})
      Ratio(("hover " + std::string(h.Name) + ", 1,000 tabs / memset").c_str(), HoverName(h, 1000),
            "BM_Memset425x393", 1);
    if (MemoryPerPage > 0) std::printf("%-42s %7.0f bytes (goal: at most 1536)\n", "(i) memory per hidden page", MemoryPerPage);
  }

 private:
  void Ratio(const std::string& What, const std::string& Num, const std::string& Den, double Goal) {
    auto n = Times.find(Num), d = Times.find(Den);
    if (n == Times.end() || d == Times.end() || d->second <= 0) return;
    const double ratio = n->second / d->second;
    if (Goal > 0)
      std::printf("%-42s %7.2fx (goal: within %.2fx)\n", What.c_str(), ratio, Goal);
    else
      std::printf("%-42s %7.2fx\n", What.c_str(), ratio);
  }
  std::map<std::string, double> Times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
