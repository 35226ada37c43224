// Fuzz target for the canvas's drawing calls. Each input draws a sequence of
// shapes, lines, curves, region fills, copies and text on a small bitmap
// through a canvas with an origin, a base clip and a clip region, with
// coordinates that mix small values and values near the integer limits, any
// pen width, style and mode, and any brush style. After every call the
// pixels outside the clip must be as they were; a crash, a sanitizer report
// or a call that takes long (a loop that grows with a coordinate) fails.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Text.h"

namespace {

constexpr Integer kW = 24, kH = 16;

Integer Coord(FuzzedDataProvider& d) {
  switch (d.ConsumeIntegralInRange<int>(0, 5)) {
    case 0: return d.ConsumeIntegralInRange<Integer>(-8, kW + 8);
    case 1: return d.ConsumeIntegralInRange<Integer>(-100, 100);
    case 2: return d.ConsumeBool() ? INT_MAX - d.ConsumeIntegralInRange<Integer>(0, 3) : INT_MIN + d.ConsumeIntegralInRange<Integer>(0, 3);
    case 3: return d.ConsumeIntegralInRange<Integer>(-2000000000, 2000000000);
    default: return d.ConsumeIntegral<Integer>();
  }
}

std::vector<TPoint> Points(FuzzedDataProvider& d) {
  std::vector<TPoint> pts(d.ConsumeIntegralInRange<size_t>(0, 12));
  for (TPoint& p : pts) p = {Coord(d), Coord(d)};
  return pts;
}

void Step(FuzzedDataProvider& d, TCanvas* C, TBitmap* Other) {
  TPen* pen = C->Pen();
  TBrush* brush = C->Brush();
  switch (d.ConsumeIntegralInRange<int>(0, 22)) {
    case 0: pen->SetWidth(d.ConsumeBool() ? d.ConsumeIntegralInRange<Integer>(-2, 12) : d.ConsumeIntegral<Integer>()); break;
    case 1: pen->SetStyle(TPenStyle(d.ConsumeIntegralInRange<int>(0, psInsideFrame))); break;
    case 2:
      pen->SetMode(TPenMode(d.ConsumeIntegralInRange<int>(0, pmNotXor)));
      C->SetAntiAlias(d.ConsumeBool());
      break;
    case 3: brush->SetStyle(TBrushStyle(d.ConsumeIntegralInRange<int>(0, bsDiagCross))); break;
    case 4: pen->SetColor(TColor(d.ConsumeIntegral<uint32_t>() & 0xFFFFFF)); brush->SetColor(TColor(d.ConsumeIntegral<uint32_t>() & 0xFFFFFF)); break;
    case 5: C->Ellipse(Coord(d), Coord(d), Coord(d), Coord(d)); break;
    case 6: C->RoundRect(Coord(d), Coord(d), Coord(d), Coord(d), Coord(d), Coord(d)); break;
    case 7: C->Arc(Coord(d), Coord(d), Coord(d), Coord(d), Coord(d), Coord(d), Coord(d), Coord(d)); break;
    case 8: C->Chord(Coord(d), Coord(d), Coord(d), Coord(d), Coord(d), Coord(d), Coord(d), Coord(d)); break;
    case 9: C->Pie(Coord(d), Coord(d), Coord(d), Coord(d), Coord(d), Coord(d), Coord(d), Coord(d)); break;
    case 10: C->SetPolyFillMode(d.ConsumeIntegralInRange<Integer>(0, 3)); C->Polygon(Points(d)); break;
    case 11: C->Polyline(Points(d)); break;
    case 12: C->PolyBezier(Points(d)); break;
    case 13: C->MoveTo(Coord(d), Coord(d)); C->LineTo(Coord(d), Coord(d)); break;
    case 14: C->Rectangle(Coord(d), Coord(d), Coord(d), Coord(d)); break;
    case 15: C->FillRect(Rect(Coord(d), Coord(d), Coord(d), Coord(d))); break;
    case 16: C->InvertRect(Rect(Coord(d), Coord(d), Coord(d), Coord(d))); break;
    case 17: {
      const std::vector<TPoint> pts = Points(d);
      HRGN r = CreatePolygonRgn(pts.data(), Integer(pts.size()), d.ConsumeIntegralInRange<Integer>(0, 3));
      if (d.ConsumeBool()) C->FillRgn(r);
      else C->FrameRgn(r, Coord(d), Coord(d));
      DeleteObject(r);
      break;
    }
    case 18: {
      HRGN r = d.ConsumeBool() ? CreateEllipticRgn(Coord(d), Coord(d), Coord(d), Coord(d))
                               : CreateRoundRectRgn(Coord(d), Coord(d), Coord(d), Coord(d), Coord(d), Coord(d));
      C->FrameRgn(r, d.ConsumeIntegralInRange<Integer>(-1, 40), d.ConsumeIntegralInRange<Integer>(-1, 40));
      DeleteObject(r);
      break;
    }
    case 19: C->StretchDraw(Rect(Coord(d), Coord(d), Coord(d), Coord(d)), d.ConsumeBool() ? Other : C->Target()); break;
    case 20: C->TextRect(Rect(Coord(d), Coord(d), Coord(d), Coord(d)), Coord(d), Coord(d), "Ab&c"); break;
    case 21: {
      TRect r = Rect(Coord(d), Coord(d), Coord(d), Coord(d));
      C->TextRect(r, "Ab\nc", Cardinal(d.ConsumeIntegral<uint32_t>()) & 0x003FFFFF);
      break;
    }
    default: {
      HRGN r = CreateEllipticRgn(Coord(d), Coord(d), Coord(d), Coord(d));
      C->SelectClipRgn(d.ConsumeBool() ? r : nullptr);
      DeleteObject(r);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzedDataProvider d(Data, Size);
  // The canvas draws on the middle of a larger bitmap through a base clip,
  // so anything drawn outside it shows.
  TBitmap* target = new TBitmap;
  target->SetPixelFormat(d.ConsumeBool() ? pf24bit : pf32bit);
  target->SetSize(kW + 8, kH + 8);
  TBitmap* other = new TBitmap;
  other->SetSize(d.ConsumeIntegralInRange<Integer>(0, 6), d.ConsumeIntegralInRange<Integer>(0, 6));
  other->SetTransparent(d.ConsumeBool());
  TCanvas* C = new TCanvas;
  const TPoint origin{d.ConsumeIntegralInRange<Integer>(0, 8), d.ConsumeIntegralInRange<Integer>(0, 8)};
  C->SetTarget(target, origin, Rect(0, 0, kW, kH));
  const TRect inside{origin.X, origin.Y, origin.X + kW, origin.Y + kH};
  std::vector<TColor> before;
  for (int step = 0; step < 24 && d.remaining_bytes() > 0; ++step) {
    before.clear();
    for (Integer y = 0; y < target->Height(); ++y)
      for (Integer x = 0; x < target->Width(); ++x) before.push_back(target->GetPixel(x, y));
    Step(d, C, other);
    size_t i = 0;
    for (Integer y = 0; y < target->Height(); ++y)
      for (Integer x = 0; x < target->Width(); ++x, ++i)
        if (!inside.Contains(x, y) && target->GetPixel(x, y) != before[i]) {
          std::fprintf(stderr, "canvas drew outside its clip at %d,%d\n", x, y);
          std::abort();
        }
  }
  C->Free();
  other->Free();
  target->Free();
  return 0;
}
