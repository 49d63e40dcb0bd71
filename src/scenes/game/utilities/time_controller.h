// Counts the play time since the puzzle was last saved, while the board is in play.
#pragma once

#include "platform/core/component.h"

namespace Scenes::Game::Utilities {

class TimeController : public Platform::Component {
 public:
  void StartTimer() { count = true; }
  void StopTimer() { count = false; }
  void ResetTimeElapsedSinceSave() { timeElapsedSinceSave = 0; }
  // The whole seconds counted so far, taken out of the count; the part of a second stays, so
  // that seconds kept one drop at a time add up to the time played.
  int TakeWholeSeconds();
  // Whole seconds, truncated, counting this frame's time even before this frame's hook ran
  // (so a label updated earlier in the frame shows what is true after it).
  int TimeElapsedSinceSave() const { return static_cast<int>(Elapsed()); }
  bool IsCounting() const { return count; }
  // Real seconds until the count reaches its next whole second.
  double SecondsToNextWholeSecond() const;

 protected:
  void OnUpdate() override;

 private:
  double Elapsed() const;

  float timeElapsedSinceSave = 0;
  bool count = false;
  long countedFrame_ = -1;  // the frame whose time was last added
};

}  // namespace Scenes::Game::Utilities
