// The creation scene's start and a preset's choice, the scene loaded on a 2340 x 1080 offscreen
// screen after the services hub:
//   NewStart: from the scene-load request to the end of its first frame drawn; previews_shown_ms
//     until the six presets' small copies are decoded and drawn, longest_frame_after_ms the
//     longest frame on the way.
//   PresetChosen: a press on a preset until the parameters window shows its picture; the longest
//     frame on the way is the counter longest_frame_ms.
//   BigPhotoToBoard: a picked 6000 x 4000 photo arriving in the crop window, its crop confirmed,
//     and START with 294 pieces until the board has been shown for two seconds; the longest
//     frame of each step is a counter (arrival_ms, confirm_ms, start_ms).
//   Session: a save of 50 puzzles, the menu's start, opening New, the picked photo, its crop
//     confirmed, START with 294 pieces, back to the menu, the browser opened, a puzzle deleted
//     there and the deletion undone; each step's longest frame (menu_ms ... undo_ms), the menu's
//     build before its first frame (menu_build_ms), and the 99th percentile and the longest of all
//     its frames. The engine is stepped and drawn on the offscreen screen, as in the other cases;
//     with --window, the game's own loop runs it in a real window instead (events, a draw only when
//     something changed, the loop's sleep), on the real clock, and each step's longest wall time is
//     a counter too (menu_wall_ms ...). bench/window/run_session_bench.sh runs that under Xvfb.
// Frame figures are the main thread's CPU time (the machine may be shared).
//   SixPresetsDecoded: the six presets' whole pictures decoded one after another, as the
//     scene's start did on its first frame before it showed small copies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/assets.h"
#include "platform/gallery/picture_load.h"
#include "platform/image/image_codec.h"
#include "platform/ui/button.h"
#include "scenes/menu/application.h"
#include "scenes/new/application.h"
#include "support/harness.h"
#include "support/real_loop.h"
#include "utilities/data/data_manager.h"
#include "utilities/manager/manager.h"
#include "utilities/scene_management/custom_scene_manager.h"
#include "utilities/ui_kit/notice.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// --window: the session runs in a real window, in the game's own loop.
bool gRealWindow = false;

std::unique_ptr<Platform::Display> OpenScreen() {
  if (!gRealWindow) return Bench::OpenOffscreenDisplay(2340, 1080);
  Platform::DisplayOptions options;
  options.width = 2340;
  options.height = 1080;
  return Platform::Display::Open(options);
}

struct World {
  Bench::TemporaryDataFolder folder{"tessellary-bench-new"};
  Platform::ManualClock clock;
  std::unique_ptr<Platform::Display> display = OpenScreen();
  // On the manual clock; on the real one for a run in the window.
  std::unique_ptr<Platform::Engine> NewEngine(bool realClock = false) {
    auto engine = Bench::NewGameEngine(realClock ? nullptr : static_cast<Platform::Clock*>(&clock),
                                       display->DrawableSize());
    engine->LoadSceneNow("Boot");
    return engine;
  }
  // The frame's main-thread CPU time.
  double DrawFrame(Platform::Engine& engine) {
    const double t0 = Bench::ThreadCpuMs();
    Bench::DrawFrame(engine, clock, *display);
    return Bench::ThreadCpuMs() - t0;
  }
};

World& TheWorld() {
  static World world;
  return world;
}

bool PreviewsShown() {
  const auto& choice = *Scenes::New::Application::S->View->SelectImage;
  for (const auto& preset : {choice.Preset1, choice.Preset2, choice.Preset3, choice.Preset4,
                             choice.Preset5, choice.Preset6})
    if (!preset->Sprite) return false;
  return true;
}

void BM_NewStart(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    auto engine = w.NewEngine();
    w.DrawFrame(*engine);
    const auto t0 = Clock::now();
    engine->LoadSceneNow("New");
    w.DrawFrame(*engine);
    const auto t1 = Clock::now();
    double longest = 0;
    while (!PreviewsShown())
      longest = std::max(longest, w.DrawFrame(*engine));
    const auto t2 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    state.counters["previews_shown_ms"] = Ms(t2 - t0);
    state.counters["longest_frame_after_ms"] = longest;
  }
}
BENCHMARK(BM_NewStart)
    ->Name("NewStart")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

void BM_PresetChosen(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    auto engine = w.NewEngine();
    engine->LoadSceneNow("New");
    w.DrawFrame(*engine);
    auto& app = *Scenes::New::Application::S;
    const auto t0 = Clock::now();
    app.View->SelectImage->Preset1->Button->onClick.Invoke();
    double longest = w.DrawFrame(*engine);
    while (app.View->Parameters->PreviewImage->sprite == nullptr)
      longest = std::max(longest, w.DrawFrame(*engine));
    longest = std::max(longest, w.DrawFrame(*engine));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    state.counters["longest_frame_ms"] = longest;
  }
}
BENCHMARK(BM_PresetChosen)
    ->Name("PresetChosen")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

// A photo-like 6000 x 4000 PNG, written once.
const std::string& BigPhoto() {
  static const std::string path = [] {
    auto texture = Platform::Texture::Create(6000, 4000);
    auto pixels = texture->Data();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const auto x = static_cast<int>(i % 6000), y = static_cast<int>(i / 6000);
      pixels[i] = {static_cast<std::uint8_t>(x / 24 + y / 40), static_cast<std::uint8_t>(y / 16),
                   static_cast<std::uint8_t>((x * 3 + y) / 40), 255};
    }
    const std::string file = (TheWorld().folder.Path() / "big_photo.png").string();
    const auto bytes = Platform::EncodePng(*texture);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return file;
  }();
  return path;
}

void BM_BigPhotoToBoard(benchmark::State& state) {
  World& w = TheWorld();
  const std::string& photo = BigPhoto();
  for (auto _ : state) {
    auto engine = w.NewEngine();
    engine->LoadSceneNow("New");
    w.DrawFrame(*engine);
    auto& app = *Scenes::New::Application::S;
    app.Model->SetPuzzleSize(Scenes::Game::PuzzleSize::XXL);
    const auto t0 = Clock::now();
    Scenes::New::Controller::PickHandler()(photo);
    double arrival = 0;
    while (!app.Model->ImageToCrop)
      arrival = std::max(arrival, w.DrawFrame(*engine));
    for (int i = 0; i < 30; ++i)  // the photo reaches the screen
      arrival = std::max(arrival, w.DrawFrame(*engine));
    const auto t1 = Clock::now();
    app.View->CroppingGrid->ValidateButton->onClick.Invoke();
    double confirm = 0;
    for (int i = 0; i < 30; ++i)
      confirm = std::max(confirm, w.DrawFrame(*engine));
    const auto t2 = Clock::now();
    app.View->Parameters->StartGameBtn->onClick.Invoke();
    double start = 0;
    for (int i = 0; i < 120; ++i)
      start = std::max(start, w.DrawFrame(*engine));
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    state.counters["arrival_ms"] = arrival;
    state.counters["arrival_wall_ms"] = Ms(t1 - t0);
    state.counters["confirm_ms"] = confirm;
    state.counters["start_ms"] = start;
    Utilities::Manager::Manager::S->DataManager->WaitForSaves();
  }
}
BENCHMARK(BM_BigPhotoToBoard)
    ->Name("BigPhotoToBoard")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// Fifty puzzles made from the presets, as a player's collection; once.
void FiftyPuzzles() {
  static const bool made = [] {
    Utilities::Data::DataManager data;
    data.Initialize();
    for (int i = 0; i < 50; ++i) {
      static std::shared_ptr<Platform::Sprite> pictures[6];
      auto& picture = pictures[i % 6];
      if (!picture)
        picture = Platform::Sprite::Whole(Platform::DecodeTextureFile(
            Platform::AssetPath("presets/preset_" + std::to_string(i % 6 + 1) + ".png")));
      auto puzzle = std::make_shared<Utilities::Data::PuzzleData>();
      puzzle->Set("Puzzle " + std::to_string(i), Scenes::Game::PuzzleSize::M, *picture, true);
      data.CreatePuzzle(puzzle);
    }
    data.WaitForSaves();
    return true;
  }();
  (void)made;
}

// The `fraction` quantile of `ms` (sorted in place).
double Quantile(std::vector<double>& ms, double fraction) {
  std::sort(ms.begin(), ms.end());
  return ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * fraction))];
}

void BM_Session(benchmark::State& state) {
  World& w = TheWorld();
  const std::string& photo = BigPhoto();
  FiftyPuzzles();
  for (auto _ : state) {
    std::vector<double> cpu, wall;
    auto engine = w.NewEngine(gRealWindow);
    std::optional<Bench::RealLoop> loop;
    if (gRealWindow) loop.emplace(*w.display);
    // Frames until `count` have run (in the window: until the time that many take at 60 Hz
    // has passed, the loop sleeping while nothing changes) and `until` holds, or `seconds` have
    // passed; the step's longest frame becomes the counter `name` (with its wall time beside it
    // in the window).
    const auto run = [&](const char* name, int count, auto&& until, double seconds = 1e9) {
      double longest = 0, longestWall = 0;
      const auto stepStart = Clock::now();
      const auto elapsed = [&] {
        return std::chrono::duration<double>(Clock::now() - stepStart).count();
      };
      for (int i = 0;
           ((loop ? elapsed() < count / 60.0 : i < count) || !until()) && elapsed() < seconds;
           ++i) {
        Bench::FrameTime frame;
        if (loop) {
          frame = loop->Pass(*engine);
        } else {
          frame.cpuMs = w.DrawFrame(*engine);
          frame.wallMs = frame.cpuMs;
        }
        cpu.push_back(frame.cpuMs);
        wall.push_back(frame.wallMs);
        longest = std::max(longest, frame.cpuMs);
        longestWall = std::max(longestWall, frame.wallMs);
      }
      state.counters[std::string(name) + "_ms"] = longest;
      if (loop) state.counters[std::string(name) + "_wall_ms"] = longestWall;
    };
    const auto never = [] { return true; };
    const auto load = [](Utilities::SceneManagement::SceneName scene) {
      Utilities::Manager::Manager::S->SceneManager->LoadScene(scene);
    };
    using Utilities::SceneManagement::SceneName;
    const auto t0 = Clock::now();
    // The game builds the menu so before its first frame: the build is the wait for that frame.
    const double buildStart = Bench::ThreadCpuMs();
    engine->LoadSceneNow("Menu");
    state.counters["menu_build_ms"] = Bench::ThreadCpuMs() - buildStart;
    run("menu", 60, never);
    load(SceneName::New);
    run("new", 60, never);
    auto& app = *Scenes::New::Application::S;
    app.Model->SetPuzzleSize(Scenes::Game::PuzzleSize::XXL);
    Scenes::New::Controller::PickHandler()(photo);
    run("pick", 30, [&] { return app.Model->ImageToCrop != nullptr; });
    app.View->CroppingGrid->ValidateButton->onClick.Invoke();
    run("confirm", 30, never);
    app.View->Parameters->StartGameBtn->onClick.Invoke();
    run("start", 120, never);
    load(SceneName::Menu);
    run("back", 60, never);
    Scenes::Menu::Application::S->Notify(Scenes::Menu::Notification::ToLoadWindow, nullptr, {});
    run("browser", 120, never);
    // As the delete button of the browser's first entry does, then the notice's UNDO.
    auto& data = *Utilities::Manager::Manager::S->DataManager;
    const std::size_t before = data.Puzzles().size();
    Scenes::Menu::Application::S->Notify(Scenes::Menu::Notification::DeletePuzzleData, nullptr,
                                         {data.Puzzles().front()});
    // A second of the notice at most: its offer lasts a few seconds of real time.
    run("delete", 60, never, 1.0);
    if (data.Puzzles().size() + 1 != before || !Utilities::UI::Notice::S ||
        !Utilities::UI::Notice::S->IsShown()) {
      state.SkipWithError("the deletion did not offer its undo");
      break;
    }
    Utilities::UI::Notice::S->ActionButton->onClick.Invoke();
    run("undo", 60, never);
    if (data.Puzzles().size() != before) {
      state.SkipWithError("the deleted puzzle did not come back");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    state.counters["frames"] = static_cast<double>(cpu.size());
    state.counters["p99_ms"] = Quantile(cpu, 0.99);
    state.counters["longest_ms"] = cpu.back();
    if (loop) {
      state.counters["p99_wall_ms"] = Quantile(wall, 0.99);
      state.counters["longest_wall_ms"] = wall.back();
    }
    data.WaitForSaves();
  }
}
BENCHMARK(BM_Session)
    ->Name("Session")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

void BM_SixPresetsDecoded(benchmark::State& state) {
  for (auto _ : state)
    for (int n = 1; n <= 6; ++n)
      benchmark::DoNotOptimize(Platform::DecodeTextureFile(
          Platform::AssetPath("presets/preset_" + std::to_string(n) + ".png")));
}
BENCHMARK(BM_SixPresetsDecoded)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  // --window is this program's own; the rest go to the benchmark library.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0)
      gRealWindow = true;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
