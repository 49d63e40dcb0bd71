// Builds the services hub object that every scene carries (only the first one lives on). The
// hub's news for the player needs somewhere to show it (Manager::News), given by the caller.
#pragma once

#include "platform/core/scene_object.h"

namespace Utilities::Manager {

class Manager;

Manager& AddServicesHub(Platform::SceneObject& sceneRoot);

}  // namespace Utilities::Manager
