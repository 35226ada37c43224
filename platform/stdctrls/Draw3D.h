// Helpers shared by the standard controls (not part of the library's
// public surface): the classic 3-D borders, the embossed disabled text, and
// the UTF-8 steps of the text editors.
#pragma once

#include <vector>

#include "platform/base/Utf8.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Graphics.h"

namespace orv_stdctrls {

// R with N pixels taken off each side.
inline TRect Inset(const TRect& R, Integer N) { return Rect(R.Left + N, R.Top + N, R.Right - N, R.Bottom - N); }

// A one-pixel frame just inside R: TopLeft on the top and left sides,
// BottomRight on the bottom and right ones.
void Frame3D(TCanvas* Canvas, const TRect& R, TColor TopLeft, TColor BottomRight);

// The two-pixel sunken border of an edit, a combo box or a check box's box
// (flat: one dark-grey ring with a window-coloured one inside); answers the
// rectangle inside it.
TRect SunkenBorder(TCanvas* Canvas, const TRect& R, bool Ctl3D);

// Draws Text with DrawText in the canvas font's colour, or, when not Enabled,
// embossed: in the button highlight one pixel down and right, then in the
// button shadow. The canvas brush is left clear.
void DrawControlText(TCanvas* Canvas, const String& Text, TRect R, Cardinal Format, bool Enabled);

}  // namespace orv_stdctrls

namespace orv_stdctrls {

// The byte offset where each character of Text starts, then Text's size:
// the code points DecodeUtf8At reads (platform/base/Utf8.h), a sequence cut
// short one byte at a time.
std::vector<size_t> CharOffsets(const String& Text);

}  // namespace orv_stdctrls
