#include "platform/device/assets.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <system_error>

namespace Platform {
namespace {

std::filesystem::path BesideExecutable() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::filesystem::path folder =
      std::filesystem::path(base) / ".." / "share" / "tessellary" / "assets";
  SDL_free(base);
  return folder.lexically_normal();
}

int g_arrivals = 0;
bool g_arrivalsExpected = false;

}  // namespace

int AssetArrivals() {
  return g_arrivals;
}

void NoteAssetsArrived() {
  ++g_arrivals;
}

void ExpectAssetArrivals(bool expected) {
  g_arrivalsExpected = expected;
}

bool AssetsMayArrive() {
  return g_arrivalsExpected;
}

std::filesystem::path AssetsRoot() {
  const char* chosen = std::getenv("TESSELLARY_ASSETS");
  if (chosen != nullptr && chosen[0] != '\0') return std::filesystem::path(chosen);

  // An installed executable uses the assets installed with it, even where the source tree it
  // was built from is still present; a build-tree executable has none beside it and uses the
  // source tree's.
  const std::array<std::filesystem::path, 3> candidates = {
      BesideExecutable(), std::filesystem::path(TESSELLARY_SOURCE_ASSETS),
      std::filesystem::path(TESSELLARY_INSTALLED_ASSETS)};
  for (const auto& folder : candidates) {
    std::error_code ec;
    if (!folder.empty() && std::filesystem::is_directory(folder, ec)) return folder;
  }
  return candidates[1];
}

std::filesystem::path AssetPath(std::string_view relative) {
  return AssetsRoot() / std::filesystem::path(relative);
}

}  // namespace Platform
