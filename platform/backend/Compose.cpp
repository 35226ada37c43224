#include "platform/backend/Compose.h"

#include <cstring>
#include <vector>

#include "platform/graphics/Graphics.h"

// Windows are composed front to back: a window's children first, the
// topmost first, each in what is still uncovered of its parent's client
// area; then the window itself, in what its opaque children left. A
// windowed child whose surface covers its bounds hides everything beneath
// it, so no pixel of the picture is written twice and the area under the
// active page of a tab control, say, costs one copy instead of three.
namespace {

bool ShownHere(const TControl* c) {
  return c->Visible() || (c->IsDesigning() && !c->ControlStyle().Contains(csNoDesignVisible));
}

// The surface covers the whole window with pixels of its own.
bool Opaque(const TWinControl* c, const TBitmap* Surface) {
  return Surface->Width() >= c->Width() && Surface->Height() >= c->Height() && !Surface->Transparent();
}

// Copies the part Area (Target's coordinates) of Surface, whose top-left lies
// at Origin in Target.
void Blit(TBitmap& Target, const TBitmap* Surface, TPoint Origin, const TRect& Area, TCanvas& Canvas) {
  const TRect r = IntersectRect(Area, Bounds(Origin.X, Origin.Y, Surface->Width(), Surface->Height()));
  if (r.IsEmpty()) return;
  if (Surface->Transparent() || Surface->BytesPerPixel() != Target.BytesPerPixel()) {
    Canvas.SetTarget(&Target, Origin, OffsetRect(r, -Origin.X, -Origin.Y));
    Canvas.Draw(0, 0, Surface);
    return;
  }
  const size_t bpp = static_cast<size_t>(Target.BytesPerPixel());
  const size_t bytes = static_cast<size_t>(r.Width()) * bpp;
  const size_t sx = static_cast<size_t>(r.Left - Origin.X) * bpp;
  for (Integer y = r.Top; y < r.Bottom; ++y)
    std::memcpy(Target.ScanLine(y) + static_cast<size_t>(r.Left) * bpp, Surface->ScanLine(y - Origin.Y) + sx, bytes);
}

// Composes Control (its top-left at Origin in Target) inside Visible, the
// part of Target where it shows and that no opaque window above it covers:
// the control's surface where none of its opaque children covers it, then
// the children in z-order, each where no opaque later sibling covers it
// (so a child that shows its parent through, or whose surface is smaller
// than its bounds, still lies over its parent's pixels).
void ComposeWindow(TWinControl* Control, TBitmap& Target, TPoint Origin, const TRegion& Visible, TCanvas& Canvas) {
  struct TChildPart {
    TWinControl* Child;
    TPoint At;
    TRegion Part;
  };
  std::vector<TChildPart> parts;
  TRegion uncovered = Visible;
  for (Integer i = Control->ControlCount() - 1; i >= 0 && !uncovered.IsEmpty(); --i) {
    auto* child = dynamic_cast<TWinControl*>(Control->Controls(i));
    if (!child || !ShownHere(child) || !child->Surface()) continue;
    const TRect box = OffsetRect(child->BoundsRect(), Origin.X, Origin.Y);
    TRegion there = uncovered.Intersect(TRegion(box));
    if (there.IsEmpty()) continue;
    if (Opaque(child, child->Surface())) uncovered = uncovered.Subtract(TRegion(box));
    parts.push_back({child, box.TopLeft(), std::move(there)});
  }
  if (const TBitmap* surface = Control->Surface())
    for (const TRect& r : uncovered.Rects()) Blit(Target, surface, Origin, r, Canvas);
  for (auto p = parts.rbegin(); p != parts.rend(); ++p) ComposeWindow(p->Child, Target, p->At, p->Part, Canvas);
}

}  // namespace

void ComposeControl(TWinControl* Control, TBitmap& Target) {
  PaintQueuedWindows();
  Control->HandleNeeded();
  Target.SetSize(Control->Width(), Control->Height());
  TCanvas* canvas = new TCanvas();
  try {
    ComposeWindow(Control, Target, {0, 0}, TRegion(Rect(0, 0, Control->Width(), Control->Height())), *canvas);
  } catch (...) {
    canvas->Free();
    throw;
  }
  canvas->Free();
}
