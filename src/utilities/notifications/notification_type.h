// The kinds of prompt the game can show the player.
#pragma once

namespace Utilities::Notifications {

enum class NotificationType {
  RateApp = 0,  // asks the player to rate the game in the store
};

}  // namespace Utilities::Notifications
