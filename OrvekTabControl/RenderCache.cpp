// The render cache's bookkeeping and its pixel copies.
#include "OrvekTabControl/RenderCache.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/graphics/Shading.h"

// Decides how much of the last picture a new render may reuse, and copies or compares the pixels
// that answer rests on. The base layer and page background are judged by key, the buffer by its
// change stamp, and tab drawings by the exact pixels they were drawn on. Once the part to restore
// is worked out, the layer's record is reset at once, so the caller has to draw the returned area
// before anything else relies on it. Pixel blocks are packed row after row without padding, and
// saving, loading and comparing all share that layout.
TRect64 TOrvekTabRenderCache::BaseToRestore(const TBitmap* Buffer, const TBaseLayerKey& Key) {
  const TRect64 whole{0, 0, Key.Width, Key.Height};
  TRect64 restore = TRect64::From(FDrawnOverBase);
  // Anything that wrote the buffer outside the renders leaves it unknown.
  if (!(Key == FBaseLayerKey) || !BufferUntouched(Buffer)) restore = whole;
  FBaseLayerKey = Key;
  FDrawnOverBase = TRect{};
  return restore.Intersect(whole);
}

bool TOrvekTabRenderCache::NotePageBackground(const TBaseLayerKey& Key, bool DrawnOver, bool& KeyChanged) {
  // Read before the flag is overwritten below: a page drawn over last time makes the key as
  // inconclusive as one drawn over now.
  const bool compare = DrawnOver || FPageBackgroundDrawnOver;
  KeyChanged = !(Key == FPageBackgroundKey);
  FPageBackgroundKey = Key;
  FPageBackgroundDrawnOver = DrawnOver;
  return compare;
}

void TOrvekTabRenderCache::TakeSnapshot(size_t Slot, Integer Index, const TRect& Box, const TRect& Touch,
                                        const TBitmap* Buffer) {
  if (Slot >= FTabSnapshots.size()) FTabSnapshots.resize(Slot + 1);
  TTabSnapshot& s = FTabSnapshots[Slot];
  s.Index = Index;
  s.Box = Box;
  s.Touch = Touch;
  SavePixels(Buffer, s.Touch, s.Before);
  s.Drawn.clear();
  // Has to restart together with the emptied Drawn: RememberDrawn adds one entry and then indexes
  // by Next, so a leftover 1 would point past a list of one.
  s.Next = 0;
}

void TOrvekTabRenderCache::NoteSnapshots(size_t Count, bool Usable, const THoverKey& Key, Cardinal Serial) {
  // TakeSnapshot only ever grows the list, so this drops slots left by a render with more tabs:
  // after five and then three, slots 3 and 4 go.
  FTabSnapshots.resize(Count);
  FHoverReady = Usable;
  FHoverKey = Key;
  FHoverSerial = Serial;
}

// The result points into Snapshot.Drawn, so it holds only until the next RememberDrawn or
// TakeSnapshot on that snapshot.
const std::vector<uint32_t>* TOrvekTabRenderCache::DrawnBefore(const TTabSnapshot& Snapshot, bool Hot) {
  const std::vector<uint32_t>* found = nullptr;
  for (const TTabSnapshot::TDrawn& d : Snapshot.Drawn)
    if (d.Hot == Hot && d.Before == Snapshot.Before) found = &d.After;
  return found;
}

void TOrvekTabRenderCache::RememberDrawn(TTabSnapshot& Snapshot, bool Hot, const TBitmap* Buffer) {
  if (Snapshot.Drawn.size() < TTabSnapshot::Kept) Snapshot.Drawn.emplace_back();
  // A ring of Kept entries: with two, the first calls fill slots 0 and 1 and the third overwrites
  // slot 0.
  TTabSnapshot::TDrawn& d = Snapshot.Drawn[Snapshot.Next++ % TTabSnapshot::Kept];
  d.Hot = Hot;
  d.Before = Snapshot.Before;
  SavePixels(Buffer, Snapshot.Touch, d.After);
}

void TOrvekTabRenderCache::Forget() {
  // A default key has width -1, which no real buffer matches, so the next BaseToRestore answers
  // the whole buffer.
  FBaseLayerKey = {};
  FPageBackgroundKey = {};
  FBufferStamp = 0;
}

const std::vector<uint32_t>& TOrvekTabRenderCache::BackgroundLines(TColor Color1, TColor Color2, Integer Lines) {
  if (Lines != FLineCount || Color1 != FLinesFrom || Color2 != FLinesTo) {
    // A negative count gives an empty list.
    FBackgroundLines.resize(static_cast<size_t>(std::max(0, Lines)));
    TColorGradient(Color1, Color2, Lines).Pixels(0, static_cast<Integer>(FBackgroundLines.size()),
                                                 FBackgroundLines.data());
    FLineCount = Lines;
    FLinesFrom = Color1;
    FLinesTo = Color2;
  }
  return FBackgroundLines;
}

void TOrvekTabRenderCache::SavePixels(const TBitmap* From, const TRect& Area, std::vector<uint32_t>& Pixels) {
  const size_t w = static_cast<size_t>(std::max(0, Area.Width()));
  // Zero width forces zero height, so the one test below covers both and an empty area never
  // touches the bitmap.
  const size_t h = w ? static_cast<size_t>(std::max(0, Area.Height())) : 0;
  // Appended row by row rather than resized and copied into: a new vector
  // would be filled with zeros first.
  Pixels.clear();
  Pixels.reserve(w * h);
  if (h == 0) return;
  const TBitmapView from = TBitmapView::Reading(From);
  for (Integer y = Area.Top; y < Area.Bottom; ++y) {
    const uint32_t* p = reinterpret_cast<const uint32_t*>(from.At(Area.Left, y));
    Pixels.insert(Pixels.end(), p, p + w);
  }
}

void TOrvekTabRenderCache::LoadPixels(TBitmap* To, const TRect& Area, const std::vector<uint32_t>& Pixels) {
  const Integer w = std::max(0, Area.Width());
  if (w == 0 || Area.Height() <= 0) return;
  CopyPixels(TBitmapView(To), Area.TopLeft(), TBitmapView(Pixels.data(), w, Area.Height()), {0, 0, w, Area.Height()});
}

TRect TOrvekTabRenderCache::LoadDifferences(TBitmap* To, const TRect& Area, const std::vector<uint32_t>& Pixels) {
  const Integer w = std::max(0, Area.Width());
  if (w == 0 || Area.Height() <= 0) return TRect{};
  const TRect d = DifferenceBounds(To, Area, Pixels);
  // Leaves before To is opened for writing when the pixels already match.
  if (d.IsEmpty()) return d;
  // The source is shifted into Area's own coordinates: with Area at (10, 20) and a difference
  // starting at (13, 22), copying starts at column 3, row 2 of Pixels.
  CopyPixels(TBitmapView(To), d.TopLeft(), TBitmapView(Pixels.data(), w, Area.Height()),
             TRect64::From(Bounds(d.Left - Area.Left, d.Top - Area.Top, d.Width(), d.Height())));
  return d;
}

TRect TOrvekTabRenderCache::DifferenceBounds(const TBitmap* Bitmap, const TRect& Area,
                                             const std::vector<uint32_t>& Pixels) {
  const size_t w = static_cast<size_t>(std::max(0, Area.Width()));
  // Starts inside out so that the first differing row sets every edge through min and max.
  TRect d{std::numeric_limits<Integer>::max(), std::numeric_limits<Integer>::max(), std::numeric_limits<Integer>::min(),
          std::numeric_limits<Integer>::min()};
  bool any = false;
  const Byte* base = w && Area.Top < Area.Bottom ? Bitmap->ScanLine(Area.Top) : nullptr;
  for (Integer y = Area.Top; y < Area.Bottom && w; ++y) {
    const uint32_t* now =
        reinterpret_cast<const uint32_t*>(base + size_t(y - Area.Top) * size_t(Bitmap->ScanLineSize())) + Area.Left;
    const uint32_t* was = Pixels.data() + static_cast<size_t>(y - Area.Top) * w;
    // Past this test the row has a differing pixel, which is what stops the two unbounded scans
    // below.
    if (std::memcmp(now, was, w * 4) == 0) continue;
    size_t first = 0, last = w;
    while (now[first] == was[first]) ++first;
    while (now[last - 1] == was[last - 1]) --last;
    any = true;
    // Right is exclusive: if pixels 2 and 5 of a row differ and Area.Left is 10, the row gives
    // Left 12 and Right 16.
    d.Left = std::min(d.Left, Area.Left + Integer(first));
    d.Right = std::max(d.Right, Area.Left + Integer(last));
    d.Top = std::min(d.Top, y);
    d.Bottom = y + 1;
  }
  // Without a difference d still holds the inside-out limits, so an empty rectangle is returned
  // instead.
  return any ? d : TRect{};
}
