// Data built into the demonstration program.
#pragma once

#include "platform/base/Types.h"

// The main window's form description (demo/Unit1.dfm) with the image lists'
// pictures written into it, embedded at build time.
String Unit1Description();
