// The largest board, 1,014 pieces (26 x 39) from a 3000x2000 picture, on a 2340x1080 screen
// with the large tray: the first build as the play scene starts (the cutting, the pieces'
// faces, the tray's pages), a rebuild as a reset makes it, and a memcpy of the same slice bytes
// beside them. The peak resident memory of the whole run is reported with each, in MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"
#include "scenes/game/application.h"
#include "scenes/scene_registry.h"
#include "utilities/data/data_manager.h"

namespace {

using Scenes::Game::Application;
using Scenes::Game::PuzzleSize;

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::shared_ptr<Platform::Sprite> PhotoLikePicture(int w, int h) {
  auto texture = Platform::Texture::Create(w, h);
  auto data = texture->Data();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      data[static_cast<std::size_t>(y) * w + x] = {static_cast<std::uint8_t>((x * 7 + y) & 255),
                                                   static_cast<std::uint8_t>((y * 3) & 255),
                                                   static_cast<std::uint8_t>((x ^ y) & 255), 255};
  return Platform::Sprite::Whole(texture);
}

struct LargeBoard {
  LargeBoard() {
    Platform::Log::SetQuiet(true);
    folder = std::filesystem::temp_directory_path() / "tessellary-bench-large-board";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Platform::Device::SetPersistentDataPath(folder);
    Utilities::Data::DataManager data;
    data.Initialize();
    auto puzzle = std::make_shared<Utilities::Data::PuzzleData>();
    puzzle->Set("Bench", PuzzleSize::X5L, *PhotoLikePicture(3000, 2000), true);
    data.CreatePuzzle(puzzle);
  }
  ~LargeBoard() { std::filesystem::remove_all(folder); }

  // A new engine that starts the play scene on the 1,014-piece puzzle.
  std::unique_ptr<Platform::Engine> Start() {
    Platform::EngineConfig config;
    config.clock = &clock;
    config.screenSize = {2340, 1080};
    auto engine = std::make_unique<Platform::Engine>(config);
    Scenes::RegisterScenes(*engine);
    engine->LoadSceneNow("Game");
    clock.Advance(1.0 / 60.0);
    engine->Step({});
    return engine;
  }

  std::filesystem::path folder;
  Platform::ManualClock clock;
};

LargeBoard& TheBoard() {
  static LargeBoard board;
  return board;
}

void BM_Start1014PieceBoard(benchmark::State& state) {
  LargeBoard& board = TheBoard();
  std::size_t pieces = 0;
  for (auto _ : state) {
    auto engine = board.Start();
    pieces = Application::S->Model->PiecesAvailable.size();
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_Start1014PieceBoard)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_Reset1014PieceBoard(benchmark::State& state) {
  auto engine = TheBoard().Start();
  Scenes::Game::Model& model = *Application::S->Model;
  for (auto _ : state)
    model.ResetPuzzle();
  state.counters["pieces"] = static_cast<double>(model.PiecesAvailable.size());
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_Reset1014PieceBoard)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_MemcpyOf1014SlicesBytes(benchmark::State& state) {
  auto engine = TheBoard().Start();
  Scenes::Game::Model& model = *Application::S->Model;
  const auto& slice = *model.PiecesAvailable.front()->Image->sprite->texture;
  const std::size_t bytes = static_cast<std::size_t>(slice.Width()) * slice.Height() * 4;
  const std::vector<std::uint8_t> source(bytes * model.PiecesAvailable.size(), 7);
  for (auto _ : state) {
    std::vector<std::unique_ptr<std::uint8_t[]>> copies;
    for (std::size_t i = 0; i < model.PiecesAvailable.size(); ++i) {
      copies.emplace_back(new std::uint8_t[bytes]);
      std::memcpy(copies.back().get(), source.data() + i * bytes, bytes);
    }
    benchmark::DoNotOptimize(copies);
  }
  state.counters["MB"] = static_cast<double>(bytes * model.PiecesAvailable.size()) / 1e6;
}
BENCHMARK(BM_MemcpyOf1014SlicesBytes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
