// The player's total play time across runs: the stored time of earlier runs plus this run's.
// When the app quits the total is stored; a run that ends without the quit step adds nothing.
#pragma once

#include "platform/core/component.h"

namespace Utilities::Notifications {

class TimePlayedCounter : public Platform::Component {
 public:
  // Seconds: the stored play time of earlier runs plus the game time since this run started.
  static float TotalTimePlayed();

 protected:
  void OnQuit() override;
};

}  // namespace Utilities::Notifications
