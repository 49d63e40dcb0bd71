// Tessellary in a browser: mount the data folder on IndexedDB and open the canvas while it is
// read, then register the three scenes and hand the frame loop to the browser, one frame per
// animation frame. The page (web/index.html) calls back when it goes to the background.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "platform/app/frame_step.h"
#include "platform/automation/ui_map.h"
#include "platform/core/engine.h"
#include "platform/core/hit_areas.h"
#include "platform/device/assets.h"
#include "platform/device/device.h"
#include "platform/device/links.h"
#include "platform/device/screen_metrics.h"
#include "platform/gallery/gallery.h"
#include "platform/gallery/web_gallery.h"
#include "platform/image/picture_loader.h"
#include "platform/input/queued_input.h"
#include "platform/log/log.h"
#include "platform/render/display.h"
#include "platform/text/font_cache.h"
#include "scenes/scene_registry.h"
#include "utilities/localization/localization_library.h"
#include "utilities/localization/text_key.h"
#include "utilities/ui_kit/palette.h"
#include "utilities/ui_kit/table_felt.h"

// Pulls in the runtime helpers SDL's browser code calls (web/library_tessellary.js).
extern "C" void tessellary_runtime_helpers();
// Reads the page's safe-area insets now and whenever they change (web/library_tessellary.js).
extern "C" void tessellary_watch_safe_area();
// Whether the page offers the game's full-screen switch, whose taps it handles itself.
extern "C" int tessellary_offer_fullscreen();

namespace {

constexpr const char* kDataFolder = "/persistent";

struct WebRun {
  std::unique_ptr<Platform::Display> display;
  std::unique_ptr<Platform::Engine> engine;
  Platform::FrameStep step{.table = Utilities::UI::Kit::Palette::TableBottom, .currentTable = [] {
                             return Utilities::UI::Kit::CurrentTable().bottom;
                           }};
  Platform::Color page = Utilities::UI::Kit::Palette::TableBottom;  // the page's own background
  bool stopped = false;
};

WebRun& Run() {
  static auto* run = new WebRun();  // lives as long as the page
  return *run;
}

// Tells the page how many frames have been drawn (window.tessellaryFramesDrawn): an animation
// frame whose picture would not change draws nothing.
void PublishFramesDrawn(long drawn) {
  // clang-format off
  EM_ASM({ window.tessellaryFramesDrawn = $0; }, drawn);
  // clang-format on
}

// The page around the canvas (seen while the browser resizes it, or past a notch) takes the
// table the player chose.
void FollowTableOnPage(WebRun& run) {
  const Platform::Color table = run.step.table;
  if (table == run.page) return;
  run.page = table;
  auto byte = [](float c) { return static_cast<int>(c * 255 + 0.5f); };
  // clang-format off
  EM_ASM({
    const colour = 'rgb(' + $0 + ',' + $1 + ',' + $2 + ')';
    document.documentElement.style.background = colour;
    document.body.style.background = colour;
  }, byte(table.r), byte(table.g), byte(table.b));
  // clang-format on
}

// What the page says once the game has ended, in the game's language; English should the texts
// not be read.
std::string ClosedPageText() {
  try {
    Utilities::Localization::LocalizationLibrary library;
    return library.Get(Utilities::Localization::TextKey::PAGE_CLOSED);
  } catch (const std::exception& e) {
    Platform::Log::Warning(e.what());
    return "Tessellary has closed. Reload the page to play again.";
  }
}

void Frame() {
  WebRun& run = Run();
  if (run.stopped) return;
  const Platform::FrameOutcome frame = Platform::RunOneFrame(*run.engine, *run.display, run.step);
  if (frame.drew) PublishFramesDrawn(run.step.drawn);
  FollowTableOnPage(run);
  if (frame.last) {
    run.stopped = true;
    emscripten_cancel_main_loop();
    const std::string closed = ClosedPageText();
    // clang-format off
    EM_ASM({
      if (typeof tessellaryClosed === 'function') tessellaryClosed(UTF8ToString($0));
    }, closed.c_str());
    // clang-format on
  }
}

// The canvas's size in CSS pixels: the whole window.
void WindowSize(int& width, int& height) {
  double w = 0;
  double h = 0;
  emscripten_get_element_css_size("#canvas", &w, &h);
  width = w > 0 ? static_cast<int>(w) : 412;
  height = h > 0 ? static_cast<int>(h) : 915;
}

// The canvas, its renderer and what the page tells of its screen: none of it needs the data
// folder, so it is made while the browser still reads that from IndexedDB.
void OpenDisplay() {
  WebRun& run = Run();
  Platform::DisplayOptions options;
  WindowSize(options.width, options.height);
  options.backend = Platform::VideoBackend::Window;
  options.vsync = true;
  run.display = Platform::Display::Open(options);
  Platform::Renderer& renderer = run.display->GetRenderer();
  // A canvas that keeps its pixels between frames (the page asks for one) is itself the kept
  // frame: a frame is drawn where it changed, with no copy.
  // clang-format off
  const bool preserved = EM_ASM_INT({
    return typeof GLctx !== 'undefined' && GLctx &&
           GLctx.getContextAttributes().preserveDrawingBuffer ? 1 : 0;
  }) != 0;
  // clang-format on
  renderer.KeepScreen(preserved);
  Platform::Log::Info("Video driver " + run.display->VideoDriver() + ", renderer " +
                      renderer.Name() +
                      (preserved ? ", the canvas keeps its pixels" : ", a kept frame copied"));
  // On a touch screen a finger finds every control over at least 48 CSS px both ways, and a
  // press a few px beside one still takes it.
  // clang-format off
  const bool touch = EM_ASM_INT({
    return navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches ? 1 : 0;
  }) != 0;
  // clang-format on
  const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
  Platform::ScreenMetrics::SetPixelsPerPoint(ratio);
  if (touch) Platform::HitAreas::SetRules({.minimumSide = 48 * ratio, .margin = 8 * ratio});
  tessellary_watch_safe_area();
  Platform::Device::SetOffersFullscreen(tessellary_offer_fullscreen() != 0);
  Platform::Gallery::SetPicker(std::make_unique<Platform::Gallery::WebGalleryPicker>());
  Platform::SetLargestTextureSize(renderer.MaxTextureSize());
}

void Start() {
  WebRun& run = Run();
  if (!run.display) return;  // the canvas could not be opened (logged)
  Platform::Device::SetPersistentDataPath(kDataFolder);
  // A page cannot close itself: QUIT is not offered, and SAVE & QUIT goes to the menu.
  Platform::Device::SetCanQuit(false);
  Platform::EngineConfig config;
  config.screenSize = run.display->DrawableSize();
  run.engine = std::make_unique<Platform::Engine>(config);
  Scenes::RegisterScenes(*run.engine);
  run.engine->LoadSceneNow("Menu");
  PublishFramesDrawn(0);
  // clang-format off
  EM_ASM({
    if (typeof tessellaryStarted === 'function') tessellaryStarted();
  });
  // clang-format on
  // 0 frames per second: the browser's animation frame paces the loop.
  emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace

// The data folder has been read from IndexedDB (or found empty): the game starts.
extern "C" EMSCRIPTEN_KEEPALIVE void tessellary_data_ready(const char* error) {
  if (error != nullptr && *error != '\0')
    Platform::Log::Error(
        std::string("Unable to read the data folder from the browser's storage: ") + error);
  try {
    Start();
  } catch (const std::exception& e) {
    Platform::Log::Error(std::string("tessellary: ") + e.what());
  }
}

// What the screen shows, as JSON in CSS pixels (see ui_map.h), for programs that drive the page;
// valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessellary_ui_map() {
  static std::string text;
  WebRun& run = Run();
  if (!run.engine) return "";
  text = Platform::Automation::DescribeScreen(
             *run.engine, Platform::Automation::PointsPerPixel(run.display->GetRenderer()))
             .dump();
  return text.c_str();
}

// The control a tap at (x, y) in CSS pixels goes to, as JSON (an entry of the map above), or
// "null"; the page's listeners ask inside the tap's own DOM event, where a browser lets them
// open a keyboard or a file chooser. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessellary_control_at(double x, double y) {
  static std::string text;
  WebRun& run = Run();
  if (!run.engine) return "null";
  text = Platform::Automation::DescribeControlAt(
             *run.engine, {static_cast<float>(x), static_cast<float>(y)},
             Platform::Automation::PointsPerPixel(run.display->GetRenderer()))
             .dump();
  return text.c_str();
}

// The page's safe-area insets changed (CSS px, from tessellary_watch_safe_area): no control goes
// under the system's strips.
extern "C" EMSCRIPTEN_KEEPALIVE void tessellary_safe_area_changed(double left, double top,
                                                                  double right, double bottom) {
  const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
  auto pixels = [ratio](double points) { return static_cast<float>(points) * ratio; };
  Platform::ScreenMetrics::SetSafeInsets(
      {.left = pixels(left), .right = pixels(right), .top = pixels(top), .bottom = pixels(bottom)});
}

// The system took the primary touch back (touchcancel): its release, which SDL sends, is no drop.
extern "C" EMSCRIPTEN_KEEPALIVE void tessellary_pointer_cancel() {
  Platform::QueuedInput::QueuePointerCancel();
}

// The page went to the background or is being closed: the board and the play time are kept, as
// when the game quits.
extern "C" EMSCRIPTEN_KEEPALIVE void tessellary_suspend() {
  WebRun& run = Run();
  if (run.engine && !run.stopped) run.engine->Suspend();
}

// The page has written files into the file system after the start: assets streamed in behind
// the first frame, or a CJK face a text asked for.
extern "C" EMSCRIPTEN_KEEPALIVE void tessellary_assets_arrived() {
  Platform::NoteAssetsArrived();
}
extern "C" EMSCRIPTEN_KEEPALIVE void tessellary_fonts_arrived() {
  Platform::FontCache::NoteFontsArrived();
}

int main() {
  tessellary_runtime_helpers();
  // The presets and the music are written into the assets folder after the first frame.
  Platform::ExpectAssetArrivals();
  // clang-format off
  EM_ASM(
      {
        const folder = UTF8ToString($0);
        FS.mkdir(folder);
        FS.mount(IDBFS, {}, folder);
        FS.syncfs(
            true, function(error) {
              const message = error ? String(error.message || error.errno || error) : "";
              const size = lengthBytesUTF8(message) + 1;
              const text = _malloc(size);
              stringToUTF8(message, text, size);
              _tessellary_data_ready(text);
              _free(text);
            });
      },
      kDataFolder);
  // clang-format on
  // The data folder's answer comes in a later task of the page, after this one.
  try {
    OpenDisplay();
  } catch (const std::exception& e) {
    Platform::Log::Error(std::string("tessellary: ") + e.what());
  }
  return 0;
}
