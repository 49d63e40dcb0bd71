// Carries out every command of the Game scene.
#pragma once

#include "platform/core/component.h"
#include "scenes/game/notification.h"
#include "utilities/extensions/notification_data.h"

namespace Scenes::Game {

class Controller : public Platform::Component {
 public:
  void OnNotification(Notification p_event, Platform::Object* p_target,
                      const Utilities::Extensions::NotificationData& p_data);
  // Builds the board before the first frame.
  void CreateScene();
};

}  // namespace Scenes::Game
