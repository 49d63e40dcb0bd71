// Requests the game's ad placement once before the first frame of the scene that holds it,
// that is once per load of that scene. It waits for nothing and reacts to no outcome.
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace Utilities::Ads {

class AdDisplay : public Platform::Component {
 public:
  static constexpr std::string_view GamePlacement = "StartGame";

  // The ad network's game identifiers per store: settings no operation reads, since nothing
  // starts the ad network on these builds.
  static constexpr std::string_view androidGameId = "";
  static constexpr std::string_view iosGameId = "";

 protected:
  void OnStart() override;
};

}  // namespace Utilities::Ads
