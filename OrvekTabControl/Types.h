// The tab control's enumerations and the element codes of its hover and
// press state.
#pragma once

#include <cstdint>

#include "platform/base/Types.h"

enum TOrvekTabGradientDirection : uint8_t { gdHorizontal, gdVertical };
enum TOrvekTabButtonsPosition : uint8_t { bpAbove, bpBelow, bpLeft, bpRight };
enum TOrvekTabArrowDirection : uint8_t { adUp, adDown, adLeft, adRight };
enum TOrvekTabButtonState : uint8_t { bsNormal, bsOver, bsPressed };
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
constexpr Integer hiBackArrow = -2;
constexpr Integer hiForwardArrow = -3;
constexpr Integer hiCloseButton = -4;
