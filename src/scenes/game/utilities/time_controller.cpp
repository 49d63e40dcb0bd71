#include "scenes/game/utilities/time_controller.h"

#include "platform/time/time.h"

#include <cmath>

namespace Scenes::Game::Utilities {

void TimeController::OnUpdate() {
  if (count) timeElapsedSinceSave += static_cast<float>(Platform::Time::DeltaTime());
  countedFrame_ = Platform::Time::FrameCount();
}

double TimeController::Elapsed() const {
  const bool pending = count && countedFrame_ != Platform::Time::FrameCount();
  return timeElapsedSinceSave +
         (pending ? static_cast<double>(static_cast<float>(Platform::Time::DeltaTime())) : 0.0);
}

double TimeController::SecondsToNextWholeSecond() const {
  const double elapsed = Elapsed();
  const double scale = Platform::Time::TimeScale();
  // A millisecond past the boundary, so a float count that rounds low has crossed it.
  constexpr double kPast = 1e-3;
  return scale > 0 ? (std::floor(elapsed) + 1 - elapsed + kPast) / scale : 1.0;
}

}  // namespace Scenes::Game::Utilities
