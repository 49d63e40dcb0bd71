// A phone whose system covers strips of the screen (a notch, rounded corners, a home bar): every
// screen keeps each control, with its finger-sized hit area, and the board inside the rest; the
// table still reaches the screen's edges.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/hit_areas.h"
#include "platform/device/screen_metrics.h"
#include "scenes/new/creation_fixture.h"
#include "support/play_fixture.h"

namespace {

using Platform::Rect;
using Platform::Vector2;
using Platform::ScreenMetrics::Insets;

struct Shape {
  const char* name;
  Vector2 screen;
  Insets insets;
};

// A phone at 2.625 pixels per CSS px: 48 px at the top and 34 at the bottom upright, 47 at the
// sides and 21 at the bottom lying down.
const Shape kShapes[] = {
    {"Upright", {1082, 2402}, {.left = 0, .right = 0, .top = 126, .bottom = 89}},
    {"LyingDown", {2402, 1082}, {.left = 123, .right = 123, .top = 0, .bottom = 55}},
};
constexpr float kPerPoint = 2.625f;

bool Inside(const Rect& r, const Rect& area) {
  constexpr float slack = 0.5f;
  return r.x >= area.x - slack && r.y >= area.y - slack &&
         r.x + r.width <= area.x + area.width + slack &&
         r.y + r.height <= area.y + area.height + slack;
}

const Platform::SceneObject* Find(const Platform::SceneObject& in, const std::string& name) {
  if (in.Name() == name) return &in;
  for (const auto& child : in.Children())
    if (const Platform::SceneObject* found = Find(*child, name)) return found;
  return nullptr;
}

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
         "x" + std::to_string(r.height) + ")";
}

template <class Fixture>
class SafeAreaOf : public Fixture, public testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    Platform::ScreenMetrics::SetSafeInsets(this->GetParam().insets);
    this->engine().SetScreenSize(this->GetParam().screen);
  }
  void TearDown() override { Platform::ScreenMetrics::SetSafeInsets({}); }

  // Every control a finger can reach now, hit area and all, lies in the safe area; but for
  // `surface`, a picture dragged under a frame, which may reach past it.
  void ExpectControlsInside(const char* screen, const Platform::SceneObject* surface = nullptr) {
    SCOPED_TRACE(screen);
    Platform::Engine& engine = this->engine();
    const Rect safe = engine.SafeArea();
    ASSERT_LT(safe.width * safe.height, engine.ScreenSize().x * engine.ScreenSize().y);
    const auto areas =
        Platform::HitAreas::Collect({&engine.PersistentRoot(), &engine.SceneRoot()},
                                    {.minimumSide = 48 * kPerPoint, .margin = 8 * kPerPoint});
    ASSERT_FALSE(areas.empty());
    for (const auto& area : areas) {
      if (area.control == surface) continue;
      EXPECT_TRUE(Inside(area.hit, safe)) << area.control->Name() << " answers at "
                                          << Describe(area.hit) << ", outside " << Describe(safe);
    }
  }
  // The table under it all still covers the whole screen.
  void ExpectTableBleeds() {
    const Platform::SceneObject* table = Find(this->engine().SceneRoot(), "Table");
    ASSERT_NE(table, nullptr);
    const Rect bounds = table->Rect().ScreenBounds();
    const Vector2 screen = this->engine().ScreenSize();
    EXPECT_TRUE(Inside({0, 0, screen.x, screen.y}, bounds)) << Describe(bounds);
  }
};

class SafeAreaCreation : public SafeAreaOf<TestSupport::CreationTest> {};
class SafeAreaPlay : public SafeAreaOf<TestSupport::PlayTest> {};

TEST_P(SafeAreaCreation, MenuChoiceParametersAndCropKeepTheirControlsInside) {
  Start("Menu");
  Frames(2);
  ExpectControlsInside("menu");
  ExpectTableBleeds();
  Start("New");
  Frames(2);
  ExpectControlsInside("picture choice");
  ExpectTableBleeds();
  ChoosePreset(1);
  Frames(2);
  ASSERT_TRUE(ParametersOpen());
  ExpectControlsInside("parameters");
  Start("New");
  PickPicture(3000, 2000, Vector2{800, 800});
  Frames(2);
  ASSERT_TRUE(CropOpen());
  ExpectControlsInside("crop", &view().ImageRT().Owner());
  EXPECT_TRUE(Inside(view().FrameScreenRect(), engine().SafeArea()))
      << "the frame at " << Describe(view().FrameScreenRect());
}

TEST_P(SafeAreaPlay, PlayScreenAndPauseWindowKeepTheBoardAndControlsInside) {
  StartPlay(Scenes::Game::PuzzleSize::M);
  Frames(2);
  ExpectControlsInside("play");
  ExpectTableBleeds();
  EXPECT_TRUE(Inside(view().PuzzleRT().Rect().ScreenBounds(), engine().SafeArea()))
      << "the board at " << Describe(view().PuzzleRT().Rect().ScreenBounds());
  Tap(CentreOf(view().SettingsButton->Owner()));
  Frames(30);
  ASSERT_FALSE(view().Settings->IsClosed());
  ExpectControlsInside("pause window");
}

auto ShapeName = [](const testing::TestParamInfo<Shape>& info) {
  return std::string(info.param.name);
};
INSTANTIATE_TEST_SUITE_P(Phone, SafeAreaCreation, testing::ValuesIn(kShapes), ShapeName);
INSTANTIATE_TEST_SUITE_P(Phone, SafeAreaPlay, testing::ValuesIn(kShapes), ShapeName);

}  // namespace
