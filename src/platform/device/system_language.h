// The device language and locale as the platform reports them, and the desktop stand-in for the
// bridge through which Android code asks the Java runtime for its default locale.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Platform {

// The languages the platform can name. Anything else (Malay, Filipino, Persian, ...) is Unknown.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Hindi,
  Unknown,
};

// The device language: SDL's first preferred locale, else the POSIX locale; the C locale (and no
// locale at all) reads as English. Asked afresh on every call, so a change shows at once.
SystemLanguage GetSystemLanguage();

// The language a locale name stands for: "de_DE.UTF-8", "pt-BR", "zh_TW", "zh-Hant-HK", "C".
// Chinese is split by script, or by region when no script is given (TW, HK, MO are Traditional).
SystemLanguage SystemLanguageFromLocale(std::string_view localeName);

// The device locale as a BCP-47 style tag ("de-DE", "tr-TR", "en"), for locale-aware casing.
std::string DeviceLocaleName();

// The POSIX locale that message texts follow, resolved as setlocale and gettext do: LC_ALL, then
// LC_MESSAGES, then LANG, with LANGUAGE's first entry taking over unless that locale is C.
// Empty when none is set.
std::string PosixLocaleName();

// Pretends the device is set to `localeName` (e.g. "ms-MY"): GetSystemLanguage, DeviceLocaleName
// and the desktop Java bridge all follow it. std::nullopt returns to the real device.
void SetDeviceLocaleOverride(std::optional<std::string> localeName);

// Pins what GetSystemLanguage reports, whatever the locale says. std::nullopt removes the pin.
void SetSystemLanguageOverride(std::optional<SystemLanguage> language);

// A failure raised on the Java side of the bridge (no such class or method, or no runtime).
class JavaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An object or class on the Java side. Calls that fail throw JavaError.
class JavaObject {
 public:
  virtual ~JavaObject() = default;
  // Calls a static method of this class that returns an object.
  virtual std::unique_ptr<JavaObject> CallStaticObject(std::string_view method) const = 0;
  // Calls a method of this object that takes no argument and returns a string.
  virtual std::string CallString(std::string_view method) const = 0;
};

// The bridge to the Java runtime, reached through AndroidBridge::Current().
class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;
  // The class of that fully qualified name, e.g. "java.util.Locale".
  virtual std::unique_ptr<JavaObject> FindClass(std::string_view className) = 0;

  // The installed bridge, or the desktop stand-in when none is installed.
  static AndroidBridge& Current();
  // Installs a bridge (not owned; it must outlive its use). nullptr restores the stand-in.
  static void Install(AndroidBridge* bridge);
};

// The desktop stand-in: knows java.util.Locale only, whose default locale is the device locale
// (the override, else the POSIX locale). getLanguage answers the lower-case language code, as Java
// does ("ms" for ms_MY.UTF-8, "en" for the C locale). Anything else throws JavaError.
class DesktopAndroidBridge : public AndroidBridge {
 public:
  DesktopAndroidBridge() = default;
  // A stand-in whose default locale is fixed to `localeName`.
  explicit DesktopAndroidBridge(std::string localeName) : localeName_(std::move(localeName)) {}
  std::unique_ptr<JavaObject> FindClass(std::string_view className) override;

 private:
  std::optional<std::string> localeName_;
};

}  // namespace Platform
