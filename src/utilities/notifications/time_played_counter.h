// The player's total play time across runs: the stored time of earlier runs plus this run's.
// When the app quits or goes to the background the total is stored, and storing it again adds
// only the time since; a run that ends without either adds nothing.
#pragma once

#include "platform/core/component.h"

namespace Utilities::Notifications {

class TimePlayedCounter : public Platform::Component {
 public:
  TimePlayedCounter();
  ~TimePlayedCounter() override;
  TimePlayedCounter(const TimePlayedCounter&) = delete;
  TimePlayedCounter& operator=(const TimePlayedCounter&) = delete;

  // Seconds: the stored play time of earlier runs plus the game time since this run started.
  static float TotalTimePlayed();

 protected:
  void OnQuit() override;

 private:
  double storedUntil_ = 0;  // the run's game time the stored total already counts
};

}  // namespace Utilities::Notifications
