// One frame of the game, the same on every front end: events in, one engine step, and a draw
// and present only when the frame would differ from what is on screen (or always, for runs
// that must stay frame-exact). The desktop loop adds its sleep around it; the browser runs one
// per animation frame.
// A frame that draws on change draws into a kept frame (a screen-size target that persists):
// the fingerprint pass lists every draw with its bounds, the draws that appeared, went, moved
// or changed since the frame kept damage their old and new bounds, only those rectangles are
// drawn again, and the kept frame is presented with one opaque copy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/math/color.h"
#include "platform/render/damage.h"
#include "platform/render/display.h"
#include "platform/render/render_target.h"
#include "platform/time/clock.h"

namespace Platform {

namespace Automation {
class UiMapWriter;
}
class FrameStatsRecorder;

inline constexpr double kFrameSeconds = 1.0 / 60.0;

struct FrameStep {
  Color table;                               // what lies under everything drawn
  Color (*currentTable)() = nullptr;         // when set, gives `table` before each frame
  bool onChange = true;                      // false: draw every frame, changed or not
  ManualClock* fixedClock = nullptr;         // advanced by kFrameSeconds before each step
  Automation::UiMapWriter* uiMap = nullptr;  // told of every frame when set
  FrameStatsRecorder* stats = nullptr;       // told of every frame when set
  std::optional<std::string> screenshot;     // written from the frame drawn as the game quits
  // Draw changed frames only where they changed, into the kept frame (with onChange only).
  bool keepFrame = true;

  // Carried from frame to frame.
  std::optional<std::uint64_t> onScreen;  // the fingerprint of the frame presented last
  double waited = 0;                      // what the loop slept before this frame
  long steps = 0;
  long drawn = 0;
  double drawnShare = 0;  // of the screen, in the last frame drawn
  RenderTarget keptFrame;
  std::vector<DrawnItem> keptDraws;  // the draws of the frame the kept frame holds
  std::vector<DrawnItem> draws;      // this frame's
};

struct FrameOutcome {
  bool hadEvents = false;
  bool drew = false;
  bool last = false;  // the game has quit: this was its last frame
};

// Runs one frame. `quitNow` ends the run through the game's own quit path, in this frame.
FrameOutcome RunOneFrame(Engine& engine, Display& display, FrameStep& step, bool quitNow = false);

// The drawing half of a frame, after the engine's step: draws and presents the frame when it
// differs from what is on screen (always when `whole` or `last`, and whole when `whole`);
// whether it drew.
bool DrawFrame(Engine& engine, Renderer& renderer, FrameStep& step, bool whole, bool last);

}  // namespace Platform
