/*
 * Maps the platform's language to one of the game's, with English as the fallback. When the
 * platform answers Unknown, the Java locale is asked as well, since Malay can only be recognised
 * there.
 */
#include "utilities/localization/language_detector.h"

#include <exception>
#include <string>

#include "platform/device/system_language.h"
#include "platform/log/log.h"

namespace Utilities::Localization {

Languages LanguageDetector::GetSystemLanguage() {
  using Platform::SystemLanguage;
  switch (Platform::GetSystemLanguage()) {
    // The game has one Chinese text set, so the general, simplified and traditional values share
    // it.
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
      return Languages::brazilian_portuguese;
    // Only this case pays for the Java query; a language that is known but not listed goes
    // straight to English.
    case SystemLanguage::Unknown:
      return IsSystemLanguageMalayOnAndroid() ? Languages::malay : Languages::english;
    default:
      return Languages::english;
  }
}

bool LanguageDetector::IsSystemLanguageMalayOnAndroid() {
  try {
    auto localeClass = Platform::AndroidBridge::Current().FindClass("java.util.Locale");
    // An empty handle becomes an exception, so it takes the same log-and-return-false path as a
    // failing call.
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
