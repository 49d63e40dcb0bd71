// The player's settings, stored in the save file.
#pragma once

namespace Utilities::Data {

struct Settings {
  bool showTimer = true;
  float musicVolume = 1.0f;
  float sfxVolume = 1.0f;
  friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace Utilities::Data
