/*
 * Drives the game through scene loads and frames to check which hubs survive a change of scene.
 * The services hub, reached through Manager::S, is persistent and must stay the first one made,
 * while a scene's Application hub goes with its scene and is made anew on return. SwitchTo starts
 * a load and runs the frames that complete it, once Start has begun the run. The last two tests
 * cover the error for an unknown notification and the pointer state from frame to frame.
 */
#include <gtest/gtest.h>

#include "platform/errors/errors.h"
#include "scenes/game/application.h"
#include "scenes/menu/application.h"
#include "scenes/new/application.h"
#include "support/game_fixture.h"
#include "utilities/environment/environment.h"
#include "utilities/manager/manager.h"

namespace {

using Utilities::Manager::Manager;
using Utilities::SceneManagement::SceneName;

class Hubs : public TestSupport::GameTest {
 protected:
  // Runs frames until the load in progress has replaced the scene.
  void SwitchTo(SceneName target) {
    SceneManager().LoadScene(target);
    Frames(2);
  }
};

class StartScene : public Hubs, public ::testing::WithParamInterface<const char*> {};

TEST_P(StartScene, AnySceneCanStartTheRunWithItsOwnServicesHub) {
  Start(GetParam());
  // Must stop the test on failure, because the next line dereferences S.
  ASSERT_TRUE(Manager::S);
  EXPECT_TRUE(engine().IsPersistent(Manager::S->Owner()));
  EXPECT_EQ(engine().ActiveSceneName(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryScene, StartScene, ::testing::Values("Menu", "New", "Game"));

TEST_F(Hubs, SwitchingBackAndForthKeepsTheFirstServicesHub) {
  Start("Menu");
  Manager* first = Manager::S.Get();
  // Three rounds make six loads; a second services hub would show as another pointer or as a fifth
  // persistent child.
  for (int i = 0; i < 3; ++i) {
    SwitchTo(SceneName::Game);
    SwitchTo(SceneName::Menu);
  }
  EXPECT_EQ(Manager::S.Get(), first);
  // The services hub, the environment, the prompt manager and the notice, once each.
  EXPECT_EQ(engine().PersistentRoot().ChildCount(), 4u);
  EXPECT_TRUE(Utilities::Environment::Environment::HasInstance());
}

TEST_F(Hubs, SceneHubIsTheNewScenesAfterReturning) {
  Start("Menu");
  // Good only until the switch below: the hub goes with its scene, so the pointer is checked for
  // null and not used again.
  Scenes::Menu::Application* firstVisit = Scenes::Menu::Application::S.Get();
  ASSERT_NE(firstVisit, nullptr);
  SwitchTo(SceneName::Game);
  EXPECT_FALSE(Scenes::Menu::Application::S);  // the old hub went with its scene
  EXPECT_TRUE(Scenes::Game::Application::S);
  SwitchTo(SceneName::Menu);
  ASSERT_TRUE(Scenes::Menu::Application::S);
  EXPECT_TRUE(Scenes::Menu::Application::S->IsAlive());
  EXPECT_EQ(&Scenes::Menu::Application::S->Owner().GetEngine(), &engine());
}

TEST_F(Hubs, NotifyOutsideTheEnumerationNamesPEvent) {
  Start("Menu");
  try {
    Scenes::Menu::Application::S->Notify(static_cast<Scenes::Menu::Notification>(99));
    FAIL() << "expected an argument-out-of-range error";
  } catch (const Platform::ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.ParamName(), "p_event");
    EXPECT_EQ(e.ActualValue(), "99");
  }
}

TEST_F(Hubs, PointerEdgesAreTrueOnlyInTheirFrame) {
  Start("Menu");
  // Press, idle frame, release: neither edge may show in the idle frame, where only IsHeld is
  // true.
  Platform::FrameInput down;
  down.Down({10, 10});
  Frame(down);
  EXPECT_TRUE(engine().Input().PressedThisFrame());
  EXPECT_FALSE(engine().Input().ReleasedThisFrame());
  Frame();  // held
  EXPECT_FALSE(engine().Input().PressedThisFrame());
  EXPECT_FALSE(engine().Input().ReleasedThisFrame());
  EXPECT_TRUE(engine().Input().IsHeld());
  Platform::FrameInput up;
  up.Up({12, 10});
  Frame(up);
  EXPECT_FALSE(engine().Input().PressedThisFrame());
  EXPECT_TRUE(engine().Input().ReleasedThisFrame());
  EXPECT_EQ(engine().Input().Position(), (Platform::Vector2{12, 10}));
}

}  // namespace
