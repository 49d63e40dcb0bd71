/*
 * Runs one frame: input is polled, the engine steps, and DrawFrame decides whether and how much to
 * draw. When drawing on change, the engine renders once just to fingerprint the frame, and a
 * second time only if it must be shown. FrameStep carries the last shown fingerprint and draw list
 * from frame to frame for that comparison.
 */
#include "platform/app/frame_step.h"

#include <filesystem>
#include <utility>

#include "platform/app/frame_stats.h"
#include "platform/automation/ui_map.h"
#include "platform/log/log.h"

namespace Platform {
namespace {

void WriteScreenshot(Renderer& renderer, const std::string& path) {
  std::error_code ec;
  // A bare file name has no parent folder to create. A failure to create one is not reported here
  // but shows up when saving fails.
  const auto folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (renderer.SaveScreenshot(path))
    Log::Info("Screenshot written to " + path);
  else
    Log::Error("Unable to write the screenshot " + path);
}

}  // namespace

FrameOutcome RunOneFrame(Engine& engine, Display& display, FrameStep& step, bool quitNow) {
  Renderer& renderer = display.GetRenderer();
  // The player may choose another table while the game runs.
  if (step.currentTable != nullptr) step.table = step.currentTable();
  // Comes before polling, so the measured work includes input handling.
  if (step.stats != nullptr) step.stats->FrameBegins();
  FrameInput input;
  display.PollEvents(input);
  // Resets the wait to zero, so one sleep is never reported to two frames.
  input.waitedSeconds = std::exchange(step.waited, 0.0);
  // Must precede Step, so that HasQuit can already report the quit for this frame.
  if (quitNow) engine.RequestQuit();
  if (step.fixedClock != nullptr) step.fixedClock->Advance(kFrameSeconds);
  engine.Step(input);
  ++step.steps;
  if (step.uiMap != nullptr) step.uiMap->AfterFrame(engine, Automation::PointsPerPixel(renderer));

  FrameOutcome outcome{.hadEvents = input.HasEvents(), .last = engine.HasQuit()};
  // What the draw list cannot see: a new screen, one shown again.
  outcome.drew = DrawFrame(engine, renderer, step, input.exposed || input.screenSize.has_value(),
                           outcome.last);
  return outcome;
}

bool DrawFrame(Engine& engine, Renderer& renderer, FrameStep& step, bool whole, bool last) {
  // The request is taken on the left of ||, so the call happens even when whole is already true.
  whole = engine.TakeFullRedrawRequest() || whole;
  const bool keep = step.onChange && step.keepFrame;
  std::uint64_t fingerprint = 0;
  if (step.onChange) {
    step.draws.clear();
    renderer.BeginFingerprint(keep ? &step.draws : nullptr);
    renderer.Clear(step.table);
    engine.Render(renderer);
    fingerprint = renderer.EndFingerprint();
    // The last frame is drawn even if unchanged, since the screenshot is taken from it.
    if (!last && !whole && step.onScreen == fingerprint) return false;
  }

  const Renderer::KeptFrameState kept =
      keep ? renderer.BeginKeptFrame(step.keptFrame) : Renderer::KeptFrameState::Unavailable;
  const PixelRect screen{0, 0, static_cast<int>(renderer.OutputSize().x),
                         static_cast<int>(renderer.OutputSize().y)};
  std::optional<std::vector<PixelRect>> damage;  // none: the whole screen
  // A partial redraw needs the previous picture still in the kept frame and its draw list to
  // compare with.
  if (kept == Renderer::KeptFrameState::Kept && !whole && step.onScreen)
    damage = Damage(step.keptDraws, step.draws, screen);
  if (damage && damage->empty()) {
    // Every draw is where it was: only what draws nothing changed.
    step.onScreen = fingerprint;
    std::swap(step.keptDraws, step.draws);
    // The last frame goes on as a full redraw instead.
    if (!last) return false;
    damage.reset();
  }
  long long area = screen.Area();
  if (damage) {
    area = 0;
    for (const PixelRect& r : *damage)
      area += r.Area();
    renderer.SetDamage(*damage);
  }
  renderer.Clear(step.table);
  engine.Render(renderer);
  // Lifts the limit, so it does not carry over into later rendering.
  renderer.SetDamage({});
  if (last && step.screenshot) WriteScreenshot(renderer, *step.screenshot);
  if (kept == Renderer::KeptFrameState::Unavailable)
    renderer.Present();
  else
    renderer.PresentKeptFrame(step.keptFrame, damage ? std::span<const PixelRect>(*damage)
                                                     : std::span<const PixelRect>());
  step.onScreen = fingerprint;
  // This frame's draws become the next comparison's reference, and the old list's storage is
  // reused.
  std::swap(step.keptDraws, step.draws);
  ++step.drawn;
  // One 96x96 rectangle on a 1280x720 screen gives 9216 / 921600 = 0.01.
  step.drawnShare = screen.Area() > 0 ? static_cast<double>(area) / screen.Area() : 1;
  if (step.stats != nullptr) step.stats->Presented();
  return true;
}

}  // namespace Platform
