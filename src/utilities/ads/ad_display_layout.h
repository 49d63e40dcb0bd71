// Adds the ad display to a scene being built: the scene then requests its placement each time
// it is loaded.
#pragma once

#include "platform/core/scene_object.h"

namespace Utilities::Ads {

class AdDisplay;

AdDisplay& AddAdDisplay(Platform::SceneObject& sceneRoot);

}  // namespace Utilities::Ads
