// The demonstration program: one window, Form1, until it is closed.
#include <cstdio>
#include <cstdlib>

#include "demo/Icon.h"
#include "demo/Unit1.h"
#include "platform/backend/HeadlessScreen.h"

int main() {
  // Who the program is on the desktop: its name, the class its windows
  // are grouped by (the desktop entry's name), its icon.
  Application->SetTitle("OrvekTabControl");
  Application->SetWindowClass("orvek-demo");
  std::vector<const TBitmap*> icon;
  for (Integer n : DemoIconSizes())
    if (n <= 128) icon.push_back(NewDemoIcon(n));
  Application->SetIcon(icon);
  for (const TBitmap* b : icon) const_cast<TBitmap*>(b)->Free();

  Application->Initialize();
  const bool headless = dynamic_cast<THeadlessScreen*>(Application->Driver()) != nullptr;
  Application->CreateForm(Form1);
  Application->Run();
  if (headless) {
    const char* screen = std::getenv("ORV_SCREEN");
    std::printf("demo: no window (%s): the headless screen built the main window, showed it off screen and closed it, "
                "as no input comes there; demo_picture FILE.png writes its picture\n",
                screen && *screen ? "ORV_SCREEN=headless" : "no DISPLAY or WAYLAND_DISPLAY set");
  }
  return 0;
}
