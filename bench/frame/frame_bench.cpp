// A scene of 1,000 images, 300 of them moving every frame, on the headless backend: the time
// of one frame's update plus issuing every draw call, and separately the time to present.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "support/harness.h"

namespace {

// Builds one static scene on first use and lets both benchmarks drive it through the same frame:
// advance a manual clock, step the engine, record and flush the draws. Present stays outside that
// frame, so each benchmark can put the timer on one side of it. Scene state carries over between
// repetitions, since nothing rebuilds it.
constexpr int kImages = 1000;
constexpr int kMoving = 300;
constexpr int kTextures = 16;  // pieces of a board share a few atlases at most

class Mover : public Platform::Component {
 public:
  float phase = 0;

 protected:
  void OnUpdate() override {
    phase += 0.05f;
    Rect().anchoredPosition = {std::cos(phase) * 300, std::sin(phase) * 200};
  }
};

struct Scene {
  Scene() {
    Platform::Log::SetQuiet(true);
    display = Bench::OpenOffscreenDisplay(1920, 1080);
    engine = Bench::NewBareEngine(clock, display->DrawableSize());
    for (int t = 0; t < kTextures; ++t) {
      auto texture = Platform::Texture::Create(128, 128);
      // Only red differs between textures; t * 16 peaks at 240 for t = 15, so the cast loses
      // nothing.
      for (auto& p : texture->Data())
        p = {static_cast<std::uint8_t>(t * 16), 120, 200, 255};
      sprites.push_back(Platform::Sprite::Whole(texture));
    }
    Platform::Engine::CreationScope scope(*engine);
    for (int i = 0; i < kImages; ++i) {
      Platform::SceneObject& object = engine->CreateObject("image");
      // The grid is 40 columns by 25 rows: i / 40 is an integer row, so image 999 lands at (0.975,
      // 0.96).
      object.Rect().Place({(i % 40) / 40.0f, (i / 40) / 25.0f}, {60, 60});
      auto& image = object.AddComponent<Platform::Image>();
      image.sprite = sprites[i % kTextures];
      // 1000 / 300 truncates to 3, so every third image qualifies; the second test stops at i =
      // 897, giving exactly 300 movers rather than 334. Starting the phase at i keeps them out of
      // step.
      if (i % (kImages / kMoving) == 0 && i / (kImages / kMoving) < kMoving)
        object.AddComponent<Mover>().phase = static_cast<float>(i);
    }
  }

  void UpdateAndDraw() {
    clock.Advance(1.0 / 60.0);
    engine->Step();
    Platform::Renderer& renderer = display->GetRenderer();
    renderer.Clear(Platform::kBlack);
    engine->Render(renderer);
    renderer.Flush();
  }

  Platform::ManualClock clock;
  std::unique_ptr<Platform::Display> display;
  std::unique_ptr<Platform::Engine> engine;
  std::vector<std::shared_ptr<Platform::Sprite>> sprites;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_UpdateAndDrawCalls(benchmark::State& state) {
  Scene& scene = TheScene();
  for (int i = 0; i < 10; ++i) {  // uploads and caches warm up
    scene.UpdateAndDraw();
    scene.display->GetRenderer().Present();
  }
  for (auto _ : state) {
    scene.UpdateAndDraw();
    // Presenting still has to happen each frame, but its cost belongs to BM_Present.
    state.PauseTiming();
    scene.display->GetRenderer().Present();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UpdateAndDrawCalls)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Present(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    state.PauseTiming();
    scene.UpdateAndDraw();
    state.ResumeTiming();
    scene.display->GetRenderer().Present();
  }
}
BENCHMARK(BM_Present)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
