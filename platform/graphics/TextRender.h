// DrawText's work, apart from any canvas: breaking text into lines, prefix
// processing, alignment, clipping and drawing laid-out lines onto a target
// that blends coverage masks. DrawText and the canvas text members adapt a
// TCanvas to TTextTarget; tests and tools may draw into other targets.
#pragma once

#include "platform/graphics/TextEngine.h"

// Where RenderText draws. Coordinates are the target's own.
class TTextTarget {
 public:
  virtual ~TTextTarget() = default;
  // The area that may be drawn on; RenderText never touches pixels outside
  // it, so the calls below only ever get rectangles inside it.
  virtual TRect Bounds() const = 0;
  // Blends a coverage mask of W x H bytes, rows Stride bytes apart, in Color
  // (a plain 0x00BBGGRR colour) with its top-left pixel at (X, Y).
  virtual void Blend(Integer X, Integer Y, const uint8_t* Mask, Integer W, Integer H, Integer Stride,
                     TColor Color) = 0;
  // Fills R with the background (the brush of opaque text).
  virtual void FillBackground(const TRect& R) = 0;
};

class TCanvas;

// A canvas as a text target: draws on the canvas's bitmap in the canvas's
// coordinates, inside its clip and, when given, inside Limit as well.
class TCanvasTextTarget : public TTextTarget {
 public:
  explicit TCanvasTextTarget(TCanvas* Canvas);
  TCanvasTextTarget(TCanvas* Canvas, const TRect& Limit);
  TRect Bounds() const override { return FBounds; }
  void Blend(Integer X, Integer Y, const uint8_t* Mask, Integer W, Integer H, Integer Stride,
             TColor Color) override;
  void FillBackground(const TRect& R) override;

 private:
  TCanvas* FCanvas;
  TRect FBounds;
};

// How RenderText draws: the font, its colour (plain 0x00BBGGRR) and whether
// each line's extent is filled with the background first.
struct TTextStyle {
  TFontRequest Font;
  TColor Color = 0;
  bool Opaque = false;
};

// The most characters of one line that are laid out and drawn (and
// measured); the rest of a longer line is left out. No control is wide
// enough to show as many, and laying out costs memory by the character.
constexpr size_t MaxLineChars = 32768;

// DrawText's contract (see Text.h) on a target; a null Target measures only,
// as DT_CALCRECT does. Uses Engine for the fonts (EFontError when none).
Integer RenderText(TTextEngine& Engine, TTextTarget* Target, const TTextStyle& Style, const String& Text,
                   TRect& Rect, Cardinal Format);

// The extent of one line drawn as is (no prefixes, no line breaks): the
// advance width and the line height.
TPoint MeasureTextLine(TTextEngine& Engine, const TFontRequest& Font, const String& Text);

// Draws one line as is with its top-left at (X, Y), clipped only by the
// target; answers its advance width.
Integer RenderTextLine(TTextEngine& Engine, TTextTarget& Target, const TTextStyle& Style, Integer X, Integer Y,
                       const String& Text);
