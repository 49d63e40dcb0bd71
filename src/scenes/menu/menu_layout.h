// Builds the Menu scene's objects.
#pragma once

#include "platform/core/scene_object.h"

namespace Scenes::Menu {

void BuildScene(Platform::SceneObject& sceneRoot);

}  // namespace Scenes::Menu
