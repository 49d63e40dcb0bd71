/*
 * Passes the fixed placement name to the ad service at start.
 */
#include "utilities/ads/ad_display.h"

#include <string>

#include "platform/ads/ad_service.h"

namespace Utilities::Ads {

void AdDisplay::OnStart() {
  Platform::Ads::Show(std::string(GamePlacement));
}

}  // namespace Utilities::Ads
