// Builds the New scene's objects.
#pragma once

#include "platform/core/scene_object.h"

namespace Scenes::New {

void BuildScene(Platform::SceneObject& sceneRoot);

}  // namespace Scenes::New
