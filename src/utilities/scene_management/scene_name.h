// The game's three scenes; the enumerator's name is the scene's name.
#pragma once

#include <string>

namespace Utilities::SceneManagement {

enum class SceneName : int { Menu = 0, New = 1, Game = 2 };

inline constexpr const char* kSceneNames[] = {"Menu", "New", "Game"};

}  // namespace Utilities::SceneManagement
