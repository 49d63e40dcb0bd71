/*
 * Runs the game one pass at a time: poll events, step the engine, decide whether to draw, then
 * sleep or lend the time to waiting work. When drawing on change, the scene is first rendered into
 * a fingerprint and drawn for real if that differs from the last presented one or something else
 * forces a redraw. The time spent waiting is handed to the next step. Statistics collect in the
 * caller's struct during the run and are completed after the loop.
 */
#include "platform/app/frame_loop.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/automation/ui_map.h"
#include "platform/log/log.h"
#include "platform/work/work.h"

namespace Platform {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Counts the CPU time of all threads in the process, so over a run it can exceed the wall time.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void WriteScreenshot(Renderer& renderer, const std::string& path) {
  std::error_code ec;
  const auto folder = std::filesystem::path(path).parent_path();
  // A failure to create the folder is not reported here; saving into the missing folder then fails
  // and logs the error.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (renderer.SaveScreenshot(path))
    Log::Info("Screenshot written to " + path);
  else
    Log::Error("Unable to write the screenshot " + path);
}

bool WorkReadyOnMainLoop() {
  const std::optional<double> slice = Work::Current().SecondsUntilSlice();
  return slice && *slice <= 0;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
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

bool WriteFrameStats(const FrameLoopStats& stats, const std::string& path) {
  std::ofstream out(path);
  out << "{\"steps\": " << stats.steps << ", \"presented\": " << stats.presented
      << ", \"wallSeconds\": " << stats.wallSeconds << ", \"cpuSeconds\": " << stats.cpuSeconds
      << ", \"medianWorkMs\": " << Percentile(stats.presentedWorkMs, 0.5)
      << ", \"p95WorkMs\": " << Percentile(stats.presentedWorkMs, 0.95)
      << ", \"settledPresented\": " << stats.settledPresented
      << ", \"settledWallSeconds\": " << stats.settledWallSeconds
      << ", \"settledCpuSeconds\": " << stats.settledCpuSeconds << "}\n";
  return static_cast<bool>(out);
}

long RunFrameLoop(Engine& engine, Display& display, const FrameLoopSettings& settings) {
  Renderer& renderer = display.GetRenderer();
  const Color table = Color::Hex(0x17313D);
  // A run of N frames keeps drawing each one, as a fixed clock does, so N frames stay N
  // frames of the game's time.
  const bool onChange =
      settings.fixedClock == nullptr && !settings.drawEveryFrame && settings.frames == 0;
  const auto uiMap = Automation::UiMapWriter::FromEnvironment();
  const auto runStart = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  // Empty until something is presented, and an empty optional differs from any value, so the first
  // frame is always drawn.
  std::optional<std::uint64_t> onScreen;  // the fingerprint of the frame presented last
  double waited = 0;
  long frame = 0;
  std::optional<double> settledCpu, settledWall;
  long presentedBeforeSettled = 0;
  // Only this mode waits for events between frames, so only it needs waking when a job ends.
  if (onChange) Work::SetJobEndedWaker(&Display::WakeFromAnyThread);
  while (true) {
    const auto frameStart = std::chrono::steady_clock::now();
    // Taken once, at the first frame that starts after the settling time. The settled figures are
    // the differences between this mark and the end of the run.
    if (settings.stats && !settledWall && Since(runStart) >= FrameLoopStats::kSettleSeconds) {
      settledWall = Since(runStart);
      settledCpu = CpuSeconds();
      presentedBeforeSettled = settings.stats->presented;
    }
    FrameInput input;
    display.PollEvents(input);
    // The exchange resets the wait to zero, so each wait is reported to one step only.
    input.waitedSeconds = std::exchange(waited, 0.0);
    // The counter holds finished frames: with a limit of 3, the test is met when it reads 2, and
    // that third frame still steps and draws.
    const bool lastAllowed = (settings.frames > 0 && frame + 1 >= settings.frames) ||
                             (settings.seconds > 0 && Since(runStart) >= settings.seconds);
    // The limits end the run through the game's own quit path.
    if (lastAllowed) engine.RequestQuit();
    // Moved before the step, so the step already sees the new time.
    if (settings.fixedClock != nullptr) settings.fixedClock->Advance(kFrameSeconds);
    engine.Step(input);
    ++frame;
    if (uiMap) uiMap->AfterFrame(engine, Automation::PointsPerPixel(renderer));
    const bool last = engine.HasQuit();

    bool draw = true;
    std::uint64_t fingerprint = 0;
    if (onChange) {
      // This pass has to issue the same Clear and Render as the real one below, or the fingerprint
      // would describe another picture. Render therefore runs twice for a frame that gets drawn.
      renderer.BeginFingerprint();
      renderer.Clear(table);
      engine.Render(renderer);
      fingerprint = renderer.EndFingerprint();
      // An exposed window or a new screen size needs a redraw even if the fingerprint is the same,
      // and the last frame is drawn so that a screenshot can be taken.
      draw = last || input.exposed || input.screenSize || onScreen != fingerprint;
    }
    if (draw) {
      renderer.Clear(table);
      engine.Render(renderer);
      // Taken before Present, after which the drawn pixels can no longer be relied on.
      if (last && settings.screenshot) WriteScreenshot(renderer, *settings.screenshot);
      renderer.Present();
      onScreen = fingerprint;
      if (settings.stats) {
        ++settings.stats->presented;
        // Measured from the start of the pass, so it also covers polling, the fingerprint pass and
        // any wait inside Present.
        settings.stats->presentedWorkMs.push_back(Since(frameStart) * 1000.0);
      }
    }
    if (last) break;
    // On a fixed clock, or when every frame is drawn, the loop adds no sleep of its own.
    if (!onChange) continue;

    const double sleep =
        SecondsToSleep(input.HasEvents(), draw, engine.SecondsUntilChange(), Since(frameStart));
    if (sleep > 0) {
      const auto sleepStart = std::chrono::steady_clock::now();
      // Work ready on the main loop takes the time the frame would sleep.
      if (WorkReadyOnMainLoop())
        Work::Current().RunSlices(std::chrono::microseconds(static_cast<long>(sleep * 1e6)));
      else
        display.WaitForEvent(sleep);
      waited = Since(sleepStart);
    }
  }
  Work::SetJobEndedWaker(nullptr);
  if (settings.stats) {
    settings.stats->steps = frame;
    settings.stats->wallSeconds = Since(runStart);
    settings.stats->cpuSeconds = CpuSeconds() - cpuStart;
    // A run that ends before the settling time has no mark, and its settled figures are left as
    // they were.
    if (settledWall) {
      settings.stats->settledWallSeconds = settings.stats->wallSeconds - *settledWall;
      settings.stats->settledCpuSeconds = CpuSeconds() - *settledCpu;
      settings.stats->settledPresented = settings.stats->presented - presentedBeforeSettled;
    }
  }
  return frame;
}

}  // namespace Platform
