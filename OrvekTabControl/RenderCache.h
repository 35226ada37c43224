// What the tab control's renders keep from one to the next so that a render
// need not start from nothing: the base layer, what was drawn over it since,
// the page background's stamp, the part of the window a render changed, the
// tabs' snapshots for hover changes, and the serials that tell whether any
// of it still describes the buffer.
//
// The renderer (Render.cpp) decides what to draw and in which order; this
// class only remembers, and answers whether what it remembers may be used.
// Nothing here reads the control.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "OrvekTabControl/Layout.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/PixelView.h"

class TOrvekTabRenderCache {
 public:
  // What the background and the page box are drawn from: while it stays the
  // same, so do their pixels.
  struct TBaseLayerKey {
    Integer Width = -1, Height = -1;
    TRect Box, Page;
    TColor Back1 = 0, Back2 = 0, Box1 = 0, Box2 = 0;
    bool BackHorizontal = false, BoxHorizontal = false;
    friend bool operator==(const TBaseLayerKey&, const TBaseLayerKey&) = default;
  };

  // What the hover snapshots hold besides the hovered item.
  struct THoverKey {
    TOrvekTabSettings Settings;
    TRect Page;
    TColor Colors[8] = {};
    Cardinal CaptionFormat = 0;
    bool HorizontalBackground = false, LeftButtonDown = false, Focused = false, CloseFocused = false;
    bool DrawCloseButton = false, CustomClose = false;
    const void* Active = nullptr;
    const void* Images = nullptr;
    Integer Pages = 0;
    friend bool operator==(const THoverKey&, const THoverKey&) = default;
  };

  // What one tab the last render drew found under it (the buffer's pixels in
  // Touch, all that the tab reads or writes), so that a change of the
  // hovered tab redraws only the tabs it reaches from the pixels they were
  // drawn on. Drawn keeps what the tab's last hover renders made of them.
  struct TTabSnapshot {
    Integer Index = -1;
    TRect Box, Touch;
    std::vector<uint32_t> Before;
    struct TDrawn {
      bool Hot = false;
      std::vector<uint32_t> Before, After;
    };
    static constexpr size_t Kept = 2;
    std::vector<TDrawn> Drawn;
    size_t Next = 0;
  };

  TOrvekTabRenderCache() = default;
  TOrvekTabRenderCache(const TOrvekTabRenderCache&) = delete;
  TOrvekTabRenderCache& operator=(const TOrvekTabRenderCache&) = delete;
  ~TOrvekTabRenderCache() = default;

  // ---- serials: renders started, their nesting, the last quiet render

  // Renders started so far (hover renders included).
  Cardinal Serial() const { return FSerial; }
  // Renders running now, one inside a handler of another.
  Integer Depth() const { return FDepth; }
  // A render in progress: counted from construction (a new serial, one
  // level deeper) to destruction, also when a handler raises out of it.
  class TRenderScope {
   public:
    explicit TRenderScope(TOrvekTabRenderCache& Cache) : FCache(Cache) {
      ++FCache.FSerial;
      ++FCache.FDepth;
    }
    ~TRenderScope() { --FCache.FDepth; }
    TRenderScope(const TRenderScope&) = delete;
    TRenderScope& operator=(const TRenderScope&) = delete;

   private:
    TOrvekTabRenderCache& FCache;
  };
  // The render of serial Serial ran to its end without firing a handler:
  // nothing but the control's own state went into its picture.
  void NoteQuiet(Cardinal Serial) { FQuietSerial = Serial; }
  // True when the last render was quiet and nothing has written Buffer or
  // started a render since: a render now would draw the same pixels.
  bool LastRenderStands(const TBitmap* Buffer) const {
    return FDepth == 0 && FQuietSerial == FSerial && FBufferStamp == Buffer->ChangeStamp();
  }

  // ---- the base layer and what was drawn over it

  // Brings Buffer (Key.Width x Key.Height, 32 bits a pixel) back to the base
  // layer: the whole of it when Key changed or anything but the renders wrote
  // Buffer, else only what the renders drew over it since. DrawBase(Area)
  // draws the base layer on Buffer inside Area and leaves the rest as it is:
  // drawn afresh rather than copied from a kept layer, a pixel is written
  // once and the layer costs no memory. Answers the part of Buffer written.
  template <typename F>
  TRect64 Restore(TBitmap* Buffer, const TBaseLayerKey& Key, F&& DrawBase) {
    const TRect64 area = BaseToRestore(Buffer, Key);
    if (!area.IsEmpty()) DrawBase(area.ToRect());
    return area;
  }
  // A render drew Area (inside the buffer) over the base layer. Kept as the
  // drawing goes: a handler may start a render of its own, which restores
  // from here.
  void NoteDrawn(const TRect64& Area) { FDrawnOverBase = TRect64::From(FDrawnOverBase).Union(Area).ToRect(); }
  // A render ended: what it left in Buffer is known, and Changed is the part
  // of Buffer it may have changed since Buffer's change stamp was Since (as
  // the render began), for the Paint that follows.
  void NoteRendered(const TBitmap* Buffer, const TRect& Changed, uint64_t Since) {
    FChangedByRender = Changed;
    FChangedSince = Since;
    FChangedKnown = true;
    FBufferStamp = Buffer->ChangeStamp();
  }
  // Buffer was put back as the last render left it.
  void NoteBufferRestored(const TBitmap* Buffer) { FBufferStamp = Buffer->ChangeStamp(); }
  // True when nothing but the renders wrote Buffer since the last one.
  bool BufferUntouched(const TBitmap* Buffer) const { return FBufferStamp == Buffer->ChangeStamp(); }

  // ---- the page background

  // The page background is about to be taken from a render drawn from Key,
  // which drew over the page rectangle or not (DrawnOver). True when only a
  // comparison of the pixels can tell whether they changed (this render or
  // the one before drew over the page); else KeyChanged tells whether they
  // did.
  bool NotePageBackground(const TBaseLayerKey& Key, bool DrawnOver, bool& KeyChanged);

  // ---- the window surface, which is the buffer

  // For Paint: true, with what the render before it changed and the stamp
  // the buffer had as that render began, the first time it is asked after a
  // render; false after that.
  bool TakeChanged(TRect& Changed, uint64_t& Since) {
    if (!FChangedKnown) return false;
    FChangedKnown = false;
    Changed = FChangedByRender;
    Since = FChangedSince;
    return true;
  }
  // The window missed a picture (Paint did not tell it what changed).
  void NotePaintMissed() { FChangedKnown = false; }

  // ---- hover snapshots

  // The render that takes the snapshots: the next one goes to slot Slot.
  // Saves what Buffer holds in Touch for the tab of page Index in Box.
  void TakeSnapshot(size_t Slot, Integer Index, const TRect& Box, const TRect& Touch, const TBitmap* Buffer);
  // The snapshots the last render took, in the order of drawing.
  std::vector<TTabSnapshot>& Snapshots() { return FTabSnapshots; }
  // The render ended with Count snapshots; Usable when a hover render may
  // start from them (no handler could have drawn anywhere), under Key.
  void NoteSnapshots(size_t Count, bool Usable, const THoverKey& Key, Cardinal Serial);
  // A hover render of serial Serial ended (its snapshots stay valid).
  void NoteHoverRendered(Cardinal Serial) { FHoverSerial = Serial; }
  // The pixels the tab of Snapshot drew the last time it was drawn Hot (or
  // not) on exactly Snapshot.Before, or null.
  static const std::vector<uint32_t>* DrawnBefore(const TTabSnapshot& Snapshot, bool Hot);
  // Remembers what Buffer holds in Snapshot.Touch as the tab's drawing Hot
  // (or not) on Snapshot.Before.
  static void RememberDrawn(TTabSnapshot& Snapshot, bool Hot, const TBitmap* Buffer);
  // True when the snapshots describe Buffer for a hover change under Key:
  // the last render took them, no render was asked for since and nothing
  // else wrote Buffer.
  bool UsableForHover(const THoverKey& Key, const TBitmap* Buffer) const {
    return FHoverReady && FHoverSerial == FSerial && BufferUntouched(Buffer) && Key == FHoverKey;
  }
  // What the render that takes the snapshots found under a part it draws
  // over the tabs once they are drawn: the end patch as it restored it (the
  // background it puts back over the tabs' ends), and each arrow before it
  // was drawn (Forward false: the back arrow). Area is empty where the part
  // is not drawn; a hover render keeps them as a full render would leave
  // them.
  struct TPartSnapshot {
    TRect Area;
    std::vector<uint32_t> Pixels;
  };
  TPartSnapshot& PatchSnapshot() { return FPatchSnapshot; }
  TPartSnapshot& ArrowSnapshot(bool Forward) { return FArrowSnapshots[Forward ? 1 : 0]; }
  // True when the last render left snapshots a hover render may start from.
  bool HoverReady() const { return FHoverReady; }
  // Whatever asked for a render may have changed what the snapshots show.
  void ForgetHover() { FHoverReady = false; }

  // ---- everything

  // The next render trusts nothing kept: the base layer, the page
  // background and the window surface are all drawn afresh.
  void Forget();

  // The background's Lines lines, from Color1 towards Color2, as pixel words,
  // made again only when one of the three changes: a render that restores
  // part of the background (the strip's, on a switch that scrolls it) then
  // costs the fill alone.
  const std::vector<uint32_t>& BackgroundLines(TColor Color1, TColor Color2, Integer Lines);

  // Pixel copies between a bitmap's Area (inside it, 32 bits a pixel) and
  // Pixels, which holds them row after row.
  static void SavePixels(const TBitmap* From, const TRect& Area, std::vector<uint32_t>& Pixels);
  static void LoadPixels(TBitmap* To, const TRect& Area, const std::vector<uint32_t>& Pixels);
  // The bounds of the pixels of Area that differ from Pixels (as SavePixels
  // took them).
  static TRect DifferenceBounds(const TBitmap* Bitmap, const TRect& Area, const std::vector<uint32_t>& Pixels);
  // Writes Pixels into To's Area where they differ from what it holds, and
  // answers the bounds of the pixels that differed.
  static TRect LoadDifferences(TBitmap* To, const TRect& Area, const std::vector<uint32_t>& Pixels);

 private:
  // What of Buffer no longer shows the base layer drawn from Key; from then
  // on Buffer is taken to show it everywhere.
  TRect64 BaseToRestore(const TBitmap* Buffer, const TBaseLayerKey& Key);

  Cardinal FSerial = 0;
  Integer FDepth = 0;
  Cardinal FQuietSerial = 0;

  // What the base layer (background gradient, page box and its shadow) was
  // last drawn from. The buffer holds it everywhere but in FDrawnOverBase,
  // the bounds of what renders drew over it since, as long as the buffer's
  // change stamp is still FBufferStamp.
  TBaseLayerKey FBaseLayerKey;
  TRect FDrawnOverBase;
  uint64_t FBufferStamp = 0;

  // The page background's stamp, and whether the render it was taken from
  // drew over the page rectangle.
  TBaseLayerKey FPageBackgroundKey;
  bool FPageBackgroundDrawnOver = false;

  // What the last render changed, and the buffer's stamp as it began,
  // until Paint takes it.
  TRect FChangedByRender;
  uint64_t FChangedSince = 0;
  bool FChangedKnown = false;

  // BackgroundLines' words and what they were made from.
  std::vector<uint32_t> FBackgroundLines;
  TColor FLinesFrom = 0, FLinesTo = 0;
  Integer FLineCount = -1;

  std::vector<TTabSnapshot> FTabSnapshots;
  TPartSnapshot FPatchSnapshot;
  TPartSnapshot FArrowSnapshots[2];
  THoverKey FHoverKey;
  bool FHoverReady = false;
  Cardinal FHoverSerial = 0;
};
