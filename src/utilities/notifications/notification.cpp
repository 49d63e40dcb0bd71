/*
 * Builds a prompt from its type: ContentOf gathers the texts and button actions, and the private
 * constructor moves them into the members. The texts are read while the prompt is being made, but
 * the button actions run only when their callbacks are called.
 */
#include "utilities/notifications/notification.h"

#include <utility>

#include "platform/errors/errors.h"
#include "utilities/localization/text_key.h"
#include "utilities/manager/manager.h"
#include "utilities/store/mobile_store.h"

namespace Utilities::Notifications {

using Localization::TextKey;

// Delegates because the members are const and must be filled at initialisation, while all six
// texts and actions come from a single ContentOf call.
Notification::Notification(NotificationType kind, float fireTime)
    : Notification(kind, fireTime, ContentOf(kind)) {}

Notification::Notification(NotificationType kind, float fireTime, Content content)
    : type(kind),
      fireTimeInSeconds(fireTime),
      title(std::move(content.title)),
      body(std::move(content.body)),
      negativeButtonLabel(std::move(content.negative)),
      positiveButtonLabel(std::move(content.positive)),
      negativeButtonCallback(std::move(content.onNegative)),
      positiveButtonCallback(std::move(content.onPositive)) {}

Notification::Content Notification::ContentOf(NotificationType type) {
  switch (type) {
    case NotificationType::RateApp: {
      // Needs the hub's LocalizationManager as well as the hub, so Manager::Own must have run
      // first. The refusal callback captures nothing and looks the hub up again when it is called.
      const auto& localization = *Manager::Manager::S->LocalizationManager;
      return {
          .title = localization.Get(TextKey::NOTIFICATION_RATE_TITLE),
          .body = localization.Get(TextKey::NOTIFICATION_RATE_BODY),
          .negative = localization.Get(TextKey::NOTIFICATION_RATE_NEGATIVE),
          .positive = localization.Get(TextKey::NOTIFICATION_RATE_POSITIVE),
          // A refusal is stored at once, so it holds even if the app is killed next.
          .onNegative =
              [] { Manager::Manager::S->DataManager->SetDontShowRateNotifications(true); },
          .onPositive = [] { Store::MobileStore::RateApplicationInStore(); },
      };
    }
  }
  throw Platform::ArgumentOutOfRangeError("type", std::to_string(static_cast<int>(type)));
}

}  // namespace Utilities::Notifications
