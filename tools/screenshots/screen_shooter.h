// Runs the game's real scenes on a fixed clock in one language and writes what a screen shows
// as <screen>_<language>_<width>x<height>.png, playing through each screen as a player would.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/gallery/gallery.h"
#include "platform/render/display.h"
#include "platform/time/clock.h"
#include "support/pointer_gestures.h"
#include "utilities/data/puzzle_data.h"
#include "utilities/localization/localization_library.h"

namespace Screenshots {

struct Language {
  std::string name;    // in the file names: "en"
  std::string locale;  // as the device reports it: "en-US"
};

class ScreenShooter : public TestSupport::PointerGestures<ScreenShooter> {
 public:
  // `dataFolder` is emptied and used as the game's save folder.
  ScreenShooter(std::filesystem::path outFolder, std::filesystem::path dataFolder,
                const Language& language);
  ~ScreenShooter();

  // Every screen at this size: fresh menu, menu, browser, settings, the creation windows, play,
  // its settings, the finished board and the rating prompt.
  void ShootEveryScreen(Platform::Vector2 size);
  // The creation scene's notice for a file that is not a picture, and the crop frame made
  // smaller and moved.
  void ShootCreationWindows(Platform::Vector2 size);
  // The larger sizes and the large tray.
  void ShootLargePuzzles(Platform::Vector2 size);

  void RunFrame(const Platform::FrameInput& input);

 private:
  class ScriptedPicker;

  void Frames(int count);
  void Restart(Platform::Vector2 size, const std::function<void()>& between);
  void Open(const char* scene);
  void Pick(const std::string& path);
  void Shoot(const std::string& screen);
  void SavePuzzles(std::optional<Utilities::Data::StateGrid> state);
  void ShootMenu();
  void ShootCreation();
  void ShootPlay();
  void ShootPlayFeatures(Platform::Vector2 size);
  // What the game says when there is nothing to show: the empty browser, the tray filter that
  // ran out, and a full board that is not done.
  void ShootMessages(Platform::Vector2 size);

  std::filesystem::path out_;
  std::filesystem::path data_;
  Language language_;
  ScriptedPicker* picker_ = nullptr;
  std::unique_ptr<Platform::Gallery::GalleryPicker> previousPicker_;
  Utilities::Localization::LocalizationLibrary library_;
  Platform::ManualClock clock_;
  Platform::Vector2 size_{1920, 1080};
  std::unique_ptr<Platform::Engine> engine_;
  std::unique_ptr<Platform::Display> display_;
};

}  // namespace Screenshots
