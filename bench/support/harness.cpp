/*
 * Builds the parts a benchmark combines: a save folder, an offscreen display and an engine, which
 * DrawFrame then drives together frame by frame. The folder object points the device's data path
 * at itself, so it has to exist before an engine loads a scene that reads the save. The manual
 * clock given to an engine must be the one later passed to DrawFrame, or its time stands still.
 */
#include "harness.h"

#include <stdlib.h>

#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/device/device.h"
#include "platform/log/log.h"
#include "scenes/scene_registry.h"
#include "utilities/manager/services_layout.h"

namespace Bench {

// A folder of the run's own (NAME-XXXXXX): two runs of one benchmark at the same time must not
// write into each other's save.
TemporaryDataFolder::TemporaryDataFolder(const std::string& name) {
  Platform::Log::SetQuiet(true);
  std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
  // mkdtemp replaces the six X's in place, so pattern holds the real path afterwards. A throw here
  // leaves the destructor unrun, with no folder to remove.
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a folder like " + pattern);
  path_ = pattern;
  Use();
}

TemporaryDataFolder::~TemporaryDataFolder() {
  // The error_code overload reports a failed removal instead of throwing, which would end the
  // program from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TemporaryDataFolder::Use() const {
  Platform::Device::SetPersistentDataPath(path_);
}

std::unique_ptr<Platform::Display> OpenOffscreenDisplay(int width, int height) {
  Platform::DisplayOptions options;
  options.backend = Platform::VideoBackend::Offscreen;
  options.width = width;
  options.height = height;
  options.vsync = false;
  return Platform::Display::Open(options);
}

std::unique_ptr<Platform::Engine> NewBareEngine(Platform::ManualClock& clock,
                                                Platform::Vector2 screenSize) {
  Platform::EngineConfig config;
  config.clock = &clock;
  config.screenSize = screenSize;
  return std::make_unique<Platform::Engine>(config);
}

std::unique_ptr<Platform::Engine> NewGameEngine(Platform::Clock* clock,
                                                Platform::Vector2 screenSize) {
  Platform::EngineConfig config;
  config.clock = clock;
  config.screenSize = screenSize;
  auto engine = std::make_unique<Platform::Engine>(config);
  Scenes::RegisterScenes(*engine);
  // This only registers the scene; the caller still has to load it.
  engine->RegisterScene(
      "Boot", [](Platform::SceneObject& root) { Utilities::Manager::AddServicesHub(root); });
  return engine;
}

void DrawFrame(Platform::Engine& engine, Platform::ManualClock& clock, Platform::Display& display) {
  // Advanced before the step, so that the step sees the new time; 60 calls make one second.
  clock.Advance(1.0 / 60.0);
  engine.Step();
  engine.Render(display.GetRenderer());
  display.GetRenderer().Present();
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  // For example, 2 s and 500,000,000 ns give 2000 + 500 = 2500 ms. Only the difference of two
  // calls on one thread measures work.
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace Bench
