/*
 * Sends a pulse to the test replacement if one is set, otherwise to the first SDL haptic device
 * that can rumble.
 */
#include "platform/device/vibration.h"

#include <SDL.h>

#include <utility>

#include "platform/log/log.h"

namespace Platform::Vibration {
namespace {

std::function<void(int)>& Replacement() {
  static std::function<void(int)> replacement;
  return replacement;
}

SDL_Haptic*& Rumble() {
  static SDL_Haptic* rumble = nullptr;
  return rumble;
}

}  // namespace

void OpenDesktopHaptics() {
  // A device found earlier is kept, so a repeated call opens nothing.
  if (Rumble() != nullptr) return;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (haptic == nullptr) continue;
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      Rumble() = haptic;
      Log::Info(std::string("Vibration through ") + SDL_HapticName(i));
      return;
    }
    // The chosen device stays open for Pulse; one that cannot rumble is closed here.
    SDL_HapticClose(haptic);
  }
}

bool Available() {
  return Replacement() || Rumble() != nullptr;
}

void Pulse(int milliseconds) {
  if (Replacement()) {
    Replacement()(milliseconds);
    return;
  }
  // A negative length becomes 0, because the unsigned cast would turn -1 into a huge duration.
  if (Rumble() != nullptr)
    SDL_HapticRumblePlay(Rumble(), 0.5f, static_cast<Uint32>(milliseconds > 0 ? milliseconds : 0));
}

void ReplaceForTests(std::function<void(int)> vibrator) {
  Replacement() = std::move(vibrator);
}

}  // namespace Platform::Vibration
