/*
 * Turns a platform language into a game language through one table, used both for the device's
 * language and for a locale's name. The two differ when the game lacks the language: the device
 * query settles for English, the locale query answers none. Malay is outside the table, so each
 * looks for it separately once the platform has answered Unknown.
 */
#include "utilities/localization/language_detector.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "platform/device/system_language.h"
#include "platform/log/log.h"

namespace Utilities::Localization {

namespace {

// The game language for a language the platform names; none for one the game has no texts in.
std::optional<Languages> GameLanguageOf(Platform::SystemLanguage language) {
  using Platform::SystemLanguage;
  switch (language) {
    case SystemLanguage::English:
      return Languages::english;
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
      return Languages::chinese;
    case SystemLanguage::Japanese:
      return Languages::japanese;
    case SystemLanguage::Korean:
      return Languages::korean;
    case SystemLanguage::German:
      return Languages::german;
    case SystemLanguage::French:
      return Languages::french;
    case SystemLanguage::Italian:
      return Languages::italian;
    case SystemLanguage::Spanish:
      return Languages::spanish;
    case SystemLanguage::Portuguese:
      // Portuguese of any region gets the Brazilian texts, the only Portuguese ones there are.
      return Languages::brazilian_portuguese;
    default:
      return std::nullopt;
  }
}

}  // namespace

Languages LanguageDetector::GetSystemLanguage() {
  const Platform::SystemLanguage language = Platform::GetSystemLanguage();
  // Unknown is the one answer that can hide Malay, so the Java runtime is asked only then.
  if (language == Platform::SystemLanguage::Unknown)
    return IsSystemLanguageMalayOnAndroid() ? Languages::malay : Languages::english;
  return GameLanguageOf(language).value_or(Languages::english);
}

std::optional<Languages> LanguageDetector::LanguageOfLocale(std::string_view localeName) {
  const Platform::SystemLanguage language = Platform::SystemLanguageFromLocale(localeName);
  // A language the platform can name is settled here, even when the table has no entry for it and
  // the answer is none.
  if (language != Platform::SystemLanguage::Unknown) return GameLanguageOf(language);
  // Malay has no name on the platform's list: told by its code.
  std::string code(localeName.substr(0, localeName.find_first_of("-_.@")));
  // "ms_MY" was cut to "ms" above; a name without a separator is kept whole. Lower case lets "MS"
  // match too, and the unsigned char parameter keeps tolower defined for bytes above 127.
  std::ranges::transform(code, code.begin(), [](unsigned char c) { return std::tolower(c); });
  if (code == "ms") return Languages::malay;
  return std::nullopt;
}

bool LanguageDetector::IsSystemLanguageMalayOnAndroid() {
  try {
    auto localeClass = Platform::AndroidBridge::Current().FindClass("java.util.Locale");
    // An empty result is thrown like any other failure, so it ends in the same log line and a
    // false answer, which GetSystemLanguage turns into English.
    if (!localeClass) throw Platform::JavaError("java.lang.NoClassDefFoundError: java.util.Locale");
    auto locale = localeClass->CallStaticObject("getDefault");
    if (!locale) throw Platform::JavaError("java.lang.NullPointerException: Locale.getDefault()");
    return locale->CallString("getLanguage") == "ms";
  } catch (const std::exception& error) {
    Platform::Log::Info(std::string("Unable to fetch language: ") + error.what());
    return false;
  }
}

}  // namespace Utilities::Localization
