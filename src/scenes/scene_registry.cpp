/*
 * Ties each scene name to the function that builds it, so the engine can find scenes by name.
 */
#include "scenes/scene_registry.h"

#include "scenes/game/game_layout.h"
#include "scenes/menu/menu_layout.h"
#include "scenes/new/new_layout.h"

namespace Scenes {

void RegisterScenes(Platform::Engine& engine) {
  engine.RegisterScene("Menu", &Menu::BuildScene);
  engine.RegisterScene("New", &New::BuildScene);
  engine.RegisterScene("Game", &Game::BuildScene);
}

}  // namespace Scenes
