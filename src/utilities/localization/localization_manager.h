// The game's entry point for fixed texts: the text of a key in the device language.
#pragma once

#include <string>
#include <string_view>

#include "utilities/localization/localization_library.h"
#include "utilities/localization/text_style.h"

namespace Platform {
class TextLabel;
}

namespace Utilities::Localization {

class LocalizationManager {
 public:
  // The library asset, assigned when the services are built; not owned.
  LocalizationLibrary* Library = nullptr;

  // Forwards to Library->Get: KeyNotFoundError for a key the resource lacks.
  std::string Get(std::string_view key) const;

  // Forwards to Library->ApplyStyle: the font and material of `style` for the device language.
  void ApplyStyle(Platform::TextLabel& label, TextStyle style) const;
};

}  // namespace Utilities::Localization
