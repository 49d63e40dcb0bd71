/*
 * Turns a press, the time since it and the pointer's place into the drawn centre of a dragged
 * piece, with Begin called before Advance.
 */
#include "scenes/game/utilities/finger_ride.h"

#include <algorithm>

#include "platform/device/screen_metrics.h"

namespace Scenes::Game::Utilities {

void FingerRide::Begin(bool finger, float pieceHeight, bool instant) {
  pieceHeight_ = pieceHeight;
  lift_ = finger ? std::max(pieceHeight,
                            Platform::ScreenMetrics::MillimetresToPixels(kMinimumMillimetres))
                 : 0.0f;
  elapsed_ = instant ? kRiseSeconds : 0;
}

void FingerRide::Advance(double seconds) {
  elapsed_ = std::min(kRiseSeconds, elapsed_ + std::max(0.0, seconds));
}

float FingerRide::Lift() const {
  const auto t = static_cast<float>(elapsed_ / kRiseSeconds);
  // Quadratic ease-out: at half of kRiseSeconds the lift is already three quarters, 1 - 0.5 * 0.5.
  return lift_ * (1 - (1 - t) * (1 - t));
}

Platform::Vector2 FingerRide::DrawnCentre(Platform::Vector2 pointer, float screenHeight) const {
  // Never below the pointer's own y, so near the top edge the lift shrinks to zero instead of
  // turning negative.
  const float highest = std::max(pointer.y, screenHeight - pieceHeight_ / 2);
  return {pointer.x, std::min(pointer.y + Lift(), highest)};
}

}  // namespace Scenes::Game::Utilities
