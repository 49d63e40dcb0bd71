// Upper-casing by the rules of a culture: German ß becomes SS, Turkish and Azerbaijani i
// becomes İ, Greek drops its accents in capitals.
#pragma once

#include <string>
#include <string_view>

namespace Platform {

// `utf8` in capitals by the device's current locale (DeviceLocaleName()).
std::string ToUpper(std::string_view utf8);
// The same by an explicit locale ("de-DE", "tr", "fr").
std::string ToUpper(std::string_view utf8, std::string_view localeName);

}  // namespace Platform
