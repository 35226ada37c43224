// Fuzz target for PNG decoding: any bytes either load into a bitmap whose
// size the data held or raise EInvalidGraphic and leave the bitmap as it
// was. Run with a malloc limit: a header's size alone must allocate nothing.
#include <cstdio>
#include <cstdlib>

#include "platform/graphics/Graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  auto* bmp = new TBitmap();
  bmp->SetSize(2, 3);
  try {
    bmp->LoadFromPNGData(Data, Size);
    if (bmp->Width() <= 0 || bmp->Height() <= 0 || bmp->ScanLineSize() < bmp->Width() * 3) {
      std::fprintf(stderr, "loaded a %d x %d picture with rows of %d bytes\n", bmp->Width(), bmp->Height(),
                   bmp->ScanLineSize());
      std::abort();
    }
    // Every row is there to read.
    volatile Byte sink = bmp->ScanLine(bmp->Height() - 1)[bmp->ScanLineSize() - 1];
    (void)sink;
  } catch (const EInvalidGraphic&) {
    if (bmp->Width() != 2 || bmp->Height() != 3) {
      std::fprintf(stderr, "a failed load changed the bitmap\n");
      std::abort();
    }
  }
  bmp->Free();
  return 0;
}
