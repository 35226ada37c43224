// DrawText and the canvas text members: a TCanvas seen as a text target.
#include "platform/graphics/Text.h"

#include "platform/graphics/Graphics.h"
#include "platform/graphics/TextRender.h"

// Turns canvas text calls into calls on the shared text engine. DrawText and the members build a
// style from the canvas's font and brush, wrap the canvas in a target whose bounds are taken at
// construction, and hand both to the renderer, which writes back through Blend and FillBackground.
// Measuring needs no target.
TCanvasTextTarget::TCanvasTextTarget(TCanvas* Canvas) : FCanvas(Canvas), FBounds(Canvas->ClipRect()) {}

TCanvasTextTarget::TCanvasTextTarget(TCanvas* Canvas, const TRect& Limit)
    : FCanvas(Canvas), FBounds(IntersectRect(Canvas->ClipRect(), Limit)) {}

void TCanvasTextTarget::Blend(Integer X, Integer Y, const uint8_t* Mask, Integer W, Integer H, Integer Stride,
                              TColor Color) {
  FCanvas->BlendCoverage(X, Y, Mask, W, H, Stride, Color);
}

void TCanvasTextTarget::FillBackground(const TRect& R) { FCanvas->FillRect(R); }

namespace {

Cardinal FlagsOf(TTextFormat f) {
  // Indexed by the ordinal of TTextFormats, so the order must match that enumeration. Entries 2
  // and 14 together give 0x01 | 0x20 = 0x21; DT_LEFT, DT_TOP and the last entry add no bits.
  static constexpr Cardinal flags[] = {
      DT_BOTTOM,      DT_CALCRECT,  DT_CENTER,     DT_EDITCONTROL,       DT_END_ELLIPSIS, DT_PATH_ELLIPSIS,
      DT_EXPANDTABS,  DT_EXTERNALLEADING, DT_LEFT, DT_MODIFYSTRING,      DT_NOCLIP,       DT_NOPREFIX,
      DT_RIGHT,       DT_RTLREADING, DT_SINGLELINE, DT_TOP,              DT_VCENTER,      DT_WORDBREAK,
      DT_HIDEPREFIX,  DT_NOFULLWIDTHCHARBREAK, DT_PREFIXONLY, DT_TABSTOP, DT_WORD_ELLIPSIS, 0};
  Cardinal out = 0;
  for (size_t i = 0; i < sizeof(flags) / sizeof(flags[0]); ++i)
    if (f.Contains(static_cast<TTextFormats>(i))) out |= flags[i];
  return out;
}

TTextStyle StyleOf(const TCanvas* Canvas) {
  TTextStyle s;
  s.Font = TFontRequest::From(*Canvas->Font());
  s.Color = ColorToRGB(Canvas->Font()->Color()) & 0x00FFFFFF;
  s.Opaque = Canvas->Brush()->Style() == bsSolid;
  return s;
}

}  // namespace

Integer DrawText(TCanvas* Canvas, const String& Text, TRect& Rect, Cardinal Format) {
  // Must come before StyleOf, which dereferences the canvas.
  if (!Canvas) return 0;
  TTextStyle style = StyleOf(Canvas);
  // A null target means measure only; the canvas still supplies the font.
  if (Format & DT_CALCRECT) return RenderText(TTextEngine::Default(), nullptr, style, Text, Rect, Format);
  TCanvasTextTarget target(Canvas);
  return RenderText(TTextEngine::Default(), &target, style, Text, Rect, Format);
}

void TCanvas::TextOut(Integer X, Integer Y, const String& Text) {
  TCanvasTextTarget target(this);
  Integer width = RenderTextLine(TTextEngine::Default(), target, StyleOf(this), X, Y, Text);
  // Leaves the pen at the end of the text, on the same Y: X = 10 and a width of 25 give 35.
  MoveTo(WrapAdd(X, width), Y);
}

Integer TCanvas::TextWidth(const String& Text) { return TextExtent(Text).cx; }

Integer TCanvas::TextHeight(const String& Text) { return TextExtent(Text).cy; }

TSize TCanvas::TextExtent(const String& Text) {
  TPoint p = MeasureTextLine(TTextEngine::Default(), TFontRequest::From(*FFont), Text);
  return {p.X, p.Y};
}

void TCanvas::TextRect(const TRect& Rect, Integer X, Integer Y, const String& Text) {
  // Any brush but a clear one fills here, whereas StyleOf counts only a solid one as opaque.
  // Filling comes first, or it would cover the glyphs.
  if (FBrush->Style() != bsClear) FillRect(Rect);
  TCanvasTextTarget target(this, Rect);
  TTextStyle style = StyleOf(this);
  style.Opaque = false;  // the brush has filled all of Rect
  RenderTextLine(TTextEngine::Default(), target, style, X, Y, Text);
}

// Text binds to a const reference in DrawText, so it stays unchanged even with DT_MODIFYSTRING;
// Rect can change with DT_CALCRECT.
void TCanvas::TextRect(TRect& Rect, String& Text, TTextFormat Format) { DrawText(this, Text, Rect, FlagsOf(Format)); }

void TCanvas::TextRect(TRect& Rect, const String& Text, Cardinal Format) { DrawText(this, Text, Rect, Format); }
