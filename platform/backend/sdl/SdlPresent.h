// How a form's composed picture reaches its SDL window.
//
// By default through the window's own surface: the picture's changed rows
// are written into the surface SDL keeps for the window (on X11 shared
// memory with the server) and only those rectangles are updated. Nothing of
// a GPU path is loaded: drawing a picture the class library has composed
// itself needs none, and without a GPU SDL's default renderer goes through
// OpenGL in a software rasteriser, which costs more memory and time than
// the whole program. ORV_RENDERER=<SDL render driver> ("opengl",
// "opengles2", "software"...; "default" for SDL's own choice) presents
// through that renderer and a streaming texture instead. Where the window
// has no surface of its own (a display server without one), SDL's default
// renderer is used.
#pragma once

#include <SDL.h>

#include "platform/graphics/Graphics.h"

// Shows a form's composed picture in one SDL window, through the window's own
// surface or a renderer (see the file comment).
class TSdlPresenter {
 public:
  // Raises EInvalidOperation when the window can show no picture.
  explicit TSdlPresenter(SDL_Window* Window);
  ~TSdlPresenter();
  TSdlPresenter(const TSdlPresenter&) = delete;
  TSdlPresenter& operator=(const TSdlPresenter&) = delete;

  // Shows Frame (32 bits a pixel), each pixel as a Scale x Scale block.
  // Changed is what changed in Frame since the last call (frame pixels);
  // Whole: the window lost what it showed (exposed, resized, device lost).
  void Show(const TBitmap& Frame, TRect Changed, Integer Scale, bool Whole);
  // The renderer lost its textures.
  void DeviceReset();
  // True when a renderer presents rather than the window's surface.
  bool UsesRenderer() const { return FRenderer != nullptr; }

 private:
  void ShowOnSurface(const TBitmap& Frame, TRect Changed, Integer Scale, bool Whole);
  void ShowWithRenderer(const TBitmap& Frame, TRect Changed, Integer Scale, bool Whole);
  void OpenRenderer(const char* Driver);

  SDL_Window* FWindow;
  SDL_Renderer* FRenderer = nullptr;
  SDL_Texture* FTexture = nullptr;
  Integer FTextureW = -1, FTextureH = -1;
  // The surface written last, and its size: a new one (after a resize)
  // holds nothing yet.
  SDL_Surface* FSurface = nullptr;
  Integer FSurfaceW = -1, FSurfaceH = -1;
};
