// Painting the tab control's parts: each is a function of a canvas (drawing
// on a bitmap), the rectangle it fills and the state it shows, so that the
// renderer composes them and a test can paint one on a small bitmap.
#pragma once

#include "OrvekTabControl/Layout.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/PixelView.h"
#include "platform/graphics/Text.h"

// What one render paints with, taken as the render starts (a handler that
// changes any of it renders again, which ends that render).
struct TOrvekTabPaintState {
  // The colours as drawn: their three low bytes.
  TColor BackColor1 = 0, BackColor2 = 0, BoxColor1 = 0, BoxColor2 = 0;
  TColor ArrowColor = 0, OverColor = 0, CloseButtonColor = 0, FocusLineColor = 0;
  TOrvekTabButtonsPosition Position = bpAbove;
  // Background gradient lines run horizontally (gdHorizontal): the corners
  // of a tab take the background beside them, else above or below them.
  bool HorizontalBackground = true;
  // The element under the mouse (hiNone, a page index, or a button code)
  // and whether the left button is held.
  Integer HotItem = hiNone;
  bool LeftButtonDown = false;
  // The control itself has the input focus (the focus line), or the hidden
  // focus button has it (the close button's focus rectangle).
  bool Focused = false;
  bool CloseFocused = false;
  // DrawText flags of the captions.
  Cardinal CaptionFormat = DT_LEFT;

  // The active tab's fill: the box colour at the edge of the page box that
  // the tab touches, so that tab and box join without a seam.
  TColor ActiveFill() const { return Position == bpAbove || Position == bpLeft ? BoxColor1 : BoxColor2; }
  // The state an arrow or the close button (Code) is drawn in.
  TOrvekTabButtonState ButtonState(Integer Code) const {
    if (HotItem != Code) return bsNormal;
    return LeftButtonDown ? bsPressed : bsOver;
  }
};

// One tab as a render draws it.
struct TOrvekTabTabState {
  Integer PageIndex = -1;
  bool Active = false;
  // Under the mouse; the active tab is drawn as active all the same.
  bool Hot = false;
};

// The soft shadow beside an edge, as darkening factors: the line next to the
// edge and the line beyond it, each a first pixel and then a run. The page
// box and the active tab share it.
struct TOrvekTabShadowLine {
  Byte First, Run;
};
constexpr TOrvekTabShadowLine OrvekTabShadowLines[2] = {{50, 75}, {25, 50}};
// The shadow round a bottom-right corner pixel (dx, dy from it, factor).
struct TOrvekTabShadowDot {
  Integer DX, DY;
  Byte Factor;
};
constexpr TOrvekTabShadowDot OrvekTabCornerShadow[4] = {{0, 0, 75}, {1, 1, 50}, {2, 1, 25}, {1, 2, 25}};

class TOrvekTabPainter {
 public:
  // The page box's soft shadow along its right and bottom edges, outside
  // the visible box, darkening what lies there (inside Clip only, when
  // given).
  static void PageBoxShadow(TBitmap* Target, const TOrvekTabBox& Box, const TRect* Clip = nullptr);
  // A tab's box: the fill, its two outer corners rounded against the
  // background, and the two junction pixels where it meets the page box.
  static void TabBox(TCanvas* Canvas, const TRect& Box, TColor Fill, const TOrvekTabPaintState& State);
  // The active tab's soft shadow: right side, bottom side, bottom-right
  // corner, as its strip has them.
  static void TabShading(TBitmap* Target, const TRect& Box, TOrvekTabButtonsPosition Position);
  // A line from From up to To (left out) in Color.
  static void FocusLine(TCanvas* Canvas, TPoint From, TPoint To, TColor Color);
  // The built-in scroll arrow: two chevrons, each two pixels thick, the first
  // with its tip at (X, Y), pointing in Direction.
  static void ArrowGlyph(TCanvas* Canvas, Integer X, Integer Y, TOrvekTabArrowDirection Direction, TColor Color);
  // The built-in close cross in the 8 x 7 pixels from (X, Y); with the
  // dotted focus rectangle round it when Focused.
  static void CloseGlyph(TCanvas* Canvas, Integer X, Integer Y, TColor Color, bool Focused);

  // ---- reach: all that each part above may read or write, for the
  // renderer's bookkeeping (what a render changed, what a hover render keeps,
  // what the end patch covers). The reach table test holds each part to it.

  // TabBox's: the box with one pixel round it except on the page box's side
  // (the corner samples and the junction pixels); a box only a few pixels
  // wide or high has its corners cross each other, which then reach up to
  // three pixels past its edges.
  static TRect64 TabBoxReach(const TRect& Box, TOrvekTabButtonsPosition Position);
  // TabShading's: the runs beside and below the box as it draws them, which
  // for a box only a few pixels wide or high pass its far edges.
  static TRect64 TabShadingReach(const TRect& Box, TOrvekTabButtonsPosition Position);
  static TRect64 FocusLineReach(TPoint From, TPoint To);
  // ArrowGlyph's: the chevrons reach 8 pixels from their tip.
  static TRect64 ArrowGlyphReach(Integer X, Integer Y) { return TRect64::At(Int64(X) - 9, Int64(Y) - 9, 19, 19); }
  // CloseGlyph's: the cross and its focus rectangle.
  static TRect64 CloseGlyphReach(Integer X, Integer Y) { return TRect64::At(Int64(X) - 2, Int64(Y) - 2, 13, 12); }
};
