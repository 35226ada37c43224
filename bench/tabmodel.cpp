// The tab control's model: the page walks that every render, hit test and
// selection repeats (the scroll range walks all pages, GetPage reorders the
// child list on every call) and a page switch, for growing page counts.
#include <benchmark/benchmark.h>

#include "OrvekTabControl/OrvekTabControl.h"

namespace {

struct Control {
  explicit Control(Integer pages) {
    Tab = new TOrvekTabControl(nullptr);
    for (Integer i = 0; i < pages; ++i) {
      auto* s = new TOrvekTabSheet(Tab);
      s->SetParent(Tab);
      if (i % 3 == 1) s->SetTabVisible(false);
    }
  }
  ~Control() { Tab->Free(); }
  TOrvekTabControl* Tab;
};

void BM_MaxTabOffset(benchmark::State& state) {
  Control c(static_cast<Integer>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(c.Tab->GetMaxTabOffset());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MaxTabOffset)->RangeMultiplier(4)->Range(4, 256)->Complexity();

void BM_TabRectOfLastPage(benchmark::State& state) {
  Control c(static_cast<Integer>(state.range(0)));
  const Integer last = c.Tab->PageCount() - 1;
  for (auto _ : state) benchmark::DoNotOptimize(c.Tab->GetTabRect(last));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TabRectOfLastPage)->RangeMultiplier(4)->Range(4, 256)->Complexity();

// Selecting the first and the last page in turn: the checks, scrolling, two
// renders of the (bare) control and placing every page.
void BM_SwitchPage(benchmark::State& state) {
  Control c(static_cast<Integer>(state.range(0)));
  const Integer last = c.Tab->PageCount() - 1;
  bool first = true;
  for (auto _ : state) {
    c.Tab->SetTabIndex(first ? 0 : last);
    first = !first;
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SwitchPage)->RangeMultiplier(4)->Range(4, 256)->Complexity();

}  // namespace

BENCHMARK_MAIN();
