// Plays one clip at a time, optionally looping, through an output mixer whose "Volume" sets its
// level. A decompressed clip plays on a channel that belongs to this player alone, so Stop and
// a new Play only ever cut this player's own sound; a streamed clip plays on SDL_mixer's single
// music stream, which a later streamed Play on any player takes over.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"

namespace Platform {

class AudioPlayer : public Component {
 public:
  AudioPlayer() = default;
  ~AudioPlayer() override;

  // The clip that Play starts; changing it does not affect a sound already playing.
  std::shared_ptr<const AudioClip> Clip;
  bool Loop = false;
  // Starts playing before the object's first frame (the music of the run).
  bool PlayOnStart = false;

  // The mixer this player is routed to; without one it plays at full level.
  void SetOutput(std::shared_ptr<AudioMixer> mixer);
  const std::shared_ptr<AudioMixer>& Output() const { return output_; }

  // Starts Clip from its beginning, cutting off whatever this player was playing. Nothing
  // plays without a clip, with an empty clip, or without an audio device.
  void Play();
  void Stop();
  bool IsPlaying() const;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  friend class AudioMixer;
  // Pushes the output mixer's level to what this player is sounding.
  void ApplyVolume();
  int MixVolume() const;
  int Channel();

  std::shared_ptr<AudioMixer> output_;
  std::shared_ptr<const AudioClip> playing_;  // kept alive while it sounds
  int channel_ = -1;
  std::uint32_t channelSession_ = 0;
};

}  // namespace Platform
