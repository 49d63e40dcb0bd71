/*
 * Names a language through a switch without a default, so compilers that warn about unhandled
 * enumerators can point at a newly added one. The views returned refer to string literals and stay
 * valid for the whole run.
 */
#include "utilities/localization/languages.h"

#include <string>

#include "platform/errors/errors.h"

namespace Utilities::Localization {

std::string_view LanguageName(Languages lang) {
  switch (lang) {
    case Languages::english:
      return "english";
    case Languages::chinese:
      return "chinese";
    case Languages::japanese:
      return "japanese";
    case Languages::korean:
      return "korean";
    case Languages::german:
      return "german";
    case Languages::french:
      return "french";
    case Languages::italian:
      return "italian";
    case Languages::spanish:
      return "spanish";
    case Languages::brazilian_portuguese:
      return "brazilian_portuguese";
    case Languages::malay:
      return "malay";
  }
  // Reached only by a value cast from outside the enumeration, such as 10.
  throw Platform::ArgumentOutOfRangeError("lang", std::to_string(static_cast<int>(lang)));
}

}  // namespace Utilities::Localization
