// Tessellary on the desktop: parse the options, open the display, register the three scenes
// and run the frame loop.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/desktop_options.h"
#include "platform/app/frame_loop.h"
#include "platform/app/frame_stats.h"
#include "platform/app/message_window.h"
#include "platform/device/data_folder_lock.h"
#include "platform/device/device.h"
#include "platform/device/screen_metrics.h"
#include "platform/device/system_language.h"
#include "platform/device/vibration.h"
#include "platform/gallery/gallery.h"
#include "platform/log/log.h"
#include "scenes/game/utilities/autoplay.h"
#include "scenes/scene_registry.h"
#include "utilities/localization/language_detector.h"
#include "utilities/localization/localization_library.h"
#include "utilities/localization/text_key.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/ui_kit/palette.h"
#include "utilities/ui_kit/table_felt.h"

namespace {

namespace Preferences = Utilities::Preferences;

// Gates both the use of the stored window placement in OpenDisplay and its saving at the end of
// Run, so a headless or software run neither follows nor overwrites what the player's own window
// left behind.
bool InWindow(const Platform::DesktopOptions& options) {
  return !options.headless && !options.software;
}

std::unique_ptr<Platform::Display> OpenDisplay(const Platform::DesktopOptions& options) {
  Platform::DisplayOptions display;
  display.width = options.width;
  display.height = options.height;
  display.fullscreen = options.fullscreen;
  // The window opens where the player left it, unless the command line sets its size.
  if (const auto& window = Preferences::PreferencesStore::Current().window;
      window && InWindow(options) && !options.sizeGiven) {
    // Size and position are taken together. With a size on the command line this block is skipped,
    // and x and y keep the defaults of DisplayOptions.
    display.width = window->width;
    display.height = window->height;
    display.x = window->x;
    display.y = window->y;
    // A stored full screen state can switch full screen on, but a stored windowed state does not
    // undo the command line's request for it.
    display.fullscreen = display.fullscreen || window->fullscreen;
  }
  display.vsync = !options.headless && !options.noVsync;
  // Software is tested first, so it wins when both options are given; the backend is then not
  // Offscreen, and the retry below does not apply.
  display.backend = options.software   ? Platform::VideoBackend::Software
                    : options.headless ? Platform::VideoBackend::Offscreen
                                       : Platform::VideoBackend::Window;
  try {
    return Platform::Display::Open(display);
  } catch (const std::exception& e) {
    // Only the offscreen backend has a fallback. A window or software display that fails to open
    // is rethrown and ends in main as exit status 1, as does a failure of the second attempt.
    if (display.backend != Platform::VideoBackend::Offscreen) throw;
    Platform::Log::Warning(std::string(e.what()) + "; using the software renderer");
    display.backend = Platform::VideoBackend::Software;
    return Platform::Display::Open(display);
  }
}

// Exit status of a copy started while another one holds the data folder, and of one whose
// data folder cannot be locked at all.
constexpr int kAlreadyRunning = 3;
constexpr int kDataFolderNotLocked = 4;

// Tells the player, in their language, why the game stops before it starts (a message box on a
// desktop, and the terminal); `detail`, when there is one, follows on a line of its own.
void SayWhyNotStarted(const Platform::DesktopOptions& options, std::string_view key,
                      std::string fallback, const std::string& detail) {
  std::string text = std::move(fallback);
  try {
    Utilities::Localization::LocalizationLibrary library;
    text = library.Get(key);
  } catch (const std::exception& e) {
    Platform::Log::Warning(e.what());
  }
  if (!detail.empty()) text += "\n" + detail;
  std::fprintf(stderr, "tessellary: %s\n", text.c_str());
  if (options.headless) return;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Tessellary", text.c_str(), nullptr) ==
      0)
    return;
  // SDL's box needs zenity or the X server's core fonts; the game's own window needs neither.
  Platform::Log::Info(std::string("No system message box (") + SDL_GetError() +
                      "); showing the game's own");
  Platform::ShowMessageWindow("Tessellary", text);
}

int Run(const Platform::DesktopOptions& options) {
  if (options.dataDir) Platform::Device::SetPersistentDataPath(*options.dataDir);
  // Held until the game ends: a second copy on the same folder stops here, writing nothing, and
  // so does one that cannot take the lock.
  std::string lockProblem;
  const std::unique_ptr<Platform::Device::DataFolderLock> lock =
      Platform::Device::DataFolderLock::TryAcquire(Platform::Device::PersistentDataPath(),
                                                   &lockProblem);
  if (!lock && lockProblem.empty()) {
    SayWhyNotStarted(options, Utilities::Localization::TextKey::ALREADY_RUNNING,
                     "Tessellary is already open.", "");
    return kAlreadyRunning;
  }
  if (!lock) {
    SayWhyNotStarted(options, Utilities::Localization::TextKey::DATA_FOLDER_NOT_LOCKED,
                     "Tessellary cannot lock its data folder, so it will not start:", lockProblem);
    return kDataFolderNotLocked;
  }
  Scenes::Game::Utilities::Autoplay::Enabled = options.autoplay;
  Scenes::Game::Utilities::Autoplay::Fast = options.autoplayFast;
  std::unique_ptr<Platform::Display> display = OpenDisplay(options);
  Platform::Log::Info(
      "Video driver " + display->VideoDriver() + ", renderer " + display->GetRenderer().Name() +
      (display->GetRenderer().PresentsRegions() ? ", presenting what changed" : ""));
  // SDL 2 tells of no safe area on a desktop: the whole window is safe.
  Platform::ScreenMetrics::SetPixelsPerPoint(display->PixelsPerPoint());
  // A picture named on the command line arrives in the creation scene as a pick.
  Platform::Gallery::ConfigureDesktop(options.picture, display->GetRenderer().MaxTextureSize());
  // A controller that can rumble gives the home drop its buzz; a run with no window has none.
  if (!options.headless) Platform::Vibration::OpenDesktopHaptics();

  Platform::ManualClock fixedClock;
  Platform::EngineConfig config;
  config.clock = options.headless ? &fixedClock : nullptr;
  config.screenSize = display->DrawableSize();
  Platform::Engine engine(config);
  Scenes::RegisterScenes(engine);
  engine.LoadSceneNow(options.scene);

  Platform::FrameLoopSettings loop;
  loop.table = Utilities::UI::Kit::Palette::TableBottom;
  loop.currentTable = [] { return Utilities::UI::Kit::CurrentTable().bottom; };
  loop.frames = options.frames;
  loop.screenshot = options.screenshot;
  loop.fixedClock = options.headless ? &fixedClock : nullptr;
  loop.seconds = options.seconds;
  loop.drawEveryFrame = options.drawEveryFrame;
  Platform::FrameStatsRecorder stats;
  if (options.frameStats) loop.stats = &stats;
  Platform::RunFrameLoop(engine, *display, loop);
  if (const auto placement = display->Placement(); placement && InWindow(options)) {
    Preferences::PreferencesStore::Change([&](Preferences::Preferences& p) {
      p.window = Preferences::WindowGeometry{placement->x, placement->y, placement->width,
                                             placement->height, placement->fullscreen};
    });
  }
  if (options.frameStats && !stats.Write(*options.frameStats))
    Platform::Log::Error("Unable to write the frame figures to " + *options.frameStats);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const Platform::ParsedOptions parsed = Platform::ParseDesktopOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tessellary: %s\nTry 'tessellary --help'.\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(Platform::DesktopUsage("tessellary").c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("Tessellary %s\n", Platform::Device::AppVersion().c_str());
    return 0;
  }
  if (const auto& language = parsed.options.language) {
    if (!Utilities::Localization::LanguageDetector::LanguageOfLocale(*language)) {
      std::fprintf(stderr,
                   "tessellary: the game has no texts in \"%s\"; it has en, de, fr, it, es, pt, "
                   "ms, zh, ja and ko\n",
                   language->c_str());
      return 2;
    }
    Platform::SetDeviceLocaleOverride(*language);
  }
  int result = 1;
  try {
    result = Run(parsed.options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessellary: %s\n", e.what());
  }
  SDL_Quit();
  return result;
}
