#include "utilities/manager/services_layout.h"

#include "utilities/environment/environment.h"
#include "utilities/localization/localization_library.h"
#include "utilities/manager/manager.h"
#include "utilities/sound/sound_layout.h"

namespace Utilities::Manager {
namespace {
// The language resources, fonts and materials: read-only configuration for the whole run.
Localization::LocalizationLibrary& TheLocalizationLibrary() {
  static Localization::LocalizationLibrary library;
  return library;
}
}  // namespace

Manager& AddServicesHub(Platform::SceneObject& sceneRoot) {
  Platform::SceneObject& hub = sceneRoot.AddChild("Manager");
  // The hub decides first whether this copy lives, before its services are created.
  Manager& manager = hub.AddComponent<Manager>();
  auto localization = std::make_unique<Localization::LocalizationManager>();
  localization->Library = &TheLocalizationLibrary();
  manager.Own(std::make_unique<Data::DataManager>(), std::move(localization));
  manager.SceneManager = &hub.AddComponent<SceneManagement::CustomSceneManager>();
  manager.SoundManager = &Sound::AddSoundManager(hub, *manager.DataManager);
  sceneRoot.AddChild("Environment").AddComponent<Environment::Environment>();
  return manager;
}

}  // namespace Utilities::Manager
