// The desktop frame loop: RunOneFrame until quit, N frames or a wall-clock limit. On a real
// clock a frame draws only when it would differ from what is on screen, and the loop sleeps
// until the next event or the next moment anything can change; work waiting on the main loop
// has the time it would sleep.
#pragma once

#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/math/color.h"
#include "platform/render/display.h"
#include "platform/time/clock.h"

namespace Platform {

class FrameStatsRecorder;

struct FrameLoopSettings {
  Color table;                            // what lies under everything drawn
  Color (*currentTable)() = nullptr;      // when set, gives the table before each frame
  long frames = 0;                        // 0: until the game quits
  double seconds = 0;                     // > 0: quit once this much wall time has passed
  std::optional<std::string> screenshot;  // written from the last frame
  ManualClock* fixedClock = nullptr;      // advanced by 1/60 s per frame when set
  // Draw every frame even when nothing changed (always so on a fixed clock and in a run of N
  // frames, which keeps them frame-exact).
  bool drawEveryFrame = false;
  FrameStatsRecorder* stats = nullptr;  // told of every frame when set
};

// How long the loop sleeps after a frame: until the engine's next change when the frame
// brought no events and drew nothing, else what is left of a 60 Hz frame.
double SecondsToSleep(bool hadEvents, bool drew, double secondsUntilChange, double frameElapsed);

// Returns the number of frames run.
long RunFrameLoop(Engine& engine, Display& display, const FrameLoopSettings& settings);

}  // namespace Platform
