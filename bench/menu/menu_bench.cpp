// The menu's start with 0, 50 and 200 saved puzzles, each holding a 3000 x 2000 photo-like
// picture, and with 1,000 and 20,000 holding small ones (a collection's size without the bytes
// of its pictures), the menu being the first scene of the run (it reads the save file too):
//   MenuStart/N: from the scene-load request to the end of the first frame drawn; the peak
//     resident memory of that start (counter peak_MB, read from /proc/self/status).
//   BrowserOpen/N: then the browser opened, until the previews it asks for (the page shown and
//     its neighbour) are on screen; the peak resident memory while they are made.
// growth_MB is the peak less the resident size when the measured step began.
// The median of the repetitions is the figure; the targets are ratios to the empty save's.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/image/image_codec.h"
#include "scenes/menu/application.h"
#include "scenes/menu/notification.h"
#include "scenes/menu/utilities/picture_previews.h"
#include "support/harness.h"
#include "support/pictures.h"
#include "utilities/data/local_data.h"
#include "utilities/manager/manager.h"

namespace {

using Utilities::Data::LocalData;
using Utilities::Data::PuzzleData;

constexpr int kWidth = 3000;
constexpr int kHeight = 2000;

double StatusMb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024.0;
  return 0;
}
double PeakResidentMb() {
  return StatusMb("VmHWM:");
}
double ResidentMb() {
  return StatusMb("VmRSS:");
}
// Starts a new peak from the current resident size (Linux: clear_refs 5), after handing freed
// memory back so that an earlier run's leftovers do not count.
void ResetPeak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

const std::vector<std::uint8_t>& PhotoPng() {
  static const std::vector<std::uint8_t> png =
      Platform::EncodePng(*Bench::LandscapeTexture(kWidth, kHeight));
  return png;
}

const std::vector<std::uint8_t>& SmallPng() {
  static const std::vector<std::uint8_t> png = [] {
    auto texture = Platform::Texture::Create(60, 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x)
        texture->SetPixel(
            x, y, {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 6), 120, 255});
    return Platform::EncodePng(*texture);
  }();
  return png;
}

struct World {
  Bench::TemporaryDataFolder folder;
  Platform::Display* display = SharedDisplay();
  Platform::ManualClock clock;

  static Platform::Display* SharedDisplay() {
    static std::unique_ptr<Platform::Display> shared = Bench::OpenOffscreenDisplay(2340, 1080);
    return shared.get();
  }
  std::size_t fileBytes = 0;

  // With `smallPictures`, each record holds a 60 x 40 PNG instead of the 3000 x 2000 one.
  explicit World(int puzzles, bool smallPictures = false)
      : folder("tessellary-bench-menu-" + std::to_string(::getpid()) + "-" +
               std::to_string(puzzles) + (smallPictures ? "-small" : "")) {
    // One picture encoded once; every record holds its own copy of the bytes.
    const auto& png = smallPictures ? SmallPng() : PhotoPng();
    const int width = smallPictures ? 60 : kWidth, height = smallPictures ? 40 : kHeight;
    const auto small = Platform::Sprite::Whole(Platform::Texture::Create(3, 2));
    LocalData data;
    data.Reset();
    for (int i = 0; i < puzzles; ++i) {
      auto p = std::make_shared<PuzzleData>();
      p->Set("Photo " + std::to_string(i + 1), static_cast<Scenes::Game::PuzzleSize>(i % 7), *small,
             i % 2 == 0);
      p->serializedSprite->SetBytes(png);
      p->serializedSprite->t_width = p->serializedSprite->s_width = width;
      p->serializedSprite->t_height = p->serializedSprite->s_height = height;
      data.puzzles.push_back(p);
    }
    data.currentPuzzle = data.puzzles.empty() ? nullptr : data.puzzles.back();
    data.Save();
    fileBytes = std::filesystem::file_size(LocalData::PathToFile());
    std::fprintf(stderr, "save file: %d puzzles of %dx%d, %.0f MB (one picture %.1f MB as PNG)\n",
                 puzzles, width, height, fileBytes / 1e6, png.size() / 1e6);
  }
  void Use() const { folder.Use(); }

  std::unique_ptr<Platform::Engine> NewEngine() {
    return Bench::NewGameEngine(clock, display->DrawableSize());
  }

  void DrawFrame(Platform::Engine& engine) { Bench::DrawFrame(engine, clock, *display); }

  // Whether every preview the browser asked for is made (or known not to decode).
  static bool PreviewsSettled() {
    const auto& load = Scenes::Menu::Application::S->View->Load;
    const auto& puzzles = Utilities::Manager::Manager::S->DataManager->Puzzles();
    for (std::size_t i = 0; i < puzzles.size() && i < 12; ++i)
      if (load->Previews->Get(*puzzles[i]).state !=
              Scenes::Menu::Utilities::PicturePreviews::State::Ready &&
          load->Previews->Get(*puzzles[i]).state !=
              Scenes::Menu::Utilities::PicturePreviews::State::Failed)
        return false;
    return true;
  }
};

World& TheWorld(int puzzles, bool smallPictures = false) {
  static std::map<std::pair<int, bool>, std::unique_ptr<World>> worlds;
  auto& world = worlds[{puzzles, smallPictures}];
  if (!world) world = std::make_unique<World>(puzzles, smallPictures);
  world->Use();
  return *world;
}

void MenuStart(benchmark::State& state, World& w) {
  for (auto _ : state) {
    auto engine = w.NewEngine();
    ResetPeak();
    const double before = ResidentMb();
    const auto t0 = std::chrono::steady_clock::now();
    engine->LoadSceneNow("Menu");
    w.DrawFrame(*engine);
    const auto t1 = std::chrono::steady_clock::now();
    // A frame after the first, with nothing happening: what the collection costs every frame.
    w.DrawFrame(*engine);
    const auto t2 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    state.counters["peak_MB"] = PeakResidentMb();
    state.counters["growth_MB"] = PeakResidentMb() - before;
    state.counters["next_frame_ms"] = std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
}
void BM_MenuStart(benchmark::State& state) {
  MenuStart(state, TheWorld(static_cast<int>(state.range(0))));
}
void BM_MenuStartSmallPictures(benchmark::State& state) {
  MenuStart(state, TheWorld(static_cast<int>(state.range(0)), true));
}

void BM_BrowserOpen(benchmark::State& state) {
  World& w = TheWorld(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto engine = w.NewEngine();
    engine->LoadSceneNow("Menu");
    w.DrawFrame(*engine);
    w.DrawFrame(*engine);
    ResetPeak();
    const double before = ResidentMb();
    const auto t0 = std::chrono::steady_clock::now();
    Scenes::Menu::Application::S->Notify(Scenes::Menu::Notification::ToLoadWindow, nullptr, {});
    int frames = 0;
    do {
      w.DrawFrame(*engine);
    } while (!World::PreviewsSettled() && ++frames < 100000);
    w.DrawFrame(*engine);
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    state.counters["peak_MB"] = PeakResidentMb();
    state.counters["growth_MB"] = PeakResidentMb() - before;
  }
}

BENCHMARK(BM_MenuStart)
    ->Name("MenuStart")
    ->Arg(0)
    ->Arg(50)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false);
BENCHMARK(BM_MenuStartSmallPictures)
    ->Name("MenuStartSmallPictures")
    ->Arg(0)
    ->Arg(1000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false);
BENCHMARK(BM_BrowserOpen)
    ->Name("BrowserOpen")
    ->Arg(0)
    ->Arg(50)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false);

}  // namespace

BENCHMARK_MAIN();
