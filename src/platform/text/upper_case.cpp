#include "platform/text/upper_case.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "platform/device/system_language.h"

namespace Platform {

std::string ToUpper(std::string_view utf8) {
  return ToUpper(utf8, DeviceLocaleName());
}

std::string ToUpper(std::string_view utf8, std::string_view localeName) {
  // ICU takes POSIX ("tr_TR") and BCP-47 ("tr-TR") names alike once the dash is an underscore.
  std::string id(localeName);
  for (char& c : id)
    if (c == '-') c = '_';
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  text.toUpper(icu::Locale(id.c_str()));
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace Platform
