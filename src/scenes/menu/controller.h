// Carries out every command of the Menu scene.
#pragma once

#include "platform/core/component.h"
#include "scenes/menu/notification.h"
#include "utilities/extensions/notification_data.h"

namespace Scenes::Menu {

class Controller : public Platform::Component {
 public:
  void OnNotification(Notification p_event, Platform::Object* p_target,
                      const Utilities::Extensions::NotificationData& p_data);
};

}  // namespace Scenes::Menu
