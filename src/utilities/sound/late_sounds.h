// Takes up the sound files that arrive while the game runs, for a run that began without them
// (a browser streams the effects and the music in after the first frame): the effects are
// played from then on and the music starts. Looks for the files only when assets have arrived.
#pragma once

#include "platform/audio/audio_player.h"
#include "platform/core/component.h"
#include "utilities/sound/sound_manager.h"

namespace Utilities::Sound {

class LateSounds : public Platform::Component {
 public:
  SoundManager* Manager = nullptr;         // the sound manager, on the same hub
  Platform::AudioPlayer* Music = nullptr;  // the music player, on the same hub

 protected:
  void OnUpdate() override;

 private:
  int arrivals_ = -1;  // Platform::AssetArrivals() at the last look
};

}  // namespace Utilities::Sound
