// The menu scene's start with 50 saved puzzles, each holding a 3000 x 2000 photo-like picture:
// the time from the scene-load request to the end of the first frame drawn with the browser
// built (every picture decoded, previews made), and the peak memory of that start.
//   MenuStart/SaveInMemory: the save file is loaded already (the services hub of an earlier
//     scene), none of its pictures decoded yet: the menu's own cost.
//   MenuStart/FirstSceneOfRun: the menu as the first scene, reading the save file as well.
// Each run starts from records without decoded pictures; the median of the repetitions is the
// figure, and the peak resident memory of each start is reported as a counter (MB).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/image/image_codec.h"
#include "platform/log/log.h"
#include "platform/render/display.h"
#include "platform/render/renderer.h"
#include "platform/time/clock.h"
#include "scenes/menu/application.h"
#include "scenes/scene_registry.h"
#include "utilities/data/local_data.h"
#include "utilities/manager/manager.h"
#include "utilities/manager/services_layout.h"

namespace {

using Utilities::Data::LocalData;
using Utilities::Data::PuzzleData;

constexpr int kPuzzles = 50;
constexpr int kWidth = 3000;
constexpr int kHeight = 2000;

// A landscape-like picture: sky gradient, hills, smooth colour variation and sensor grain, so
// that it compresses and decodes as a photo does.
std::shared_ptr<Platform::Texture> PhotoLike() {
  auto texture = Platform::Texture::Create(kWidth, kHeight);
  auto pixels = texture->Data();
  std::uint32_t noise = 2166136261u;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const float grain = static_cast<float>(noise >> 27) - 15.5f;
      const float hill = 1200 + 240 * std::sin(x * 0.002f) + 80 * std::sin(x * 0.012f);
      const float shade = 20 * std::sin(x * 0.006f + y * 0.004f) * std::cos(y * 0.007f);
      float r, g, b;
      if (y < hill) {
        r = 90 + y * 0.04f;
        g = 140 + y * 0.035f;
        b = 230 - y * 0.025f;
      } else {
        r = 60 + shade + (y - hill) * 0.05f;
        g = 120 + shade * 1.5f;
        b = 50 + shade * 0.5f;
      }
      auto clamp = [](float v) {
        return static_cast<std::uint8_t>(std::fmin(255.f, std::fmax(0.f, v)));
      };
      pixels[static_cast<std::size_t>(y) * kWidth + x] = {clamp(r + grain), clamp(g + grain),
                                                          clamp(b + grain), 255};
    }
  }
  texture->MarkChanged();
  return texture;
}

double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}
// Starts a new peak from the current resident size (Linux: clear_refs 5).
void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

struct World {
  std::filesystem::path folder;
  std::unique_ptr<Platform::Display> display;
  Platform::ManualClock clock;
  std::size_t fileBytes = 0;

  World() {
    Platform::Log::SetQuiet(true);
    folder = std::filesystem::temp_directory_path() /
             ("tessellary-bench-menu-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Platform::Device::SetPersistentDataPath(folder);
    // One picture encoded once; every record holds its own copy of the bytes.
    const auto png = Platform::EncodePng(*PhotoLike());
    const auto small = Platform::Sprite::Whole(Platform::Texture::Create(3, 2));
    LocalData data;
    data.Reset();
    for (int i = 0; i < kPuzzles; ++i) {
      auto p = std::make_shared<PuzzleData>();
      p->Set("Photo " + std::to_string(i + 1), static_cast<Scenes::Game::PuzzleSize>(i % 7), *small,
             i % 2 == 0);
      p->serializedSprite->bytes = png;
      p->serializedSprite->t_width = p->serializedSprite->s_width = kWidth;
      p->serializedSprite->t_height = p->serializedSprite->s_height = kHeight;
      data.puzzles.push_back(p);
    }
    data.currentPuzzle = data.puzzles.back();
    data.Save();
    fileBytes = std::filesystem::file_size(LocalData::PathToFile());
    std::fprintf(stderr, "save file: %d puzzles of %dx%d, %.0f MB (one picture %.1f MB as PNG)\n",
                 kPuzzles, kWidth, kHeight, fileBytes / 1e6, png.size() / 1e6);
    Platform::DisplayOptions options;
    options.backend = Platform::VideoBackend::Offscreen;
    options.width = 2340;
    options.height = 1080;
    options.vsync = false;
    display = Platform::Display::Open(options);
  }
  ~World() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  std::unique_ptr<Platform::Engine> NewEngine() {
    Platform::EngineConfig config;
    config.clock = &clock;
    config.screenSize = display->DrawableSize();
    auto engine = std::make_unique<Platform::Engine>(config);
    Scenes::RegisterScenes(*engine);
    // A scene of nothing but the services hub: it loads the save file, as any earlier scene would.
    engine->RegisterScene(
        "Boot", [](Platform::SceneObject& root) { Utilities::Manager::AddServicesHub(root); });
    return engine;
  }

  // Frames until the menu's browser is built, each one drawn; returns when that frame is drawn.
  void RunUntilBrowserBuilt(Platform::Engine& engine) {
    for (int i = 0; i < 10; ++i) {
      clock.Advance(1.0 / 60.0);
      engine.Step();
      engine.Render(display->GetRenderer());
      display->GetRenderer().Present();
      const auto& menu = Scenes::Menu::Application::S;
      if (menu && menu->View && menu->View->Load && menu->View->Load->NumberOfPages() > 0) return;
    }
    std::fprintf(stderr, "the browser was not built\n");
    std::abort();
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void Report(benchmark::State& state, double seconds, double peakMb, double startMb) {
  state.SetIterationTime(seconds);
  state.counters["peak_MB"] = peakMb;
  state.counters["peak_over_start_MB"] = peakMb - startMb;
}

void BM_MenuStart_SaveInMemory(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    auto engine = w.NewEngine();
    engine->LoadSceneNow("Boot");
    engine->Step();
    ResetPeak();
    const double start = PeakResidentMb();
    const auto t0 = std::chrono::steady_clock::now();
    engine->LoadSceneAsync("Menu");
    w.RunUntilBrowserBuilt(*engine);
    const auto t1 = std::chrono::steady_clock::now();
    Report(state, std::chrono::duration<double>(t1 - t0).count(), PeakResidentMb(), start);
  }
}

void BM_MenuStart_FirstSceneOfRun(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    auto engine = w.NewEngine();
    ResetPeak();
    const double start = PeakResidentMb();
    const auto t0 = std::chrono::steady_clock::now();
    engine->LoadSceneNow("Menu");
    w.RunUntilBrowserBuilt(*engine);
    const auto t1 = std::chrono::steady_clock::now();
    Report(state, std::chrono::duration<double>(t1 - t0).count(), PeakResidentMb(), start);
  }
}

BENCHMARK(BM_MenuStart_SaveInMemory)
    ->Name("MenuStart/SaveInMemory")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false);
BENCHMARK(BM_MenuStart_FirstSceneOfRun)
    ->Name("MenuStart/FirstSceneOfRun")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false);

}  // namespace

BENCHMARK_MAIN();
