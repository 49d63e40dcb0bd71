// The Game scene's hub: Application::S while the scene is loaded.
#pragma once

#include "scenes/game/controller.h"
#include "scenes/game/model.h"
#include "scenes/game/notification.h"
#include "scenes/game/view.h"
#include "utilities/manager/scene_hub.h"

namespace Scenes::Game {

class Application
    : public ::Utilities::Manager::SceneHub<Application, Model, View, Controller, Notification> {
 protected:
  // The play scene builds its board before its first frame.
  void OnStart() override { Controller->CreateScene(); }
};

}  // namespace Scenes::Game
