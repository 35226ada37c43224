// Loading and freeing many controls on one parent: a form description with
// one tab control, one sheet and N buttons on it, read into a form and freed,
// and the same built in code. The time per button should stay flat from
// 4,000 to 40,000.
#include <benchmark/benchmark.h>

#include "OrvekTabControl/OrvekTabControl.h"
#include "platform/forms/Forms.h"
#include "platform/stdctrls/StdCtrls.h"
#include "platform/streaming/Streaming.h"

namespace {

String ButtonsOnOneSheet(int64_t buttons) {
  String text = "object F: TForm\n  object T: TOrvekTabControl\n    Width = 400\n    Height = 300\n"
                "    object S: TOrvekTabSheet\n      Caption = 'Buttons'\n";
  for (int64_t i = 0; i < buttons; ++i)
    text += "      object B" + IntToStr(i) + ": TButton\n        Left = " + IntToStr(i % 300) + "\n        Top = " +
            IntToStr(i % 200) + "\n      end\n";
  return text + "    end\n  end\nend\n";
}

void BM_FormManyButtonsOnOneSheet(benchmark::State& state) {
  RegisterOrvekTabClasses();
  const String text = ButtonsOnOneSheet(state.range(0));
  for (auto _ : state) {
    auto* form = new TForm(nullptr);
    ReadComponentFromText(text, form);
    form->Free();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FormManyButtonsOnOneSheet)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The same made in code: buttons owned by the form, given the sheet as
// parent one by one, then the form freed.
void BM_AddManyButtonsToOneSheet(benchmark::State& state) {
  for (auto _ : state) {
    auto* form = new TForm(nullptr);
    auto* tab = new TOrvekTabControl(form);
    tab->SetParent(form);
    auto* sheet = new TOrvekTabSheet(form);
    sheet->SetParent(tab);
    for (int64_t i = 0; i < state.range(0); ++i) {
      auto* button = new TButton(form);
      button->SetBounds(static_cast<Integer>(i % 300), static_cast<Integer>(i % 200), 75, 25);
      button->SetParent(sheet);
    }
    form->Free();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddManyButtonsToOneSheet)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
