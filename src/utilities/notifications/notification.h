// One prompt: when it is due (total play time), its texts in the device language, fetched once
// when it is made, and what each of its two buttons does. Fixed at construction.
#pragma once

#include <functional>
#include <string>

#include "utilities/notifications/notification_type.h"

namespace Utilities::Notifications {

class Notification {
 public:
  // Reads the texts through the services hub, which must exist. Any type but RateApp is an
  // argument-out-of-range error naming "type".
  Notification(NotificationType type, float fireTimeInSeconds);

  const NotificationType type;
  const float fireTimeInSeconds;
  const std::string title;
  const std::string body;
  const std::string negativeButtonLabel;
  const std::string positiveButtonLabel;
  const std::function<void()> negativeButtonCallback;
  const std::function<void()> positiveButtonCallback;

 private:
  struct Content {
    std::string title, body, negative, positive;
    std::function<void()> onNegative, onPositive;
  };
  Notification(NotificationType kind, float fireTime, Content content);
  static Content ContentOf(NotificationType type);
};

}  // namespace Utilities::Notifications
