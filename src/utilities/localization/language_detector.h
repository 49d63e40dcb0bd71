// Picks the game's language from the device language the platform reports. No cache: every
// call asks the platform again.
#pragma once

#include <optional>
#include <string_view>

#include "utilities/localization/languages.h"

namespace Utilities::Localization {

class LanguageDetector {
 public:
  LanguageDetector() = delete;

  // The game language for the device language; English for any language the game lacks.
  static Languages GetSystemLanguage();

  // The game language a locale names ("de", "pt-BR", "zh_TW", "ms"); none when the game has no
  // texts in that language (a player's choice on the command line is checked by it).
  static std::optional<Languages> LanguageOfLocale(std::string_view localeName);

  // Whether the Java runtime's default locale speaks Malay ("ms"), which the platform's own
  // language list cannot name. A failing query logs "Unable to fetch language: {0}" and
  // answers false.
  static bool IsSystemLanguageMalayOnAndroid();
};

}  // namespace Utilities::Localization
