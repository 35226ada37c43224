// What the SDL2 screen tells the desktop beyond SDL's own calls: the
// application's identity, the display's scale, the line printed when a
// display cannot be opened, and the window manager's hints that SDL has no
// call for (decorations and functions from a form's border style and icons,
// the dialog type, the modal state, the icon in several sizes, centring the
// frame as the person sees it). The X11 properties are set through libX11,
// loaded when it is there; on other video drivers those hints are skipped.
// Private to the SDL2 screen.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/forms/Forms.h"

namespace sdldesktop {

// Before SDL_Init: the name the desktop groups the windows by (X11's
// WM_CLASS, the Wayland app id; the program's file name when empty) and the
// application's title. A value the user set in SDL's own environment
// variables wins.
void SetIdentity(const String& ClassName, const String& Title);

// The line for a display that cannot be opened, naming the display
// variables that are set and their values; SdlError is SDL's reason.
String OpenError(const char* SdlError);

// The scale factor: ORV_SCALE when it is a whole number from 1 to 8;
// otherwise the X resource Xft.dpi, then the display's DPI from SDL
// (96 DPI is 1, at most 4). Warning receives a line for a bad ORV_SCALE.
Integer Scale(String& Warning);

// Gives the window manager the hints for Form's window: call before the
// window is shown and whenever its border style or icons change.
void ApplyHints(SDL_Window* Sdl, const TCustomForm* Form);

// The icon in every size given (square or not, 32-bit pictures).
void SetIcon(SDL_Window* Sdl, const std::vector<const TBitmap*>& Sizes);

// Moves a window not yet shown so that its frame, as the window manager
// reports it (_NET_FRAME_EXTENTS, asked for before mapping), is centred
// where the window itself was; answers false when no frame is known.
bool CentreFrame(SDL_Window* Sdl);

// True when the window must show its frame again after this event although
// its picture did not change: on Wayland the decorations drawn by the
// application (where the compositor draws none) are redrawn when the
// window's state changes, and reach the screen only with its next frame.
bool FrameAgainAfter(const SDL_WindowEvent& E);

// Call after showing a modal window with its owner (none: nothing to do).
// On X11 the owner is given before mapping, as the window manager reads
// it then; on Wayland the window's shell role, which carries the parent,
// exists only while it is shown, so it is given again here.
void ShownModalFor(SDL_Window* Sdl, SDL_Window* Owner);

// Call just before SDL_DestroyWindow. Where libdecor draws the decorations
// SDL 2.26 leaves the window's shell role (libdecor's frame) alive when it
// destroys the window, and the frame's next event from the compositor
// calls SDL with the freed window: the window is hidden here while its
// frame is whole, then the frame is released.
void BeforeDestroy(SDL_Window* Sdl);

}  // namespace sdldesktop
