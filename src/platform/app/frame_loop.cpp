#include "platform/app/frame_loop.h"

#include <algorithm>
#include <chrono>

#include "platform/app/frame_stats.h"
#include "platform/app/frame_step.h"
#include "platform/automation/ui_map.h"
#include "platform/work/work.h"

namespace Platform {
namespace {

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool WorkReadyOnMainLoop() {
  const std::optional<double> slice = Work::Current().SecondsUntilSlice();
  return slice && *slice <= 0;
}

}  // namespace

double SecondsToSleep(bool hadEvents, bool drew, double secondsUntilChange, double frameElapsed) {
  // Nothing changed and nothing will before the engine's next deadline: sleep till then or
  // the next event. Otherwise keep to the frame rate (a vsynced present already has).
  if (!hadEvents && !drew && secondsUntilChange > 0) return secondsUntilChange;
  // A frame that took 10 ms leaves about 6.7 ms; one longer than 16.7 ms leaves 0, and the loop
  // goes on without a wait.
  return std::max(0.0, kFrameSeconds - frameElapsed);
}

long RunFrameLoop(Engine& engine, Display& display, const FrameLoopSettings& settings) {
  // A run of N frames keeps drawing each one, as a fixed clock does, so N frames stay N
  // frames of the game's time.
  const bool onChange =
      settings.fixedClock == nullptr && !settings.drawEveryFrame && settings.frames == 0;
  const auto uiMap = Automation::UiMapWriter::FromEnvironment();
  FrameStep step{.table = settings.table,
                 .currentTable = settings.currentTable,
                 .onChange = onChange,
                 .fixedClock = settings.fixedClock,
                 .uiMap = uiMap.get(),
                 .stats = settings.stats,
                 .screenshot = settings.screenshot};
  const auto runStart = std::chrono::steady_clock::now();
  if (onChange) Work::SetJobEndedWaker(&Display::WakeFromAnyThread);
  while (true) {
    const auto frameStart = std::chrono::steady_clock::now();
    // The limits end the run through the game's own quit path.
    const bool lastAllowed = (settings.frames > 0 && step.steps + 1 >= settings.frames) ||
                             (settings.seconds > 0 && Since(runStart) >= settings.seconds);
    const FrameOutcome frame = RunOneFrame(engine, display, step, lastAllowed);
    if (frame.last) break;
    if (!onChange) continue;

    const double sleep =
        SecondsToSleep(frame.hadEvents, frame.drew, engine.SecondsUntilChange(), Since(frameStart));
    if (sleep > 0) {
      const auto sleepStart = std::chrono::steady_clock::now();
      // Work ready on the main loop takes the time the frame would sleep.
      if (WorkReadyOnMainLoop())
        Work::Current().RunSlices(std::chrono::microseconds(static_cast<long>(sleep * 1e6)));
      else
        display.WaitForEvent(sleep);
      step.waited = Since(sleepStart);
    }
  }
  Work::SetJobEndedWaker(nullptr);
  if (settings.stats != nullptr) settings.stats->Finish(step.steps);
  return step.steps;
}

}  // namespace Platform
