// Builds the game's sound on the services hub object: the music player (the library's music,
// looping through the music mixer from the first frame), the effect player routed into the
// effects mixer, and the SoundManager wired to them.
#pragma once

#include "platform/core/scene_object.h"
#include "utilities/data/data_manager.h"

namespace Utilities::Sound {

class SoundManager;

SoundManager& AddSoundManager(Platform::SceneObject& hub, Data::DataManager& data);

}  // namespace Utilities::Sound
