#include "platform/app/frame_loop.h"

#include <filesystem>

#include "platform/automation/ui_map.h"
#include "platform/log/log.h"

namespace Platform {

long RunFrameLoop(Engine& engine, Display& display, const FrameLoopSettings& settings) {
  Renderer& renderer = display.GetRenderer();
  const Color table = Color::Hex(0x17313D);
  long frame = 0;
  const auto uiMap = Automation::UiMapWriter::FromEnvironment();
  while (true) {
    FrameInput input;
    display.PollEvents(input);
    const bool lastAllowed = settings.frames > 0 && frame + 1 >= settings.frames;
    // The frame limit ends the run through the game's own quit path.
    if (lastAllowed) engine.RequestQuit();
    if (settings.fixedClock != nullptr) settings.fixedClock->Advance(1.0 / 60.0);
    engine.Step(input);
    ++frame;
    if (uiMap) uiMap->AfterFrame(engine, Automation::PointsPerPixel(renderer));
    renderer.Clear(table);
    engine.Render(renderer);
    const bool last = engine.HasQuit();
    if (last && settings.screenshot) {
      std::error_code ec;
      const auto folder = std::filesystem::path(*settings.screenshot).parent_path();
      if (!folder.empty()) std::filesystem::create_directories(folder, ec);
      if (renderer.SaveScreenshot(*settings.screenshot))
        Log::Info("Screenshot written to " + *settings.screenshot);
      else
        Log::Error("Unable to write the screenshot " + *settings.screenshot);
    }
    renderer.Present();
    if (last) return frame;
  }
}

}  // namespace Platform
