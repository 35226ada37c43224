/*
 * Puts a form's composed picture into its SDL window by one of two paths. The constructor picks
 * the path, and Show tests FRenderer on each call: null means the window surface, anything else
 * the renderer. The surface path can hand over to the renderer later, but there is no way back.
 * Both paths clip the changed rectangle to the picture and widen it to the whole picture when the
 * target is new, which they tell from the size, and for surfaces also the pointer, kept from the
 * last call.
 */
#include "platform/backend/sdl/SdlPresent.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The composition is 32-bit B, G, R, A in memory, rows top down: SDL's
// RGB888 (XRGB8888) on a little-endian machine, the fourth byte ignored.
constexpr Uint32 FrameFormat = SDL_PIXELFORMAT_RGB888;

// The render driver asked for, or null for the window's own surface.
const char* AskedRenderer() {
  // Unset, empty and "surface" all give null. The comparison minds case, so "Surface" is looked up
  // as a driver name.
  const char* r = std::getenv("ORV_RENDERER");
  if (!r || !*r || std::strcmp(r, "surface") == 0) return nullptr;
  return r;
}

}  // namespace

TSdlPresenter::TSdlPresenter(SDL_Window* Window) : FWindow(Window) {
  // A window surface, and SDL's software renderer, would otherwise be made
  // of a texture of SDL's default renderer, which loads OpenGL. A user's own
  // SDL_FRAMEBUFFER_ACCELERATION still decides.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (const char* driver = AskedRenderer()) {
    OpenRenderer(driver);
    return;
  }
  // Only a probe: FSurface stays null, so the first Show writes the whole picture.
  if (SDL_GetWindowSurface(FWindow)) return;
  OpenRenderer("default");  // a display server that keeps no window pixels
}

TSdlPresenter::~TSdlPresenter() {
  // The texture goes first because destroying a renderer frees its textures too. The window stays
  // the caller's and must outlive this object.
  if (FTexture) SDL_DestroyTexture(FTexture);
  if (FRenderer) SDL_DestroyRenderer(FRenderer);
}

void TSdlPresenter::OpenRenderer(const char* Driver) {
  // With -1 SDL picks the driver itself.
  int index = -1;
  if (std::strcmp(Driver, "default") != 0) {
    String known;
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
      if (SDL_strcasecmp(info.name, Driver) == 0) index = i;
      known += (known.empty() ? "" : ", ") + String(info.name);
    }
    if (index < 0)
      throw EInvalidOperation("ORV_RENDERER: no SDL render driver \"" + String(Driver) + "\" (use surface, default" +
                              (known.empty() ? String() : ", " + known) + ")");
  }
  FRenderer = SDL_CreateRenderer(FWindow, index, 0);
  // Only SDL's own choice falls back to software; a driver asked for by name raises instead.
  if (!FRenderer && index < 0) FRenderer = SDL_CreateRenderer(FWindow, -1, SDL_RENDERER_SOFTWARE);
  if (!FRenderer) throw EInvalidOperation("Cannot draw in a window: " + String(SDL_GetError()));
}

void TSdlPresenter::DeviceReset() {
  if (FTexture) SDL_DestroyTexture(FTexture);
  FTexture = nullptr;
  // No picture is -1 wide, so the next ShowWithRenderer makes a texture and uploads everything.
  FTextureW = FTextureH = -1;
}

void TSdlPresenter::Show(const TBitmap& Frame, TRect Changed, Integer Scale, bool Whole) {
  if (FRenderer) ShowWithRenderer(Frame, Changed, Scale, Whole);
  else ShowOnSurface(Frame, Changed, Scale, Whole);
}

void TSdlPresenter::ShowOnSurface(const TBitmap& Frame, TRect Changed, Integer Scale, bool Whole) {
  // Fetched on every call, since a resize invalidates the old surface. FSurface is only compared,
  // never read through.
  SDL_Surface* s = SDL_GetWindowSurface(FWindow);
  if (!s) {  // the window lost its surface for good: a renderer takes over
    OpenRenderer("default");
    ShowWithRenderer(Frame, Changed, Scale, true);
    return;
  }
  // A surface made anew (the window was resized) holds nothing yet.
  if (s != FSurface || s->w != FSurfaceW || s->h != FSurfaceH) Whole = true;
  FSurface = s, FSurfaceW = s->w, FSurfaceH = s->h;
  const Integer fw = Frame.Width(), fh = Frame.Height();
  if (Whole) Changed = Rect(0, 0, fw, fh);
  Changed = IntersectRect(Changed, Rect(0, 0, fw, fh));
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  if (Whole) {
    // What lies beyond the picture (a window the server made larger).
    const Uint32 black = SDL_MapRGB(s->format, 0, 0, 0);
    // A 402 x 300 picture at scale 2 in an 805 x 600 surface gives pw 804 and ph 600: one black
    // column at the right, nothing below.
    const int pw = std::min(s->w, fw * Scale), ph = std::min(s->h, fh * Scale);
    const SDL_Rect right{pw, 0, s->w - pw, s->h}, below{0, ph, pw, s->h - ph};
    if (right.w > 0) SDL_FillRect(s, &right, black);
    if (below.h > 0) SDL_FillRect(s, &below, black);
  }
  const int x0 = Changed.Left * Scale;
  // Width in window pixels, cut at the surface's edge; zero or less means there is nothing to
  // write.
  const int n = std::min(Changed.Width() * Scale, s->w - x0);
  if (!Changed.IsEmpty() && n > 0) {
    const bool same = s->format->format == FrameFormat;
    std::vector<Uint32> row(Scale > 1 ? static_cast<size_t>(n) : 0);
    const Byte* from = Frame.ScanLine(Changed.Top) + static_cast<size_t>(Changed.Left) * 4;
    for (Integer y = Changed.Top; y < Changed.Bottom && y * Scale < s->h; ++y, from += Frame.ScanLineSize()) {
      const void* src = from;
      if (Scale > 1) {
        const auto* p = reinterpret_cast<const Uint32*>(from);
        // At scale 3, x from 0 to 5 reads p[0] three times, then p[1] three times. The widened row
        // is built once and written up to Scale times.
        for (int x = 0; x < n; ++x) row[static_cast<size_t>(x)] = p[x / Scale];
        src = row.data();
      }
      for (Integer k = 0; k < Scale && y * Scale + k < s->h; ++k) {
        Byte* to = static_cast<Byte*>(s->pixels) + static_cast<ptrdiff_t>(y * Scale + k) * s->pitch +
                   static_cast<ptrdiff_t>(x0) * s->format->BytesPerPixel;
        if (same) std::memcpy(to, src, static_cast<size_t>(n) * 4);
        else SDL_ConvertPixels(n, 1, FrameFormat, src, n * 4, s->format->format, to, s->pitch);
      }
    }
  }
  // SDL wants the surface unlocked before the window is updated.
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (Whole) {
    // The full update also brings out the black strips, which lie outside Changed.
    SDL_UpdateWindowSurface(FWindow);
  } else if (!Changed.IsEmpty() && n > 0) {
    const SDL_Rect r{x0, Changed.Top * Scale, n, std::min(Changed.Height() * Scale, s->h - Changed.Top * Scale)};
    if (r.h > 0) SDL_UpdateWindowSurfaceRects(FWindow, &r, 1);
  }
}

void TSdlPresenter::ShowWithRenderer(const TBitmap& Frame, TRect Changed, Integer Scale, bool Whole) {
  const TBitmap& f = Frame;
  if (Whole) Changed = Rect(0, 0, f.Width(), f.Height());
  if (f.Width() != FTextureW || f.Height() != FTextureH) {
    // A new texture's pixels are undefined, so a partial upload would leave rubbish around it.
    Changed = Rect(0, 0, f.Width(), f.Height());
    if (FTexture) SDL_DestroyTexture(FTexture);
    FTexture = nullptr;
    FTextureW = f.Width();
    FTextureH = f.Height();
    if (!f.Empty()) {
      FTexture = SDL_CreateTexture(FRenderer, FrameFormat, SDL_TEXTUREACCESS_STREAMING, f.Width(), f.Height());
      if (FTexture) SDL_SetTextureBlendMode(FTexture, SDL_BLENDMODE_NONE);
    }
  }
  SDL_SetRenderDrawColor(FRenderer, 0, 0, 0, 255);
  // Cleared and copied in full even for a small change, because the back buffer is undefined after
  // a present; the texture keeps the earlier pixels.
  SDL_RenderClear(FRenderer);
  if (FTexture) {
    Changed = IntersectRect(Changed, Rect(0, 0, f.Width(), f.Height()));
    if (!Changed.IsEmpty()) {
      const SDL_Rect part{Changed.Left, Changed.Top, Changed.Width(), Changed.Height()};
      SDL_UpdateTexture(FTexture, &part, f.ScanLine(Changed.Top) + static_cast<size_t>(Changed.Left) * 4,
                        f.ScanLineSize());
    }
    SDL_Rect dst{0, 0, f.Width() * Scale, f.Height() * Scale};
    SDL_RenderCopy(FRenderer, FTexture, nullptr, &dst);
  }
  SDL_RenderPresent(FRenderer);
}
