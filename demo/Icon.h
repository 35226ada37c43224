// The demonstration program's icon, drawn at any size: a page box with two
// tabs on top, the front one joined to the page. The window takes it in
// several sizes, and the install puts it in the desktop's icon theme
// (demo_icons writes those pictures at build time), so both are the same.
#pragma once

#include <vector>

#include "platform/graphics/Graphics.h"

// The sizes the icon is drawn in: the icon theme's usual ones.
const std::vector<Integer>& DemoIconSizes();

// A new Size x Size pf32bit picture of the icon, transparent around the
// shape (the caller frees it).
TBitmap* NewDemoIcon(Integer Size);
