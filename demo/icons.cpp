// Writes the demonstration program's icon in the icon theme's sizes, as the
// theme lays them out: DIR/<n>x<n>/apps/orvek-demo.png.
//
//   demo_icons DIR
//
// Used at build time for the install. A bad command line or a file that
// cannot be written gives one line on stderr and exit code 2.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "demo/Icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_icons DIR\n");
    return 2;
  }
  try {
    for (Integer n : DemoIconSizes()) {
      const std::filesystem::path dir = std::filesystem::path(argv[1]) / (IntToStr(n) + "x" + IntToStr(n)) / "apps";
      std::filesystem::create_directories(dir);
      TBitmap* icon = NewDemoIcon(n);
      try {
        icon->SaveToPNG((dir / "orvek-demo.png").string());
      } catch (...) {
        icon->Free();
        throw;
      }
      icon->Free();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "demo_icons: %s\n", e.what());
    return 2;
  }
  return 0;
}
