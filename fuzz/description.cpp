// Fuzz target for form descriptions: any text read into a form either builds
// its components or raises one EReadError and leaves the form as it was (no
// component of the read left behind); a crash, a sanitizer report or a read
// that takes long fails.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "OrvekTabControl/OrvekTabControl.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/forms/Forms.h"
#include "platform/streaming/Streaming.h"

namespace {

[[noreturn]] void Fault(const char* What, const String& Detail) {
  std::fprintf(stderr, "%s: %s\n", What, Detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool ready = [] {
    RegisterOrvekTabClasses();
    HeadlessScreen();
    return true;
  }();
  (void)ready;
  const String text(reinterpret_cast<const char*>(Data), Size);
  TOwnedPtr<TForm> form(new TForm(nullptr));
  bool built = false;
  try {
    ReadComponentFromText(text, form.get());
    built = true;
  } catch (const EReadError&) {
    if (form->ComponentCount() != 0) Fault("a failed read left components", IntToStr(form->ComponentCount()));
  } catch (const std::exception& e) {
    Fault("a read raised something other than EReadError", e.what());
  }
  // What was built goes with the form, through its owner's teardown.
  (void)built;
  return 0;
}
