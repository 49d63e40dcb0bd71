// Counts the play time since the puzzle was last saved, while the board is in play.
#pragma once

#include "platform/core/component.h"

namespace Scenes::Game::Utilities {

class TimeController : public Platform::Component {
 public:
  void StartTimer() { count = true; }
  void StopTimer() { count = false; }
  void ResetTimeElapsedSinceSave() { timeElapsedSinceSave = 0; }
  // Whole seconds, truncated.
  int TimeElapsedSinceSave() const { return static_cast<int>(timeElapsedSinceSave); }
  bool IsCounting() const { return count; }

 protected:
  void OnUpdate() override;

 private:
  float timeElapsedSinceSave = 0;
  bool count = false;
};

}  // namespace Scenes::Game::Utilities
