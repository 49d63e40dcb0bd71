/*
 * SDL already counts the system's memory in megabytes, so its number passes through unchanged.
 */
#include "platform/device/system_memory.h"

#include <SDL.h>

namespace Platform::Device {

int MeasuredSystemMemoryMb() {
  return SDL_GetSystemRAM();
}

}  // namespace Platform::Device
