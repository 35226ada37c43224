// The tab control's enumerations and the element codes of its hover and
// press state.
#pragma once

#include <cstdint>

#include "platform/base/Types.h"

// Which way a gradient background runs: gdHorizontal in horizontal lines from
// top to bottom, gdVertical in vertical lines from left to right.
enum TOrvekTabGradientDirection : uint8_t { gdHorizontal, gdVertical };
// The side of the page box the tab strip lies on (TabsPosition).
enum TOrvekTabButtonsPosition : uint8_t { bpAbove, bpBelow, bpLeft, bpRight };
// Where an arrow glyph points (the strip's scroll arrows; OnDrawArrow is
// told).
enum TOrvekTabArrowDirection : uint8_t { adUp, adDown, adLeft, adRight };
// The look of a scroll arrow or the close button: at rest, under the pointer,
// or held down.
enum TOrvekTabButtonState : uint8_t { bsNormal, bsOver, bsPressed };
// A set of the control's eight colours: csWindows from the system colours
// (resolved when applied), nine named schemes, or csCustom, the colours as
// they were set one by one.
enum TOrvekTabColorScheme : uint8_t {
  csWindows,
  csBlue,
  csOlive,
  csSilver,
  csSky,
  csBlack,
  csOrange,
  csPurple,
  csGreen,
  csRed,
  csCustom,
};

// Element codes of the hover and press state: a page index (0 or more) for a
// tab, or one of these.
constexpr Integer hiNone = -1;
constexpr Integer hiBackArrow = -2;  // the arrow that scrolls back towards the first tabs
constexpr Integer hiForwardArrow = -3;  // the arrow that scrolls on towards the last tabs
constexpr Integer hiCloseButton = -4;  // the close button on the active tab
