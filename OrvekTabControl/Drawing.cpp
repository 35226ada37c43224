// The built-in glyphs by the control's own names, drawn on FBuffer by the
// painter.
#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/Paint.h"

void TOrvekTabControl::DrawArrowGlyph(Integer X, Integer Y, TOrvekTabArrowDirection Direction) {
  TOrvekTabPainter::ArrowGlyph(FBuffer->Canvas(), X, Y, Direction, FArrowColor & 0xFFFFFF);
}

void TOrvekTabControl::DrawCloseGlyph(Integer X, Integer Y) {
  TOrvekTabPainter::CloseGlyph(FBuffer->Canvas(), X, Y, FCloseButtonColor & 0xFFFFFF, FCloseFocused);
}
