// The Menu scene's hub: Application::S while the scene is loaded.
#pragma once

#include "scenes/menu/controller.h"
#include "scenes/menu/model.h"
#include "scenes/menu/notification.h"
#include "scenes/menu/view.h"
#include "utilities/manager/scene_hub.h"

namespace Scenes::Menu {

class Application
    : public ::Utilities::Manager::SceneHub<Application, Model, View, Controller, Notification> {};

}  // namespace Scenes::Menu
