#include "utilities/sound/sounds_library.h"

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/device/assets.h"
#include "platform/log/log.h"

namespace Utilities::Sound {
namespace {

using Platform::AudioClip;

// The first of <folder>/<name>.wav and .ogg that exists, else null.
SoundsLibrary::Clip FindClip(const std::string& folder, const std::string& name,
                             AudioClip::LoadType type) {
  const std::array<const char*, 2> extensions = {".wav", ".ogg"};
  for (const char* extension : extensions) {
    const std::filesystem::path path = Platform::AssetPath(folder + "/" + name + extension);
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return AudioClip::Load(path, type);
  }
  return nullptr;
}

// The clip, else a warning and null.
SoundsLibrary::Clip LoadClip(const std::string& folder, const std::string& name,
                             AudioClip::LoadType type) {
  if (SoundsLibrary::Clip clip = FindClip(folder, name, type)) return clip;
  Platform::Log::Warning("Sound clip missing: " +
                         Platform::AssetPath(folder + "/" + name).string() + " (.wav or .ogg)");
  return nullptr;
}

}  // namespace

SoundsLibrary SoundsLibrary::Load() {
  constexpr auto kEffect = AudioClip::LoadType::Decompressed;
  SoundsLibrary library;
  library.ButtonClick = LoadClip("sounds", "button_click", kEffect);
  library.PieceUp = LoadClip("sounds", "piece_up", kEffect);
  library.PieceDown = LoadClip("sounds", "piece_down", kEffect);
  library.PuzzleComplete = LoadClip("sounds", "puzzle_complete", kEffect);
  library.Music = LoadClip("music", "music", AudioClip::LoadType::Streaming);
  return library;
}

std::shared_ptr<const SoundsLibrary> SoundsLibrary::Shared() {
  static std::weak_ptr<const SoundsLibrary> shared;
  std::shared_ptr<const SoundsLibrary> library = shared.lock();
  if (!library) {
    library = std::make_shared<const SoundsLibrary>(Load());
    shared = library;
  }
  return library;
}

SoundsLibrary::Clip SoundsLibrary::ArrivedMusic() {
  static std::weak_ptr<const AudioClip> shared;
  Clip music = shared.lock();
  if (!music) {
    music = FindClip("music", "music", AudioClip::LoadType::Streaming);
    shared = music;
  }
  return music;
}

}  // namespace Utilities::Sound
