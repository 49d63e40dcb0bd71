/*
 * Swaps in the shared library when the arrivals count has changed, until that library is complete,
 * and starts the music if its player still has no clip.
 */
#include "utilities/sound/late_sounds.h"

#include "platform/device/assets.h"
#include "utilities/sound/sounds_library.h"

namespace Utilities::Sound {

void LateSounds::OnUpdate() {
  if (Manager == nullptr || arrivals_ == Platform::AssetArrivals()) return;
  if (Manager->Library && Manager->Library->Complete()) return;
  arrivals_ = Platform::AssetArrivals();
  Manager->Library = SoundsLibrary::Shared();
  if (Music == nullptr || Music->Clip || !Manager->Library->Music) return;
  Music->Clip = Manager->Library->Music;
  Music->Play();
}

}  // namespace Utilities::Sound
