// The desktop game's loop in a real window, one pass at a time, for benchmarks that time the
// frames a player gets: events, the engine's step, a draw only when the frame changed, and
// after it the loop's sleep (until the next event or what is left of a 60 Hz frame).
#pragma once

#include "platform/app/frame_step.h"
#include "platform/core/engine.h"
#include "platform/render/display.h"

namespace Bench {

struct FrameTime {
  double cpuMs = 0;   // the main thread's own CPU time
  double wallMs = 0;  // from the pass's start to its end, its sleep left out
};

class RealLoop {
 public:
  // One loop per engine: what it keeps (the frame on screen) belongs to the engine's scene.
  explicit RealLoop(Platform::Display& display);

  // One pass of the loop; the time of its frame (the sleep after it is not counted).
  FrameTime Pass(Platform::Engine& engine);

 private:
  Platform::Display& display_;
  Platform::FrameStep step_;
};

}  // namespace Bench
