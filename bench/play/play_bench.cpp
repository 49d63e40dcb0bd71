// The play scene's hot paths: building an XXL board (294 pieces) from a 3000x2000 picture,
// beside a memcpy of the same slice bytes; and a frame while dragging over 294 placed pieces
// (update plus issuing every draw call, and the present beside it).
#include <benchmark/benchmark.h>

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

// Saves one puzzle into a temporary data folder, then starts the game's own scene on it, so the
// benchmarks reach the board through Application::S as the game does. One static instance serves
// them all, and what one does to the board is still there for the next. Step feeds input and
// advances the clock by a fixed sixtieth of a second; Draw stops at the flush, leaving Present to
// the caller's timer.
struct PlayScene {
  PlayScene() : folder("tessellary-bench-play") {
    {
      // The folder member is already constructed here, and this manager is gone before the engine
      // starts and loads the scene.
      Utilities::Data::DataManager data;
      data.Initialize();
      auto puzzle = std::make_shared<Utilities::Data::PuzzleData>();
      puzzle->Set("Bench", PuzzleSize::XXL, *Bench::PatternPicture(3000, 2000), true);
      data.CreatePuzzle(puzzle);
    }
    display = Bench::OpenOffscreenDisplay(1920, 1080);
    engine = Bench::NewGameEngine(clock, display->DrawableSize());
    engine->LoadSceneNow("Game");
    Step();
  }
  // The engine goes first, while the display, clock and data folder it was set up with still
  // exist.
  ~PlayScene() { engine.reset(); }

  void Step(const Platform::FrameInput& input = {}) {
    clock.Advance(1.0 / 60.0);
    engine->Step(input);
  }
  void Draw() {
    Platform::Renderer& renderer = display->GetRenderer();
    renderer.Clear(Platform::kBlack);
    engine->Render(renderer);
    renderer.Flush();
  }

  Bench::TemporaryDataFolder folder;
  Platform::ManualClock clock;
  std::unique_ptr<Platform::Display> display;
  std::unique_ptr<Platform::Engine> engine;
};

PlayScene& TheScene() {
  static PlayScene scene;
  return scene;
}

void BM_BuildXXLBoard(benchmark::State& state) {
  // Called for its side effect: the first call loads the play scene, which has to exist before
  // Application::S is read. That load stays outside the timed loop.
  TheScene();
  Scenes::Game::Model& model = *Application::S->Model;
  for (auto _ : state)
    model.ResetPuzzle();
  state.counters["pieces"] = static_cast<double>(model.PiecesAvailable.size());
}
BENCHMARK(BM_BuildXXLBoard)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MemcpyOfTheSliceBytes(benchmark::State& state) {
  TheScene();
  Scenes::Game::Model& model = *Application::S->Model;
  // The first piece's slice stands for all of them, at four bytes a pixel.
  const Platform::Rect slice = model.PiecesAvailable.front()->Image->sprite->rect;
  const std::size_t bytes = static_cast<std::size_t>(slice.width) * slice.height * 4;
  const std::vector<std::uint8_t> source(bytes * model.PiecesAvailable.size(), 7);
  for (auto _ : state) {
    // One fresh buffer per slice, as the board makes one texture per piece.
    std::vector<std::unique_ptr<std::uint8_t[]>> copies;
    for (std::size_t i = 0; i < model.PiecesAvailable.size(); ++i) {
      // Left uninitialised, so the memcpy is the first write to the buffer. Freeing the copies at
      // the end of each pass is timed too.
      copies.emplace_back(new std::uint8_t[bytes]);
      std::memcpy(copies.back().get(), source.data() + i * bytes, bytes);
    }
    benchmark::DoNotOptimize(copies);
  }
  state.counters["MB"] = static_cast<double>(bytes * model.PiecesAvailable.size()) / 1e6;
}
BENCHMARK(BM_MemcpyOfTheSliceBytes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Places every piece at home (through the model, as a restored save would), then holds one.
void PlaceAllAndPickOne(PlayScene& scene) {
  Scenes::Game::Model& model = *Application::S->Model;
  Scenes::Game::View& view = *Application::S->View;
  for (auto& ref : model.PiecesAvailable) {
    // The benchmark body can run several times on the same scene; pieces placed by an earlier run
    // are skipped, so no second copy is made.
    if (ref->IsSelected) continue;
    ref->Select();
    auto& copy = view.CreateActivePiece(*ref);
    copy.Rect().anchoredPosition =
        Scenes::Game::Model::GetPieceLocalPosition(ref->Position.first, ref->Position.second);
    model.Puzzle[ref->Position.first][ref->Position.second] = &copy;
  }
  // Take the last placed piece off the board and hold it.
  const Platform::Vector2 at = view.PuzzleRT().Rect().LocalToScreen().Apply(
      Scenes::Game::Model::GetPieceLocalPosition(13, 20));
  Platform::FrameInput down;
  down.Down(at);
  scene.Step(down);
}

void BM_DragFrameUpdateAndDrawCalls(benchmark::State& state) {
  PlayScene& scene = TheScene();
  PlaceAllAndPickOne(scene);
  float t = 0;
  for (auto _ : state) {
    t += 0.05f;
    Platform::FrameInput move;
    // The pointer circles within x 600 to 1200 and y 340 to 740, inside the 1920 x 1080 screen,
    // taking about 126 frames a turn.
    move.Move({900 + 300 * std::cos(t), 540 + 200 * std::sin(t)});
    scene.Step(move);
    scene.Draw();
    state.PauseTiming();
    scene.display->GetRenderer().Present();
    state.ResumeTiming();
  }
  // Shows 1 when a piece was still held at the end, which tells whether the timed frames were
  // really a drag.
  state.counters["held"] = Application::S->Controller->ActivePiece() != nullptr ? 1 : 0;
}
BENCHMARK(BM_DragFrameUpdateAndDrawCalls)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Places and presses nothing itself: the full board and the held piece come from
// BM_DragFrameUpdateAndDrawCalls, registered before it, so running this one alone measures a
// different picture.
void BM_DragFramePresent(benchmark::State& state) {
  PlayScene& scene = TheScene();
  float t = 0;
  for (auto _ : state) {
    state.PauseTiming();
    t += 0.05f;
    Platform::FrameInput move;
    move.Move({900 + 300 * std::cos(t), 540 + 200 * std::sin(t)});
    scene.Step(move);
    scene.Draw();
    state.ResumeTiming();
    scene.display->GetRenderer().Present();
  }
}
BENCHMARK(BM_DragFramePresent)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
