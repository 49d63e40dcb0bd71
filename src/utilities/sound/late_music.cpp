/*
 * Polls while the player has no clip and starts playback once a changed arrivals count brings the
 * music.
 */
#include "utilities/sound/late_music.h"

#include "platform/device/assets.h"
#include "utilities/sound/sounds_library.h"

namespace Utilities::Sound {

void LateMusic::OnUpdate() {
  if (Player == nullptr || Player->Clip || arrivals_ == Platform::AssetArrivals()) return;
  arrivals_ = Platform::AssetArrivals();
  Player->Clip = SoundsLibrary::ArrivedMusic();
  if (Player->Clip) Player->Play();
}

}  // namespace Utilities::Sound
