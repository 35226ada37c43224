#include "platform/backend/Compose.h"

#include "platform/graphics/Graphics.h"

namespace {

bool ShownHere(const TControl* c) {
  return c->Visible() || (c->IsDesigning() && !c->ControlStyle().Contains(csNoDesignVisible));
}

// Draws Parent's windowed children; Origin is Parent's top-left in Target,
// Clip the part of Target where Parent's client area is visible.
void ComposeChildren(TWinControl* Parent, TBitmap& Target, TPoint Origin, const TRect& Clip, TCanvas& Canvas) {
  for (Integer i = 0; i < Parent->ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(Parent->Controls(i));
    if (!child || !ShownHere(child) || !child->Surface()) continue;
    TRect box = OffsetRect(child->BoundsRect(), Origin.X, Origin.Y);
    TRect clip = IntersectRect(Clip, box);
    if (clip.IsEmpty()) continue;
    Canvas.SetTarget(&Target, box.TopLeft(), OffsetRect(clip, -box.Left, -box.Top));
    Canvas.Draw(0, 0, child->Surface());
    ComposeChildren(child, Target, box.TopLeft(), clip, Canvas);
  }
}

}  // namespace

void ComposeControl(TWinControl* Control, TBitmap& Target) {
  PaintQueuedWindows();
  Control->HandleNeeded();
  Target.SetSize(Control->Width(), Control->Height());
  TCanvas* canvas = new TCanvas();
  try {
    canvas->SetTarget(&Target);
    canvas->Draw(0, 0, Control->Surface());
    ComposeChildren(Control, Target, {0, 0}, Rect(0, 0, Control->Width(), Control->Height()), *canvas);
  } catch (...) {
    canvas->Free();
    throw;
  }
  canvas->Free();
}
