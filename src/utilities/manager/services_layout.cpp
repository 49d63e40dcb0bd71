#include "utilities/manager/services_layout.h"

#include "utilities/environment/environment.h"
#include "utilities/manager/manager.h"

namespace Utilities::Manager {

Manager& AddServicesHub(Platform::SceneObject& sceneRoot) {
  Platform::SceneObject& hub = sceneRoot.AddChild("Manager");
  // The hub decides first whether this copy lives, before its services are created.
  Manager& manager = hub.AddComponent<Manager>();
  manager.SceneManager = &hub.AddComponent<SceneManagement::CustomSceneManager>();
  sceneRoot.AddChild("Environment").AddComponent<Environment::Environment>();
  return manager;
}

}  // namespace Utilities::Manager
