// What every benchmark of the game sets up: a data folder of its own, an offscreen screen and an
// engine on a manual clock, stepped one frame at a time.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/display.h"
#include "platform/time/clock.h"

namespace Bench {

// A new folder under the system's temporary one, named after `name` and unique to the run, removed
// when done; the game reads and writes its save there. Making one also silences the log.
class TemporaryDataFolder {
 public:
  explicit TemporaryDataFolder(const std::string& name);
  ~TemporaryDataFolder();
  TemporaryDataFolder(const TemporaryDataFolder&) = delete;
  TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Makes it the game's data folder (again).
  void Use() const;

 private:
  std::filesystem::path path_;
};

// SDL's offscreen driver: the window's OpenGL renderer without a display server; no vsync.
std::unique_ptr<Platform::Display> OpenOffscreenDisplay(int width, int height);

// An engine on `clock` with nothing registered.
std::unique_ptr<Platform::Engine> NewBareEngine(Platform::ManualClock& clock,
                                                Platform::Vector2 screenSize);
// An engine with every scene of the game registered, and "Boot": a scene of nothing but the
// services hub, which loads the save file as any scene before the one measured would. On the
// steady clock when `clock` is null.
std::unique_ptr<Platform::Engine> NewGameEngine(Platform::Clock* clock,
                                                Platform::Vector2 screenSize);
inline std::unique_ptr<Platform::Engine> NewGameEngine(Platform::ManualClock& clock,
                                                       Platform::Vector2 screenSize) {
  return NewGameEngine(static_cast<Platform::Clock*>(&clock), screenSize);
}

// One frame of the game's loop: the clock a 60th of a second on, a step, the draw and the present.
void DrawFrame(Platform::Engine& engine, Platform::ManualClock& clock, Platform::Display& display);

// The calling thread's own CPU time in milliseconds: on a loaded machine a frame's wall time is
// mostly waiting for a core.
double ThreadCpuMs();

}  // namespace Bench
