// Keeps a canvas's pen and brush across drawing that changes them: drawing
// code handed a canvas it does not own (an event handler, a glyph routine)
// leaves it as it found it.
#pragma once

#include "platform/graphics/Graphics.h"

class TCanvasStateSaver {
 public:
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
