// Starts the music once its file arrives, for a run that began without it (a browser streams the
// music in after the first frame). Looks for the file only when assets have arrived.
#pragma once

#include "platform/audio/audio_player.h"
#include "platform/core/component.h"

namespace Utilities::Sound {

class LateMusic : public Platform::Component {
 public:
  Platform::AudioPlayer* Player = nullptr;  // the music player, on the same hub

 protected:
  void OnUpdate() override;

 private:
  int arrivals_ = -1;  // Platform::AssetArrivals() at the last look
};

}  // namespace Utilities::Sound
