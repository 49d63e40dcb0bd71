// Carries out every command of the New scene.
#pragma once

#include "platform/core/component.h"
#include "scenes/new/notification.h"
#include "utilities/extensions/notification_data.h"

namespace Scenes::New {

class Controller : public Platform::Component {
 public:
  void OnNotification(Notification p_event, Platform::Object* p_target,
                      const Utilities::Extensions::NotificationData& p_data);
};

}  // namespace Scenes::New
