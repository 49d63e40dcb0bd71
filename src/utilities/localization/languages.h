// The ten languages the game has texts for.
#pragma once

#include <array>
#include <string_view>

namespace Utilities::Localization {

enum class Languages {
  english = 0,
  chinese = 1,
  japanese = 2,
  korean = 3,
  german = 4,
  french = 5,
  italian = 6,
  spanish = 7,
  brazilian_portuguese = 8,
  malay = 9,
};

// Every language, in enumeration order.
inline constexpr std::array<Languages, 10> kAllLanguages = {
    Languages::english, Languages::chinese, Languages::japanese,
    Languages::korean,  Languages::german,  Languages::french,
    Languages::italian, Languages::spanish, Languages::brazilian_portuguese,
    Languages::malay};

// The enumerator's name ("brazilian_portuguese"), as texts that name a language show it.
// A value outside the enumeration fails with ArgumentOutOfRangeError naming "lang".
std::string_view LanguageName(Languages lang);

}  // namespace Utilities::Localization
