// Layout geometry and tab scrolling: the page rectangle, the strip's
// measures, the scroll range and position, tab slots, arrow cells and the
// tab rectangle by page index. Nothing here is stored except FPageRect and
// FTabOffset; every caller (renderer, hit test, message interface) asks again.
//
// Arithmetic is signed 32-bit with wrap-around (the library is built with
// -fwrapv); the only divisions use TabStepDivisor, which is never below 1.
#include <algorithm>
#include <cstdint>

#include "OrvekTabControl/OrvekTabControl.h"

TRect TOrvekTabSlot::Rect() const {
  Integer x1 = X + EX;
  Integer y1 = Y + EY;
  return {std::min(X, x1), std::min(Y, y1), std::max(X, x1), std::max(Y, y1)};
}

// ------------------------------------------------------- strip measures ---

bool TOrvekTabControl::IsMirrored() const { return IsHorizontalStrip() && BiDiMode() == bdRightToLeft; }

Integer TOrvekTabControl::TabLength() const {
  if (IsHorizontalStrip() || FRotateTabs) return Integer(FTabsWidth);
  return Integer(FTabsHeight);
}

Integer TOrvekTabControl::StripThickness() const {
  if (IsHorizontalStrip() || FRotateTabs) return Integer(FTabsHeight);
  return Integer(FTabsWidth);
}

Integer TOrvekTabControl::TabStepDivisor() const { return std::max<Integer>(TabStep(), 1); }

Integer TOrvekTabControl::StripRoom() const {
  if (IsHorizontalStrip()) return Width() - Integer(FMarginLeft) - Integer(FMarginRight) - 8;
  return Height() - Integer(FMarginTop) - Integer(FMarginBottom) - 8;
}

// ------------------------------------------------------------ page rect ---

void TOrvekTabControl::UpdatePageRect() {
  Integer a = Width() - Integer(FMarginLeft) - Integer(FMarginRight);
  Integer b = Height() - Integer(FMarginTop) - Integer(FMarginBottom);
  Integer left = Integer(FMarginLeft);
  Integer top = Integer(FMarginTop);
  if (IsHorizontalStrip()) b -= Integer(FTabsHeight);
  else a -= StripThickness();
  if (FTabsPosition == bpAbove) top += Integer(FTabsHeight);
  else if (FTabsPosition == bpLeft) left += StripThickness();
  // One pixel inside the area left by margins and strip; the page box shows
  // one pixel on each side of the page.
  FPageRect = {left + 1, top + 1, left + a - 2, top + b - 2};
}

void TOrvekTabControl::AdjustClientRect(TRect& Rect) { Rect = FPageRect; }

// ------------------------------------------------------------- scrolling ---

Integer TOrvekTabControl::GetArrowSize() const {
  Integer size = DefaultArrowSize;
  if (FCustomArrow && FOnMeasureArrow.Assigned()) {
    FOnMeasureArrow(const_cast<TOrvekTabControl*>(this), size);
    // -fwrapv: the absolute value of the most negative integer is itself.
    if (size < 0) size = -size;
  }
  return size;
}

Cardinal TOrvekTabControl::GetMaxTabOffset() {
  Integer n = GetShownTabCount();
  Integer s = TabStepDivisor();
  Integer r = StripRoom();
  if (n * s - r < 0) return 0;
  return Cardinal(n - r / s);
}

bool TOrvekTabControl::CanScrollForward() {
  // GetMaxTabOffset(n) is 0 while n * s - r < 0, then n - r div s: with no
  // wrap-around for any n up to the page count it never decreases as n
  // grows, so counting can stop at the first shown tab that makes it exceed
  // the offset. Otherwise (design mode counts no tabs; sizes near the
  // integer limits) it is asked in full.
  const int64_t pages = GetPageCount(), s = TabStepDivisor(), r = StripRoom();
  const int64_t limit = INT32_MAX;
  if (IsDesigning() || pages * s - r > limit || -r > limit || pages - r / s > limit)
    return GetMaxTabOffset() > FTabOffset;
  auto exceeds = [&](int64_t n) { return n * s - r >= 0 && n - r / s > int64_t(FTabOffset); };
  if (FFocusButton) FFocusButton->SendToBack();
  int64_t n = 0;
  if (exceeds(n)) return true;
  for (Integer i = 1; i < ControlCount(); ++i)
    if (ChildSheet(i)->TabVisible() && exceeds(++n)) return true;
  return false;
}

Integer TOrvekTabControl::GetFittingTabCount() { return GetShownTabCount() - Integer(GetMaxTabOffset()); }

void TOrvekTabControl::SetTabOffset(Cardinal Value) {
  Cardinal limit = GetMaxTabOffset();
  FTabOffset = Value > limit ? limit : Value;
  RedrawBuffer();
}

void TOrvekTabControl::ScrollToActiveTab() {
  if (!FActiveTab) return;
  Integer fit = GetFittingTabCount();
  Integer p = FActiveTab->GetShownIndex();
  if (p < Integer(FTabOffset)) SetTabOffset(Cardinal(p));
  if (p >= Integer(FTabOffset) + fit) SetTabOffset(Cardinal(p - fit + 1));
}

// ----------------------------------------------------------------- slots ---

TOrvekTabSlot TOrvekTabControl::GetTabSlot(Integer k) const {
  const Integer W = Width(), H = Height();
  const Integer ML = Integer(FMarginLeft), MR = Integer(FMarginRight);
  const Integer MT = Integer(FMarginTop), MB = Integer(FMarginBottom);
  const Integer L = TabLength(), T = StripThickness();
  const Integer B = CanScrollBack() ? GetArrowSize() : 0;
  const Integer step = k * TabStep();
  TOrvekTabSlot s;
  switch (FTabsPosition) {
    case bpAbove:
    case bpBelow:
      if (IsMirrored()) {
        // Anchored at the right edge, one pixel further in than a reflection.
        s.X = W - MR - (TabLeadIn + 1) - B - step;
        s.EX = -L;
      } else {
        s.X = ML + TabLeadIn + B + step;
        s.EX = L;
      }
      if (FTabsPosition == bpAbove) {
        s.Y = MT;
        s.EY = T;
      } else {
        s.Y = H - MB - 1;
        s.EY = -T;
      }
      break;
    case bpLeft:
    case bpRight:
      if (FTabsPosition == bpLeft) {
        s.X = ML;
        s.EX = T;
      } else {
        s.X = W - MR - 1;
        s.EX = -T;
      }
      s.Y = MT + TabLeadIn + B + step;
      s.EY = L;
      break;
  }
  return s;
}

TRect TOrvekTabControl::GetTabRect(Integer PageIndex) {
  Integer k = GetPage(PageIndex)->GetShownIndex() - Integer(FTabOffset);
  TRect r = GetTabSlot(k).Rect();
  const Integer ML = Integer(FMarginLeft), MR = Integer(FMarginRight);
  const Integer MT = Integer(FMarginTop), MB = Integer(FMarginBottom);
  auto clamp = [](Integer v, Integer lo, Integer hi) { return std::min(std::max(v, lo), hi); };
  r.Left = clamp(r.Left, ML, Width() - MR);
  r.Right = clamp(r.Right, ML, Width() - MR);
  r.Top = clamp(r.Top, MT, Height() - MB);
  r.Bottom = clamp(r.Bottom, MT, Height() - MB);
  return r;
}

// ----------------------------------------------------------- arrow cells ---

TOrvekTabArrowCell TOrvekTabControl::GetArrowCell(bool Forward) const {
  const Integer W = Width(), H = Height();
  const Integer ML = Integer(FMarginLeft), MR = Integer(FMarginRight);
  const Integer MT = Integer(FMarginTop), MB = Integer(FMarginBottom);
  const Integer TH = Integer(FTabsHeight), T = StripThickness();
  const Integer A = GetArrowSize();
  TOrvekTabArrowCell c;
  if (IsHorizontalStrip()) {
    // The back arrow sits at the start edge: the left cell, or the right one
    // when mirrored.
    bool right = Forward != IsMirrored();
    Integer top = FTabsPosition == bpAbove ? MT : H - MB - TH;
    Integer glyphY = FTabsPosition == bpAbove ? MT + TH / 2 : H - MB - TH / 2;
    if (right) {
      c.Rect = Bounds(W - MR - 4 - A, top + 1, A, TH - 2);
      c.Direction = adRight;
      c.Glyph = {W - MR - 6, glyphY};
    } else {
      c.Rect = Bounds(ML + 3, top + 1, A, TH - 2);
      c.Direction = adLeft;
      c.Glyph = {ML + 4, glyphY};
    }
  } else {
    Integer left = FTabsPosition == bpLeft ? ML : W - MR - T;
    Integer glyphX = FTabsPosition == bpLeft ? ML + T / 2 : W - MR - T / 2;
    if (Forward) {
      c.Rect = Bounds(left + 1, H - MB - 4 - A, T - 2, A);
      c.Direction = adDown;
      c.Glyph = {glyphX, H - MB - 6};
    } else {
      c.Rect = Bounds(left + 1, MT + 3, T - 2, A);
      c.Direction = adUp;
      c.Glyph = {glyphX, MT + 4};
    }
  }
  return c;
}
