// Keeps a canvas's pen and brush across drawing that changes them: drawing
// code handed a canvas it does not own (an event handler, a glyph routine)
// leaves it as it found it.
#pragma once

#include "platform/graphics/Graphics.h"

// Restores the canvas's pen colour, style and mode and brush colour and style
// when it goes out of scope (the pen width and the font are not kept).
class TCanvasStateSaver {
 public:
  // Remembers Canvas's pen and brush now; Canvas must outlive the saver.
  explicit TCanvasStateSaver(TCanvas* Canvas)
      : FCanvas(Canvas),
        FPenColor(Canvas->Pen()->Color()),
        FBrushColor(Canvas->Brush()->Color()),
        FPenStyle(Canvas->Pen()->Style()),
        FPenMode(Canvas->Pen()->Mode()),
        FBrushStyle(Canvas->Brush()->Style()) {}
  TCanvasStateSaver(const TCanvasStateSaver&) = delete;
  TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;
  ~TCanvasStateSaver() {
    FCanvas->Pen()->SetColor(FPenColor);
    FCanvas->Pen()->SetStyle(FPenStyle);
    FCanvas->Pen()->SetMode(FPenMode);
    FCanvas->Brush()->SetColor(FBrushColor);
    FCanvas->Brush()->SetStyle(FBrushStyle);
  }

 private:
  TCanvas* FCanvas;
  TColor FPenColor, FBrushColor;
  TPenStyle FPenStyle;
  TPenMode FPenMode;
  TBrushStyle FBrushStyle;
};
