// The only way from one scene to another: checks the transition, shows the busy indicator
// while the next scene loads, and follows the load to its end from the persistent hub.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "utilities/scene_management/scene_name.h"

namespace Utilities::SceneManagement {

class CustomSceneManager : public Platform::Component {
 public:
  // The active scene, matched against "Menu", "New", "Game"; any other name is an
  // invalid argument "Scene name is unknown" naming the active scene.
  static SceneName CurrentScene();

  // Stops a load in progress (its platform load is not cancelled) and starts a new one;
  // the new sequence's first step runs inside this call.
  void LoadScene(SceneName target);

  static Platform::Sequence LoadSceneSequence(SceneName target);
  // Checks the transition from the current scene, then asks the platform for the load.
  static std::shared_ptr<Platform::SceneLoad> LoadSceneAsync(SceneName target);

  const Platform::SequenceHandle& LoadSequence() const { return loadSequence; }

 private:
  Platform::SequenceHandle loadSequence;
};

}  // namespace Utilities::SceneManagement
