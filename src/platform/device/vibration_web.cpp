// The browser's vibrator (navigator.vibrate), through the page's runtime helpers. A desktop
// browser offers the call without a vibrator behind it, so only a touch screen counts.
#include <emscripten.h>

#include <utility>

#include "platform/device/vibration.h"

extern "C" int tessellary_can_vibrate();
extern "C" void tessellary_vibrate(int milliseconds);

namespace Platform::Vibration {
namespace {

std::function<void(int)>& Replacement() {
  static std::function<void(int)> replacement;
  return replacement;
}

}  // namespace

void OpenDesktopHaptics() {}

bool Available() {
  static const bool can = tessellary_can_vibrate() != 0;
  return Replacement() || can;
}

void Pulse(int milliseconds) {
  if (Replacement()) {
    Replacement()(milliseconds);
    return;
  }
  if (Available()) tessellary_vibrate(milliseconds);
}

void ReplaceForTests(std::function<void(int)> vibrator) {
  Replacement() = std::move(vibrator);
}

}  // namespace Platform::Vibration
