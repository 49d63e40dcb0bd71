#include <emscripten.h>

#include "platform/device/system_memory.h"

namespace Platform::Device {

// The browser tells the device's memory only roughly (navigator.deviceMemory, in gigabytes,
// rounded and capped; Chromium only): that, or the most the page itself may grow to.
int MeasuredSystemMemoryMb() {
  // clang-format off
  return EM_ASM_INT({
    if (typeof navigator !== 'undefined' && navigator.deviceMemory)
      return Math.round(navigator.deviceMemory * 1024);
    return 2048;
  });
  // clang-format on
}

}  // namespace Platform::Device
