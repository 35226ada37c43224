// Rendering speed of the tab control: one RedrawBuffer of the demonstration
// program's control (425 x 393, tabs on the left, three pages with 32 x 32
// images and captions), the same control at 1920 x 1080 and with 1,000
// pages, and a mouse move that changes the hovered tab. The floor is filling
// a 32-bit buffer of the same size with memset, measured in the same run.
//
// After the run the program prints each render's time as a multiple of the
// floor of its size (and the 1,000-page render as a multiple of the
// three-page one). Run with --benchmark_repetitions=5 on a busy machine: the
// ratios then use the fastest repetition of each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "OrvekTabControl/Internal.h"
#include "platform/forms/Forms.h"

namespace {

using Access = TOrvekTabControlAccess;

// The demonstration program's control on a form of its own.
struct TDemoControl {
  TDemoControl(Integer Width, Integer Height, Integer Pages) {
    Form = new TForm(nullptr);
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
    Tab->SetTabsPosition(bpLeft);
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
// hovered tab, which renders once.
void BM_HoverMove(benchmark::State& state) {
  TDemoControl c(425, 393, 3);
  const TRect second = Access::GetTabRect(c.Tab, 1), third = Access::GetTabRect(c.Tab, 2);
  const Integer x = (second.Left + second.Right) / 2;
  const Integer y1 = (second.Top + second.Bottom) / 2, y2 = (third.Top + third.Bottom) / 2;
  bool flip = false;
  for (auto _ : state) {
    Access::MouseMove(c.Tab, TShiftState{}, x, flip ? y1 : y2);
    flip = !flip;
  }
}
BENCHMARK(BM_HoverMove);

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
    Ratio("(a) demo control / its memset floor", "BM_RedrawDemo", "BM_Memset425x393", 8);
    Ratio("(b) 1920 x 1080 / its memset floor", "BM_RedrawDemo1920x1080", "BM_Memset1920x1080", 6);
    Ratio("(c) 1,000 pages / three pages", "BM_RedrawDemo1000Pages", "BM_RedrawDemo", 1.5);
    Ratio("(d) hover move / memset floor 425 x 393", "BM_HoverMove", "BM_Memset425x393", 0);
  }

 private:
  void Ratio(const char* What, const std::string& Num, const std::string& Den, double Goal) {
    auto n = Times.find(Num), d = Times.find(Den);
    if (n == Times.end() || d == Times.end() || d->second <= 0) return;
    const double ratio = n->second / d->second;
    if (Goal > 0)
      std::printf("%-42s %7.2fx (goal: within %.1fx)\n", What, ratio, Goal);
    else
      std::printf("%-42s %7.2fx\n", What, ratio);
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
