/*
 * Adds the play time stored by earlier runs to the seconds of this run that are not stored yet.
 */
#include "utilities/notifications/time_played_counter.h"

#include "platform/time/time.h"
#include "utilities/manager/manager.h"

namespace Utilities::Notifications {
namespace {

// The run's counter; its clock starts with the run.
const TimePlayedCounter* g_current = nullptr;

}  // namespace

TimePlayedCounter::TimePlayedCounter() {
  g_current = this;
}

TimePlayedCounter::~TimePlayedCounter() {
  // A newer counter may have taken the slot, so a counter clears it only while it is the current
  // one.
  if (g_current == this) g_current = nullptr;
}

float TimePlayedCounter::TotalTimePlayed() {
  const double storedUntil = g_current != nullptr ? g_current->storedUntil_ : 0;
  return Manager::Manager::S->DataManager->TimePlayedBefore() +
         static_cast<float>(Platform::Time::TimeSinceStart() - storedUntil);
}

void TimePlayedCounter::OnQuit() {
  Manager::Manager::S->DataManager->SetTimePlayedBefore(TotalTimePlayed());
  // Moves the mark only after the total was taken with the old one, so stored seconds do not count
  // twice: 1000 stored plus 200 of this run saves 1200, and 10 seconds later the current counter
  // gives 1210.
  storedUntil_ = Platform::Time::TimeSinceStart();
}

}  // namespace Utilities::Notifications
