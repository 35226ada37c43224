// The tab control's model: the page walks that every render, hit test and
// selection repeats (the scroll range walks all pages) and a page switch,
// for growing page counts.
#include <benchmark/benchmark.h>

#include "OrvekTabControl/Internal.h"
#include "platform/forms/Forms.h"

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
  for (auto _ : state) benchmark::DoNotOptimize(TOrvekTabControlAccess::GetMaxTabOffset(c.Tab));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MaxTabOffset)->RangeMultiplier(4)->Range(4, 256)->Complexity();

void BM_TabRectOfLastPage(benchmark::State& state) {
  Control c(static_cast<Integer>(state.range(0)));
  const Integer last = c.Tab->PageCount() - 1;
  for (auto _ : state) benchmark::DoNotOptimize(TOrvekTabControlAccess::GetTabRect(c.Tab, last));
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

// A shown form holding a 425 x 393 control with its tabs on the left.
TOrvekTabControl* ShownLeftControl(TForm*& Form) {
  Form = new TForm(nullptr);
  Form->SetBounds(0, 0, 600, 500);
  auto* tab = new TOrvekTabControl(Form);
  tab->SetParent(Form);
  tab->SetBounds(8, 8, 425, 393);
  tab->SetTabsPosition(bpLeft);
  Form->Show();
  return tab;
}

// A page switch as a user meets it: the shown control above with many
// captioned pages, every page sized and given the page background on each
// switch.
void BM_SwitchPageShownControl(benchmark::State& state) {
  const Integer pages = static_cast<Integer>(state.range(0));
  TForm* form = nullptr;
  TOrvekTabControl* tab = ShownLeftControl(form);
  for (Integer i = 0; i < pages; ++i) {
    auto* s = new TOrvekTabSheet(form);
    s->SetParent(tab);
    s->SetCaption("Page " + IntToStr(i));
  }
  tab->SetTabIndex(0);
  Integer next = 1;
  for (auto _ : state) {
    tab->SetTabIndex(next);
    next = (next + 7) % pages;
  }
  form->Free();
}
BENCHMARK(BM_SwitchPageShownControl)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Adding pages to a shown 425 x 393 control with its tabs on the left, as a
// program or a description adds them: each page made, placed on the control
// and captioned. Reported as the time per page (per_page), which should not
// grow with the number of pages.
void BM_AddPages(benchmark::State& state) {
  const Integer pages = static_cast<Integer>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    TForm* form = nullptr;
    TOrvekTabControl* tab = ShownLeftControl(form);
    state.ResumeTiming();
    tab->DisableAlign();
    for (Integer i = 0; i < pages; ++i) {
      auto* s = new TOrvekTabSheet(form);
      s->SetParent(tab);
      s->SetCaption("Page " + IntToStr(i));
    }
    tab->EnableAlign();
    tab->SetTabIndex(0);
    state.PauseTiming();
    form->Free();
    state.ResumeTiming();
  }
  state.counters["per_page"] =
      benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddPages)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
