// Mouse handlers that free the control they were fired for: the rest of the
// press, click or double click must not touch it (AddressSanitizer watches).
#include "Fixture.h"

namespace {

// Sends a click or double click to a single button whose own mouse handler frees it, and checks
// that input handling stops there. The parameter picks which handlers are bound and which gesture
// is sent. One counter records the freeing handler, the other a handler that would run after it,
// so the two counts and the now empty form tell the outcome.
enum class TFreeIn { MouseDownOfDoubleClick, Click, ClickWithMouseUpAssigned };

struct TFreeCase {
  const char* Name;
  TFreeIn Where;
};

class FreedByHandlerTest : public StdCtrlsTest, public ::testing::WithParamInterface<TFreeCase> {};

TEST_P(FreedByHandlerTest, TheControlIsNotTouchedAfterItsHandlerFreedIt) {
  auto* b = Add<TButton>(20, 20, 80, 24);
  Show();
  int fired = 0, later = 0;
  auto freeIt = [&] {
    ++fired;
    b->Free();
  };
  switch (GetParam().Where) {
    case TFreeIn::MouseDownOfDoubleClick:
      // A double click presses twice, and only the second press carries ssDouble, so the button
      // survives the first one and is freed in the middle of the gesture.
      b->OnMouseDown = [&](TObject*, TMouseButton, TShiftState Shift, Integer, Integer) {
        if (Shift.Contains(ssDouble)) freeIt();
      };
      b->OnDblClick = [&](TObject*) { ++later; };
      break;
    case TFreeIn::Click:
      b->OnClick = [&](TObject*) { freeIt(); };
      break;
    case TFreeIn::ClickWithMouseUpAssigned:
      b->OnClick = [&](TObject*) { freeIt(); };
      b->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { ++later; };
      break;
  }
  TPoint p = Centre(b);
  if (GetParam().Where == TFreeIn::MouseDownOfDoubleClick) Screen->DoubleClick(Form, p.X, p.Y);
  else Screen->Click(Form, p.X, p.Y);
  // Messages still queued for the button get their chance to run before the counters are read.
  Application->ProcessMessages();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(later, 0);  // nothing more was reported for the freed button
  EXPECT_EQ(Form->ControlCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Handlers, FreedByHandlerTest,
                         ::testing::Values(TFreeCase{"MouseDownOfDoubleClick", TFreeIn::MouseDownOfDoubleClick},
                                           TFreeCase{"Click", TFreeIn::Click},
                                           TFreeCase{"ClickWithMouseUpAssigned", TFreeIn::ClickWithMouseUpAssigned}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
