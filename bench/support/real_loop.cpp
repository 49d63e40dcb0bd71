/*
 * Runs and times single passes of the frame loop, then spends the rest of each pass as the loop
 * would. Pass reads the clocks around RunOneFrame, asks how long to sleep, and uses that time for
 * work slices or for waiting on events. The step_ member carries state from one pass to the next.
 */
#include "real_loop.h"

#include <chrono>
#include <optional>

#include "platform/app/frame_loop.h"
#include "platform/work/work.h"
#include "support/harness.h"
#include "utilities/ui_kit/palette.h"
#include "utilities/ui_kit/table_felt.h"

namespace Bench {
namespace {

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

RealLoop::RealLoop(Platform::Display& display) : display_(display) {
  // As the desktop game sets up its loop.
  step_.table = Utilities::UI::Kit::Palette::TableBottom;
  step_.currentTable = [] { return Utilities::UI::Kit::CurrentTable().bottom; };
  step_.onChange = true;
}

FrameTime RealLoop::Pass(Platform::Engine& engine) {
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ThreadCpuMs();
  const Platform::FrameOutcome frame = Platform::RunOneFrame(engine, display_, step_);
  // Both figures are taken before the sleep, and the wall time is turned from seconds into
  // milliseconds.
  const FrameTime time{ThreadCpuMs() - cpuStart, Since(start) * 1e3};
  const double sleep = Platform::SecondsToSleep(frame.hadEvents, frame.drew,
                                                engine.SecondsUntilChange(), Since(start));
  if (sleep > 0) {
    const auto sleepStart = std::chrono::steady_clock::now();
    // A slice that is already due gets the sleep as its budget in microseconds: 0.25 s becomes
    // 250000. With no slice, or one due later, the pass waits for an event instead.
    const std::optional<double> slice = Platform::Work::Current().SecondsUntilSlice();
    if (slice && *slice <= 0)
      Platform::Work::Current().RunSlices(
          std::chrono::microseconds(static_cast<long>(sleep * 1e6)));
    else
      display_.WaitForEvent(sleep);
    // This is the time really spent, which can differ from the sleep asked for.
    step_.waited = Since(sleepStart);
  }
  return time;
}

}  // namespace Bench
