// Builds the services hub object that every scene carries (only the first one lives on).
#pragma once

#include "platform/core/scene_object.h"

namespace Utilities::Manager {

class Manager;

Manager& AddServicesHub(Platform::SceneObject& sceneRoot);

}  // namespace Utilities::Manager
