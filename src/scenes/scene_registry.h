// Registers the game's three scenes under their names with the engine.
#pragma once

#include "platform/core/engine.h"

namespace Scenes {

void RegisterScenes(Platform::Engine& engine);

}  // namespace Scenes
