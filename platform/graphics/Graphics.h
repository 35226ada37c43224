// The drawing half of the class library: regions, pens, brushes, bitmaps and
// the canvas that draws on them.
//
// Sections: exceptions; regions (TRegion and the handle functions); TPen and
// TBrush; TBitmap; TCanvas.
//
// Coordinates are integers, rectangles half-open (Right and Bottom left out).
// Every drawing call is exact to the pixel and safe for any argument: a
// rectangle that is empty, inverted, partly or wholly outside the target, or
// near the integer limits never touches memory outside the target bitmap.
//
// Pixels are stored as a device-independent bitmap has them: rows from the
// top, each row's bytes B, G, R (and A for 32 bits per pixel), rows padded to
// a multiple of four bytes. A colour read from a pixel is the plain TColor
// 0x00BBGGRR. Drawing on a 32-bit bitmap sets the A byte to 255.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/Classes.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Types.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

class TBitmap;
class TCanvas;

// A width and a height (the platform's SIZE).
struct TSize {
  Integer cx = 0;  // the width
  Integer cy = 0;  // the height

  friend bool operator==(const TSize&, const TSize&) = default;  // equal when both sides are
};

// ------------------------------------------------------------- exceptions ---

// Bad picture data (a file that is not a PNG, a truncated one, a file that
// cannot be read).
class EInvalidGraphic : public Exception { using Exception::Exception; };
// An operation the bitmap does not support (an unsupported pixel format, a
// scan line outside the bitmap, a size too large to allocate).
class EInvalidGraphicOperation : public Exception { using Exception::Exception; };

// ---------------------------------------------------------------- regions ---

// A set of pixels kept as bands: rectangles sorted by Top then Left that do
// not overlap; the rectangles of one band share Top and Bottom, and bands that
// would be identical one above the other are merged. So a rectangle is one
// rectangle, a rectangle minus a hole a handful, and intersecting a blit with
// a region yields a few rectangles. A value type; copies are independent.
class TRegion {
 public:
  TRegion() = default;  // empty
  // The pixels of r; an empty (or inverted) r gives an empty region.
  explicit TRegion(const TRect& r);
  // The platform's rounded rectangle: the box from (Left, Top) to (Right,
  // Bottom) with its last column and last row left out, each corner cut by
  // the quarter of a Width x Height ellipse. The region touches all four
  // sides of that box (an even-sized ellipse repeats its middle column or
  // row); a 5 x 5 ellipse removes the corner pixel and its two neighbours
  // along the edges. Coordinates given in the wrong order are swapped;
  // ellipse sizes larger than the box are clamped to it, so the cost follows
  // the corner rows whose span differs, never the size asked for; sizes
  // below 2 give square corners. A corner ellipse whose both radii pass
  // 2^19 would make over 2^20 bands: EOutOfResources "Region too complex"
  // (CreateRoundRectRgn and CreateEllipticRgn answer null).
  static TRegion RoundRect(Integer Left, Integer Top, Integer Right, Integer Bottom, Integer Width,
                           Integer Height);
  // The ellipse that fills the same box (last column and row left out): the
  // rounded rectangle whose corner ellipse is the whole box.
  static TRegion Ellipse(Integer Left, Integer Top, Integer Right, Integer Bottom);
  // The polygon as a clear-pen Polygon fills it (ALTERNATE or WINDING; other
  // modes give an empty region). Raises EOutOfResources past 2^20 bands.
  static TRegion Polygon(const TPoint* Points, size_t Count, Integer Mode);

  bool IsEmpty() const { return FRects.empty(); }  // true when the region holds no pixel
  // The smallest rectangle holding the region; an empty rectangle when empty.
  TRect Bounds() const { return FBounds; }
  // The region's rectangles, sorted by band (Top, then Left), none
  // overlapping.
  const std::vector<TRect>& Rects() const { return FRects; }
  bool Contains(Integer X, Integer Y) const;  // true when pixel (X, Y) lies in the region
  // True when some pixel of r lies in the region; a rectangle with its
  // corners in reverse order is taken with its edges swapped.
  bool Intersects(const TRect& r) const;

  TRegion Intersect(const TRegion& Other) const;  // the pixels in both regions
  TRegion Union(const TRegion& Other) const;  // the pixels in either region
  TRegion Subtract(const TRegion& Other) const;  // the pixels of this region that are not in Other
  TRegion Xor(const TRegion& Other) const;  // the pixels in exactly one of the two regions
  // Moves the region. Coordinates stop at the integer limits (what would be
  // pushed beyond them is cut off), so the region stays well-formed.
  void Offset(Integer DX, Integer DY);

  // Equal when both hold the same pixels (their bands are kept in one
  // canonical form).
  friend bool operator==(const TRegion& a, const TRegion& b) { return a.FRects == b.FRects; }

 private:
  friend struct TRegionOps;
  std::vector<TRect> FRects;
  TRect FBounds;
};

// Region handles in the platform's style. A handle names a region kept by the
// library until DeleteObject; an unknown or deleted handle (and null) is an
// error result (RGN_ERROR, FALSE, 0), never a crash.
using BOOL = int;
using HGDIOBJ = void*;  // any object handle DeleteObject takes (here: a region)
// A region handle: names a TRegion kept by the library until DeleteObject.
using HRGN = struct HRGN__*;
using HDC = TCanvas*;  // a canvas is its own device context

constexpr Integer RGN_AND = 1;  // CombineRgn mode: the intersection of the sources
constexpr Integer RGN_OR = 2;  // CombineRgn mode: their union
constexpr Integer RGN_XOR = 3;  // CombineRgn mode: the pixels in exactly one of them
constexpr Integer RGN_DIFF = 4;  // CombineRgn mode: Src1 less Src2
constexpr Integer RGN_COPY = 5;  // CombineRgn mode: a copy of Src1
// Region kinds answered by CombineRgn, SelectClipRgn, GetRgnBox.
constexpr Integer RGN_ERROR = 0;
constexpr Integer NULLREGION = 1;  // the region is empty
constexpr Integer SIMPLEREGION = 2;  // the region is one rectangle
constexpr Integer COMPLEXREGION = 3;  // the region is more than one rectangle

// A new handle of the rectangle (edges given in any order).
HRGN CreateRectRgn(Integer Left, Integer Top, Integer Right, Integer Bottom);
HRGN CreateRectRgnIndirect(const TRect& r);  // the same as CreateRectRgn of r's edges
// A new handle of TRegion::RoundRect; null when the region would be too
// complex.
HRGN CreateRoundRectRgn(Integer Left, Integer Top, Integer Right, Integer Bottom, Integer Width,
                        Integer Height);
// A new handle of TRegion::Ellipse; null when it would be too complex.
HRGN CreateEllipticRgn(Integer Left, Integer Top, Integer Right, Integer Bottom);
HRGN CreateEllipticRgnIndirect(const TRect& r);  // the same as CreateEllipticRgn of r's edges
// Polygon fill modes (the platform's values).
constexpr Integer ALTERNATE = 1;
constexpr Integer WINDING = 2;  // fills wherever the outline winds around a pixel
// The pixels a clear-pen Polygon of the points fills with Mode (ALTERNATE or
// WINDING). Null for a bad mode, fewer than one point, or a region that
// would need more than 2^20 bands (a slanted edge makes a band of every row).
HRGN CreatePolygonRgn(const TPoint* Points, Integer Count, Integer Mode);
// A new handle holding a copy of r.
HRGN CreateRegionHandle(const TRegion& r);
// Dest := Src1 op Src2 (Src2 unused for RGN_COPY). Dest must already exist
// and may be one of the sources. Answers the kind of the result, or RGN_ERROR
// (Dest unchanged) for a bad handle or mode.
Integer CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, Integer Mode);
// Releases a region handle; FALSE for a handle that is not a live region.
BOOL DeleteObject(HGDIOBJ Object);
// TRUE (1) when pixel (X, Y) lies in the region; FALSE for a bad handle.
BOOL PtInRegion(HRGN Rgn, Integer X, Integer Y);
// TRUE when some pixel of r lies in the region; FALSE for a bad handle.
BOOL RectInRegion(HRGN Rgn, const TRect& r);
BOOL EqualRgn(HRGN A, HRGN B);  // TRUE when both handles are live and hold the same pixels
// Sets *Box to the region's bounds (an empty rectangle for an empty region)
// and answers its kind; RGN_ERROR and Box untouched for a bad handle or null Box.
Integer GetRgnBox(HRGN Rgn, TRect* Box);
// Moves the region; answers its kind, or RGN_ERROR for a bad handle.
Integer OffsetRgn(HRGN Rgn, Integer DX, Integer DY);
// The region a handle names, or null for a bad handle. The pointer is valid
// until the handle is deleted or changed.
const TRegion* RegionOf(HRGN Rgn);
// Selects a copy of the region as the canvas's clip (null removes the clip).
// Answers the kind of the new clip, RGN_ERROR for a bad region handle (the
// clip is then unchanged) or a null canvas.
Integer SelectClipRgn(HDC DC, HRGN Rgn);

// -------------------------------------------------------- TPen and TBrush ---

// Pen styles. One pixel wide: psDash draws 18 pixels and leaves out 6,
// psDashDot 9 on, 6 off, 3 on, 6 off, psDashDotDot 9 on, then twice 3 off
// and 3 on, then 3 off, as the platform does; psDot draws every other pixel
// (the dotted focus look the library has always drawn). The pattern starts
// anew with each call and runs on along the sides of one figure, curved
// outlines counterclockwise from the left end of their top row (an arc from
// its start); a curved figure more than 65536 pixels wide or tall outlines
// solid, since following its outline would cost its size. Pens wider
// than one pixel draw every style but psClear solid, with round ends and
// joins; psInsideFrame keeps a wide pen of a closed figure (Rectangle,
// Ellipse, RoundRect, Chord, Pie) inside the figure's box and is psSolid
// otherwise.
enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// How the pen (and the brush of the shape calls) mixes with the pixels, bit
// by bit on the colour: P is the pen colour, D the pixel.
enum TPenMode : uint8_t {
  pmBlack,         // 0
  pmWhite,         // 1
  pmNop,           // D
  pmNot,           // not D
  pmCopy,          // P
  pmNotCopy,       // not P
  pmMergePenNot,   // P or not D
  pmMaskPenNot,    // P and not D
  pmMergeNotPen,   // not P or D
  pmMaskNotPen,    // not P and D
  pmMerge,         // P or D
  pmNotMerge,      // not (P or D)
  pmMask,          // P and D
  pmNotMask,       // not (P and D)
  pmXor,           // P xor D
  pmNotXor,        // not (P xor D)
};

// A pen: how lines and outlines are drawn (colour, style, width, mode). Every
// setter fires OnChange.
class TPen : public TPersistent {
  DECLARE_CLASS(TPen, TPersistent)

  // A new pen: clBlack, psSolid, width 1, pmCopy.
  TPen() = default;
  TColor Color() const { return FColor; }  // the line colour (resolved with ColorToRGB when drawn)
  void SetColor(TColor Value);  // sets the colour; fires OnChange
  TPenStyle Style() const { return FStyle; }  // the dash style (see TPenStyle)
  void SetStyle(TPenStyle Value);  // sets the style; fires OnChange
  // The width in pixels; values below 1 draw one pixel wide.
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);  // sets the width (below 1 draws one pixel); fires OnChange
  // The raster mode of lines and of the shape calls (their outline and their
  // fill); FillRect, FrameRect, FillRgn and FrameRgn always paint.
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);  // sets the mode; fires OnChange
  // Copies colour, style, width and mode from another TPen; fires OnChange once.
  void Assign(TPersistent* Source) override;

  TNotifyEvent OnChange;  // after every setter and Assign

 private:
  void Changed() { OnChange(this); }
  TColor FColor = clBlack;
  TPenStyle FStyle = psSolid;
  Integer FWidth = 1;
  TPenMode FMode = pmCopy;
};

// Hatched brushes draw their lines in the brush colour on an 8 x 8 pattern
// aligned to the canvas's (0, 0) and leave the pixels between them as they
// are: bsHorizontal row 3 of each 8, bsVertical column 4, bsFDiagonal the
// diagonal from the top left, bsBDiagonal the one from the bottom left,
// bsCross and bsDiagCross both of a kind.
enum TBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

// A brush: how areas are filled (colour and style). Every setter fires
// OnChange.
class TBrush : public TPersistent {
  DECLARE_CLASS(TBrush, TPersistent)

  // A new brush: clWhite, bsSolid.
  TBrush() = default;
  TColor Color() const { return FColor; }  // the fill colour (resolved with ColorToRGB when drawn)
  void SetColor(TColor Value);  // sets the colour; fires OnChange
  TBrushStyle Style() const { return FStyle; }  // solid, clear or one of the hatches
  void SetStyle(TBrushStyle Value);  // sets the style; fires OnChange
  void Assign(TPersistent* Source) override;

  TNotifyEvent OnChange;  // after every setter and Assign

 private:
  void Changed() { OnChange(this); }
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

// ---------------------------------------------------------------- TBitmap ---

// pfDevice means pf32bit here; the other formats below pf24bit are not
// supported (SetPixelFormat raises EInvalidGraphicOperation).
enum TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

// The most bytes of pixels a bitmap holds (its row stride times its height):
// a size or a decoded picture that needs more is refused.
constexpr Int64 MaxPixelBytes = 0x7FFFFFFF;

// A picture in memory: pf24bit or pf32bit pixels with a canvas of its own;
// loads and saves PNG. Copies share their pixels until one is written.
class TBitmap : public TPersistent {
  // Declared first, these lie beside TObject's own flag instead of taking a
  // word of their own: every bitmap (a page holds two) is a word smaller.
  TPixelFormat FPixelFormat = pf32bit;
  bool FTransparent = false;

  DECLARE_CLASS(TBitmap, TPersistent)

  // A new bitmap is empty (0 x 0), pf32bit, with its own canvas.
  TBitmap();

  Integer Width() const { return FWidth; }  // the width in pixels
  Integer Height() const { return FHeight; }  // the height in pixels
  void SetWidth(Integer Value) { SetSize(Value, FHeight); }  // SetSize with only the width changed
  void SetHeight(Integer Value) { SetSize(FWidth, Value); }  // SetSize with only the height changed
  // Resizes the bitmap. The pixels that old and new size share keep their
  // colour; new pixels are white. A negative size counts as 0. A size of
  // more than 2^31 bytes of pixels raises EInvalidGraphicOperation. Setting
  // the same size does nothing.
  void SetSize(Integer AWidth, Integer AHeight);
  // True when the bitmap has no pixel (width or height 0).
  bool Empty() const { return FWidth == 0 || FHeight == 0; }

  TPixelFormat PixelFormat() const { return FPixelFormat; }  // pf24bit or pf32bit
  // Switches between pf24bit and pf32bit keeping the picture (A becomes 255
  // when going to 32 bits); pfDevice means pf32bit; other formats raise
  // EInvalidGraphicOperation.
  void SetPixelFormat(TPixelFormat Value);
  // Bytes per pixel of the current format (3 or 4).
  Integer BytesPerPixel() const { return FPixelFormat == pf24bit ? 3 : 4; }
  // Bytes from one row to the next (the row width padded to four bytes).
  Integer ScanLineSize() const { return FStride; }
  // The bytes of row Y in the current format. Raises EInvalidGraphicOperation
  // "Scan line index out of range" for a Y outside 0 to Height - 1.
  // Copies made by Assign share their pixels until one of them is written:
  // the writable ScanLine first gives this bitmap pixels of its own, so a row
  // pointer is good for writing until the next Assign to or from this bitmap
  // (take it again after one). The const form reads what is shared.
  Byte* ScanLine(Integer Y);
  // The bytes of row Y for reading; raises as the writable form does.
  const Byte* ScanLine(Integer Y) const;

  // The bitmap's own canvas (owned by the bitmap), made on first use: many
  // bitmaps (copies, pictures of hidden pages) are never drawn on.
  TCanvas* Canvas() const;

  // Pixel colour (0x00BBGGRR) at (X, Y); CLR_INVALID outside. Unclipped,
  // unlike the canvas's Pixels.
  TColor GetPixel(Integer X, Integer Y) const;

  // Transparent drawing: when Transparent is set, TCanvas::Draw leaves out the
  // pixels of TransparentColor. TransparentColor answers the colour set with
  // SetTransparentColor, or, while it is clDefault (the default), the colour
  // of the bottom-left pixel.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);  // turns transparent drawing on or off; fires OnChange
  // The colour Draw leaves out: the one set, or while that is clDefault the
  // bottom-left pixel's.
  TColor TransparentColor() const;
  // Sets the colour left out (clDefault: the bottom-left pixel's); fires
  // OnChange.
  void SetTransparentColor(TColor Value);

  // Copy of another TBitmap: size, format, pixels and transparency. The pixels
  // are shared until either bitmap is written (canvas, writable ScanLine,
  // SetSize, SetPixelFormat, loading), so a copy costs nothing until then and
  // drawing on one never shows on the other. A null Source empties the
  // bitmap. Other classes raise the assignment error.
  void Assign(TPersistent* Source) override;
  // A value that changes, to one no bitmap held before, whenever the pixels,
  // the size or the format may have changed (every write access counts, so
  // it may also change when nothing did). Equal stamps mean an untouched
  // bitmap, which lets a screen or a cache skip what it already holds.
  uint64_t ChangeStamp() const { return FStamp; }
  // True when this bitmap and Other hold the same pixels because one was
  // assigned from the other and neither was written since (size, format and
  // transparency equal too); answered without reading a pixel.
  bool SharesPixelsWith(const TBitmap& Other) const;
  // Copy of the part Part of Source (cut to Source; an empty part empties
  // this bitmap): its size, Source's format and transparency, and its pixels
  // shared with Source, as Assign shares them, until either bitmap is
  // written. The rows keep Source's stride (ScanLineSize).
  void AssignPart(const TBitmap* Source, const TRect& Part);
  // Every pixel of this bitmap is about to be written, so its picture need
  // not be kept: when its pixels are shared with copies, it leaves them to
  // Spare (which keeps them alive for nothing else) and takes Spare's pixels
  // if they are its own and of the same size and format, else new ones. The
  // pixels are then unspecified until written; no pixel is copied.
  void PrepareOverwrite(TBitmap& Spare);

  // PNG. Loading replaces the picture: a PNG with transparency becomes
  // pf32bit with its alpha in the A bytes, any other becomes pf24bit.
  // Saving writes RGB for pf24bit and RGBA for pf32bit. Bad data, a file that
  // cannot be opened or written, raise EInvalidGraphic naming the file and
  // the system's reason and leave the bitmap unchanged. Only regular files
  // are read: a directory, a device (/dev/zero) or a pipe is refused before
  // reading. An empty bitmap cannot be saved (EInvalidGraphic).
  void LoadFromPNG(const String& FileName);
  // The same as LoadFromPNG from Size bytes in memory (EInvalidGraphic for
  // none).
  void LoadFromPNGData(const void* Data, size_t Size);
  // Writes the picture to FileName as PNG (EInvalidGraphic naming the file
  // and reason when it cannot).
  void SaveToPNG(const String& FileName) const;
  std::vector<Byte> SaveToPNGData() const;  // the bytes of the PNG file SaveToPNG would write
  // The size a PNG file's header announces, read without decoding the
  // picture, so that callers can refuse a picture too large for them before
  // anything is allocated. Raises as LoadFromPNG does for a file that is
  // missing, not regular, or has no valid PNG header.
  static TSize PNGFileSize(const String& FileName);

  // Fired after a change of size, format, transparency, Assign and loading
  // (not after drawing on the canvas).
  TNotifyEvent OnChange;

 protected:
  void Destroy() override;

 private:
  using TPixelStore = std::vector<uint32_t>;  // 32-bit words so that 32-bit pixels are accessed as words
  void Changed() { OnChange(this); }
  // The pixels for reading (null while there are none). A bitmap sized from
  // nothing holds no store until its pixels are first asked for (they are
  // white then): one whose first drawing covers it, or takes another's
  // pixels, is never filled.
  const uint32_t* ReadPixels() const {
    if (!FData && FWidth > 0 && FHeight > 0) MakeWhite();
    return FData ? FData->data() + FOffset : nullptr;
  }
  void MakeWhite() const;
  // The pixels for writing: a store shared with copies is copied first.
  uint32_t* WritePixels();
  void TakePixels(TPixelStore&& Data) {
    FData = std::make_shared<TPixelStore>(std::move(Data));
    FOffset = 0;
    Touch();
  }
  void Touch();
  Integer FWidth = 0;
  Integer FHeight = 0;
  Integer FStride = 0;
  TColor FTransparentColor = clDefault;
  mutable std::shared_ptr<TPixelStore> FData;  // shared by copies until one is written
  // Words from the store's start to pixel (0, 0): non-zero for a part of
  // another bitmap's pixels (AssignPart); 0 whenever FData is empty.
  size_t FOffset = 0;
  uint64_t FStamp = 0;
  mutable TCanvas* FCanvas = nullptr;

  friend class TCanvas;
  friend struct TBitmapAccess;
};

// ---------------------------------------------------------------- TCanvas ---

// The formats of TCanvas::TextRect, one for each DrawText flag.
enum TTextFormats : uint8_t {
  tfBottom, tfCalcRect, tfCenter, tfEditControl, tfEndEllipsis, tfPathEllipsis, tfExpandTabs, tfExternalLeading,
  tfLeft, tfModifyString, tfNoClip, tfNoPrefix, tfRight, tfRtlReading, tfSingleLine, tfTop, tfVerticalCenter,
  tfWordBreak, tfHidePrefix, tfNoFullWidthCharBreak, tfPrefixOnly, tfTabStop, tfWordEllipsis, tfComposited
};
// A set of text formats, as TCanvas::TextRect takes them.
using TTextFormat = TSet<TTextFormats>;

// Draws on a target bitmap. A bitmap's own canvas targets that bitmap; any
// canvas can be pointed at another bitmap (a window surface) with an origin
// and a base clip, so that a control draws on its parent's surface in its own
// coordinates. Everything drawn is clipped to the target's bounds, the base
// clip and the selected clip region. A canvas without a target draws nothing
// and reads CLR_INVALID.
//
// Colours of the pen, brush and font are resolved with ColorToRGB when used;
// of the result only the low three bytes count.
class TCanvas : public TPersistent {
  DECLARE_CLASS(TCanvas, TPersistent)

  // A canvas without a target.
  TCanvas();

  // Points the canvas at Bitmap: canvas point (x, y) is target pixel
  // (x + Origin.X, y + Origin.Y), and drawing is limited to Clip (in canvas
  // coordinates). The selected clip region is kept. Null Bitmap: no target.
  // The target must stay alive while the canvas draws on it; a bitmap's own
  // canvas dies with the bitmap.
  void SetTarget(TBitmap* Bitmap, TPoint Origin, const TRect& Clip);
  // The whole bitmap, origin (0, 0), no base clip.
  void SetTarget(TBitmap* Bitmap);
  TBitmap* Target() const { return FTarget; }  // the bitmap drawn on, or null
  TPoint Origin() const { return FOrigin; }  // where canvas point (0, 0) lies on the target
  // The device context of the canvas, for the region functions.
  HDC Handle() { return this; }

  TPen* Pen() const { return FPen; }  // the canvas's pen (owned; never null)
  TBrush* Brush() const { return FBrush; }  // the canvas's brush (owned; never null)
  TFont* Font() const { return FFont; }  // the canvas's font (owned; never null)
  // Copy the given object's settings (as assigning the property does).
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  // Copies Value's colour and style into the brush.
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }  // copies Value's settings into the font

  TPoint PenPos() const { return FPenPos; }  // where LineTo starts and TextOut ends
  void SetPenPos(TPoint Value) { FPenPos = Value; }  // moves the pen position without drawing
  // Moves the pen position to (X, Y) without drawing.
  void MoveTo(Integer X, Integer Y) { FPenPos = {X, Y}; }
  // A line from the pen position to (X, Y) with the pen, including the start
  // point and leaving out the end point; the pen position becomes (X, Y).
  // Horizontal, vertical and 45-degree lines are exact; other slopes step
  // along the longer axis and round the other coordinate to the nearest
  // pixel (halves away from the start). A dashed pen's pattern starts at the
  // start point; a pen wider than one pixel draws the line with round ends
  // (both points covered). A clear pen draws nothing.
  void LineTo(Integer X, Integer Y);

  // The colour of a pixel, CLR_INVALID outside the target or the clip.
  TColor Pixels(Integer X, Integer Y) const;
  // Paints one pixel; outside the target or the clip nothing happens.
  void SetPixels(Integer X, Integer Y, TColor Value);

  // Fills Rect with the brush (left and top edges in, right and bottom out).
  // A rectangle with Right < Left or Bottom < Top fills the same box as with
  // its edges swapped. A clear brush fills nothing, a hatched one its lines;
  // the pen's mode does not apply.
  void FillRect(const TRect& Rect);
  // A one-pixel frame inside Rect in the brush colour. An empty Rect or a
  // clear brush draws nothing.
  void FrameRect(const TRect& Rect);
  // Outlines the box (edges swapped into order first) with the pen, one pixel
  // inside it (right and bottom edges left out), and fills its interior with
  // the brush unless the brush is clear. With a clear pen the fill covers the
  // box less its last column and row. A dashed outline runs clockwise from
  // the top-left pixel, one pattern all around. A wide pen is centred on the
  // one-pixel outline (inside the box for psInsideFrame), its outer corners
  // rounded. The pen's mode applies to outline and fill. A 1 x 1 box with a
  // one-pixel pen draws nothing: its outline has no length.
  void Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2);
  // The same as Rectangle of Rect's edges.
  void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  // A dotted frame drawn by inverting every other pixel inside Rect; drawing
  // it twice restores the picture.
  void DrawFocusRect(const TRect& Rect);

  // Copies Bitmap with its top-left corner at (X, Y) (pixel for pixel, through
  // the clip; transparent pixels are left out when the bitmap is Transparent).
  // Null or empty bitmaps draw nothing. Drawing a bitmap onto its own canvas
  // is allowed.
  void Draw(Integer X, Integer Y, const TBitmap* Bitmap);
  // Copies the pixels of Source's Src rectangle (in Source's coordinates) to
  // the Dest rectangle of this canvas, through this canvas's clip (Source's
  // clip is not applied). Equal sizes copy pixel for pixel; other sizes
  // stretch by taking the nearest pixel. Pixels of Src that lie outside
  // Source's target leave their destination unchanged. Empty or inverted
  // rectangles and a null Source copy nothing. Source may be this canvas,
  // also with overlapping rectangles.
  void CopyRect(const TRect& Dest, TCanvas* Source, const TRect& Src);
  // Draws Bitmap stretched (nearest pixel) into Rect, through the clip, with
  // its transparent pixels left out when it is Transparent. Empty or inverted
  // rectangles and null or empty bitmaps draw nothing.
  void StretchDraw(const TRect& Rect, const TBitmap* Bitmap);

  // ---- shapes
  //
  // The shape calls outline with the pen and fill with the brush, as the
  // platform does: a figure given by a box (X1, Y1)-(X2, Y2) (corners in any
  // order) is outlined with a one-pixel pen inside columns X1 to X2 - 1 and
  // rows Y1 to Y2 - 1; with a clear pen its fill is one column and one row
  // smaller and covers exactly the region of the same shape (TRegion::Ellipse,
  // RoundRect, CreatePolygonRgn). The pen's Mode applies to outline and fill.
  // Positions are exact in 64-bit arithmetic; the work follows the clipped
  // area, so coordinates near the integer limits are cheap and safe.

  // The ellipse that fills the box (see the shapes above).
  void Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2);
  // The same as Ellipse of Rect's edges.
  void Ellipse(const TRect& Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  // A rectangle whose corners are quarters of an X3 x Y3 ellipse.
  void RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3);
  // A closed figure through the points (the last joined to the first),
  // filled by PolyFillMode. The points are canvas points, pixel centres: the
  // outline covers every point; with a clear pen the fill leaves out pixels
  // on the right and bottom edges, as rectangles do.
  void Polygon(const TPoint* Points, size_t Count);
  // The same as Polygon of the vector's points.
  void Polygon(const std::vector<TPoint>& Points) { Polygon(Points.data(), Points.size()); }
  // Lines through the points, the last point left out; the pen position is
  // not used or changed.
  void Polyline(const TPoint* Points, size_t Count);
  // The same as Polyline of the vector's points.
  void Polyline(const std::vector<TPoint>& Points) { Polyline(Points.data(), Points.size()); }
  // Cubic Bezier curves: the first point, then three points (two control
  // points and an end point) per curve; any other count draws nothing. The
  // curves are drawn as lines through points along them.
  void PolyBezier(const TPoint* Points, size_t Count);
  // The same as PolyBezier of the vector's points.
  void PolyBezier(const std::vector<TPoint>& Points) { PolyBezier(Points.data(), Points.size()); }
  // Part of the ellipse of the box: counterclockwise (as seen on the screen)
  // from where the ray from the centre through (X3, Y3) meets it to where the
  // ray through (X4, Y4) does; the same ray twice means the whole ellipse.
  // Arc draws the curve only; Chord closes it with the line between its ends
  // and fills it; Pie closes it with the two radii and fills it (the radii
  // meet at the centre pixel, which the outline includes).
  void Arc(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4);
  // See Arc above: the arc closed by the line between its ends, filled.
  void Chord(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4);
  // See Arc above: the arc closed by two radii, filled.
  void Pie(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4);
  // How Polygon fills a figure that crosses itself: ALTERNATE (the default)
  // fills between odd and even crossings, WINDING wherever the outline winds
  // around the pixel. Other values are ignored.
  Integer PolyFillMode() const { return FPolyFillMode; }
  void SetPolyFillMode(Integer Value);  // ALTERNATE or WINDING; any other value is ignored
  // Smooth edges for Ellipse and RoundRect (off by default, when the exact
  // pixels of the platform are drawn): each pixel on the edge mixes pen,
  // brush and what was there by how much of it the shape covers (sixteen
  // samples a pixel). Hatched brushes and pen modes other than pmCopy draw
  // the exact shapes.
  bool AntiAlias() const { return FAntiAlias; }
  // Turns smooth edges for Ellipse and RoundRect on or off.
  void SetAntiAlias(bool Value) { FAntiAlias = Value; }

  // ---- regions and inversion
  //
  // Paints a region (canvas coordinates) with the brush (its hatch honoured);
  // a bad handle or a clear brush paints nothing.
  void FillRgn(HRGN Region);
  // Paints the region itself (canvas coordinates) with the brush.
  void FillRgn(const TRegion& Region);
  // Paints the inner border of a region with the brush: the pixels that lie
  // less than Width pixels across or Height pixels down from its outside.
  // Sizes below 1 paint nothing.
  void FrameRgn(HRGN Region, Integer Width, Integer Height);
  // Paints the inner border of the region itself (see above).
  void FrameRgn(const TRegion& Region, Integer Width, Integer Height);
  // Inverts the colour of every pixel of Rect (edges swapped into order).
  void InvertRect(const TRect& Rect);

  // Text with the canvas font (implemented with the text engine, Text.cpp).
  // TextOut draws Text with its top-left at (X, Y), filling its extent with
  // the brush first when the brush is solid, and moves the pen position to
  // the end of the text.
  void TextOut(Integer X, Integer Y, const String& Text);
  // The width of Text on one line with the canvas font, in pixels.
  Integer TextWidth(const String& Text);
  // The height of one line of Text with the canvas font, in pixels.
  Integer TextHeight(const String& Text);
  // The width and height of Text on one line with the canvas font.
  TSize TextExtent(const String& Text);
  // Text drawn as TextOut does with its top-left at (X, Y), but clipped to
  // Rect, which is first filled with the brush unless the brush is clear.
  // The pen position stays where it was.
  void TextRect(const TRect& Rect, Integer X, Integer Y, const String& Text);
  // DrawText (Text.h) of Text in Rect with the format's flags: tfCalcRect
  // measures and sets Rect, the other formats are the DT_ flags of the same
  // name. A format is passed as a TTextFormat value (TTextFormat{tfCenter,
  // tfSingleLine}); DrawText's flags as a Cardinal.
  void TextRect(TRect& Rect, String& Text, TTextFormat Format);
  // DrawText of Text in Rect with DT_* flags (Text.h); DT_CALCRECT measures
  // and sets Rect.
  void TextRect(TRect& Rect, const String& Text, Cardinal Format);

  // Blends an 8-bit coverage mask onto the target: mask byte 0 leaves the
  // pixel, 255 paints Color, values between mix Color and the pixel by
  // coverage / 255 (rounded). The mask's top-left lands at canvas point
  // (X, Y); row r of the mask starts at Mask + r * Stride. Honours origin,
  // bounds, base clip, selected region and, when given, the further clip
  // rectangle Clip (canvas coordinates). Null Mask or non-positive sizes do
  // nothing.
  void BlendCoverage(Integer X, Integer Y, const uint8_t* Mask, Integer Width, Integer Height,
                     Integer Stride, TColor Color, const TRect* Clip = nullptr);

  // The bounds of everything that can be drawn now, in canvas coordinates:
  // the target's bounds, the base clip and the selected region intersected.
  TRect ClipRect() const;
  // Selects a copy of Region as the clip region, in canvas coordinates; null
  // removes it. Answers the kind of the new clip (NULLREGION, SIMPLEREGION,
  // COMPLEXREGION), or RGN_ERROR for a bad handle (clip unchanged).
  Integer SelectClipRgn(HRGN Region);
  // Selects a copy of Region as the clip region (canvas coordinates); null
  // removes it. Answers the new clip's kind.
  Integer SelectClipRgn(const TRegion* Region);
  // Removes the clip region (answers the kind of the clip left: the bounds
  // and base clip).
  Integer SelectClipRgn(std::nullptr_t) { return SelectClipRgn(static_cast<const TRegion*>(nullptr)); }
  // The selected clip region, or null when there is none.
  const TRegion* ClipRegion() const { return FHasClipRegion ? &FClipRegion : nullptr; }

 protected:
  void Destroy() override;

 private:
  // The rectangles (target coordinates) that may be drawn, sorted by band;
  // recomputed when the target's size, the origin, the base clip or the
  // region change.
  const std::vector<TRect>& Clip() const;
  void InvalidateClip() { FClipValid = false; }

  TBitmap* FTarget = nullptr;
  TPoint FOrigin;
  bool FHasBaseClip = false;
  TRect FBaseClip;
  bool FHasClipRegion = false;
  TRegion FClipRegion;
  mutable bool FClipValid = false;
  mutable Integer FClipTargetW = -1;
  mutable Integer FClipTargetH = -1;
  mutable std::vector<TRect> FClipRects;
  mutable TRect FClipBounds;

  TPen* FPen = nullptr;
  TBrush* FBrush = nullptr;
  TFont* FFont = nullptr;
  TPoint FPenPos;
  Integer FPolyFillMode = 1;  // ALTERNATE
  bool FAntiAlias = false;

  // Draws a wide pen along a path of canvas points (closed: back to the
  // first), as one area, so each pixel is painted once.
  void WidePath(const TPoint* Points, size_t Count, bool Closed);
  void DrawFigure(const struct TShapeFigure& Figure);

  friend class TBitmap;
  friend struct TCanvasAccess;
};
