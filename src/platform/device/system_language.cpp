#include "platform/device/system_language.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace Platform {
namespace {

std::optional<std::string> g_localeOverride;
std::optional<SystemLanguage> g_languageOverride;
AndroidBridge* g_bridge = nullptr;

// A locale name taken apart: "zh_Hant_TW.UTF-8@x" gives "zh", "Hant", "TW".
struct LocaleParts {
  std::string language;  // lower case; empty when the name holds none
  std::string script;    // title case ("Hant") or empty
  std::string region;    // upper case ("TW", "419") or empty
};

// The prefix tests matter to PosixLocaleName, which passes the raw value, such as "C.UTF-8".
// ParseLocale has already cut the suffix off.
bool IsCLocale(std::string_view name) {
  return name == "C" || name == "POSIX" || name.starts_with("C.") || name.starts_with("C@");
}

LocaleParts ParseLocale(std::string_view name) {
  // Drops the encoding and modifier first; when neither is there, find_first_of gives npos and
  // substr keeps the whole name.
  name = name.substr(0, name.find_first_of(".@"));
  LocaleParts parts;
  if (IsCLocale(name)) {
    parts.language = "en";  // the C locale speaks English
    return parts;
  }
  bool first = true;
  while (!name.empty()) {
    // Both separators are accepted, so "pt-BR" and "pt_BR" parse alike. The last tag has no
    // separator after it, and the two min calls keep the cut within the name, which ends the loop.
    const std::size_t end = std::min(name.find_first_of("_-"), name.size());
    std::string tag(name.substr(0, end));
    name.remove_prefix(std::min(end + 1, name.size()));
    if (first) {
      // The unsigned char parameter matters: tolower is undefined for negative values other than
      // EOF.
      std::ranges::transform(tag, tag.begin(), [](unsigned char c) { return std::tolower(c); });
      parts.language = std::move(tag);
      // The first tag is the language whatever its length; later tags are told apart by length. A
      // four-letter tag counts as a script only before any region, and tags that fit neither case
      // are ignored.
      first = false;
    } else if (tag.size() == 4 && parts.script.empty() && parts.region.empty()) {
      std::ranges::transform(tag, tag.begin(), [](unsigned char c) { return std::tolower(c); });
      tag[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(tag[0])));
      parts.script = std::move(tag);
    } else if ((tag.size() == 2 || tag.size() == 3) && parts.region.empty()) {
      std::ranges::transform(tag, tag.begin(), [](unsigned char c) { return std::toupper(c); });
      parts.region = std::move(tag);
    }
  }
  return parts;
}

std::string ToTag(const LocaleParts& parts) {
  std::string tag = parts.language;
  if (!parts.script.empty()) tag += "-" + parts.script;
  if (!parts.region.empty()) tag += "-" + parts.region;
  return tag;
}

// SDL's first preferred locale as "ll_RR", or nothing. SDL reads LANG and LANGUAGE only and
// answers nothing for the C locale, so the POSIX locale is the fallback.
std::optional<std::string> SdlFirstLocale() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return std::nullopt;
  // The strings are copied out before SDL_free releases the list. The country is optional: "de"
  // alone stays "de", while "de" with "DE" becomes "de_DE".
  std::optional<std::string> name;
  if (locales[0].language != nullptr && locales[0].language[0] != '\0') {
    name = locales[0].language;
    if (locales[0].country != nullptr && locales[0].country[0] != '\0') {
      *name += "_";
      *name += locales[0].country;
    }
  }
  SDL_free(locales);
  return name;
}

// The device locale name: the override, SDL's choice, the POSIX locale, else the C locale.
std::string DeviceLocaleSource() {
  if (g_localeOverride) return *g_localeOverride;
  if (auto sdl = SdlFirstLocale()) return *sdl;
  std::string posix = PosixLocaleName();
  return posix.empty() ? std::string("C") : posix;
}

std::string EnvValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// Codes are compared exactly with the lower-case language from ParseLocale, so each entry must be
// lower case.
struct LanguageCode {
  std::string_view code;
  SystemLanguage language;
};

// ISO 639-1 codes, plus the legacy codes Java still reports ("iw", "in") and the parts of
// Serbo-Croatian.
constexpr std::array kLanguageCodes = {
    LanguageCode{"af", SystemLanguage::Afrikaans},
    LanguageCode{"ar", SystemLanguage::Arabic},
    LanguageCode{"eu", SystemLanguage::Basque},
    LanguageCode{"be", SystemLanguage::Belarusian},
    LanguageCode{"bg", SystemLanguage::Bulgarian},
    LanguageCode{"ca", SystemLanguage::Catalan},
    LanguageCode{"cs", SystemLanguage::Czech},
    LanguageCode{"da", SystemLanguage::Danish},
    LanguageCode{"nl", SystemLanguage::Dutch},
    LanguageCode{"en", SystemLanguage::English},
    LanguageCode{"et", SystemLanguage::Estonian},
    LanguageCode{"fo", SystemLanguage::Faroese},
    LanguageCode{"fi", SystemLanguage::Finnish},
    LanguageCode{"fr", SystemLanguage::French},
    LanguageCode{"de", SystemLanguage::German},
    LanguageCode{"el", SystemLanguage::Greek},
    LanguageCode{"he", SystemLanguage::Hebrew},
    LanguageCode{"iw", SystemLanguage::Hebrew},
    LanguageCode{"hu", SystemLanguage::Hungarian},
    LanguageCode{"is", SystemLanguage::Icelandic},
    LanguageCode{"id", SystemLanguage::Indonesian},
    LanguageCode{"in", SystemLanguage::Indonesian},
    LanguageCode{"it", SystemLanguage::Italian},
    LanguageCode{"ja", SystemLanguage::Japanese},
    LanguageCode{"ko", SystemLanguage::Korean},
    LanguageCode{"lv", SystemLanguage::Latvian},
    LanguageCode{"lt", SystemLanguage::Lithuanian},
    LanguageCode{"no", SystemLanguage::Norwegian},
    LanguageCode{"nb", SystemLanguage::Norwegian},
    LanguageCode{"nn", SystemLanguage::Norwegian},
    LanguageCode{"pl", SystemLanguage::Polish},
    LanguageCode{"pt", SystemLanguage::Portuguese},
    LanguageCode{"ro", SystemLanguage::Romanian},
    LanguageCode{"ru", SystemLanguage::Russian},
    LanguageCode{"sh", SystemLanguage::SerboCroatian},
    LanguageCode{"sr", SystemLanguage::SerboCroatian},
    LanguageCode{"hr", SystemLanguage::SerboCroatian},
    LanguageCode{"bs", SystemLanguage::SerboCroatian},
    LanguageCode{"sk", SystemLanguage::Slovak},
    LanguageCode{"sl", SystemLanguage::Slovenian},
    LanguageCode{"es", SystemLanguage::Spanish},
    LanguageCode{"sv", SystemLanguage::Swedish},
    LanguageCode{"th", SystemLanguage::Thai},
    LanguageCode{"tr", SystemLanguage::Turkish},
    LanguageCode{"uk", SystemLanguage::Ukrainian},
    LanguageCode{"vi", SystemLanguage::Vietnamese},
    LanguageCode{"hi", SystemLanguage::Hindi},
};

// The instance that getDefault returns. It holds the language code found at that moment, so a
// later locale change does not alter it.
class JavaLocale : public JavaObject {
 public:
  explicit JavaLocale(std::string language) : language_(std::move(language)) {}
  std::unique_ptr<JavaObject> CallStaticObject(std::string_view method) const override {
    throw JavaError("java.lang.NoSuchMethodError: no static method \"" + std::string(method) +
                    "\" on a java.util.Locale object");
  }
  std::string CallString(std::string_view method) const override {
    if (method == "getLanguage") return language_;
    throw JavaError("java.lang.NoSuchMethodError: no method \"" + std::string(method) +
                    "\" in class java.util.Locale");
  }

 private:
  std::string language_;
};

// The class itself, as opposed to an instance. It answers getDefault only, from the fixed name if
// it has one, then the override, then the POSIX locale.
class JavaLocaleClass : public JavaObject {
 public:
  explicit JavaLocaleClass(std::optional<std::string> localeName)
      : localeName_(std::move(localeName)) {}
  std::unique_ptr<JavaObject> CallStaticObject(std::string_view method) const override {
    if (method != "getDefault") {
      throw JavaError("java.lang.NoSuchMethodError: no static method \"" + std::string(method) +
                      "\" in class java.util.Locale");
    }
    // The default locale is read when asked for, as the device may change it at any time.
    std::string name = localeName_        ? *localeName_
                       : g_localeOverride ? *g_localeOverride
                                          : PosixLocaleName();
    // ParseLocale returns its own copies, so the temporary string made here may die at the end of
    // the statement.
    std::string language = ParseLocale(name.empty() ? "C" : name).language;
    return std::make_unique<JavaLocale>(language.empty() ? std::string("en") : language);
  }
  std::string CallString(std::string_view method) const override {
    throw JavaError("java.lang.NoSuchMethodError: no method \"" + std::string(method) +
                    "\" on class java.util.Locale itself");
  }

 private:
  std::optional<std::string> localeName_;
};

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view localeName) {
  const LocaleParts parts = ParseLocale(localeName);
  // Chinese is settled before the table, which has no "zh" entry. Script wins over region:
  // "zh-Hans-HK" is Simplified although HK alone would mean Traditional, and a bare "zh" falls
  // through to Simplified.
  if (parts.language == "zh") {
    if (parts.script == "Hant") return SystemLanguage::ChineseTraditional;
    if (parts.script == "Hans") return SystemLanguage::ChineseSimplified;
    if (parts.region == "TW" || parts.region == "HK" || parts.region == "MO") {
      return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::ChineseSimplified;
  }
  for (const LanguageCode& entry : kLanguageCodes) {
    if (entry.code == parts.language) return entry.language;
  }
  // A well-formed name can end here too: "ms_MY" parses to "ms", which the table does not list.
  return SystemLanguage::Unknown;
}

SystemLanguage GetSystemLanguage() {
  if (g_languageOverride) return *g_languageOverride;
  return SystemLanguageFromLocale(DeviceLocaleSource());
}

std::string DeviceLocaleName() {
  // Parsing and rebuilding normalises the name: "zh_hant_tw.UTF-8" becomes "zh-Hant-TW", and "C"
  // becomes "en".
  std::string tag = ToTag(ParseLocale(DeviceLocaleSource()));
  return tag.empty() ? std::string("en") : tag;
}

std::string PosixLocaleName() {
  std::string locale;
  // The first variable with a value wins; one set to an empty string counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = EnvValue(name);
    if (!locale.empty()) break;
  }
  // LANGUAGE is a priority list for messages, ignored under the C locale.
  if (!locale.empty() && !IsCLocale(locale)) {
    const std::string languages = EnvValue("LANGUAGE");
    // With LANG at "de_DE.UTF-8" and LANGUAGE at "fr:en", the result is "fr". Without a colon,
    // substr keeps the whole value. If no locale variable is set, LANGUAGE is not consulted at
    // all.
    const std::string first = languages.substr(0, languages.find(':'));
    if (!first.empty()) return first;
  }
  return locale;
}

void SetDeviceLocaleOverride(std::optional<std::string> localeName) {
  g_localeOverride = std::move(localeName);
}

void SetSystemLanguageOverride(std::optional<SystemLanguage> language) {
  g_languageOverride = language;
}

AndroidBridge& AndroidBridge::Current() {
  static DesktopAndroidBridge standIn;
  return g_bridge != nullptr ? *g_bridge : standIn;
}

void AndroidBridge::Install(AndroidBridge* bridge) {
  g_bridge = bridge;
}

std::unique_ptr<JavaObject> DesktopAndroidBridge::FindClass(std::string_view className) {
  // The class object gets its own copy of the fixed name, so it stays usable after the bridge is
  // gone.
  if (className == "java.util.Locale") return std::make_unique<JavaLocaleClass>(localeName_);
  throw JavaError("java.lang.ClassNotFoundException: " + std::string(className));
}

}  // namespace Platform
