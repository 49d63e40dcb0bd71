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

}  // namespace

std::filesystem::path AssetsRoot() {
  const char* chosen = std::getenv("TESSELLARY_ASSETS");
  if (chosen != nullptr && chosen[0] != '\0') return std::filesystem::path(chosen);

  const std::array<std::filesystem::path, 3> candidates = {
      std::filesystem::path(TESSELLARY_SOURCE_ASSETS),
      std::filesystem::path(TESSELLARY_INSTALLED_ASSETS), BesideExecutable()};
  for (const auto& folder : candidates) {
    std::error_code ec;
    if (!folder.empty() && std::filesystem::is_directory(folder, ec)) return folder;
  }
  return candidates[0];
}

std::filesystem::path AssetPath(std::string_view relative) {
  return AssetsRoot() / std::filesystem::path(relative);
}

}  // namespace Platform
