#include "scenes/new/new_layout.h"

#include "scenes/new/application.h"
#include "utilities/manager/services_layout.h"
#include "utilities/notifications/notification_layout.h"

namespace Scenes::New {

void BuildScene(Platform::SceneObject& sceneRoot) {
  ::Utilities::Manager::AddServicesHub(sceneRoot);
  ::Utilities::Notifications::AddNotificationManager(sceneRoot);
  Platform::SceneObject& hub = sceneRoot.AddChild("Application");
  Application& application = hub.AddComponent<Application>();
  application.Model = &hub.AddComponent<Model>();
  application.View = &hub.AddComponent<View>();
  application.Controller = &hub.AddComponent<Controller>();
}

}  // namespace Scenes::New
