// A sound read from a WAV or OGG file: either decoded whole into memory (short effects, which
// start without delay and may sound on any channel) or streamed from the file while it plays
// (long music; SDL_mixer plays one streamed clip at a time).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace Platform {

class AudioClip {
 public:
  enum class LoadType { Decompressed, Streaming };

  // Reads the file at `path`. A missing or undecodable file gives null and one warning naming
  // it. Without an audio device nothing can be decoded: the clip is returned empty and plays as
  // silence, so callers need no second path for a silent run.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path,
                                         LoadType type = LoadType::Decompressed);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The file name without its extension ("button_click").
  const std::string& Name() const { return name_; }
  LoadType Type() const { return type_; }
  // Seconds; 0 for an empty clip (or a stream whose length the decoder cannot tell).
  double Length() const;
  bool IsEmpty() const { return chunk_ == nullptr && music_ == nullptr; }

  Mix_Chunk* Chunk() const { return chunk_; }
  _Mix_Music* Music() const { return music_; }

 private:
  AudioClip(std::string name, LoadType type) : name_(std::move(name)), type_(type) {}

  std::string name_;
  LoadType type_;
  Mix_Chunk* chunk_ = nullptr;
  _Mix_Music* music_ = nullptr;
};

}  // namespace Platform
