/*
 * Answers device questions from two process-wide settings, a cached data path and an optional
 * memory size, falling back to SDL and to the measured size while they are unset.
 */
#include "platform/device/device.h"

#include <SDL.h>

#include <system_error>

#include "platform/device/system_memory.h"

namespace Platform::Device {
namespace {
std::optional<std::filesystem::path> g_dataPath;
std::optional<int> g_memoryOverride;
}  // namespace

std::filesystem::path PersistentDataPath() {
  if (!g_dataPath) {
    char* pref = SDL_GetPrefPath("Hollenby", "Tessellary");
    if (pref != nullptr) {
      g_dataPath = std::filesystem::path(pref);
      SDL_free(pref);
    } else {
      g_dataPath = std::filesystem::current_path();
    }
  }
  // Creation is tried on each call and its error is dropped, so the path comes back even when the
  // folder could not be made.
  std::error_code ec;
  std::filesystem::create_directories(*g_dataPath, ec);
  return *g_dataPath;
}

void SetPersistentDataPath(std::filesystem::path folder) {
  g_dataPath = std::move(folder);
}

std::string PathJoin(const std::filesystem::path& folder, const std::string& name) {
  return (folder / name).string();
}

int SystemMemorySizeMb() {
  return g_memoryOverride ? *g_memoryOverride : MeasuredSystemMemoryMb();
}
void SetSystemMemorySizeOverride(std::optional<int> megabytes) {
  g_memoryOverride = megabytes;
}

std::string AppVersion() {
  return TESSELLARY_VERSION;
}

}  // namespace Platform::Device
