/*
 * Upper-cases text with the browser's own locale rules. ToUpper passes UTF-8 to the JavaScript
 * function, which returns a heap string that ToUpper copies and then frees.
 */
#include <emscripten.h>

#include <cstdlib>

#include "platform/device/system_language.h"
#include "platform/text/upper_case.h"

// The browser's locale-aware upper-casing; returns a malloc'd UTF-8 string.
// clang-format off
EM_JS(char*, tessellary_to_upper, (const char* text, int length, const char* locale), {
  const source = UTF8ToString(text, length);
  const tag = UTF8ToString(locale).replace('_', '-');
  let upper;
  try {
    upper = tag ? source.toLocaleUpperCase(tag) : source.toLocaleUpperCase();
  } catch (e) {
    // A malformed locale tag makes toLocaleUpperCase throw; the text is then upper-cased without
    // locale rules.
    upper = source.toUpperCase();
  }
  const size = lengthBytesUTF8(upper) + 1;
  const out = _malloc(size);
  stringToUTF8(upper, out, size);
  return out;
});
// clang-format on

namespace Platform {

std::string ToUpper(std::string_view utf8) {
  return ToUpper(utf8, DeviceLocaleName());
}

std::string ToUpper(std::string_view utf8, std::string_view localeName) {
  const std::string text(utf8);
  // The JavaScript side reads the locale up to its terminator, which a string_view need not have.
  const std::string locale(localeName);
  char* upper = tessellary_to_upper(text.data(), static_cast<int>(text.size()), locale.c_str());
  std::string out(upper);
  std::free(upper);
  return out;
}

}  // namespace Platform
