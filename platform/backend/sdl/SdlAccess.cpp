/*
 * Links the bridge's waiting thread to SDL's event queue: one registered event type carries each
 * wake-up to the handler.
 */
#include "platform/backend/sdl/SdlAccess.h"

#include "platform/backend/AccessBridge.h"

namespace {

Uint32 GEventType = 0;
TAccessBridge* GBridge = nullptr;

}  // namespace

void StartSdlAccessBridge(Integer Scale) {
  if (GBridge) return;
  Uint32 type = SDL_RegisterEvents(1);
  // SDL has no event numbers left: GBridge stays null, so the handler declines every event.
  if (type == static_cast<Uint32>(-1)) return;
  GEventType = type;
  // Called from the bridge's waiting thread; SDL_PushEvent may be.
  GBridge = StartAccessBridge([type] {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  });
  if (GBridge) GBridge->SetScale(Scale);
}

bool HandleSdlAccessEvent(const SDL_Event& Event) {
  if (!GBridge || Event.type != GEventType) return false;
  GBridge->Process();
  return true;
}
