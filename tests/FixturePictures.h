// Reference pictures shared by the suites: a picture against a PNG file in
// the source tree, pixel for pixel; with ORV_UPDATE_FIXTURES=1 in the
// environment the file is written instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/graphics/Graphics.h"

// How far a channel may be from the reference. The references are made on a
// 64-bit machine; where long has 32 bits (the WebAssembly build) the font
// rasteriser's fixed-point arithmetic rounds a few anti-aliased pixels one
// level differently.
constexpr int FixtureChannelTolerance = sizeof(long) < 8 ? 1 : 0;

inline bool FixturePixelsMatch(TColor A, TColor B) {
  if (A == B) return true;
  for (int shift = 0; shift < 24; shift += 8) {
    int d = static_cast<int>((A >> shift) & 0xFF) - static_cast<int>((B >> shift) & 0xFF);
    if (d > FixtureChannelTolerance || d < -FixtureChannelTolerance) return false;
  }
  return (A >> 24) == (B >> 24);
}

// The pixels where two pictures of one size differ (Match false), outside
// Skip; the first of them, row by row, in First (when given and there is one).
template <class F = std::equal_to<TColor>>
int CountDifferingPixels(const TBitmap* A, const TBitmap* B, TRect Skip = TRect(), TPoint* First = nullptr,
                         F Match = F()) {
  int differ = 0;
  for (Integer y = 0; y < A->Height(); ++y)
    for (Integer x = 0; x < A->Width(); ++x)
      if (!Skip.Contains(x, y) && !Match(A->GetPixel(x, y), B->GetPixel(x, y)) && differ++ == 0 && First)
        *First = {x, y};
  return differ;
}

// Compares Picture with <source>/<Dir>/<Name>.png (Dir relative to the
// source tree, such as "tests/stdctrls/fixtures"); pixels in Skip are left
// out of the comparison.
inline void ExpectFixturePicture(const TBitmap* Picture, const std::string& Dir, const std::string& Name,
                                 TRect Skip = TRect()) {
  const std::string path = std::string(ORV_SOURCE_DIR) + "/" + Dir + "/" + Name + ".png";
  const char* update = std::getenv("ORV_UPDATE_FIXTURES");
  if (update && std::string(update) == "1") {
    Picture->SaveToPNG(path);
    return;
  }
  TOwnedPtr<TBitmap> expected(new TBitmap());
  try {
    expected->LoadFromPNG(path);
  } catch (const Exception& e) {
    ADD_FAILURE() << "cannot read " << path << ": " << e.what();
    return;
  }
  EXPECT_EQ(expected->Width(), Picture->Width()) << Name;
  EXPECT_EQ(expected->Height(), Picture->Height()) << Name;
  if (expected->Width() == Picture->Width() && expected->Height() == Picture->Height()) {
    TPoint at;
    const int differ = CountDifferingPixels(expected.get(), Picture, Skip, &at, FixturePixelsMatch);
    EXPECT_EQ(differ, 0) << Name << ": pixels differ, the first at (" << at.X << ", " << at.Y << ")";
  }
}
