// The desktop frame loop: events in, one engine step, draw, present; until quit or N frames.
#pragma once

#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/display.h"
#include "platform/time/clock.h"

namespace Platform {

struct FrameLoopSettings {
  long frames = 0;                        // 0: until the game quits
  std::optional<std::string> screenshot;  // written from the last frame
  ManualClock* fixedClock = nullptr;      // advanced by 1/60 s per frame when set
};

// Returns the number of frames run.
long RunFrameLoop(Engine& engine, Display& display, const FrameLoopSettings& settings);

}  // namespace Platform
