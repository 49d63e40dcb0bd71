/*
 * Finds the active scene by name, refuses transitions that are not allowed, and follows a load by
 * polling it once a frame. LoadScene runs LoadSceneSequence, which shows the busy indicator and
 * gets its load from LoadSceneAsync, where the target is checked.
 */
#include "utilities/scene_management/custom_scene_manager.h"

#include <string>

#include "platform/device/busy_indicator.h"
#include "platform/errors/errors.h"

namespace Utilities::SceneManagement {

// The index in kSceneNames doubles as the enumerator's value, so both must keep the same order:
// "Game" matches at 2, which is SceneName::Game.
SceneName CustomSceneManager::CurrentScene() {
  const std::string& name = Platform::Engine::Current().ActiveSceneName();
  for (int i = 0; i < 3; ++i)
    if (name == kSceneNames[i]) return static_cast<SceneName>(i);
  throw Platform::InvalidArgumentError("Scene name is unknown", name);
}

void CustomSceneManager::LoadScene(SceneName target) {
  // Stopped first, so the old sequence cannot switch the busy indicator off while the new load is
  // still running.
  if (loadSequence) loadSequence.Stop();
  loadSequence = StartSequence(LoadSceneSequence(target));
}

Platform::Sequence CustomSceneManager::LoadSceneSequence(SceneName target) {
  Platform::BusyIndicator& busy = Platform::Engine::Current().Busy();
  busy.SetStyle(Platform::BusyIndicator::Style::Large);
  busy.Start();
  const std::shared_ptr<Platform::SceneLoad> load = LoadSceneAsync(target);
  while (!load->isDone)
    co_await Platform::NextFrame();
  Platform::Engine::Current().Busy().Stop();
}

std::shared_ptr<Platform::SceneLoad> CustomSceneManager::LoadSceneAsync(SceneName target) {
  const int value = static_cast<int>(target);
  if (value < 0 || value > 2)
    throw Platform::ArgumentOutOfRangeError("target", std::to_string(value));
  const SceneName current = CurrentScene();
  // Only the menu leads to the creation scene; only the menu is reached from the play scene.
  const bool refused =
      current == target || (target == SceneName::New && current != SceneName::Menu);
  if (refused)
    throw Platform::InvalidArgumentError(std::string("Cannot load scene ") + kSceneNames[value] +
                                         " from " + kSceneNames[static_cast<int>(current)]);
  return Platform::Engine::Current().LoadSceneAsync(kSceneNames[value]);
}

}  // namespace Utilities::SceneManagement
