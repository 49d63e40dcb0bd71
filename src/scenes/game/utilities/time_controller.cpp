#include "scenes/game/utilities/time_controller.h"

#include "platform/time/time.h"

#include <algorithm>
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

int TimeController::TakeWholeSeconds() {
  const int whole = TimeElapsedSinceSave();
  // This frame's time, if its hook has not run yet, is counted now and not again by the hook.
  if (count && countedFrame_ != Platform::Time::FrameCount()) {
    timeElapsedSinceSave += static_cast<float>(Platform::Time::DeltaTime());
    countedFrame_ = Platform::Time::FrameCount();
  }
  timeElapsedSinceSave = std::max(0.0f, timeElapsedSinceSave - static_cast<float>(whole));
  return whole;
}

double TimeController::SecondsToNextWholeSecond() const {
  const double elapsed = Elapsed();
  const double scale = Platform::Time::TimeScale();
  // A millisecond past the boundary, so a float count that rounds low has crossed it.
  constexpr double kPast = 1e-3;
  return scale > 0 ? (std::floor(elapsed) + 1 - elapsed + kPast) / scale : 1.0;
}

}  // namespace Scenes::Game::Utilities
