// The game's three scenes registered on a headless engine, started in a chosen scene.
#pragma once

#include "scenes/scene_registry.h"
#include "support/engine_fixture.h"
#include "utilities/manager/manager.h"

namespace TestSupport {

class GameTest : public EngineTest {
 protected:
  GameTest() { Scenes::RegisterScenes(engine()); }

  void Start(const char* scene) {
    engine().LoadSceneNow(scene);
    Frame();
  }
  Utilities::SceneManagement::CustomSceneManager& SceneManager() {
    return *Utilities::Manager::Manager::S->SceneManager;
  }
};

}  // namespace TestSupport
