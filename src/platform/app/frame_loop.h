// The desktop frame loop: events in, one engine step, draw, present; until quit, N frames or
// a wall-clock limit. On a real clock it draws only when the frame would differ from what is
// on screen, and sleeps until the next event or the next moment anything can change; work
// waiting on the main loop has the time it would sleep.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/display.h"
#include "platform/time/clock.h"

namespace Platform {

struct FrameLoopStats {
  long steps = 0;      // engine steps run
  long presented = 0;  // frames drawn and presented
  double wallSeconds = 0;
  double cpuSeconds = 0;                // the process's own CPU clock over the run
  std::vector<double> presentedWorkMs;  // step, draw and present of each presented frame
  // The same from kSettleSeconds on, when the first scene has loaded and settled.
  static constexpr double kSettleSeconds = 2;
  long settledPresented = 0;
  double settledWallSeconds = 0;
  double settledCpuSeconds = 0;
};

struct FrameLoopSettings {
  long frames = 0;                        // 0: until the game quits
  double seconds = 0;                     // > 0: quit once this much wall time has passed
  std::optional<std::string> screenshot;  // written from the last frame
  ManualClock* fixedClock = nullptr;      // advanced by 1/60 s per frame when set
  // Draw every frame even when nothing changed (always so on a fixed clock and in a run of N
  // frames, which keeps them frame-exact).
  bool drawEveryFrame = false;
  FrameLoopStats* stats = nullptr;  // filled in when set
};

// The figures as JSON: steps, presented, wall and CPU seconds, and the median and 95th
// percentile of the presented frames' work in milliseconds.
bool WriteFrameStats(const FrameLoopStats& stats, const std::string& path);

// How long the loop sleeps after a frame: until the engine's next change when the frame
// brought no events and drew nothing, else what is left of a 60 Hz frame.
double SecondsToSleep(bool hadEvents, bool drew, double secondsUntilChange, double frameElapsed);

// Returns the number of frames run.
long RunFrameLoop(Engine& engine, Display& display, const FrameLoopSettings& settings);

}  // namespace Platform
