// A bridge between the accessible model (platform/controls/Accessible.h) and
// the desktop's assistive technology, run beside a screen. A bridge that is
// linked in registers its maker; a screen with its own event loop starts it
// and serves it on its user-interface thread.
#pragma once

#include <functional>

#include "platform/base/Types.h"

// What a screen asks of the accessibility bridge it runs: serve it when woken,
// and know the screen's scale.
class TAccessBridge {
 public:
  virtual ~TAccessBridge() = default;
  // Serves what waits for the bridge (requests from assistive technology),
  // then raises the model's events. Runs on the user-interface thread, after
  // the bridge called the Wake it was made with.
  virtual void Process() = 0;
  // Screen pixels per unit of the class library's coordinates.
  virtual void SetScale(Integer Scale) = 0;
};

// Makes the bridge when assistive technology wants it (null otherwise, and
// then nothing runs). Wake may be called from another thread, whenever the
// bridge has work; the screen answers with Process on its own thread.
using TAccessBridgeMaker = TAccessBridge* (*)(std::function<void()> Wake);
// Installs the maker StartAccessBridge calls; a later call replaces it.
void RegisterAccessBridge(TAccessBridgeMaker Maker);
// The registered bridge, started, or null when none is linked or wanted.
TAccessBridge* StartAccessBridge(std::function<void()> Wake);
