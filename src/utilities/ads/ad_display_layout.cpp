/*
 * Gives the ad component its own child object under the scene root.
 */
#include "utilities/ads/ad_display_layout.h"

#include "utilities/ads/ad_display.h"

namespace Utilities::Ads {

AdDisplay& AddAdDisplay(Platform::SceneObject& sceneRoot) {
  return sceneRoot.AddChild("AdDisplay").AddComponent<AdDisplay>();
}

}  // namespace Utilities::Ads
