// The creation scene's hub: Application::S while the scene is loaded.
#pragma once

#include "scenes/new/controller.h"
#include "scenes/new/model.h"
#include "scenes/new/notification.h"
#include "scenes/new/view.h"
#include "utilities/manager/scene_hub.h"

namespace Scenes::New {

class Application
    : public ::Utilities::Manager::SceneHub<Application, Model, View, Controller, Notification> {};

}  // namespace Scenes::New
