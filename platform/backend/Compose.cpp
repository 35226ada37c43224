#include "platform/backend/Compose.h"

#include <map>
#include <vector>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/PixelView.h"

// A composition is planned first: every window with the part of the picture
// its own surface shows, found front to back (a windowed child whose surface
// covers its bounds hides everything beneath it, so the area under the
// active page of a tab control costs one copy instead of three). Then only
// what changed since the last composition into the same picture is copied:
// windows that moved, appeared, went or changed what shows of them, and what
// their surfaces report as changed (SurfaceChangedSince; a surface written
// without a report counts as changed everywhere).
namespace {

bool ShownHere(const TControl* c) {
  return c->Visible() || (c->IsDesigning() && !c->ControlStyle().Contains(csNoDesignVisible));
}

// The surface covers the whole window with pixels of its own.
bool Opaque(const TWinControl* c, const TBitmap* Surface) {
  return Surface->Width() >= c->Width() && Surface->Height() >= c->Height() && !Surface->Transparent();
}

// One window of the plan: where its surface lies in the picture and the
// part of the picture it shows there.
struct TShown {
  TWinControl* Control;
  HWND Wnd;
  const TBitmap* Surface;
  TPoint Origin;
  TRegion Part;
  uint64_t Stamp;
};

// Appends Control (its top-left at Origin in the picture) and its windowed
// descendants in drawing order. Visible is the part of the picture where
// the control shows and no opaque window above it covers it: the control's
// own surface shows where none of its opaque children covers it; each child
// shows where no opaque later sibling covers it (so a child that lets its
// parent show through, or whose surface is smaller than its bounds, still
// lies over its parent's pixels).
void Plan(TWinControl* Control, TPoint Origin, const TRegion& Visible, std::vector<TShown>& Out) {
  struct TChildPart {
    TWinControl* Child;
    TPoint At;
    TRegion Part;
  };
  std::vector<TChildPart> parts;
  TRegion uncovered = Visible;
  for (Integer i = Control->ControlCount() - 1; i >= 0 && !uncovered.IsEmpty(); --i) {
    // Whether it shows is asked first: most children of a control with
    // many pages are hidden pages.
    TControl* c = Control->Controls(i);
    if (!ShownHere(c)) continue;
    auto* child = dynamic_cast<TWinControl*>(c);
    if (!child || !child->Surface()) continue;
    const TRect box = OffsetRect(child->BoundsRect(), Origin.X, Origin.Y);
    TRegion there = uncovered.Intersect(TRegion(box));
    if (there.IsEmpty()) continue;
    if (Opaque(child, child->Surface())) uncovered = uncovered.Subtract(TRegion(box));
    parts.push_back({child, box.TopLeft(), std::move(there)});
  }
  if (const TBitmap* surface = Control->Surface()) {
    const TRegion own = uncovered.Intersect(TRegion(Bounds(Origin.X, Origin.Y, surface->Width(), surface->Height())));
    if (!own.IsEmpty()) Out.push_back({Control, Control->Handle(), surface, Origin, own, surface->ChangeStamp()});
  }
  for (auto p = parts.rbegin(); p != parts.rend(); ++p) Plan(p->Child, p->At, p->Part, Out);
}

// Copies the part Area (picture coordinates) of a surface whose top-left
// lies at Origin in Target; without a surface the part is white.
void Blit(TBitmap& Target, const TBitmap* Surface, TPoint Origin, const TRect& Area, TCanvas& Canvas) {
  if (Area.IsEmpty()) return;
  if (!Surface) {
    Canvas.SetTarget(&Target);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clWhite);
    Canvas.FillRect(Area);
    return;
  }
  if (Surface->Transparent() || Surface->BytesPerPixel() != Target.BytesPerPixel()) {
    Canvas.SetTarget(&Target, Origin, OffsetRect(Area, -Origin.X, -Origin.Y));
    Canvas.Draw(0, 0, Surface);
    return;
  }
  CopyPixels(TBitmapView(&Target), Area.TopLeft(), TBitmapView::Reading(Surface),
             TRect64::From(OffsetRect(Area, -Origin.X, -Origin.Y)));
}

// What the last composition of a window tree left in its picture.
struct TComposed {
  const TBitmap* Picture = nullptr;
  uint64_t PictureStamp = 0;
  std::vector<TShown> Windows;
};

std::map<HWND, TComposed>& Composed() {
  static std::map<HWND, TComposed> composed;
  return composed;
}

// The part of the picture that differs from what Last left there.
TRegion Changes(const TComposed& Last, const std::vector<TShown>& Now) {
  std::map<HWND, const TShown*> before;
  for (const TShown& w : Last.Windows) before[w.Wnd] = &w;
  TRegion changed;
  for (const TShown& w : Now) {
    auto it = before.find(w.Wnd);
    if (it == before.end()) {
      changed = changed.Union(w.Part);
      continue;
    }
    const TShown& old = *it->second;
    before.erase(it);
    TRect area;
    if (old.Surface != w.Surface || old.Origin != w.Origin || !(old.Part == w.Part) ||
        (w.Control && !w.Control->SurfaceChangedSince(old.Stamp, area))) {
      changed = changed.Union(old.Part).Union(w.Part);
    } else if (!area.IsEmpty()) {
      changed = changed.Union(w.Part.Intersect(TRegion(OffsetRect(area, w.Origin.X, w.Origin.Y))));
    }
  }
  for (const auto& gone : before) changed = changed.Union(gone.second->Part);
  return changed;
}

}  // namespace

TRect ComposeControl(TWinControl* Control, TBitmap& Target) {
  PaintQueuedWindows();
  HWND root = Control->Handle();
  const TRect whole = Rect(0, 0, Control->Width(), Control->Height());
  Target.SetSize(whole.Right, whole.Bottom);
  std::vector<TShown> windows;
  Plan(Control, {0, 0}, TRegion(whole), windows);
  // What no window shows (a hidden form's surface holds no pixels) is white,
  // as in a new picture.
  TRegion blank(whole);
  for (const TShown& w : windows) blank = blank.Subtract(w.Part);
  if (!blank.IsEmpty()) windows.push_back({nullptr, nullptr, nullptr, {0, 0}, blank, 0});

  // Trees that are gone leave their records behind; handles are never
  // given out twice, so a dead handle's record is dropped.
  auto& composed = Composed();
  for (auto it = composed.begin(); it != composed.end();) it = IsWindow(it->first) ? std::next(it) : composed.erase(it);
  TComposed& last = composed[root];
  const bool known = last.Picture == &Target && last.PictureStamp == Target.ChangeStamp();
  const TRegion changed = known ? Changes(last, windows) : TRegion(whole);

  TCanvas* canvas = new TCanvas();
  try {
    if (!changed.IsEmpty())
      for (const TShown& w : windows) {
        const TRegion part = w.Part.Intersect(changed);
        for (const TRect& r : part.Rects()) Blit(Target, w.Surface, w.Origin, r, *canvas);
      }
  } catch (...) {
    canvas->Free();
    composed.erase(root);
    throw;
  }
  canvas->Free();
  last.Picture = &Target;
  last.PictureStamp = Target.ChangeStamp();
  last.Windows = std::move(windows);
  return changed.Bounds();
}
