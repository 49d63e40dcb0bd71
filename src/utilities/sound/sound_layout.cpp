#include "utilities/sound/sound_layout.h"

#include <memory>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_player.h"
#include "utilities/sound/late_sounds.h"
#include "utilities/sound/sound_manager.h"

namespace Utilities::Sound {

SoundManager& AddSoundManager(Platform::SceneObject& hub, Data::DataManager& data) {
  auto library = SoundsLibrary::Shared();
  auto musicMixer = std::make_shared<Platform::AudioMixer>("Music");
  auto sfxMixer = std::make_shared<Platform::AudioMixer>("SFX");

  // The manager comes first so that, before the first frame, it sets the stored levels before
  // the music starts: the music never sounds a moment at full level.
  auto& manager = hub.AddComponent<SoundManager>();

  auto& music = hub.AddChild("Music").AddComponent<Platform::AudioPlayer>();
  music.Clip = library->Music;
  music.Loop = true;
  music.PlayOnStart = true;
  music.SetOutput(musicMixer);

  auto& effects = hub.AddChild("SFX").AddComponent<Platform::AudioPlayer>();
  effects.SetOutput(sfxMixer);

  manager.Library = std::move(library);
  manager.MusicMixer = std::move(musicMixer);
  manager.SFXMixer = std::move(sfxMixer);
  manager.SFXSource = &effects;
  manager.DataManager = &data;
  if (!manager.Library->Complete()) {
    auto& late = hub.AddComponent<LateSounds>();
    late.Manager = &manager;
    late.Music = &music;
  }
  return manager;
}

}  // namespace Utilities::Sound
