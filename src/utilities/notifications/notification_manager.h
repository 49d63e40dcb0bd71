// The prompt manager: a persistent single instance that keeps the pending prompts, drops at
// start those already past or refused, and shows each one when the total play time has passed
// its fire time, one at a time, above every scene. Nothing else calls it.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layout_rect.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/core/template.h"
#include "utilities/notifications/notification.h"
#include "utilities/notifications/notification_view.h"
#include "utilities/notifications/time_played_counter.h"

namespace Utilities::Notifications {

class NotificationManager : public Platform::Component {
 public:
  using Pending = std::vector<std::shared_ptr<const Notification>>;

  // The schedule, in total seconds of play: 30 min, 1 h 30, 2 h 30, 3 h 30.
  static constexpr float kRateAppFireTimes[] = {1800, 5400, 9000, 12600};
  // How often the schedule is looked at while no prompt is open.
  static constexpr double kCheckIntervalSeconds = 1;

  // The play-time counter of this manager; the total is read through the counter's static.
  Platform::Ref<TimePlayedCounter> Counter;
  Platform::Template<NotificationView> NotificationViewTemplate;
  // Prompt views are created as its children.
  Platform::LayoutRect* ContentRT = nullptr;

  // Appends the schedule's prompts, in order.
  void Initialize();
  // Drops the prompts whose time passed in an earlier run, and every rating prompt once the
  // player has declined.
  void PruneNotifications();
  // A snapshot of the pending prompts whose fire time the total play time has passed.
  Pending GetFiredNotifications() const;
  // Prunes, then shows the due prompts one at a time, looking again a second after the last
  // one closed; ends when nothing is pending.
  Platform::Sequence NotificationSequence();
  // A development aid: shows a rating prompt at once, outside the schedule. Closing it only
  // hides it.
  NotificationView& CreateDummyNotification();

  const Pending& Notifications() const { return notifications; }
  // Whether the prompt sequence of this run is still going.
  bool IsScheduleRunning() const { return schedule_.IsRunning(); }

 protected:
  // The first instance becomes the one of the run and is kept across scenes; a later one
  // removes its own object.
  void OnCreate() override;
  void OnStart() override;

 private:
  static inline Platform::Ref<NotificationManager> S;
  Pending notifications;
  Platform::SequenceHandle schedule_;
};

}  // namespace Utilities::Notifications
