// Reading and writing form descriptions of growing size: a form of N
// buttons, each with a position, a caption, a tab order and an event.
#include <benchmark/benchmark.h>

#include "platform/forms/Forms.h"
#include "platform/stdctrls/StdCtrls.h"
#include "platform/streaming/Streaming.h"

namespace {

// Builds a form of buttons in code, turns it into text once, and then times either reading that
// text into a fresh form or writing one loaded form back to text. Both benchmarks take their input
// from Description, which registers the form class and its click handler before anything is
// written or read.
class TBenchForm : public TForm {
  DECLARE_CLASS(TBenchForm, TForm)
  using TForm::TForm;
  void ButtonClick(TObject*) {}
};

String Description(int buttons) {
  RegisterClass<TBenchForm>().Method("ButtonClick", &TBenchForm::ButtonClick);
  auto* form = new TBenchForm(nullptr);
  form->SetName("Form1");
  for (int i = 0; i < buttons; ++i) {
    auto* b = new TButton(form);
    b->SetName("Button" + IntToStr(i));
    b->SetParent(form);
    // Ten buttons to a row: button 23 has column 3 and row 2, so it lands at 8 + 240 = 248 across
    // and 8 + 60 = 68 down.
    b->SetBounds(8 + (i % 10) * 80, 8 + (i / 10) * 30, 75, 25);
    b->SetCaption("Button 'number' " + IntToStr(i));
    b->OnClick = TNotifyEvent(form, &TBenchForm::ButtonClick, "ButtonClick");
  }
  String text = WriteComponentToText(form);
  form->Free();
  return text;
}

void BM_ReadForm(benchmark::State& state) {
  const String text = Description(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto* form = new TBenchForm(nullptr);
    ReadComponentFromText(text, form);
    // Making and freeing the form count in the measured time, as the timer is not paused.
    form->Free();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadForm)->Arg(10)->Arg(100)->Arg(1000);

void BM_WriteForm(benchmark::State& state) {
  const String text = Description(static_cast<int>(state.range(0)));
  auto* form = new TBenchForm(nullptr);
  ReadComponentFromText(text, form);
  for (auto _ : state) benchmark::DoNotOptimize(WriteComponentToText(form));
  form->Free();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteForm)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
