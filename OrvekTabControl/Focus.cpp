// The hidden focus button that makes the active tab's close button a
// keyboard stop: its enter, exit and click handlers.
#include "OrvekTabControl/OrvekTabControl.h"

void TOrvekTabControl::FocusButtonEnter(TObject*) {
  FCloseFocused = true;
  if (FDrawCloseButton) RedrawBuffer();
}

void TOrvekTabControl::FocusButtonExit(TObject*) {
  FCloseFocused = false;
  if (FDrawCloseButton) RedrawBuffer();
}

void TOrvekTabControl::FocusButtonClick(TObject*) {
  if (FDrawCloseButton) DoCloseTab();
}
