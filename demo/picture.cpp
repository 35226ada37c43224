// Writes the demonstration window's picture at start, as the headless screen
// composes it, to a PNG file:
//
//   demo_picture out.png
//
// For machines without a display (the demo script) and for the README. A bad
// command line or a file that cannot be written gives one line on stderr and
// exit code 2.
#include <cstdio>
#include <exception>

#include "demo/Unit1.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/graphics/Graphics.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_picture OUT.png\n");
    return 2;
  }
  try {
    Application->SetDriver(&HeadlessScreen());
    Application->CreateForm(Form1);
    Form1->Show();
    Application->ProcessMessages();
    TBitmap picture;
    HeadlessScreen().Compose(Form1, picture);
    picture.SaveToPNG(argv[1]);
    Form1->Free();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "demo_picture: %s\n", e.what());
    return 2;
  }
  return 0;
}
