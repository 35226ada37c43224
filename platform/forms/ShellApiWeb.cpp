// ShellExecute's opener in a browser: a new tab, with no way back to this
// page (noopener). Under node, where there is no window, nothing opens.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/forms/ShellApi.h"
#include "platform/base/SysUtils.h"

// clang-format off
EM_JS(int, orv_open_tab, (const char* target), {
  if (typeof window === 'undefined' || !window.open) return 0;
  window.open(UTF8ToString(target), '_blank', 'noopener');
  return 1;
});
// clang-format on

HINSTANCE OpenInBrowserTab(const String& Target) {
  // A javascript: address would run in a page of this origin rather than
  // open anything: refused, as a target that is not one plain address.
  String scheme = Target.substr(0, Target.find(':'));
  if (SameText(scheme, "javascript")) return ERROR_INVALID_PARAMETER;
  return orv_open_tab(Target.c_str()) ? 42 : ERROR_FILE_NOT_FOUND;
}
#endif
