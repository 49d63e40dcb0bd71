/*
 * Finds a language's resource path, parses the JSON there into a sorted dictionary and answers
 * lookups from it. Lookups go through TextDict, which keeps the device language's dictionary in
 * the object; validation calls GetTextDict directly, so it parses afresh and leaves the kept
 * dictionary alone.
 */
#include "utilities/localization/localization_library.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/device/assets.h"
#include "platform/errors/errors.h"
#include "platform/log/log.h"
#include "utilities/localization/language_detector.h"
#include "utilities/localization/text_key.h"

namespace Utilities::Localization {

const TextDictionary& LocalizationLibrary::TextDict() {
  // If detection or parsing throws, nothing has been assigned yet, so the next call starts over.
  // Once filled, the dictionary is not replaced here, and references to it hold as long as the
  // library does.
  if (!_dictionary) _dictionary = GetTextDict(LanguageDetector::GetSystemLanguage());
  return *_dictionary;
}

std::string LocalizationLibrary::Get(std::string_view key) {
  const TextDictionary& dictionary = TextDict();
  const auto found = dictionary.find(key);
  if (found == dictionary.end()) throw Platform::KeyNotFoundError(std::string(key));
  return found->second;
}

TextDictionary LocalizationLibrary::GetTextDict(Languages lang) const {
  const auto path = Platform::AssetPath(ResourceOf(lang));
  std::ifstream file(path, std::ios::binary);
  // Checked before parsing, so that a missing resource is reported with its path and not as a
  // syntax error in an empty text.
  if (!file) throw Platform::SystemError("Unable to read " + path.string());
  std::ostringstream text;
  text << file.rdbuf();

  const nlohmann::json json = nlohmann::json::parse(text.str());
  // get_ref and get<std::string> raise the reader's own type errors for anything that is not an
  // object of string members (the reader would otherwise accept an array of pairs as a map).
  TextDictionary dictionary;
  for (const auto& [key, value] : json.get_ref<const nlohmann::json::object_t&>()) {
    // One value that is not a string, such as a number or null, throws here and rejects the whole
    // resource: no partly filled dictionary gets out.
    dictionary.emplace(key, value.get<std::string>());
  }
  return dictionary;
}

void LocalizationLibrary::ValidateJSON(Languages lang) const {
  const TextDictionary dictionary = GetTextDict(lang);
  // The check runs one way: each listed key must be in the resource, while extra keys in the
  // resource pass unnoticed. An empty text passes as well, since only the key's presence is
  // tested.
  for (const auto keys : {TextKey::GetAllKeys(), TextKey::GetAddedKeys()}) {
    for (std::string_view key : keys) {
      if (!dictionary.contains(key)) {
        throw std::runtime_error("JSON for language " + std::string(LanguageName(lang)) +
                                 " does not contain key " + std::string(key));
      }
    }
  }
}

void LocalizationLibrary::ValidateJSON() const {
  for (Languages lang : kAllLanguages)
    ValidateJSON(lang);
  Platform::Log::Info("All JSON are valid.");
}

// Returns a reference to the member itself, so a path changed on the library is used by the next
// parse; an already kept dictionary stays as it was.
const std::string& LocalizationLibrary::ResourceOf(Languages lang) const {
  switch (lang) {
    case Languages::english:
      return englishJSON;
    case Languages::chinese:
      return chineseJSON;
    case Languages::japanese:
      return japaneseJSON;
    case Languages::korean:
      return koreanJSON;
    case Languages::german:
      return germanJSON;
    case Languages::french:
      return frenchJSON;
    case Languages::italian:
      return italianJSON;
    case Languages::spanish:
      return spanishJSON;
    case Languages::brazilian_portuguese:
      return brazilianJSON;
    case Languages::malay:
      return malayJSON;
  }
  throw Platform::ArgumentOutOfRangeError("lang", std::to_string(static_cast<int>(lang)));
}

}  // namespace Utilities::Localization
