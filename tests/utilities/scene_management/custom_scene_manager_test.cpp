/*
 * Requests scene switches, through the static CustomSceneManager calls and through the scene
 * manager object, and checks which are allowed, how the others are refused and when the busy
 * indicator runs. A request only begins a load: the active scene changes when a frame is run, so
 * the tests run frames between asking and checking.
 */
#include "utilities/scene_management/custom_scene_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/device/busy_indicator.h"
#include "platform/errors/errors.h"
#include "support/game_fixture.h"

namespace {

using Utilities::SceneManagement::CustomSceneManager;
using Utilities::SceneManagement::SceneName;

class SceneSwitching : public TestSupport::GameTest {};

// One row of the table: the scene to start in, the scene asked for and the exact message of the
// refusal.
struct Transition {
  const char* from;
  SceneName to;
  const char* refusal;  // nullptr: allowed
};

// Adds only the parameter interface, because the fixture is already a gtest Test and TestWithParam
// would bring in a second one.
class TransitionTable : public SceneSwitching, public ::testing::WithParamInterface<Transition> {};

TEST_P(TransitionTable, FollowsTheTable) {
  const Transition t = GetParam();
  Start(t.from);
  if (t.refusal == nullptr) {
    auto load = CustomSceneManager::LoadSceneAsync(t.to);
    Frame();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(CustomSceneManager::CurrentScene(), t.to);
    return;
  }
  // Caught by hand instead of with EXPECT_THROW, because the message is compared too.
  try {
    CustomSceneManager::LoadSceneAsync(t.to);
    FAIL() << "expected a refusal";
  } catch (const Platform::InvalidArgumentError& e) {
    EXPECT_EQ(e.Message(), t.refusal);
  }
  // Gives a load begun by mistake the frame it would need to take effect before the active scene
  // is checked.
  Frame();
  EXPECT_EQ(engine().ActiveSceneName(), t.from);
}

// Of the nine pairs, Menu and New each lead to the two other scenes, Game leads back to Menu only,
// and no scene loads itself again.
INSTANTIATE_TEST_SUITE_P(
    EveryPair, TransitionTable,
    ::testing::Values(Transition{"Menu", SceneName::Menu, "Cannot load scene Menu from Menu"},
                      Transition{"Menu", SceneName::New, nullptr},
                      Transition{"Menu", SceneName::Game, nullptr},
                      Transition{"New", SceneName::Menu, nullptr},
                      Transition{"New", SceneName::New, "Cannot load scene New from New"},
                      Transition{"New", SceneName::Game, nullptr},
                      Transition{"Game", SceneName::Menu, nullptr},
                      Transition{"Game", SceneName::New, "Cannot load scene New from Game"},
                      Transition{"Game", SceneName::Game, "Cannot load scene Game from Game"}),
    // "MenuToGame": test names are letters, digits and underscores only.
    [](const ::testing::TestParamInfo<Transition>& test) {
      return std::string(test.param.from) + "To" +
             Utilities::SceneManagement::kSceneNames[static_cast<int>(test.param.to)];
    });

TEST_F(SceneSwitching, TargetOutsideTheEnumerationIsOutOfRange) {
  Start("Menu");
  EXPECT_THROW(CustomSceneManager::LoadSceneAsync(static_cast<SceneName>(3)),
               Platform::ArgumentOutOfRangeError);
}

TEST_F(SceneSwitching, UnknownActiveSceneNameIsRefused) {
  // The engine accepts any scene name, so the active scene can be one that SceneName has no value
  // for; the error then carries that name as its parameter.
  engine().RegisterScene("Credits", [](Platform::SceneObject&) {});
  engine().LoadSceneNow("Credits");
  try {
    CustomSceneManager::CurrentScene();
    FAIL() << "expected an invalid argument";
  } catch (const Platform::InvalidArgumentError& e) {
    EXPECT_EQ(e.Message(), "Scene name is unknown");
    EXPECT_EQ(e.ParamName(), "Credits");
  }
}

TEST_F(SceneSwitching, BusyIndicatorShowsLargeFromTheRequestUntilTheSceneIsLoaded) {
  Start("Menu");
  Platform::BusyIndicator& busy = engine().Busy();
  SceneManager().LoadScene(SceneName::Game);
  EXPECT_TRUE(busy.IsRunning());
  EXPECT_EQ(busy.GetStyle(), Platform::BusyIndicator::Style::Large);
  Frame();  // the load is applied at the end of this frame
  EXPECT_EQ(engine().ActiveSceneName(), "Game");
  EXPECT_TRUE(busy.IsRunning());
  Frame();  // the sequence sees the load done
  EXPECT_FALSE(busy.IsRunning());
  EXPECT_FALSE(SceneManager().LoadSequence().IsRunning());
}

TEST_F(SceneSwitching, SecondRequestStopsTheFirstAndTheIndicatorEndsWithTheSecond) {
  Start("Menu");
  SceneManager().LoadScene(SceneName::Game);
  // Keeps a handle to the first sequence, since LoadSequence gives the newer one after the second
  // request.
  const auto first = SceneManager().LoadSequence();
  SceneManager().LoadScene(SceneName::Game);  // a double tap: checked against Menu, still active
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(SceneManager().LoadSequence().IsRunning());
  // The same two frames as for a single request: one applies the load, the next ends the sequence
  // and the indicator.
  Frames(2);
  EXPECT_EQ(engine().ActiveSceneName(), "Game");
  EXPECT_FALSE(engine().Busy().IsRunning());
}

TEST_F(SceneSwitching, RefusedRequestFailsAfterTheIndicatorStartedAndLoadsNothing) {
  Start("Game");
  // The indicator starts before the pair of scenes is checked, so it is already running when the
  // exception reaches the caller.
  EXPECT_THROW(SceneManager().LoadScene(SceneName::New), Platform::InvalidArgumentError);
  EXPECT_TRUE(engine().Busy().IsRunning());
  Frames(2);
  EXPECT_EQ(engine().ActiveSceneName(), "Game");
}

}  // namespace
