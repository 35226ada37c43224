/*
 * Keeps one maker for the whole program; starting a bridge calls it, or answers null before any
 * registration.
 */
#include "platform/backend/AccessBridge.h"

namespace {

TAccessBridgeMaker& Maker() {
  static TAccessBridgeMaker maker = nullptr;
  return maker;
}

}  // namespace

void RegisterAccessBridge(TAccessBridgeMaker Value) { Maker() = Value; }

TAccessBridge* StartAccessBridge(std::function<void()> Wake) {
  return Maker() ? Maker()(std::move(Wake)) : nullptr;
}
