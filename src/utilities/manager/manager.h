// The services hub: lives for the whole run and holds the services every scene uses. The
// first hub created becomes Manager::S and loads the save file; copies carried by later
// scenes destroy their own object as they are created.
#pragma once

#include "platform/core/component.h"
#include "utilities/scene_management/custom_scene_manager.h"

namespace Utilities::Manager {

class Manager : public Platform::Component {
 public:
  static inline Platform::Ref<Manager> S;

  Platform::Ref<SceneManagement::CustomSceneManager> SceneManager;

 protected:
  void OnCreate() override;
};

}  // namespace Utilities::Manager
