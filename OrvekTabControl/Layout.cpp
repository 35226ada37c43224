// The strip's layout: measures, page box, band and tab area, slots, arrow
// cells and zones, end patch, and the places of a tab's content.
//
// Arithmetic is signed 32-bit with wrap-around (the library is built with
// -fwrapv); the only division uses TabStepDivisor, which is never below 1.
#include "OrvekTabControl/Layout.h"

#include <algorithm>

// Turns a copy of the control's settings into pixel coordinates, without drawing or changing those
// settings. The constructor fixes the page box, and SetArrows then supplies the arrow state that
// the slots, tab area, visible span, arrow hit test and end patch read, so it has to run before
// they are asked. A tab's geometry starts in Slot as an anchor with signed extents, becomes an
// ordered rectangle here, and such a box then feeds the caption, image, close button and focus
// line calculations. Back and forward are logical directions: mirroring a horizontal strip swaps
// the sides they lie on.
TRect TOrvekTabSlot::Rect() const {
  Integer x1 = X + EX;
  Integer y1 = Y + EY;
  return {std::min(X, x1), std::min(Y, y1), std::max(X, x1), std::max(Y, y1)};
}

TOrvekTabLayout::TOrvekTabLayout(const TOrvekTabSettings& Settings) : S(Settings) {
  const Integer T = Thickness();
  // The box first takes the whole area inside the margins, then gives up the strip's thickness.
  // Its origin moves only for a strip above or to the left. With height 200, no margins and tabs
  // 20 high, the box is 180 high and starts at y 20 above, or y 0 below.
  FBox = {S.MarginLeft, S.MarginTop, S.Width - S.MarginLeft - S.MarginRight, S.Height - S.MarginTop - S.MarginBottom};
  if (IsHorizontal()) {
    FBox.Height -= S.TabsHeight;
    if (S.Position == bpAbove) FBox.Y = S.MarginTop + S.TabsHeight;
  } else {
    FBox.Width -= T;
    if (S.Position == bpLeft) FBox.X = S.MarginLeft + T;
  }
}

// Until this is called the layout has no arrows and the default size. The page box, Room and
// MaxTabOffset do not depend on the arrows, so they stay valid across the call.
void TOrvekTabLayout::SetArrows(Integer ArrowSize, bool Back, bool Forward) {
  FArrowSize = ArrowSize;
  FBack = Back;
  FForward = Forward;
}

// Static, so a caller can decide whether to measure the arrows before it has a layout. An absent
// arrow adds no width: with just the forward arrow present, Slots answers false and EndPatch true.
bool TOrvekTabLayout::SizeMatters(TOrvekTabArrowUse Use, bool Back, bool Forward) {
  switch (Use) {
    case TOrvekTabArrowUse::Slots: return Back;
    case TOrvekTabArrowUse::EndPatch: return Forward;
    case TOrvekTabArrowUse::Cells: return true;
    case TOrvekTabArrowUse::Zones:
    case TOrvekTabArrowUse::All: break;
  }
  return Back || Forward;
}

// ------------------------------------------------------- strip measures ---

Integer TOrvekTabLayout::TabLength() const { return IsHorizontal() || S.RotateTabs ? S.TabsWidth : S.TabsHeight; }

// An unrotated side strip swaps the roles of the two sizes. Tabs set to 100 by 20 on the left are
// 20 long and 100 thick; with RotateTabs they are 100 long and 20 thick, as on a horizontal strip.
Integer TOrvekTabLayout::Thickness() const { return IsHorizontal() || S.RotateTabs ? S.TabsHeight : S.TabsWidth; }

Integer TOrvekTabLayout::TabStepDivisor() const { return std::max<Integer>(TabStep(), 1); }

Integer TOrvekTabLayout::Room() const {
  if (IsHorizontal()) return S.Width - S.MarginLeft - S.MarginRight - RoomInset;
  return S.Height - S.MarginTop - S.MarginBottom - RoomInset;
}

// The result leaves as many whole tabs in view as the room holds. Ten tabs of length 100 step by
// 101; in a room of 292 two fit, so the largest offset is 8. Tabs shorter in total than the room
// give 0, which also keeps the unsigned cast from seeing a negative count when the room is not
// negative.
Cardinal TOrvekTabLayout::MaxTabOffset(Integer Shown) const {
  const Integer s = TabStepDivisor(), r = Room();
  if (Shown * s - r < 0) return 0;
  return Cardinal(Shown - r / s);
}

// ------------------------------------------------------------------ page ---

TRect TOrvekTabLayout::PageRect() const {
  // A box at (0, 0) of 100 by 80 gives edges 1, 1, 98, 78. DisplayFrame takes one pixel off the
  // right and bottom where this takes two, so the two are not interchangeable.
  return {FBox.X + 1, FBox.Y + 1, FBox.X + FBox.Width - 2, FBox.Y + FBox.Height - 2};
}

TRect TOrvekTabLayout::DisplayFrame() const {
  TRect f{S.MarginLeft + 1, S.MarginTop + 1, S.MarginRight + 1, S.MarginBottom + 1};
  switch (S.Position) {
    case bpAbove: f.Top += S.TabsHeight; break;
    case bpBelow: f.Bottom += S.TabsHeight; break;
    case bpLeft: f.Left += Thickness(); break;
    case bpRight: f.Right += Thickness(); break;
  }
  return f;
}

// ------------------------------------------------------------- hit zones ---

TOrvekTabSpan TOrvekTabLayout::Band() const {
  // Both bounds count, so the band spans T + 1 coordinates. Above, with no top margin and T = 20,
  // it is 0 to 20, and row 20 is already the page box's first row.
  const Integer T = Thickness();
  switch (S.Position) {
    case bpAbove: return {S.MarginTop, S.MarginTop + T};
    case bpBelow: return {S.Height - S.MarginBottom - T, S.Height - S.MarginBottom};
    case bpLeft: return {S.MarginLeft, S.MarginLeft + T};
    default: return {S.Width - S.MarginRight - T, S.Width - S.MarginRight};
  }
}

bool TOrvekTabLayout::InBand(Integer X, Integer Y) const { return Band().Includes(IsHorizontal() ? Y : X); }

TOrvekTabSpan TOrvekTabLayout::TabArea() const {
  // Pads from the margins: the lead-in, widened by a present arrow.
  const Integer backPad = FBack ? FArrowSize + LeadIn : LeadIn;
  const Integer forwardPad = FForward ? FArrowSize + LeadIn : LeadIn;
  if (!IsHorizontal()) return {S.MarginTop + backPad, S.Height - S.MarginBottom - forwardPad};
  // The pads follow the arrows to their physical sides. With width 300, no margins and just a back
  // arrow of 10, the area is 14 to 296, or 4 to 286 when mirrored.
  const Integer leftPad = IsMirrored() ? forwardPad : backPad;
  const Integer rightPad = IsMirrored() ? backPad : forwardPad;
  return {S.MarginLeft + leftPad, S.Width - S.MarginRight - rightPad};
}

Integer TOrvekTabLayout::ArrowAt(Integer X, Integer Y) const {
  // The start-side cell first; a match in the other replaces it.
  Integer code = hiNone;
  for (bool endSide : {false, true}) {
    // Mirroring makes the right cell the back arrow, so the side and the direction differ there.
    // Vertical strips keep forward at the bottom whatever RightToLeft says.
    const bool forward = IsHorizontal() ? endSide != IsMirrored() : endSide;
    if (!(forward ? FForward : FBack)) continue;
    // Only the coordinate along the strip is tested; the caller must have checked InBand first.
    if (ArrowCell(forward).Zone.StrictlyIncludes(IsHorizontal() ? X : Y))
      code = forward ? hiForwardArrow : hiBackArrow;
  }
  return code;
}

Integer TOrvekTabLayout::ShownIndexAt(Integer X, Integer Y) const {
  const TOrvekTabSpan area = TabArea();
  const Integer along = IsHorizontal() ? X : Y;
  if (!area.Includes(along)) return hiNone;
  // The distance from the start of the area, never negative here.
  const Integer d = IsMirrored() ? area.To - along : along - area.From;
  // The pixel between two tabs counts to the earlier one, since the divisor includes it. With the
  // area starting at 4, a step of 101 and TabOffset 3, x = 110 gives 106 / 101 + 3 = 4. The result
  // is not limited to the number of shown tabs, so callers must check it before using it as an
  // index.
  return d / TabStepDivisor() + Integer(S.TabOffset);
}

// ----------------------------------------------------------------- slots ---

TOrvekTabSlot TOrvekTabLayout::Slot(Integer k) const {
  const Integer L = TabLength(), T = Thickness();
  const Integer B = FBack ? FArrowSize : 0;
  // A negative k gives a negative step, which places the slot before the first one instead of
  // failing.
  const Integer step = k * TabStep();
  TOrvekTabSlot s;
  if (IsHorizontal()) {
    if (IsMirrored()) {
      // Anchored at the right edge, one pixel further in than a reflection.
      s.X = S.Width - S.MarginRight - (LeadIn + 1) - B - step;
      s.EX = -L;
    } else {
      s.X = S.MarginLeft + LeadIn + B + step;
      s.EX = L;
    }
    if (S.Position == bpAbove) {
      s.Y = S.MarginTop;
      s.EY = T;
    } else {
      // One row further in than the margin edge, so that the tab meets the page box as drawn,
      // without its last row. With height 200, no margins and T = 20, the tab covers rows 179 to
      // 198 and the drawn box ends at row 178. A strip on the right does the same with columns.
      s.Y = S.Height - S.MarginBottom - 1;
      s.EY = -T;
    }
  } else {
    if (S.Position == bpLeft) {
      s.X = S.MarginLeft;
      s.EX = T;
    } else {
      s.X = S.Width - S.MarginRight - 1;
      s.EX = -T;
    }
    s.Y = S.MarginTop + LeadIn + B + step;
    s.EY = L;
  }
  return s;
}

TRect TOrvekTabLayout::ClampedTabRect(Integer k) const {
  TRect r = Slot(k).Rect();
  // The upper limit wins when margins larger than the control put lo above hi, a case in which
  // std::clamp would be undefined. Edges are clamped separately, so a slot wholly outside
  // collapses to an empty rectangle on the border.
  auto clamp = [](Integer v, Integer lo, Integer hi) { return std::min(std::max(v, lo), hi); };
  r.Left = clamp(r.Left, S.MarginLeft, S.Width - S.MarginRight);
  r.Right = clamp(r.Right, S.MarginLeft, S.Width - S.MarginRight);
  r.Top = clamp(r.Top, S.MarginTop, S.Height - S.MarginBottom);
  r.Bottom = clamp(r.Bottom, S.MarginTop, S.Height - S.MarginBottom);
  return r;
}

TOrvekTabSpan TOrvekTabLayout::VisibleSpan() const {
  const Integer B = FBack ? FArrowSize : 0, F = FForward ? FArrowSize : 0;
  // The far end uses EndGap, not LeadIn, so the span stops one pixel before the tab area does. It
  // must stay in step with EndPatch, which begins where this span ends.
  if (!IsHorizontal()) return {S.MarginTop + LeadIn + B, S.Height - S.MarginBottom - EndGap - F};
  if (IsMirrored()) return {S.MarginLeft + EndGap + F, S.Width - S.MarginRight - LeadIn - B};
  return {S.MarginLeft + LeadIn + B, S.Width - S.MarginRight - EndGap - F};
}

bool TOrvekTabLayout::IsVisible(const TRect& Box) const {
  const TOrvekTabSpan span = VisibleSpan();
  const Integer from = IsHorizontal() ? Box.Left : Box.Top, to = IsHorizontal() ? Box.Right : Box.Bottom;
  // A half-open overlap test: a box that starts exactly at span.To is out, and an empty box is
  // never visible.
  return from < to && from < span.To && to > span.From;
}

TRect64 TOrvekTabLayout::CaptionArea(const TRect& Box) const {
  const Integer TML = S.TextMarginLeft, TMR = S.TextMarginRight;
  const Integer TMT = S.TextMarginTop, TMB = S.TextMarginBottom;
  Integer w, h, x, y;
  if (!IsRotated()) {
    w = Box.Width() - TML - TMR;
    h = Box.Height() - TMT - TMB;
    x = Box.Left + TML;
    y = Box.Top + TMT;
  } else {
    // w and h are screen extents, so the text's left and right margins now reduce the height. On
    // the left strip the caption begins at the bottom: in a 20 by 100 box with margins left 6,
    // right 4, top 2 and bottom 3, the area is 15 by 90, placed 2 from the left and 4 from the
    // top.
    w = Box.Width() - TMT - TMB;
    h = Box.Height() - TML - TMR;
    x = Box.Left + (S.Position == bpLeft ? TMT : TMB);
    y = Box.Top + (S.Position == bpLeft ? TMR : TML);
  }
  if (w <= 0 || h <= 0) return {};
  return TRect64::At(x, y, w, h);
}

TRect64 TOrvekTabLayout::ImageArea(const TRect& Box) const {
  if (!S.HasImages) return {};
  const Integer IW = S.ImageWidth, IH = S.ImageHeight;
  const Integer ITP = S.ImageTangentialPosition, INP = S.ImageNormalPosition;
  Integer x, y;
  if (!IsRotated()) {
    x = S.RightToLeft ? Box.Right - ITP - IW : Box.Left + ITP;
    y = Box.Top + INP;
  } else {
    // The normal offset counts from the tab's outer edge on both sides, as the top of the turned
    // caption faces left on a left strip and right on a right one.
    x = S.Position == bpLeft ? Box.Left + INP : Box.Right - INP - IW;
    // Measured along the tab from the end at which the caption begins.
    const bool fromBottom = (S.Position == bpLeft) != S.RightToLeft;
    y = fromBottom ? Box.Bottom - ITP - IH : Box.Top + ITP;
  }
  return TRect64::At(x, y, IW, IH);
}

TRect64 TOrvekTabLayout::CloseButton(const TRect& Box, Integer W, Integer H) const {
  const Integer CTP = S.CloseButtonTangentialPosition, CNP = S.CloseButtonNormalPosition;
  const bool rotatedLeft = S.RotateTabs && S.Position == bpLeft;
  const bool rotatedRight = S.RotateTabs && S.Position == bpRight;
  // The default is the right end at the top; the cases below move the button to the end of the tab
  // opposite the caption's start. CTP applies to x and CNP to y even on rotated tabs, whereas
  // ImageArea swaps its two offsets there.
  Integer x = Box.Right - CTP - W;
  if (((IsHorizontal() || !S.RotateTabs) && S.RightToLeft) || rotatedLeft) x = Box.Left + CTP;
  Integer y = Box.Top + CNP;
  if ((rotatedLeft && S.RightToLeft) || (rotatedRight && !S.RightToLeft)) y = Box.Bottom - CNP - H;
  return TRect64::At(x, y, W, H);
}

// The line runs one pixel inside the tab's outer edge, the one away from the page. For a box from
// 4 to 104 above the page it goes from 6 to 102, so the last pixel drawn is 101.
void TOrvekTabLayout::FocusLine(const TRect& Box, TPoint& From, TPoint& To) const {
  const Integer L = Box.Left, Top = Box.Top, R = Box.Right, B = Box.Bottom;
  switch (S.Position) {
    case bpAbove: From = {L + 2, Top + 1}, To = {R - 2, Top + 1}; break;
    case bpBelow: From = {L + 2, B - 2}, To = {R - 2, B - 2}; break;
    case bpLeft: From = {L + 1, Top + 2}, To = {L + 1, B - 2}; break;
    case bpRight: From = {R - 2, Top + 2}, To = {R - 2, B - 2}; break;
  }
}

// ------------------------------------------------ arrows and end patch ---

TOrvekTabArrowCell TOrvekTabLayout::ArrowCell(bool Forward) const {
  const Integer W = S.Width, H = S.Height;
  const Integer ML = S.MarginLeft, MR = S.MarginRight, MT = S.MarginTop, MB = S.MarginBottom;
  const Integer T = Thickness(), A = FArrowSize;
  TOrvekTabArrowCell c;
  if (IsHorizontal()) {
    // The back arrow sits at the start edge: the left cell, or the right one
    // when mirrored.
    const bool right = Forward != IsMirrored();
    const Integer top = S.Position == bpAbove ? MT : H - MB - T;
    const Integer glyphY = S.Position == bpAbove ? MT + T / 2 : H - MB - T / 2;
    if (right) {
      c.Rect = Bounds(W - MR - LeadIn - A, top + 1, A, T - 2);
      c.Direction = adRight;
      c.Glyph = {W - MR - ArrowGlyphEndInset, glyphY};
      // Zone bounds are tested strictly, so the hover range is narrower than the cell. With width
      // 300, no right margin and A = 10, the cell covers 286 to 295 while the pointer hovers it
      // from 287 to 295.
      c.Zone = {W - MR - A - LeadIn, W - MR - LeadIn};
    } else {
      c.Rect = Bounds(ML + ArrowCellInset, top + 1, A, T - 2);
      c.Direction = adLeft;
      c.Glyph = {ML + LeadIn, glyphY};
      c.Zone = {ML + LeadIn, ML + LeadIn + A};
    }
  } else {
    const Integer left = S.Position == bpLeft ? ML : W - MR - T;
    const Integer glyphX = S.Position == bpLeft ? ML + T / 2 : W - MR - T / 2;
    if (Forward) {
      c.Rect = Bounds(left + 1, H - MB - LeadIn - A, T - 2, A);
      c.Direction = adDown;
      c.Glyph = {glyphX, H - MB - ArrowGlyphEndInset};
      c.Zone = {H - MB - A - LeadIn, H - MB - LeadIn};
    } else {
      c.Rect = Bounds(left + 1, MT + ArrowCellInset, T - 2, A);
      c.Direction = adUp;
      c.Glyph = {glyphX, MT + LeadIn};
      c.Zone = {MT + LeadIn, MT + LeadIn + A};
    }
  }
  return c;
}

TRect64 TOrvekTabLayout::EndPatch() const {
  const Integer W = S.Width, H = S.Height, T = Thickness();
  const Integer F = FForward ? FArrowSize : 0;
  Integer w, h, left, top;
  switch (S.Position) {
    case bpAbove:
    case bpBelow:
      // The margin is included so that the patch reaches the control's edge. With width 300, no
      // margins and a forward arrow of 10, it is 15 wide and starts at 285, exactly VisibleSpan's
      // end.
      w = (S.RightToLeft ? S.MarginLeft : S.MarginRight) + F + EndGap;
      h = (S.Position == bpAbove ? S.MarginTop : S.MarginBottom) + T;
      left = S.RightToLeft ? 0 : W - w;
      // The extra pixel matches the slots of a strip below, which are anchored one row further in;
      // the right strip's patch shifts by a column for the same reason.
      top = S.Position == bpAbove ? 0 : H - h - 1;
      break;
    case bpLeft:
      w = S.MarginLeft + T;
      h = S.MarginBottom + F + EndGap;
      left = 0;
      top = H - h;
      break;
    default:  // bpRight
      w = S.MarginRight + T;
      h = S.MarginBottom + F + EndGap;
      left = W - w - 1;
      top = H - h;
      break;
  }
  if (w <= 0 || h <= 0) return {};
  // Only the part inside the control can be taken and restored.
  return TRect64::At(left, top, w, h).Intersect({0, 0, W, H});
}

TRect TOrvekTabLayout::UncoveredPart(const TRect64& Button, const TRect64& Patch) {
  const TRect64 cover = Button.Intersect(Patch);
  if (cover.IsEmpty()) return Button.Saturated();
  // The patch runs across the whole strip, so in practice the largest band
  // beside it is all of the uncovered part.
  const TRect64 bands[] = {
      {Button.Left, Button.Top, cover.Left, Button.Bottom},
      {cover.Right, Button.Top, Button.Right, Button.Bottom},
      {Button.Left, Button.Top, Button.Right, cover.Top},
      {Button.Left, cover.Bottom, Button.Right, Button.Bottom},
  };
  TRect64 best{};
  Int64 bestArea = 0;
  // A button spanning x 280 to 288 under a patch starting at 285 keeps the left band, 5 pixels
  // wide. On equal areas the earlier band stays, in the order left, right, top, bottom.
  for (const TRect64& b : bands) {
    if (b.IsEmpty()) continue;
    const Int64 area = b.Width() * b.Height();
    if (area > bestArea) {
      best = b;
      bestArea = area;
    }
  }
  // Every band is empty when the patch covers the button completely, and the result is then an
  // empty rectangle.
  if (bestArea == 0) return TRect{};
  return best.Saturated();
}
