// The services hub as a scene builds it: the hub, the notice over the scene, and the hub's news
// for the player shown in that notice.
#pragma once

#include "platform/core/scene_object.h"
#include "utilities/manager/manager.h"

namespace Utilities::UI {

Manager::Manager& AddServicesWithNotice(Platform::SceneObject& sceneRoot);

}  // namespace Utilities::UI
