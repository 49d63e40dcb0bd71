// Builds the Game scene's objects.
#pragma once

#include "platform/core/scene_object.h"

namespace Scenes::Game {

void BuildScene(Platform::SceneObject& sceneRoot);

}  // namespace Scenes::Game
