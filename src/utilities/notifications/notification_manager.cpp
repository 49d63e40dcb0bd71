/*
 * Runs the rating prompts as a coroutine over a list of pending ones. Creation fills the list and
 * start launches the sequence, which prunes it, then polls the total play time and shows each due
 * prompt in a view made from the template. A shown prompt leaves the list once its view is closed
 * or gone.
 */
#include "utilities/notifications/notification_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/errors/contract.h"
#include "utilities/manager/manager.h"

namespace Utilities::Notifications {

void NotificationManager::OnCreate() {
  if (S && S.Get() != this) {
    Owner().GetEngine().Destroy(Owner());
    // Returning before Initialize leaves the duplicate with no prompts of its own to show.
    return;
  }
  S = this;
  Owner().GetEngine().KeepAcrossScenes(Owner());
  Initialize();
}

void NotificationManager::OnStart() {
  schedule_ = StartSequence(NotificationSequence());
}

void NotificationManager::Initialize() {
  for (float fireTime : kRateAppFireTimes)
    notifications.push_back(
        std::make_shared<const Notification>(NotificationType::RateApp, fireTime));
}

void NotificationManager::PruneNotifications() {
  const Pending before = notifications;
  const float total = TimePlayedCounter::TotalTimePlayed();
  // With 6000 s played, the prompts at 1800 and 5400 go and those at 9000 and 12600 stay.
  std::erase_if(notifications, [total](const auto& n) { return n->fireTimeInSeconds < total; });
  if (!Manager::Manager::S->DataManager->DontShowRateNotifications()) return;
  // Walks the copy, since erasing from the list being walked would invalidate the loop; erasing a
  // prompt already dropped does nothing.
  for (const auto& n : before)
    if (n->type == NotificationType::RateApp) std::erase(notifications, n);
}

NotificationManager::Pending NotificationManager::GetFiredNotifications() const {
  const float total = TimePlayedCounter::TotalTimePlayed();
  Pending fired;
  for (const auto& n : notifications)
    if (total > n->fireTimeInSeconds) fired.push_back(n);
  return fired;
}

Platform::Sequence NotificationManager::NotificationSequence() {
  PruneNotifications();
  while (!notifications.empty()) {
    // The loop owns this snapshot across its waits, so the erase below cannot disturb it.
    for (const auto& notification : GetFiredNotifications()) {
      PLATFORM_CHECK(ContentRT != nullptr, "NotificationManager.ContentRT must be assigned");
      Platform::Ref<NotificationView> view =
          NotificationViewTemplate.Instantiate(ContentRT->Owner());
      view->Set(*notification);
      // A view destroyed from elsewhere also ends the wait, so the schedule cannot hang on it.
      co_await Platform::Until([view] { return !view || view->IsClosed(); });
      if (view) Owner().GetEngine().Destroy(view->Owner());
      std::erase(notifications, notification);
    }
    co_await Platform::RealSeconds(kCheckIntervalSeconds);
  }
}

NotificationView& NotificationManager::CreateDummyNotification() {
  PLATFORM_CHECK(ContentRT != nullptr, "NotificationManager.ContentRT must be assigned");
  NotificationView& view = NotificationViewTemplate.Instantiate(ContentRT->Owner());
  view.Set(Notification(NotificationType::RateApp, 0));
  return view;
}

}  // namespace Utilities::Notifications
