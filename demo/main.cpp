// The demonstration program: one window, Form1, until it is closed.
#include "demo/Unit1.h"

int main() {
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
