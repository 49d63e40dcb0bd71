/*
 * Holds a single loaded copy of the preferences together with the path it came from. Reading and
 * changing both go through one lookup that compares that path with the present one.
 */
#include "utilities/preferences/preferences_store.h"

#include <optional>

#include "platform/device/device.h"
#include "platform/log/log.h"
#include "platform/ui/motion.h"
#include "utilities/preferences/preferences_file.h"

namespace Utilities::Preferences::PreferencesStore {
namespace {

struct Loaded {
  std::filesystem::path path;
  Preferences values;
};

// The reference names one static slot: after a change of folder the next call overwrites it in
// place, so copy any values that must outlast that.
Loaded& ForDataFolder() {
  static std::optional<Loaded> loaded;
  const std::filesystem::path path =
      PreferencesFile::PathIn(Platform::Device::PersistentDataPath());
  if (!loaded || loaded->path != path) {
    loaded = Loaded{path, PreferencesFile::Load(path)};
    Platform::Motion::SetPlayerChoice(loaded->values.reduceMotion);
  }
  return *loaded;
}

}  // namespace

const Preferences& Current() {
  return ForDataFolder().values;
}

void Change(const std::function<void(Preferences&)>& change) {
  Loaded& loaded = ForDataFolder();
  const Preferences before = loaded.values;
  change(loaded.values);
  Platform::Motion::SetPlayerChoice(loaded.values.reduceMotion);
  // Setting a field to the value it already had writes no file.
  if (loaded.values == before) return;
  try {
    PreferencesFile::Store(loaded.path, loaded.values);
  } catch (const std::exception& e) {
    Platform::Log::Warning(std::string("Unable to store the preferences: ") + e.what());
  }
}

}  // namespace Utilities::Preferences::PreferencesStore
