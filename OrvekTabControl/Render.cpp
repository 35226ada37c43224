// Rendering and painting: RedrawBuffer renders the whole control into
// FBuffer from nothing, refreshes FPageBackground and calls Paint. Once the
// window exists FBuffer is its surface, so Paint copies nothing: it tells
// the window what the render changed.
//
// Sections:
//   1. RedrawBuffer and the pass: the order of the steps; handlers that
//      render again while a render runs
//   2. background and page box
//   3. strip walk and end patch; tabs the patch covers
//   4. tab content: close button, caption, image
//   5. scroll arrows
//   6. page background, Paint, font changes
//
// Where things lie comes from the layout (Layout.h), what they look like from
// the paint state taken as the pass begins, and the parts are painted by
// TOrvekTabPainter (Paint.h).
//
// Safety. Margins, tab sizes and text margins reach here with any 32-bit
// value (a clamped margin can be negative), so every position is computed
// with wrap-around as the control's arithmetic is, and every pixel access is
// checked against the bitmap it touches. Work bitmaps are cut to the part
// that lies inside FBuffer: what lies outside could never reach the picture,
// and a bitmap the size of a runaway margin could not be allocated.
//
// Colours enter the drawing by their three low bytes, also in fills and
// lines, so that a system-colour reference written to a colour property is
// drawn as the gradient and blend arithmetic reads it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/Private.h"
#include "OrvekTabControl/Paint.h"
#include "OrvekTabControl/RenderCache.h"
#include "platform/graphics/PixelView.h"
#include "platform/graphics/Shading.h"
#include "platform/graphics/Text.h"
#include "platform/graphics/TextRender.h"

namespace {

inline TColor Plain(TColor c) { return c & 0xFFFFFF; }

// True when the W x H pixels at Src of Source's target equal Dest's (the
// same format, the whole of Dest). Dest is only read, so pixels it shares
// stay shared.
bool SamePixels(const TBitmap* Dest, const TCanvas* Source, TPoint Src, Integer W, Integer H) {
  const TBitmap* s = Source->Target();
  if (!s || W <= 0 || H <= 0 || Dest->Width() != W || Dest->Height() != H ||
      s->BytesPerPixel() != Dest->BytesPerPixel())
    return false;
  const Int64 l = Int64(Src.X) + Source->Origin().X, t = Int64(Src.Y) + Source->Origin().Y;
  if (l < 0 || t < 0 || l + W > s->Width() || t + H > s->Height()) return false;
  const size_t bpp = static_cast<size_t>(s->BytesPerPixel());
  const size_t bytes = static_cast<size_t>(W) * bpp;
  for (Integer y = 0; y < H; ++y)
    if (std::memcmp(s->ScanLine(static_cast<Integer>(t + y)) + static_cast<size_t>(l) * bpp, Dest->ScanLine(y),
                    bytes) != 0)
      return false;
  return true;
}

}  // namespace

// ============================================== 1. RedrawBuffer, the pass ===

class TOrvekTabControl::TPrivate::TRenderer {
 public:
  // Snapshots: take the tabs' snapshots for hover changes.
  TRenderer(TPrivate* Control, bool Snapshots);
  void Run();
  // The hover render: redraws the tabs that the change of the hovered item
  // from Old reaches, the end patch and the arrows where they reach those,
  // and an arrow whose hover changed.
  void Hover(Integer Old);
  // What the snapshots hold besides the hovered item, as the control's
  // state now has it.
  static TOrvekTabRenderCache::THoverKey HoverKey(const TPrivate* Control);

 private:
  // After a handler returned: true when the pass may go on. False when the
  // handler rendered again (that render drew the newer picture and painted
  // it) or changed the size behind the pass's back (the pass then renders
  // afresh in its place).
  bool Resume();
  // As Resume, and the page drawn is still page Index and still active.
  bool ResumeTab(Integer Index, TOrvekTabSheet* Page);
  void ResetCanvas();

  void PlaceBox();
  // Brings FBuffer back to the base layer, drawing that first when its
  // inputs changed.
  void BaseLayer();
  // The background, the page box and its shadow inside Area of FBuffer, each
  // pixel as drawing the whole layer leaves it; the rest stays as it is.
  void BaseIn(const TRect& Area);
  void PageBox(const TRect& Area);
  TColor BoxPixel(Integer X, Integer Y) const;
  bool TakeEndPatch();
  bool Walk();
  // Snap: note what the tab finds under it first (see Snapshot).
  bool DrawTab(Integer Index, TOrvekTabSheet* Page, const TRect& Box, bool Snap = true);
  // Everything the tab in Box may read or write, inside FBuffer: its reach,
  // its close button and its focus line.
  TRect SnapshotArea(const TRect& Box, bool Active) const;
  // Notes in the next snapshot what the tab in Box finds under it.
  void Snapshot(Integer Index, const TRect& Box, bool Active);
  // What the tab in Box may read or write but its close button and focus
  // line: its box, when active its shading, its caption area and its image.
  TRect64 TabReach(const TRect& Box, bool Active) const;
  bool Covered(const TRect& Box) const;
  bool CloseButton(Integer Index, TOrvekTabSheet* Page, const TRect& Box);
  void Caption(const TRect& Box, const String& Text);
  // The caption drawn in a copy of Src (FBuffer's pixels under it), turned
  // for rotated tabs, which then goes back through FCanvas.
  void CaptionThroughCopy(const TRect& Src, const String& Text, TRect Frame);
  void Image(const TRect& Box, Integer ImageIndex);
  bool Arrow(bool Forward);
  // The built-in arrow in Cell, hovered when Code is the hovered item.
  void DrawArrow(const TOrvekTabArrowCell& Cell, Integer Code);
  // Everything an arrow may draw: its cell and its chevrons.
  static TRect64 ArrowCellReach(const TOrvekTabArrowCell& Cell);
  void PageBackground();
  TOrvekTabRenderCache::TBaseLayerKey BaseLayerKey() const;
  // Notes that this render drew in Area (FBuffer's coordinates) over the
  // base layer; DrawnAnywhere before a handler gets the canvas.
  void DrawnAt(const TRect64& Area);
  void DrawnAnywhere();

  TPrivate* C;
  TOrvekTabRenderCache& FCache;
  bool FSnap;
  Cardinal FSerial;
  // Where everything lies, from the settings as the pass began (a handler
  // that changes one renders again, which ends this pass); the arrow size
  // is taken in where the pass asks for it.
  TOrvekTabLayout FLayout;
  // What the pass paints with: colours, hover, press and focus.
  TOrvekTabPaintState FState;
  TBitmap* FBuffer;
  TCanvas* FCanvas;
  // The control's size as the pass began.
  Integer W, H;
  TOrvekTabButtonsPosition FPos;
  bool FHorizontal, FRotated, FRightToLeft;
  // The page box (algorithm 5) as the box bitmap would hold it.
  Integer FBX = 0, FBY = 0, FBW = 0, FBH = 0;
  TColorGradient FBoxLines{0, 0, 0};
  // The visible box: the rounded region inside FBuffer.
  TRegion FBoxRegion;
  // Which arrows are present, decided once as the pass begins: the answer
  // changes only through a setter, which renders (and so stops this pass).
  // Their size is asked for where a step needs it (PlaceArrows).
  bool FBack, FForward;
  // The end patch: its bitmap and the part of FBuffer it covers.
  TOwnedPtr<TBitmap> FPatch;
  TRect64 FPatchArea;
  // Skipping tabs is allowed only while every later tab lies further along
  // the strip than the one before, without wrap-around (see Walk).
  bool FMaySkip = false;
  TOwnedPtr<TBitmap> FCaption;
  // Something besides the base layer was drawn inside FPageRect.
  bool FDrawnOverPage = false;
  // What this render may have changed in FBuffer since the one before.
  TRect64 FChanged;
  // Snapshots taken so far (the next one goes to this slot); in a hover
  // render, the slot of the tab being redrawn.
  size_t FSnapshot = 0;
};

void TOrvekTabControl::TPrivate::RedrawBuffer() { Render(false); }

void TOrvekTabControl::TPrivate::Render(bool Snapshots) {
  // Whatever asked for this render may have changed what the snapshots show,
  // also when the render is put off or dropped.
  FRenderCache->ForgetHover();
  // Also runs before the control has a window.
  if (FControl->IsDestroying() || !FBuffer) return;
  // While a batch of changes (DisableAlign ... EnableAlign, as when many
  // pages are added) or a description's loading runs, one render at its end
  // stands for all: the alignment that ends it renders (AlignControls).
  if (FControl->AlignDisabled() || FControl->IsLoading()) {
    FRenderPending = true;
    FControl->Realign();  // asks EnableAlign to align, and so to render
    return;
  }
  if (FRenderCache->Depth() >= MaxRenderDepth) return;
  UseSurface();
  TOrvekTabRenderCache::TRenderScope scope(*FRenderCache);
  TRenderer(this, Snapshots).Run();
}

void TOrvekTabControl::TPrivate::UseSurface() {
  TBitmap* surface = FControl->Surface();
  // A render that runs holds the buffer it draws on, so the old one stays
  // (empty) until the control goes: a render started meanwhile ends it, and
  // its next check would see the emptied buffer's size and render again.
  if (!surface || FBuffer == surface || FControl->IsDestroying()) return;
  bool kept = FRenderCache->BufferUntouched(FOwnBuffer);
  if (FOwnBuffer->Width() == surface->Width() && FOwnBuffer->Height() == surface->Height() && !FOwnBuffer->Empty())
    surface->Assign(FOwnBuffer);
  else
    kept = false;
  FOwnBuffer->Assign(nullptr);
  FBuffer = surface;
  // The surface now holds what the last render left, unless something else
  // wrote the old buffer since.
  if (kept) FRenderCache->NoteBufferRestored(FBuffer);
}

TOrvekTabControl::TPrivate::TRenderer::TRenderer(TPrivate* Control, bool Snapshots)
    : C(Control),
      FCache(*Control->FRenderCache),
      FSnap(Snapshots),
      FSerial(FCache.Serial()),
      FLayout(Control->LayoutSettings()),
      FBuffer(Control->FBuffer),
      FCanvas(Control->FBuffer->Canvas()),
      W(FLayout.Settings().Width),
      H(FLayout.Settings().Height),
      FPos(FLayout.Settings().Position),
      FHorizontal(FLayout.IsHorizontal()),
      FRotated(FLayout.IsRotated()),
      FRightToLeft(FLayout.Settings().RightToLeft),
      FBack(Control->CanScrollBack()),
      FForward(Control->CanScrollForward()) {
  TOrvekTabPaintState& s = FState;
  s.BackColor1 = Plain(C->FBackColor1);
  s.BackColor2 = Plain(C->FBackColor2);
  s.BoxColor1 = Plain(C->FBoxColor1);
  s.BoxColor2 = Plain(C->FBoxColor2);
  s.ArrowColor = Plain(C->FArrowColor);
  s.OverColor = Plain(C->FOverColor);
  s.CloseButtonColor = Plain(C->FCloseButtonColor);
  s.FocusLineColor = Plain(C->FFocusLineColor);
  s.Position = FPos;
  s.HorizontalBackground = C->FBackgroundGradientDirection == gdHorizontal;
  s.HotItem = C->FHotItem;
  s.LeftButtonDown = C->FLeftButtonDown;
  s.Focused = C->FControl->Focused();
  s.CloseFocused = C->FCloseFocused;
  s.CaptionFormat = C->FControl->BiDiMode() != bdLeftToRight ? DT_RIGHT : DT_LEFT;
  if (C->FRTLReading) s.CaptionFormat |= DT_RTLREADING;
}

void TOrvekTabControl::TPrivate::TRenderer::Run() {
  const bool quiet = !C->FOnPaint.Assigned() && !C->DrawingHandlersAssigned();
  // Recorded again only where this render draws the active tab's close
  // button, so a close button scrolled away or gone with the selection
  // cannot be hit.
  C->FCloseButtonRect = TRect{};
  FCache.ForgetHover();
  const uint64_t since = FBuffer->ChangeStamp();
  FBuffer->SetPixelFormat(pf32bit);
  FBuffer->SetSize(W, H);
  ResetCanvas();
  PlaceBox();
  BaseLayer();
  if (!TakeEndPatch()) return;
  if (!Walk()) return;
  if (FPatch) FCanvas->Draw(static_cast<Integer>(FPatchArea.Left), static_cast<Integer>(FPatchArea.Top), FPatch.get());
  if (FSnap) {
    // The patch as it stands over the tabs, and no arrow drawn yet, for the
    // hover renders.
    TOrvekTabRenderCache::TPartSnapshot& patch = FCache.PatchSnapshot();
    patch.Area = FPatch ? FPatchArea.ToRect() : TRect{};
    TOrvekTabRenderCache::SavePixels(FBuffer, patch.Area, patch.Pixels);
    for (bool forward : {false, true}) FCache.ArrowSnapshot(forward).Area = TRect{};
  }
  if (FBack && !Arrow(false)) return;
  if (FForward && !Arrow(true)) return;
  PageBackground();
  // Handlers may draw anywhere: a hover change then renders in full.
  FCache.NoteSnapshots(FSnapshot, FSnap && !C->DrawingHandlersAssigned(), HoverKey(C), FSerial);
  FCache.NoteRendered(FBuffer, FChanged.Intersect({0, 0, W, H}).ToRect(), since);
  // Directly, so the new picture is on the screen before the render returns.
  C->FControl->Paint();
  if (quiet) FCache.NoteQuiet(FSerial);
}

bool TOrvekTabControl::TPrivate::TRenderer::Resume() {
  if (FCache.Serial() != FSerial || C->FControl->IsDestroying()) return false;
  if (C->FControl->Width() != W || C->FControl->Height() != H || FBuffer->Width() != W || FBuffer->Height() != H) {
    C->RedrawBuffer();
    return false;
  }
  ResetCanvas();
  return true;
}

bool TOrvekTabControl::TPrivate::TRenderer::ResumeTab(Integer Index, TOrvekTabSheet* Page) {
  if (!Resume()) return false;
  if (Index >= C->FControl->GetPageCount() || C->FControl->GetPage(Index) != Page || C->FActiveTab != Page) {
    C->RedrawBuffer();
    return false;
  }
  return true;
}

// What the drawing steps take for granted; handlers get this canvas and may
// leave it otherwise.
void TOrvekTabControl::TPrivate::TRenderer::ResetCanvas() {
  if (FCanvas->Target() != FBuffer) FCanvas->SetTarget(FBuffer);
  if (FCanvas->ClipRegion()) FCanvas->SelectClipRgn(nullptr);
  if (FCanvas->Pen()->Style() != psSolid) FCanvas->Pen()->SetStyle(psSolid);
  if (FCanvas->Pen()->Mode() != pmCopy) FCanvas->Pen()->SetMode(pmCopy);
  if (FCanvas->Brush()->Style() != bsSolid) FCanvas->Brush()->SetStyle(bsSolid);
}

// ========================================== 2. background and page box ===

void TOrvekTabControl::TPrivate::TRenderer::BaseLayer() {
  FChanged = FCache.Restore(FBuffer, BaseLayerKey(), [this](const TRect& Area) { BaseIn(Area); });
  // Drawing the background leaves the pen in its last line's colour, and
  // the handlers fired later get this canvas as a whole render leaves it.
  const Integer lines = FState.HorizontalBackground ? H : W;
  if (W > 0 && H > 0)
    FCanvas->Pen()->SetColor(TColorGradient(FState.BackColor1, FState.BackColor2, lines).Line(lines - 1));
}

// Every step is a pixel's own: what it writes at a pixel depends only on what
// the steps before wrote there, so drawing each step inside Area alone gives
// Area the pixels of the whole layer.
void TOrvekTabControl::TPrivate::TRenderer::BaseIn(const TRect& Area) {
  const TRect whole{0, 0, W, H};
  const TRect& area = Area;
  // The background under the visible box is covered by the box next.
  if (area == whole) {
    // Every pixel is written: pixels the page background (or a copy) still
    // shares are left to it rather than copied first.
    if (C->FOwnBuffer) FBuffer->PrepareOverwrite(*C->FOwnBuffer);
    ::FillGradient(FBuffer, FState.BackColor1, FState.BackColor2, FState.HorizontalBackground, &FBoxRegion);
  } else {
    // The gradient's lines as FillGradient draws them, only where the area
    // lies outside the box.
    const TRegion outside = TRegion(area).Subtract(FBoxRegion);
    const bool rows = FState.HorizontalBackground;
    // The area lies inside the buffer, so every line it meets is one of
    // the gradient's.
    const std::vector<uint32_t>& words = FCache.BackgroundLines(FState.BackColor1, FState.BackColor2, rows ? H : W);
    const TBitmapView v(FBuffer);
    for (const TRect& r : outside.Rects())
      for (Integer y = r.Top; y < r.Bottom; ++y) {
        if (rows) {
          const uint32_t word = words[static_cast<size_t>(y)];
          v.FillSpan(r.Left, y, r.Width(), RGB(Byte(word >> 16), Byte(word >> 8), Byte(word)));
        } else {
          v.CopySpan(r.Left, y, r.Width(), words.data() + r.Left);
        }
      }
  }
  PageBox(area);
}

// Pixel (X, Y) of the box bitmap: the colour of its gradient line.
TColor TOrvekTabControl::TPrivate::TRenderer::BoxPixel(Integer X, Integer Y) const {
  return FBoxLines.Line(FHorizontal ? Y : X);
}

void TOrvekTabControl::TPrivate::TRenderer::PlaceBox() {
  const TOrvekTabBox& box = FLayout.PageBox();
  const Integer BX = box.X, BY = box.Y, BW = box.Width, BH = box.Height;
  FBX = BX, FBY = BY, FBW = BW, FBH = BH;
  FBoxLines = TColorGradient(FState.BoxColor1, FState.BoxColor2, FHorizontal ? BH : BW);
  // The platform's rounded region leaves out the last column and row.
  FBoxRegion = TRegion();
  if (BW > 0 && BH > 0)
    FBoxRegion = TRegion::RoundRect(BX, BY, SaturateToInteger(Int64(BX) + BW), SaturateToInteger(Int64(BY) + BH),
                                   TOrvekTabLayout::PageBoxCorner, TOrvekTabLayout::PageBoxCorner)
                     .Intersect(TRegion(TRect{0, 0, W, H}));
}

void TOrvekTabControl::TPrivate::TRenderer::PageBox(const TRect& Area) {
  const Integer BX = FBX, BY = FBY, BW = FBW, BH = FBH;
  const bool box = BW > 0 && BH > 0;
  const bool all = Area == TRect{0, 0, W, H};
  auto inArea = [&](Int64 X, Int64 Y) { return X >= Area.Left && X < Area.Right && Y >= Area.Top && Y < Area.Bottom; };

  // The box bitmap drawn through the rounded clip: written straight into
  // FBuffer, line by line, inside the region.
  if (box && !FBoxRegion.IsEmpty()) {
    const TRegion& rounded = FBoxRegion;
    TBitmapView v(FBuffer);
    const TRegion part = all ? TRegion() : rounded.Intersect(TRegion(Area));
    // Only the lines the part meets.
    const TRect b = (all ? rounded : part).Bounds();
    std::vector<uint32_t> words(static_cast<size_t>(std::max(0, FHorizontal ? b.Bottom - b.Top : b.Right - b.Left)));
    FBoxLines.Pixels(FHorizontal ? b.Top - BY : b.Left - BX, static_cast<Integer>(words.size()), words.data());
    for (const TRect& r : (all ? rounded : part).Rects()) {
      for (Integer y = r.Top; y < r.Bottom; ++y) {
        if (FHorizontal) {
          const uint32_t word = words[static_cast<size_t>(y - b.Top)];
          v.FillSpan(r.Left, y, r.Right - r.Left, RGB(Byte(word >> 16), Byte(word >> 8), Byte(word)));
        } else {
          v.CopySpan(r.Left, y, r.Right - r.Left, words.data() + (r.Left - b.Left));
        }
      }
    }

    // Corner smoothing: the pixels that the rounding cut next to each corner
    // take half the box colour there.
    const struct {
      Integer x, y, bx, by;
    } smooth[8] = {
        {BX + 1, BY, 1, 0},
        {BX, BY + 1, 0, 1},
        {BX + BW - 3, BY, BW - 2, 0},
        {BX + BW - 2, BY + 1, BW - 1, 1},
        {BX + 1, BY + BH - 2, 1, BH - 1},
        {BX, BY + BH - 3, 0, BH - 2},
        {BX + BW - 3, BY + BH - 2, BW - 2, BH - 1},
        {BX + BW - 2, BY + BH - 3, BW - 1, BH - 2},
    };
    for (const auto& s : smooth)
      if (s.bx >= 0 && s.bx < BW && s.by >= 0 && s.by < BH && (all || inArea(s.x, s.y)))
        HalfBlendPixel(v, s.x, s.y, BoxPixel(s.bx, s.by));
  }

  // The shadow darkens what it finds: outside Area it would darken its own
  // pixels again.
  TOrvekTabPainter::PageBoxShadow(FBuffer, FLayout.PageBox(), all ? nullptr : &Area);
}

// ====================================== 3. strip walk and end patch ===

bool TOrvekTabControl::TPrivate::TRenderer::TakeEndPatch() {
  if (C->PlaceArrows(FLayout, TOrvekTabArrowUse::EndPatch, FBack, FForward) && !Resume()) return false;
  FPatchArea = FLayout.EndPatch();
  if (FPatchArea.IsEmpty()) return true;
  const TRect src = FPatchArea.ToRect();
  FPatch.reset(new TBitmap());
  FPatch->SetSize(src.Width(), src.Height());
  FPatch->Canvas()->CopyRect(TRect{0, 0, src.Width(), src.Height()}, FCanvas, src);
  return true;
}

TRect64 TOrvekTabControl::TPrivate::TRenderer::TabReach(const TRect& Box, bool Active) const {
  TRect64 a = TOrvekTabPainter::TabBoxReach(Box, FPos).Union(FLayout.CaptionArea(Box)).Union(FLayout.ImageArea(Box));
  return Active ? a.Union(TOrvekTabPainter::TabShadingReach(Box, FPos)) : a;
}

bool TOrvekTabControl::TPrivate::TRenderer::Walk() {
  // The slots; with the back arrow present the arrow size is asked for.
  if (C->PlaceArrows(FLayout, TOrvekTabArrowUse::Slots, FBack, FForward) && !Resume()) return false;
  const TOrvekTabSlot slot = FLayout.Slot(0);

  // A tab whose footprint lies wholly in the end patch or outside FBuffer
  // leaves no trace: the patch restores what it drew. That holds while the
  // later tabs move on towards the end edge (what they read then lies where
  // the patch restores too, or outside), so skipping is allowed only when
  // the step goes that way and no anchor of the walk can wrap around (the
  // page count bounds the number of tabs drawn). Once a tab is skipped and
  // the active tab is behind, every later tab would be skipped too: the walk
  // ends there.
  const Int64 step = Int64(FLayout.TabLength()) + 1;
  const Int64 stepX = FHorizontal ? (FLayout.IsMirrored() ? -step : step) : 0;
  const Int64 stepY = FHorizontal ? 0 : step;
  const Int64 pages = C->FControl->GetPageCount();
  auto fits = [](Int64 v) { return v == Int64(SaturateToInteger(v)); };
  const Int64 lastX = Int64(slot.X) + pages * stepX, lastY = Int64(slot.Y) + pages * stepY;
  FMaySkip = step > 0 && fits(lastX) && fits(lastY) && fits(Int64(slot.X) + slot.EX) &&
             fits(Int64(slot.Y) + slot.EY) && fits(lastX + slot.EX) && fits(lastY + slot.EY);

  bool activeDrawn = C->FActiveTab == nullptr, resumed = true;
  C->WalkShownTabs(C->FTabOffset, [&](Integer Index, TOrvekTabSheet* Page, Integer k) {
    const TRect box = FLayout.Slot(k).Rect();
    if (Page == C->FActiveTab) {
      if (!DrawTab(Index, Page, box)) return resumed = false;
      activeDrawn = true;
    } else if (FMaySkip && Covered(box)) {
      if (activeDrawn) return false;
    } else {
      DrawTab(Index, Page, box);
    }
    return true;
  });
  return resumed;
}

// True when what the tab in Box could draw lies wholly in the end patch or
// outside FBuffer.
bool TOrvekTabControl::TPrivate::TRenderer::Covered(const TRect& Box) const {
  const TRect64 seen = TabReach(Box, false).Intersect({0, 0, W, H});
  return seen.IsEmpty() || FPatchArea.Contains(seen);
}

bool TOrvekTabControl::TPrivate::TRenderer::DrawTab(Integer Index, TOrvekTabSheet* Page, const TRect& Box, bool Snap) {
  const TOrvekTabTabState tab{Index, Page == C->FActiveTab, FState.HotItem == Index};
  if (Snap && FSnap) Snapshot(Index, Box, tab.Active);
  DrawnAt(TabReach(Box, tab.Active));
  if (tab.Active) {
    TOrvekTabPainter::TabBox(FCanvas, Box, FState.ActiveFill(), FState);
    TOrvekTabPainter::TabShading(FBuffer, Box, FPos);
    if (C->FDrawCloseButton && !CloseButton(Index, Page, Box)) return false;
    if (FState.Focused) {
      TPoint from, to;
      FLayout.FocusLine(Box, from, to);
      TOrvekTabPainter::FocusLine(FCanvas, from, to, FState.FocusLineColor);
    }
  } else if (tab.Hot) {
    TOrvekTabPainter::TabBox(FCanvas, Box, FState.OverColor, FState);
  }
  Caption(Box, Page->Caption());
  Image(Box, Page->ImageIndex());
  return true;
}

TRect TOrvekTabControl::TPrivate::TRenderer::SnapshotArea(const TRect& Box, bool Active) const {
  TRect64 t = TabReach(Box, Active);
  if (Active) {
    if (C->FDrawCloseButton && !C->FCustomClose) {
      const TRect64 b = FLayout.CloseButton(Box, TOrvekTabLayout::DefaultCloseButtonSize,
                                            TOrvekTabLayout::DefaultCloseButtonSize);
      t = t.Union(TOrvekTabPainter::CloseGlyphReach(static_cast<Integer>(b.Left), static_cast<Integer>(b.Top)));
    }
    TPoint from, to;
    FLayout.FocusLine(Box, from, to);
    t = t.Union(TOrvekTabPainter::FocusLineReach(from, to));
  }
  return t.Intersect({0, 0, W, H}).ToRect();
}

namespace {

bool Overlaps(const TRect& A, const TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

}  // namespace

void TOrvekTabControl::TPrivate::TRenderer::Snapshot(Integer Index, const TRect& Box, bool Active) {
  FCache.TakeSnapshot(FSnapshot++, Index, Box, SnapshotArea(Box, Active), FBuffer);
}

// A tab the change reaches is drawn again on what it found under it: its
// snapshot where no tab redrawn before it drew, the new pixels where one did.
// A tab whose touch meets what was redrawn is reached too, as the full render
// would have drawn it over the new pixels; the others keep their pixels,
// which nothing redrawn touched.
void TOrvekTabControl::TPrivate::TRenderer::Hover(Integer Old) {
  const Integer now = FState.HotItem;
  const uint64_t since = FBuffer->ChangeStamp();
  using TTabSnapshot = TOrvekTabRenderCache::TTabSnapshot;
  std::vector<TTabSnapshot>& all = FCache.Snapshots();
  // The end patch as the full render took it (the close button's hit area
  // leaves it out), and the arrows' cells (no handler measures or draws
  // them here).
  C->PlaceArrows(FLayout, TOrvekTabArrowUse::All, FBack, FForward);
  FPatchArea = FLayout.EndPatch();
  const TOrvekTabRenderCache::TPartSnapshot& patch = FCache.PatchSnapshot();
  TOrvekTabRenderCache::TPartSnapshot* const arrows[] = {&FCache.ArrowSnapshot(false), &FCache.ArrowSnapshot(true)};
  auto meets = [](const std::vector<TRect>& Areas, const TRect& Area) {
    for (const TRect& a : Areas)
      if (!a.IsEmpty() && Overlaps(a, Area)) return true;
    return false;
  };
  // A tab is reached when it changes state or its touch meets what a tab
  // redrawn before it changed. Taking every redrawn tab's whole touch as
  // changed reaches the most; where even that stays clear of the end patch
  // and the arrows, which the full render draws over the tabs (and which a
  // tab's whole touch would reach on through the strip's tabs), the pixels
  // need not be compared.
  bool careful = false;
  {
    std::vector<TRect> reached;
    for (const TTabSnapshot& s : all) {
      if (s.Touch.IsEmpty() || !(s.Index == Old || s.Index == now || meets(reached, s.Touch))) continue;
      if (meets({patch.Area, arrows[0]->Area, arrows[1]->Area}, s.Touch)) careful = true;
      reached.push_back(s.Touch);
    }
  }
  ResetCanvas();
  FChanged = TRect64{};
  // The areas this render wrote (the redrawn tabs' touches, then the end
  // patch and the arrows drawn over them), and, of the tabs', the parts a
  // later tab reading them would find changed.
  std::vector<TRect> written, changed;
  // Copies Buffer's pixels where Area meets what this render wrote into
  // Pixels (Area's pixels, row after row).
  auto takeWritten = [&](const TRect& Area, std::vector<uint32_t>& Pixels) {
    const TBitmapView to(reinterpret_cast<Byte*>(Pixels.data()), Area.Width(), Area.Height(),
                         static_cast<size_t>(Area.Width()) * 4, 4);
    for (const TRect& r : written) {
      const TRect64 both = TRect64::From(r).Intersect(TRect64::From(Area));
      if (both.IsEmpty()) continue;
      CopyPixels(to, {Integer(both.Left) - Area.Left, Integer(both.Top) - Area.Top}, TBitmapView::Reading(FBuffer),
                 both);
    }
  };
  auto noteWritten = [&](const TRect& Area) {
    written.push_back(Area);
    DrawnAt(TRect64::From(Area));
  };
  std::vector<uint32_t> was;
  bool pageChanged = false;
  for (size_t i = 0; i < all.size(); ++i) {
    TTabSnapshot& s = all[i];
    if (s.Touch.IsEmpty() || !(s.Index == Old || s.Index == now || meets(changed, s.Touch))) continue;
    // What the tab finds under it now: its snapshot, but where tabs redrawn
    // before it drew, their new pixels.
    takeWritten(s.Touch, s.Before);
    noteWritten(s.Touch);
    // A tab drawn in the same state on the same pixels before gives the
    // same pixels again: the hover going back and forth between two tabs
    // draws each of them once per state. Only where the pixels differ from
    // before can a later tab, which the full render draws over them, come
    // out otherwise: when careful, the chain of tabs drawn again ends where
    // a redrawn tab leaves its pixels as they were.
    TRect diff = s.Touch;
    const bool hot = s.Index == now;
    if (const std::vector<uint32_t>* after = TOrvekTabRenderCache::DrawnBefore(s, hot)) {
      if (careful) diff = TOrvekTabRenderCache::LoadDifferences(FBuffer, s.Touch, *after);
      else TOrvekTabRenderCache::LoadPixels(FBuffer, s.Touch, *after);
    } else {
      if (careful) TOrvekTabRenderCache::SavePixels(FBuffer, s.Touch, was);
      TOrvekTabRenderCache::LoadPixels(FBuffer, s.Touch, s.Before);
      DrawTab(s.Index, C->Sheet(s.Index), s.Box, false);
      TOrvekTabRenderCache::RememberDrawn(s, hot, FBuffer);
      if (careful) diff = TOrvekTabRenderCache::DifferenceBounds(FBuffer, s.Touch, was);
    }
    // The page background changes only where the tab's new pixels inside
    // the page rectangle differ from those it was drawn on (a tab's state
    // changes its box, which the page rectangle seldom meets).
    const size_t w = static_cast<size_t>(s.Touch.Width());
    const TRect inPage = IntersectRect(s.Touch, C->FPageRect);
    for (Integer y = inPage.Top; y < inPage.Bottom && !pageChanged && inPage.Left < inPage.Right; ++y)
      pageChanged = std::memcmp(FBuffer->ScanLine(y) + size_t(inPage.Left) * 4,
                                s.Before.data() + size_t(y - s.Touch.Top) * w + size_t(inPage.Left - s.Touch.Left),
                                size_t(inPage.Width()) * 4) != 0;
    if (!diff.IsEmpty()) changed.push_back(diff);
  }
  // The full render draws the end patch and then the arrows over the tabs:
  // where a redrawn tab reaches them, they are drawn again the same way,
  // the patch from its pixels and each arrow on what it finds under it now.
  if (!patch.Area.IsEmpty() && meets(written, patch.Area)) {
    TOrvekTabRenderCache::LoadPixels(FBuffer, patch.Area, patch.Pixels);
    noteWritten(patch.Area);
  }
  for (bool forward : {false, true}) {
    TOrvekTabRenderCache::TPartSnapshot& under = *arrows[forward ? 1 : 0];
    const Integer code = forward ? hiForwardArrow : hiBackArrow;
    if (under.Area.IsEmpty() || !(Old == code || now == code || meets(written, under.Area))) continue;
    takeWritten(under.Area, under.Pixels);
    TOrvekTabRenderCache::LoadPixels(FBuffer, under.Area, under.Pixels);
    DrawArrow(FLayout.ArrowCell(forward), code);
    noteWritten(under.Area);
    changed.push_back(under.Area);
  }
  // What the window must show anew: the tabs' changed parts and the arrows
  // drawn again. The patch puts back the pixels it held.
  FChanged = TRect64{};
  for (const TRect& c : changed) FChanged = FChanged.Union(TRect64::From(c));
  if (pageChanged) PageBackground();
  FCache.NoteHoverRendered(FSerial);
  FCache.NoteRendered(FBuffer, FChanged.Intersect({0, 0, W, H}).ToRect(), since);
  C->FControl->Paint();
}

void TOrvekTabControl::TPrivate::RedrawHotChange(Integer Old) {
  if (FRenderCache->Depth() == 0) UseSurface();
  // A tab, an arrow or nothing: the close button's look is the full render's.
  const auto plain = [](Integer Code) { return Code != hiCloseButton; };
  if (!FControl->IsDestroying() && FBuffer && FRenderCache->HoverReady() && !FControl->AlignDisabled() &&
      !FControl->IsLoading() && FRenderCache->Depth() == 0 && plain(Old) && plain(FHotItem) &&
      FBuffer->Width() == FControl->Width() && FBuffer->Height() == FControl->Height() && !DrawingHandlersAssigned() &&
      FRenderCache->UsableForHover(TRenderer::HoverKey(this), FBuffer)) {
    TOrvekTabRenderCache::TRenderScope scope(*FRenderCache);
    TRenderer(this, true).Hover(Old);
    return;
  }
  // Only renders for a hover change take the snapshots, so that the others
  // cost no more than the picture; the next hover change then draws part.
  Render(true);
}

bool TOrvekTabControl::TPrivate::LastRenderStands() const {
  return FBuffer && FRenderCache->LastRenderStands(FBuffer) &&
         FBuffer->Width() == FControl->Width() && FBuffer->Height() == FControl->Height();
}

TOrvekTabRenderCache::THoverKey TOrvekTabControl::TPrivate::TRenderer::HoverKey(const TPrivate* C) {
  TOrvekTabRenderCache::THoverKey k;
  k.Settings = C->LayoutSettings();
  k.Page = C->FPageRect;
  const TColor colors[8] = {C->FBackColor1, C->FBackColor2, C->FBoxColor1,        C->FBoxColor2,
                            C->FArrowColor, C->FOverColor,  C->FCloseButtonColor, C->FFocusLineColor};
  for (int i = 0; i < 8; ++i) k.Colors[i] = Plain(colors[i]);
  k.CaptionFormat =
      (C->FControl->BiDiMode() != bdLeftToRight ? DT_RIGHT : DT_LEFT) | (C->FRTLReading ? DT_RTLREADING : 0);
  k.HorizontalBackground = C->FBackgroundGradientDirection == gdHorizontal;
  k.LeftButtonDown = C->FLeftButtonDown;
  k.Focused = C->FControl->Focused();
  k.CloseFocused = C->FCloseFocused;
  k.DrawCloseButton = C->FDrawCloseButton;
  k.CustomClose = C->FCustomClose;
  k.Active = C->FActiveTab;
  k.Images = C->FImages;
  k.Pages = C->FControl->GetPageCount();
  return k;
}

// ============================================================ 4. tab content ===

bool TOrvekTabControl::TPrivate::TRenderer::CloseButton(Integer Index, TOrvekTabSheet* Page, const TRect& Box) {
  Integer cw, ch;
  if (C->MeasureCloseButton(cw, ch) && !ResumeTab(Index, Page)) return false;
  const TRect64 button = FLayout.CloseButton(Box, cw, ch);
  const Integer x = static_cast<Integer>(button.Left), y = static_cast<Integer>(button.Top);
  if (C->FCustomClose) {
    if (C->FOnDrawCloseButton.Assigned()) {
      DrawnAnywhere();
      C->FOnDrawCloseButton(C->FControl, FCanvas, x, y, FState.ButtonState(hiCloseButton), FState.CloseFocused);
      if (!ResumeTab(Index, Page)) return false;
    }
  } else {
    DrawnAt(TOrvekTabPainter::CloseGlyphReach(x, y));
    TOrvekTabPainter::CloseGlyph(FCanvas, x, y, FState.CloseButtonColor, FState.CloseFocused);
  }
  // The active tab can run on under the end patch, which is drawn back over
  // whatever the walk put there (the forward arrow included). Only the part
  // of the button that stays on screen may answer the mouse: a click on the
  // forward arrow must scroll, not close the page hidden beneath it.
  C->FCloseButtonRect = TOrvekTabLayout::UncoveredPart(button, FPatchArea);
  return true;
}

namespace {

bool FitsInteger(Int64 V) { return V == Int64(SaturateToInteger(V)); }

}  // namespace

// The caption is drawn on the pixels under it, upright or, for rotated tabs,
// in a work bitmap turned a quarter so that the text runs along the tab. A
// rotation turns the area into the work bitmap and back in one pass each,
// with alpha 255 as RotateQuarterTurn leaves it. The canvas the handlers get
// may have been moved or clipped; the captions then take the long way round
// through a copy of the area, which reads and writes FCanvas as it is.
void TOrvekTabControl::TPrivate::TRenderer::Caption(const TRect& Box, const String& Text) {
  const TRect64 area = FLayout.CaptionArea(Box);
  if (area.IsEmpty()) return;
  // The caption bitmap holds the part of the area inside FBuffer; the text
  // is laid out in the whole area, shifted by what was cut off.
  const TRect64 seen = area.Intersect({0, 0, W, H});
  if (seen.IsEmpty()) return;
  const TRect src = seen.ToRect();
  const Integer cw = src.Width(), ch = src.Height();
  const Int64 aw = area.Right - area.Left, ah = area.Bottom - area.Top;
  const Int64 cutLeft = seen.Left - area.Left, cutTop = seen.Top - area.Top;
  const Int64 cutRight = area.Right - seen.Right, cutBottom = area.Bottom - seen.Bottom;

  // The text's frame in the caption bitmap, as the whole upright area would
  // have it; a rotated bitmap has the area's height as its width.
  Int64 fx, fy, fw, fh;
  if (!FRotated) {
    fx = -cutLeft, fy = -cutTop, fw = aw, fh = ah;
  } else if (FPos == bpLeft) {
    fx = -cutBottom, fy = -cutLeft, fw = ah, fh = aw;
  } else {
    fx = -cutTop, fy = -cutRight, fw = ah, fh = aw;
  }
  TRect frame{SaturateToInteger(fx), SaturateToInteger(fy), SaturateToInteger(fx + fw), SaturateToInteger(fy + fh)};
  const Cardinal flags = FState.CaptionFormat;

  const bool plainCanvas = FCanvas->Target() == FBuffer && FCanvas->Origin() == TPoint{0, 0} &&
                           !FCanvas->ClipRegion() && FCanvas->ClipRect() == TRect{0, 0, W, H} &&
                           FBuffer->BytesPerPixel() == 4;
  if (!plainCanvas) {
    CaptionThroughCopy(src, Text, frame);
    return;
  }
  TFont* font = C->FControl->Font();
  const TTextStyle style{TFontRequest::From(*font), ColorToRGB(font->Color()) & 0xFFFFFF, false};
  if (!FRotated) {
    // Drawn in place: the frame moved by the caption's place in FBuffer,
    // where it lies unless the area reaches past the integer range (the
    // frame would then be cut at other places).
    const Int64 dx = seen.Left, dy = seen.Top;
    if (!FitsInteger(fx + dx) || !FitsInteger(fy + dy) || !FitsInteger(fx + fw + dx) || !FitsInteger(fy + fh + dy) ||
        !FitsInteger(fx) || !FitsInteger(fy) || !FitsInteger(fx + fw) || !FitsInteger(fy + fh)) {
      CaptionThroughCopy(src, Text, frame);
      return;
    }
    TRect placed{Integer(fx + dx), Integer(fy + dy), Integer(fx + fw + dx), Integer(fy + fh + dy)};
    TCanvasTextTarget target(FCanvas, src);
    RenderText(TTextEngine::Default(), &target, style, Text, placed, flags);
    return;
  }

  // Work pixel (x, y) of the turned area is FBuffer pixel (src.Left + y,
  // src.Bottom - 1 - x) for tabs on the left (a clockwise turn) and
  // (src.Right - 1 - y, src.Top + x) for tabs on the right.
  if (!FCaption) FCaption.reset(new TBitmap());
  TBitmap* work = FCaption.get();
  work->SetSize(ch, cw);
  const bool left = FPos == bpLeft;
  TurnPixels(TBitmapView(work), {0, 0}, TBitmapView(FBuffer), TRect64::From(src), left);
  TCanvasTextTarget target(work->Canvas(), TRect{0, 0, ch, cw});
  RenderText(TTextEngine::Default(), &target, style, Text, frame, flags);
  TurnPixels(TBitmapView(FBuffer), src.TopLeft(), TBitmapView(work), {0, 0, ch, cw}, !left);
}

void TOrvekTabControl::TPrivate::TRenderer::CaptionThroughCopy(const TRect& Src, const String& Text, TRect Frame) {
  const Integer cw = Src.Width(), ch = Src.Height();
  if (!FCaption) FCaption.reset(new TBitmap());
  TBitmap* bmp = FCaption.get();
  bmp->SetSize(cw, ch);
  bmp->Canvas()->CopyRect(TRect{0, 0, cw, ch}, FCanvas, Src);
  if (FRotated) RotateQuarterTurn(bmp, FPos == bpLeft);
  TCanvas* canvas = bmp->Canvas();
  canvas->Brush()->SetStyle(bsClear);
  canvas->SetFont(C->FControl->Font());
  DrawText(canvas, Text, Frame, FState.CaptionFormat);
  if (FRotated) RotateQuarterTurn(bmp, FPos != bpLeft);
  FCanvas->Draw(Src.Left, Src.Top, bmp);
}

void TOrvekTabControl::TPrivate::TRenderer::Image(const TRect& Box, Integer ImageIndex) {
  TCustomImageList* list = C->FImages;
  if (!list || ImageIndex < 0 || ImageIndex >= list->Count()) return;
  const TRect64 a = FLayout.ImageArea(Box);
  list->Draw(FCanvas, static_cast<Integer>(a.Left), static_cast<Integer>(a.Top), ImageIndex, true);
}

// ========================================================= 5. scroll arrows ===

bool TOrvekTabControl::TPrivate::TRenderer::Arrow(bool Forward) {
  const Integer code = Forward ? hiForwardArrow : hiBackArrow;
  C->PlaceArrows(FLayout, TOrvekTabArrowUse::Cells, FBack, FForward);
  if (!Resume()) return false;
  const TOrvekTabArrowCell cell = FLayout.ArrowCell(Forward);
  if (C->FCustomArrow) {
    if (C->FOnDrawArrow.Assigned()) {
      DrawnAnywhere();
      C->FOnDrawArrow(C->FControl, FCanvas, cell.Rect, cell.Direction, FState.ButtonState(code));
      if (!Resume()) return false;
    }
    return true;
  }
  const TRect64 reach = ArrowCellReach(cell);
  if (FSnap) {
    // What the arrow finds under it, for the hover renders.
    TOrvekTabRenderCache::TPartSnapshot& under = FCache.ArrowSnapshot(Forward);
    under.Area = reach.Intersect({0, 0, W, H}).ToRect();
    TOrvekTabRenderCache::SavePixels(FBuffer, under.Area, under.Pixels);
  }
  DrawnAt(reach);
  DrawArrow(cell, code);
  return true;
}

void TOrvekTabControl::TPrivate::TRenderer::DrawArrow(const TOrvekTabArrowCell& Cell, Integer Code) {
  if (FState.HotItem == Code) {
    FCanvas->Pen()->SetColor(FState.OverColor);
    FCanvas->Brush()->SetColor(FState.OverColor);
    FCanvas->FillRect(Cell.Rect);
  }
  TOrvekTabPainter::ArrowGlyph(FCanvas, Cell.Glyph.X, Cell.Glyph.Y, Cell.Direction, FState.ArrowColor);
}

TRect64 TOrvekTabControl::TPrivate::TRenderer::ArrowCellReach(const TOrvekTabArrowCell& Cell) {
  return TRect64::From(Cell.Rect).Union(TOrvekTabPainter::ArrowGlyphReach(Cell.Glyph.X, Cell.Glyph.Y));
}

// ============================== 6. page background, Paint, font changes ===

void TOrvekTabControl::TPrivate::TRenderer::PageBackground() {
  // The page rectangle lies inside the control unless margins near the
  // integer limits wrap it; the buffer's size caps what it could allocate.
  const TRect& pr = C->FPageRect;
  const Integer pw = std::clamp(pr.Width(), 0, W), ph = std::clamp(pr.Height(), 0, H);
  // Unchanged pixels are not written again: the sheets' copies share them,
  // and a write would give the control a new store on every render while
  // each sheet bound in between kept an old one.
  // What the pixels come from tells whether they changed: the base layer's
  // inputs, and whether this render or the one before drew tabs, arrows or
  // a handler's drawing over the page rectangle (then, rarely, the pixels
  // are compared).
  bool keyChanged = false;
  const bool compare = FCache.NotePageBackground(BaseLayerKey(), FDrawnOverPage, keyChanged);
  const bool same = compare ? SamePixels(C->FPageBackground, FCanvas, pr.TopLeft(), pw, ph)
                            : !keyChanged && C->FPageBackground->Width() == pw && C->FPageBackground->Height() == ph;
  if (same) return;
  // The page rectangle inside the buffer: the page background shares the
  // buffer's pixels there instead of copying them (the next render that
  // writes the buffer leaves them to it).
  if (pw > 0 && ph > 0 && pw == pr.Width() && ph == pr.Height() && pr.Left >= 0 && pr.Top >= 0 && pr.Right <= W &&
      pr.Bottom <= H) {
    C->FPageBackground->AssignPart(FBuffer, pr);
    return;
  }
  C->FPageBackground->SetSize(pw, ph);
  C->FPageBackground->Canvas()->CopyRect(TRect{0, 0, pw, ph}, FCanvas, Bounds(pr.Left, pr.Top, pw, ph));
}

TOrvekTabRenderCache::TBaseLayerKey TOrvekTabControl::TPrivate::TRenderer::BaseLayerKey() const {
  TOrvekTabRenderCache::TBaseLayerKey k;
  k.Width = W;
  k.Height = H;
  k.Box = TRect{FBX, FBY, FBX + FBW, FBY + FBH};
  k.Page = C->FPageRect;
  k.Back1 = FState.BackColor1;
  k.Back2 = FState.BackColor2;
  k.Box1 = FState.BoxColor1;
  k.Box2 = FState.BoxColor2;
  k.BackHorizontal = FState.HorizontalBackground;
  k.BoxHorizontal = FHorizontal;
  return k;
}

void TOrvekTabControl::TPrivate::TRenderer::DrawnAt(const TRect64& Area) {
  const TRect64 inside = Area.Intersect({0, 0, W, H});
  if (inside.IsEmpty()) return;
  if (!FDrawnOverPage && !inside.Intersect(TRect64::From(C->FPageRect)).IsEmpty()) FDrawnOverPage = true;
  FChanged = FChanged.Union(inside);
  // Kept in the control as the drawing goes: a handler may start a render
  // of its own, which takes over from here.
  FCache.NoteDrawn(inside);
}

void TOrvekTabControl::TPrivate::TRenderer::DrawnAnywhere() { DrawnAt({0, 0, W, H}); }

void TOrvekTabControl::Paint() {
  if (FPrivate->FRenderCache->Depth() == 0) FPrivate->UseSurface();
  if (!Visible() || !Parent()) {
    FPrivate->FRenderCache->NotePaintMissed();
    inherited::Paint();
    return;
  }
  TOrvekTabRenderCache& cache = *FPrivate->FRenderCache;
  TBitmap* surface = Surface();
  TRect changed;
  uint64_t since = 0;
  if (surface && surface == FPrivate->FBuffer) {
    if (cache.TakeChanged(changed, since)) {
      // The render drew straight on the window: it only needs to know where.
      SurfaceUpdated(since, changed);
    } else if (!cache.BufferUntouched(surface) && cache.Depth() == 0) {
      // Painted again after something else drew on the window (OnPaint,
      // a graphic child, the window's canvas): the picture comes back as a
      // render leaves it, and that render paints.
      const Cardinal paints = FPrivate->FPaints;
      FPrivate->RedrawBuffer();
      if (FPrivate->FPaints != paints) return;
    }
  }
  ++FPrivate->FPaints;
  if (FPrivate->FOnPaint.Assigned()) FPrivate->FOnPaint(this);
}

void TOrvekTabControl::FontChanged() {
  FPrivate->RedrawBuffer();
  inherited::FontChanged();
}
