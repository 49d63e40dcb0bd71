// The largest board, 1,014 pieces (26 x 39) cut from a 4000x3000 picture, on a 2340x1080 screen
// with the large tray: the first build as the play scene starts (the cutting, the tray's pages;
// the faces go to the workers), a rebuild as a reset makes it (BM_BuildXXLBoard: what the main
// thread spends), the same until every face is in the atlas, and one copy of the picture's
// pixels beside them. The peak resident memory of the whole run is reported with each, in MB,
// beside the picture's own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstring>
#include <memory>
#include <vector>

#include "scenes/game/application.h"
#include "support/harness.h"
#include "support/pictures.h"
#include "utilities/data/data_manager.h"

namespace {

using Scenes::Game::Application;
using Scenes::Game::PuzzleSize;

constexpr int kWidth = 4000, kHeight = 3000;
constexpr double kPictureMegabytes = kWidth * kHeight * 4.0 / (1024.0 * 1024.0);

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

struct LargeBoard {
  LargeBoard() : folder("tessellary-bench-large-board") {
    Utilities::Data::DataManager data;
    data.Initialize();
    auto puzzle = std::make_shared<Utilities::Data::PuzzleData>();
    puzzle->Set("Bench", PuzzleSize::X5L, *Bench::PatternPicture(kWidth, kHeight), true);
    data.CreatePuzzle(puzzle);
  }
  // A new engine that starts the play scene on the 1,014-piece puzzle.
  std::unique_ptr<Platform::Engine> Start() {
    auto engine = Bench::NewGameEngine(clock, {2340, 1080});
    engine->LoadSceneNow("Game");
    clock.Advance(1.0 / 60.0);
    engine->Step({});
    return engine;
  }

  Bench::TemporaryDataFolder folder;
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
  state.counters["picture_MB"] = kPictureMegabytes;
}
BENCHMARK(BM_Start1014PieceBoard)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

Scenes::Game::Objects::PieceAtlas& AtlasOf(const Scenes::Game::Model& model) {
  return model.PiecesAvailable.front()->Image->lazyFace->Atlas();
}

void BM_BuildXXLBoard(benchmark::State& state) {
  auto engine = TheBoard().Start();
  Scenes::Game::Model& model = *Application::S->Model;
  for (auto _ : state) {
    model.ResetPuzzle();
    state.PauseTiming();
    AtlasOf(model).FinishAll();  // the last build's faces, so workers do not overlap the next
    state.ResumeTiming();
  }
  state.counters["pieces"] = static_cast<double>(model.PiecesAvailable.size());
  state.counters["peak_MB"] = PeakMegabytes();
  state.counters["picture_MB"] = kPictureMegabytes;
}
BENCHMARK(BM_BuildXXLBoard)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_BuildXXLBoardWithEveryFace(benchmark::State& state) {
  auto engine = TheBoard().Start();
  Scenes::Game::Model& model = *Application::S->Model;
  for (auto _ : state) {
    model.ResetPuzzle();
    AtlasOf(model).FinishAll();
  }
  state.counters["pages"] = AtlasOf(model).Layout().pages;
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_BuildXXLBoardWithEveryFace)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_CopyOfThePicturePixels(benchmark::State& state) {
  const std::vector<std::uint8_t> source(static_cast<std::size_t>(kWidth) * kHeight * 4, 7);
  for (auto _ : state) {
    // Into fresh memory, as a build's first cut writes into fresh memory.
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[source.size()]);
    std::memcpy(copy.get(), source.data(), source.size());
    benchmark::DoNotOptimize(copy.get());
  }
  state.counters["MB"] = static_cast<double>(source.size()) / 1e6;
}
BENCHMARK(BM_CopyOfThePicturePixels)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
