// TCustomControl and TGraphicControl, and the invalidation of windows.
#include "platform/controls/Accessible.h"
#include "platform/controls/Controls.h"
#include "platform/controls/WindowServices.h"
#include "platform/graphics/Graphics.h"

// --------------------------------------------------------- invalidation ---

void TWinControl::Invalidate() {
  orv_access::Changed(this);
  // Without a handle nothing is queued, though the change has already been reported above.
  if (FHandle) orv_controls::QueuePaint(this);
}

void TWinControl::Repaint() {
  if (!FSurface || !Showing()) return;
  // Taken off the queue before painting, so an Invalidate made while painting queues a fresh paint
  // instead of being dropped.
  orv_controls::UnqueuePaint(this);
  Perform(WM_PAINT, 0, 0);
}

// Unlike Repaint, paints only when a paint is already queued.
void TWinControl::Update() {
  if (FSurface && Showing() && orv_controls::IsPaintQueued(this)) {
    orv_controls::UnqueuePaint(this);
    Perform(WM_PAINT, 0, 0);
  }
}

// ------------------------------------------------------- TCustomControl ---

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {
  FCanvas.reset(new TCanvas());
  FSurfaceWhileHidden = true;
}

TCanvas* TCustomControl::Canvas() { return FCanvas.get(); }

void TCustomControl::CreateHandle() {
  inherited::CreateHandle();
  FCanvas->SetTarget(Surface());
}

void TCustomControl::PaintWindow() { Paint(); }

void TCustomControl::Destroy() {
  // Detached first, so the canvas has no target while the inherited teardown runs.
  FCanvas->SetTarget(nullptr);
  inherited::Destroy();
}

// ------------------------------------------------------ TGraphicControl ---

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

void TGraphicControl::AimCanvas() {
  // Made on first use: a graphic control on a page that is never shown
  // never draws.
  if (!FCanvas) FCanvas.reset(new TCanvas());
  TBitmap* surface = FParent ? FParent->Surface() : nullptr;
  if (!surface) {
    FCanvas->SetTarget(nullptr);
    return;
  }
  TRect own = Rect(0, 0, FWidth, FHeight);
  // The parent's client area in this control's coordinates, used to clip drawing to it: with a
  // client area of 0,0,200,100, an 80x30 control at 150,20 gets -150,-20,50,80, and the
  // intersection is 0,0,50,30.
  TRect parentClient = OffsetRect(FParent->ClientRect(), -FLeft, -FTop);
  FCanvas->SetTarget(surface, Point(FLeft, FTop), IntersectRect(own, parentClient));
}

TCanvas* TGraphicControl::Canvas() {
  // Aimed again on each call, since the parent, its surface or the bounds may have changed.
  AimCanvas();
  return FCanvas.get();
}

void TGraphicControl::WndProc(TMessage& Message) {
  if (Message.Msg == WM_PAINT) {
    AimCanvas();
    Paint();
    Message.Result = 0;
    return;
  }
  inherited::WndProc(Message);
}

void TGraphicControl::Destroy() {
  // Still null if nothing ever asked for the canvas.
  if (FCanvas) FCanvas->SetTarget(nullptr);
  inherited::Destroy();
}
