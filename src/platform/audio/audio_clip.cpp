#include "platform/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <system_error>

#include "platform/audio/audio_device.h"
#include "platform/log/log.h"

namespace Platform {

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path, LoadType type) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log::Warning("Audio clip not found: " + path.string());
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip(path.stem().string(), type));
  if (!AudioDevice::Open()) return clip;

  if (type == LoadType::Decompressed) {
    // The file is closed here rather than by SDL_mixer, which leaks it on an unknown format.
    if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
      clip->chunk_ = Mix_LoadWAV_RW(file, 0);
      SDL_RWclose(file);
    }
  } else {
    clip->music_ = Mix_LoadMUS(path.c_str());
  }
  if (clip->IsEmpty()) {
    Log::Warning("Unable to decode audio clip " + path.string() + ": " + Mix_GetError());
    return nullptr;
  }
  return clip;
}

AudioClip::~AudioClip() {
  // Freeing a chunk or a stream that is playing halts it first (SDL_mixer does this).
  if (chunk_ != nullptr) Mix_FreeChunk(chunk_);
  if (music_ != nullptr) Mix_FreeMusic(music_);
}

double AudioClip::Length() const {
  if (chunk_ != nullptr) {
    constexpr double kBytesPerSecond = AudioDevice::kFrequency * AudioDevice::kChannels * 2.0;
    return chunk_->alen / kBytesPerSecond;
  }
  if (music_ != nullptr) return std::max(0.0, Mix_MusicDuration(music_));
  return 0;
}

}  // namespace Platform
