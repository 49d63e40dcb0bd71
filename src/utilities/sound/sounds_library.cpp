/*
 * Finds the clips in the assets folder and shares one library among its holders. ForEachClip is
 * the single table of clips and their files; loading, the completeness test and the later fill-in
 * all walk it, so a new clip needs a field and a row there. Load warns about missing files through
 * LoadClip, while the fill-in uses FindClip and stays silent.
 */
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
  // The order sets the priority: with both button_click.wav and button_click.ogg present, the .wav
  // is loaded.
  const std::array<const char*, 2> extensions = {".wav", ".ogg"};
  for (const char* extension : extensions) {
    const std::filesystem::path path = Platform::AssetPath(folder + "/" + name + extension);
    std::error_code ec;
    // With an error code, a failed lookup counts as "not there" instead of throwing, and the next
    // extension is tried.
    if (std::filesystem::is_regular_file(path, ec)) return AudioClip::Load(path, type);
  }
  return nullptr;
}

// The clip, else a warning (unless the file may still arrive) and null.
SoundsLibrary::Clip LoadClip(const std::string& folder, const std::string& name,
                             AudioClip::LoadType type) {
  if (SoundsLibrary::Clip clip = FindClip(folder, name, type)) return clip;
  if (!Platform::AssetsMayArrive())
    Platform::Log::Warning("Sound clip missing: " +
                           Platform::AssetPath(folder + "/" + name).string() + " (.wav or .ogg)");
  return nullptr;
}

// Each clip of the library, with where its file lies and how it is read.
template <typename Library, typename Visit>
void ForEachClip(Library& library, Visit visit) {
  constexpr auto kEffect = AudioClip::LoadType::Decompressed;
  visit(library.ButtonClick, "sounds", "button_click", kEffect);
  visit(library.PieceUp, "sounds", "piece_up", kEffect);
  visit(library.PieceDown, "sounds", "piece_down", kEffect);
  visit(library.PuzzleComplete, "sounds", "puzzle_complete", kEffect);
  visit(library.Music, "music", "music", AudioClip::LoadType::Streaming);
}

}  // namespace

SoundsLibrary SoundsLibrary::Load() {
  SoundsLibrary library;
  ForEachClip(library, [](Clip& clip, const char* folder, const char* name,
                          AudioClip::LoadType type) { clip = LoadClip(folder, name, type); });
  return library;
}

bool SoundsLibrary::Complete() const {
  bool complete = true;
  ForEachClip(*this, [&](const Clip& clip, const char*, const char*, AudioClip::LoadType) {
    complete = complete && clip != nullptr;
  });
  return complete;
}

std::shared_ptr<const SoundsLibrary> SoundsLibrary::Shared() {
  static std::weak_ptr<const SoundsLibrary> shared;
  static int arrivalsLookedAt = -1;
  std::shared_ptr<const SoundsLibrary> library = shared.lock();
  if (!library) {
    // The count is taken before the files are read, so an arrival during the load still differs
    // from it and causes another look.
    arrivalsLookedAt = Platform::AssetArrivals();
    library = std::make_shared<const SoundsLibrary>(Load());
  } else if (!library->Complete() && arrivalsLookedAt != Platform::AssetArrivals()) {
    arrivalsLookedAt = Platform::AssetArrivals();
    // The gaps are filled in a copy because the library already handed out is const. Its holders
    // keep the old one until they call Shared again.
    auto filled = std::make_shared<SoundsLibrary>(*library);
    ForEachClip(*filled,
                [](Clip& clip, const char* folder, const char* name, AudioClip::LoadType type) {
                  if (!clip) clip = FindClip(folder, name, type);
                });
    library = std::move(filled);
  }
  shared = library;
  return library;
}

}  // namespace Utilities::Sound
