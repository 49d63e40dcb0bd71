// The language resources and the dictionary of the device language, parsed at the first lookup
// of the run and kept from then on.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "utilities/localization/languages.h"
#include "utilities/localization/text_style_library.h"

namespace Utilities::Localization {

// Key to text. Transparent, so a lookup by string_view builds no string.
using TextDictionary = std::map<std::string, std::string, std::less<>>;

// The fonts, materials and ApplyStyle come from TextStyleLibrary.
class LocalizationLibrary : public TextStyleLibrary {
 public:
  // One JSON resource per language, under the assets folder: an object of key to text.
  std::string englishJSON = "localization/english.json";
  std::string chineseJSON = "localization/chinese.json";
  std::string japaneseJSON = "localization/japanese.json";
  std::string koreanJSON = "localization/korean.json";
  std::string germanJSON = "localization/german.json";
  std::string frenchJSON = "localization/french.json";
  std::string italianJSON = "localization/italian.json";
  std::string spanishJSON = "localization/spanish.json";
  std::string brazilianJSON = "localization/brazilian_portuguese.json";
  std::string malayJSON = "localization/malay.json";

  // The dictionary of the device language: detected and parsed on the first call, then cached
  // for the rest of the run (a later change of the device language needs a restart).
  const TextDictionary& TextDict();

  // The text of `key`. A key the dictionary lacks fails with KeyNotFoundError; there is no
  // fallback to another language.
  std::string Get(std::string_view key);

  // A fresh parse of the language's resource; never cached. The JSON reader's error passes
  // through when the resource is not an object of string members; a value outside the
  // enumeration fails with ArgumentOutOfRangeError naming "lang".
  TextDictionary GetTextDict(Languages lang) const;

  // Checks, for authoring texts, that the resource holds every TextKey (the 31, then the added
  // ones); stops at the first missing key with "JSON for language {0} does not contain key {1}".
  void ValidateJSON(Languages lang) const;
  // Checks all ten in enumeration order; the first failure ends the check. Logs
  // "All JSON are valid." when none fails.
  void ValidateJSON() const;

 private:
  const std::string& ResourceOf(Languages lang) const;

  std::optional<TextDictionary> _dictionary;
};

}  // namespace Utilities::Localization
