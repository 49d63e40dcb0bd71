// The game's one sound service, on the persistent services hub: turns the music and effect
// volumes (0 to 1) into the decibel levels of two mixers, and plays the four effects on one
// effect player, each new effect cutting off the one before. It never starts or stops music;
// the music player is routed into MusicMixer, so SetMusicVolume governs it.
#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_player.h"
#include "platform/core/component.h"
#include "utilities/data/data_manager.h"
#include "utilities/sound/sounds_library.h"

namespace Utilities::Sound {

class SoundManager : public Platform::Component {
 public:
  // The exposed decibel parameter of both mixers.
  static constexpr std::string_view mixerAttenuationName = "Volume";

  // Assigned when the services are built.
  std::shared_ptr<const SoundsLibrary> Library;
  std::shared_ptr<Platform::AudioMixer> MusicMixer;
  std::shared_ptr<Platform::AudioMixer> SFXMixer;
  Platform::Ref<Platform::AudioPlayer> SFXSource;  // routed into SFXMixer
  // Where the stored volumes come from, applied when the manager starts.
  Data::DataManager* DataManager = nullptr;

  // Set the mixer's "Volume" to GetLog(volume). The volume is not stored here: the caller
  // clamps it to 0..1 and stores it.
  void SetMusicVolume(float volume);
  void SetSFXVolume(float volume);

  void PlayButtonClick();
  void PlayPieceUp();
  void PlayPieceDown();
  void PlayPuzzleComplete();
  // Stops the effect player, gives it `clip` and starts it: one effect sounds at a time.
  void PlaySFX(std::shared_ptr<const Platform::AudioClip> clip);

  // Volume (0 to 1) to decibels: 20 * ln(volume), with 0 taken as 0.001 so the result stays
  // finite (-138.16 dB). The natural logarithm makes the curve steeper than 20 * log10.
  static float GetLog(float volume);

 protected:
  // Applies the stored music and effect volumes.
  void OnStart() override;
};

}  // namespace Utilities::Sound
