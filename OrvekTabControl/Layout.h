// The tab control's layout: where every element of the strip and the page
// box lies, computed from a copy of the settings that place them. Painting,
// the hit test, the tab-control messages and the command-line renderer all
// read it, so that what is drawn and what answers the mouse agree; every
// constant of the strip is named here once.
//
// A layout is a value: computed afresh on each request and never stored by
// the control (which keeps only its page rectangle, its scroll position and
// the close button's rectangle as the renderer last drew it). Arithmetic is
// signed 32-bit with wrap-around, as the control's is; rectangles whose
// corners may leave the 32-bit range are given in 64 bits.
#pragma once

#include <vector>

#include "OrvekTabControl/Types.h"
#include "platform/graphics/PixelView.h"

// One tab slot: an anchor point and two signed extents. The slot covers the
// rectangle between the anchor and the anchor plus the extents; a negative
// extent runs to the left or upwards, so the rectangle then ends just before
// the anchor.
struct TOrvekTabSlot {
  Integer X = 0;  // the anchor's x, in the control's client coordinates
  Integer Y = 0;  // the anchor's y, in the control's client coordinates
  Integer EX = 0;  // the extent from the anchor across x (negative: to the left)
  Integer EY = 0;  // the extent from the anchor across y (negative: upwards)

  // The slot's rectangle with its edges in ascending order.
  TRect Rect() const;
  // Equal when anchor and extents are.
  friend bool operator==(const TOrvekTabSlot&, const TOrvekTabSlot&) = default;
};

// A range of coordinates along or across the strip.
struct TOrvekTabSpan {
  Integer From = 0;  // the first coordinate of the range
  Integer To = 0;  // the last coordinate of the range (included)
  // From <= V <= To.
  bool Includes(Integer V) const { return From <= V && V <= To; }
  // From < V < To.
  bool StrictlyIncludes(Integer V) const { return From < V && V < To; }
};

// A scroll arrow's cell: the rectangle handed to OnDrawArrow and filled while
// the arrow is hovered, the direction its chevrons point, the point at which
// the built-in chevrons are drawn, and the zone along the strip in which the
// pointer hovers it (bounds left out).
struct TOrvekTabArrowCell {
  TRect Rect;  // the cell's rectangle, in client coordinates
  TOrvekTabArrowDirection Direction = adLeft;  // where its chevrons point
  TPoint Glyph;  // the point the built-in chevrons are drawn at
  TOrvekTabSpan Zone;  // the range along the strip in which the pointer hovers it (bounds left out)
};

// The settings a layout is computed from, as the control holds them (sizes
// and margins read as signed values).
struct TOrvekTabSettings {
  Integer Width = 0, Height = 0;  // the control's size in pixels
  Integer MarginLeft = 0, MarginRight = 0, MarginTop = 0, MarginBottom = 0;  // margins around the box and strip
  Integer TabsWidth = 0, TabsHeight = 0;  // a tab's size as set
  TOrvekTabButtonsPosition Position = bpAbove;  // the side of the page box the strip lies on
  // On a side strip, tabs turned a quarter (their width runs along the
  // strip).
  bool RotateTabs = false;
  // BiDiMode is bdRightToLeft (and no other mode).
  bool RightToLeft = false;
  Integer TextMarginLeft = 0, TextMarginRight = 0, TextMarginTop = 0, TextMarginBottom = 0;  // the caption's margins in a tab
  Integer ImageTangentialPosition = 0, ImageNormalPosition = 0;  // image offsets in a tab, along and across the strip
  Integer CloseButtonTangentialPosition = 0, CloseButtonNormalPosition = 0;  // close button offsets, along and across the strip
  // The image list's image size; HasImages false without a list.
  bool HasImages = false;
  Integer ImageWidth = 0, ImageHeight = 0;  // the size of one image of the list
  Cardinal TabOffset = 0;  // the scroll position: how many shown tabs lie before the first slot
  // Equal when every setting is.
  friend bool operator==(const TOrvekTabSettings&, const TOrvekTabSettings&) = default;
};

// The page box: the area that margins and strip leave free. The box drawn
// covers it less its last column and row.
struct TOrvekTabBox {
  Integer X = 0, Y = 0, Width = 0, Height = 0;  // the page box, client coordinates
};

// A drawn tab: its page, its slot and box, and where its content goes.
struct TOrvekTabPlace {
  Integer PageIndex = -1;  // the page's index among all pages (not only the shown ones)
  TOrvekTabSlot Slot;  // the tab's slot
  TRect Box;  // the tab's box, as drawn
  TRect64 Caption;      // empty without positive size
  TRect64 Image;        // empty without an image list
  TRect64 CloseButton;  // for the active tab while the close button is drawn, else empty
};

// What a reader of a layout takes from its arrows, which tells whether the
// arrows' size moves it: the slots move with a present back arrow, the end
// patch and the visible span with a present forward arrow, the tab area and
// the hover zones with either, and an arrow's cell always (the cell is as
// large as the size). All: everything of the strip.
enum class TOrvekTabArrowUse { Slots, EndPatch, Zones, Cells, All };

// Where everything of the strip and the page box lies for one set of
// settings; SetArrows adds the scroll arrows, and the control fills Places.
class TOrvekTabLayout {
 public:
  // Start edge to the first slot (the back arrow's width comes on top); also
  // the distance from the margins to the arrows' hover zones.
  static constexpr Integer LeadIn = 4;
  // The visible span ends this far before the end edge (and the forward
  // arrow's width further); the end patch covers the rest.
  static constexpr Integer EndGap = 5;
  // The strip's length less the room counted for fitting tabs; a tab size
  // must stay below the room.
  static constexpr Integer RoomInset = 8;
  // From the start edge to the left (top) arrow cell.
  static constexpr Integer ArrowCellInset = 3;
  // From the end edge to the right (bottom) arrow's glyph point.
  static constexpr Integer ArrowGlyphEndInset = 6;
  // The page box is at least this wide and high.
  static constexpr Integer MinPageExtent = 3;
  // The page box's corners are rounded by an ellipse this wide and high.
  static constexpr Integer PageBoxCorner = 5;
  // A scroll arrow's size unless CustomArrow lets OnMeasureArrow set one.
  static constexpr Integer DefaultArrowSize = 10;
  // The close button's size unless CustomClose lets OnMeasureCloseButton set
  // one.
  static constexpr Integer DefaultCloseButtonSize = 8;

  // The layout without arrows: strip measures, page box and band.
  explicit TOrvekTabLayout(const TOrvekTabSettings& Settings);
  // The arrows: their size A and which of them are present.
  void SetArrows(Integer ArrowSize, bool Back, bool Forward);
  // True when the arrow size moves what Use reads while the arrows Back and
  // Forward are present; where it does not, the size need not be asked for.
  static bool SizeMatters(TOrvekTabArrowUse Use, bool Back, bool Forward);

  // The settings the layout was computed from.
  const TOrvekTabSettings& Settings() const { return S; }
  Integer ArrowSize() const { return FArrowSize; }  // the arrows' size as SetArrows set it
  bool HasBackArrow() const { return FBack; }  // whether the back arrow is present
  bool HasForwardArrow() const { return FForward; }  // whether the forward arrow is present

  // ---- strip measures
  bool IsHorizontal() const { return S.Position == bpAbove || S.Position == bpBelow; }
  // A side strip whose tabs are turned a quarter.
  bool IsRotated() const { return !IsHorizontal() && S.RotateTabs; }
  // A horizontal strip laid out from right to left.
  bool IsMirrored() const { return IsHorizontal() && S.RightToLeft; }
  // Tab length L (along the strip) and strip thickness T (across it).
  Integer TabLength() const;
  Integer Thickness() const;  // see TabLength
  // From one slot to the next: the tab length and a pixel between tabs.
  Integer TabStep() const { return TabLength() + 1; }
  // The tab step as a divisor: never below 1, so a tab length below 1 counts
  // each pixel of the strip as one tab.
  Integer TabStepDivisor() const;
  // Room R: the strip's length counted for fitting tabs.
  Integer Room() const;
  // The largest scroll position for Shown shown tabs.
  Cardinal MaxTabOffset(Integer Shown) const;
  // Whether a tab size V along an axis of Extent pixels (less margins) is
  // too long for the room, and the longest that fits.
  static bool TooLongForRoom(Integer V, Integer Extent) { return V >= Extent - RoomInset; }
  // See TooLongForRoom: the longest tab size that fits.
  static Integer LongestFitting(Integer Extent) { return Extent - RoomInset - 1; }

  // ---- page
  const TOrvekTabBox& PageBox() const { return FBox; }
  // One pixel inside the page box on the left and top, two on the right and
  // bottom (the box's last column and row are not drawn).
  TRect PageRect() const;
  // The frame from the control's rectangle to its display area: the margins,
  // the box's one pixel, and the strip on its side (Right and Bottom are
  // thicknesses).
  TRect DisplayFrame() const;

  // ---- hit zones
  // The strip's band across the strip, bounds included.
  TOrvekTabSpan Band() const;
  bool InBand(Integer X, Integer Y) const;  // true when (X, Y) lies in the strip's band
  // The tab area along the strip, bounds included, between the pads that
  // the present arrows widen.
  TOrvekTabSpan TabArea() const;
  // The shown position of the tab under (X, Y) inside the band, or -1 off
  // the tab area.
  Integer ShownIndexAt(Integer X, Integer Y) const;
  // hiBackArrow or hiForwardArrow when (X, Y) inside the band lies in a
  // present arrow's zone, else hiNone.
  Integer ArrowAt(Integer X, Integer Y) const;

  // ---- slots and tabs
  // Slot k (k = shown position - TabOffset). Slot 0 is the first slot;
  // negative k lie before it.
  TOrvekTabSlot Slot(Integer k) const;
  // Slot k's rectangle clamped to the area inside the margins.
  TRect ClampedTabRect(Integer k) const;
  // The visible span along the strip (Left/Top included, Right/Bottom left
  // out as coordinates along the strip): from the lead-in to the end patch.
  TOrvekTabSpan VisibleSpan() const;
  bool IsVisible(const TRect& Box) const;  // true when some of Box lies in the visible span
  // The caption area of a tab; empty without positive size.
  TRect64 CaptionArea(const TRect& Box) const;
  // The image's place in a tab; empty without an image list.
  TRect64 ImageArea(const TRect& Box) const;
  // The close button's place in the active tab for a button W x H.
  TRect64 CloseButton(const TRect& Box, Integer W, Integer H) const;
  // The focus line of the active tab (end point left out).
  void FocusLine(const TRect& Box, TPoint& From, TPoint& To) const;

  // ---- arrows and end patch
  // The cell of the back (Forward false) or forward arrow, present or not.
  TOrvekTabArrowCell ArrowCell(bool Forward) const;
  // Where the walk's tabs are cut off at the far end, restored after the
  // walk so that the forward arrow is drawn on the background; may reach
  // outside the control, empty without positive size.
  TRect64 EndPatch() const;
  // The part of a close button that an end patch (EndPatch()) leaves on
  // screen: the largest band of it beside the patch.
  static TRect UncoveredPart(const TRect64& Button, const TRect64& Patch);

  // The tabs that lie at least partly in the visible span, in strip order
  // (filled by TOrvekTabControl::Layout()).
  std::vector<TOrvekTabPlace> Places;

 private:
  TOrvekTabSettings S;
  TOrvekTabBox FBox;
  Integer FArrowSize = DefaultArrowSize;
  bool FBack = false;
  bool FForward = false;
};
