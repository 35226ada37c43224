// Rendering and painting: RedrawBuffer renders the whole control into
// FBuffer and refreshes FPageBackground; Paint copies FBuffer to the window.
//
// For now the render covers the buffer with the background's first colour;
// the gradient, page box, tabs and arrows are drawn here by the renderer.
#include <algorithm>

#include "OrvekTabControl/OrvekTabControl.h"

void TOrvekTabControl::RedrawBuffer() {
  // Also runs while the form is loading and before the control has a window.
  if (IsDestroying() || !FBuffer) return;
  const Integer W = Width(), H = Height();
  FBuffer->SetSize(W, H);
  TCanvas* canvas = FBuffer->Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(FBackColor1);
  canvas->FillRect(Rect(0, 0, W, H));

  // The page background: exactly the pixels under the page rectangle. The
  // rectangle lies inside the control unless margins near the integer limits
  // wrap it; the buffer's size caps what such a rectangle could allocate.
  const Integer pw = std::min(FPageRect.Width(), W), ph = std::min(FPageRect.Height(), H);
  FPageBackground->SetSize(pw, ph);
  FPageBackground->Canvas()->CopyRect(Rect(0, 0, pw, ph), canvas, Bounds(FPageRect.Left, FPageRect.Top, pw, ph));

  // Directly, so the new picture is on the screen before the render returns.
  Paint();
}

void TOrvekTabControl::Paint() {
  if (!Visible() || !Parent()) {
    inherited::Paint();
    return;
  }
  TCanvas* canvas = Canvas();
  if (FActiveTab) {
    // The active sheet covers the page rectangle; drawing there would only
    // make the page flicker.
    HRGN around = CreateRectRgn(0, 0, Width(), Height());
    HRGN page = CreateRectRgnIndirect(FPageRect);
    CombineRgn(around, around, page, RGN_DIFF);
    canvas->SelectClipRgn(around);
    canvas->Draw(0, 0, FBuffer);
    canvas->SelectClipRgn(static_cast<HRGN>(nullptr));
    DeleteObject(around);
    DeleteObject(page);
  } else {
    canvas->Draw(0, 0, FBuffer);
  }
  if (FOnPaint.Assigned()) FOnPaint(this);
}
