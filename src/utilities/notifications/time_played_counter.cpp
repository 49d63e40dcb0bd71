#include "utilities/notifications/time_played_counter.h"

#include "platform/time/time.h"
#include "utilities/manager/manager.h"

namespace Utilities::Notifications {

float TimePlayedCounter::TotalTimePlayed() {
  return Manager::Manager::S->DataManager->TimePlayedBefore() +
         static_cast<float>(Platform::Time::TimeSinceStart());
}

void TimePlayedCounter::OnQuit() {
  Manager::Manager::S->DataManager->SetTimePlayedBefore(TotalTimePlayed());
}

}  // namespace Utilities::Notifications
