// DrawText and the canvas text members: a TCanvas seen as a text target.
#include "platform/graphics/Text.h"

#include "platform/graphics/Graphics.h"
#include "platform/graphics/TextRender.h"

namespace {

class TCanvasTarget : public TTextTarget {
 public:
  explicit TCanvasTarget(TCanvas* Canvas) : FCanvas(Canvas) {}
  TRect Bounds() const override { return FCanvas->ClipRect(); }
  void Blend(Integer X, Integer Y, const uint8_t* Mask, Integer W, Integer H, Integer Stride,
             TColor Color) override {
    FCanvas->BlendCoverage(X, Y, Mask, W, H, Stride, Color);
  }
  void FillBackground(const TRect& R) override { FCanvas->FillRect(R); }

 private:
  TCanvas* FCanvas;
};

TTextStyle StyleOf(const TCanvas* Canvas) {
  TTextStyle s;
  s.Font = TFontRequest::From(*Canvas->Font());
  s.Color = ColorToRGB(Canvas->Font()->Color()) & 0x00FFFFFF;
  s.Opaque = Canvas->Brush()->Style() == bsSolid;
  return s;
}

}  // namespace

Integer DrawText(TCanvas* Canvas, const String& Text, TRect& Rect, Cardinal Format) {
  if (!Canvas) return 0;
  TTextStyle style = StyleOf(Canvas);
  if (Format & DT_CALCRECT) return RenderText(TTextEngine::Default(), nullptr, style, Text, Rect, Format);
  TCanvasTarget target(Canvas);
  return RenderText(TTextEngine::Default(), &target, style, Text, Rect, Format);
}

void TCanvas::TextOut(Integer X, Integer Y, const String& Text) {
  TCanvasTarget target(this);
  Integer width = RenderTextLine(TTextEngine::Default(), target, StyleOf(this), X, Y, Text);
  MoveTo(WrapAdd(X, width), Y);
}

Integer TCanvas::TextWidth(const String& Text) { return TextExtent(Text).cx; }

Integer TCanvas::TextHeight(const String& Text) { return TextExtent(Text).cy; }

TSize TCanvas::TextExtent(const String& Text) {
  TPoint p = MeasureTextLine(TTextEngine::Default(), TFontRequest::From(*FFont), Text);
  return {p.X, p.Y};
}
