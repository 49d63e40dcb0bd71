#include "scenes/game/utilities/time_controller.h"

#include "platform/time/time.h"

namespace Scenes::Game::Utilities {

void TimeController::OnUpdate() {
  if (count) timeElapsedSinceSave += static_cast<float>(Platform::Time::DeltaTime());
}

}  // namespace Scenes::Game::Utilities
