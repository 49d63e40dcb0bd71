#include "platform/device/system_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace Platform {
namespace {

// Sets the locale variables for one test and puts the old values back afterwards.
class LocaleEnvironment : public ::testing::Test {
 protected:
  static constexpr const char* kNames[] = {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"};

  void SetUp() override {
    for (const char* name : kNames) {
      // A name missing from saved_ means the variable was unset, which TearDown must restore too;
      // an empty value is kept as a value.
      if (const char* value = std::getenv(name)) saved_[name] = value;
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (const char* name : kNames) {
      auto found = saved_.find(name);
      if (found != saved_.end()) {
        setenv(name, found->second.c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
    // The overrides outlive the test object, so one left set would decide the language in later
    // tests.
    SetDeviceLocaleOverride(std::nullopt);
    SetSystemLanguageOverride(std::nullopt);
  }
  // A null value leaves the variable as it is; it does not unset it.
  static void Set(const char* name, const char* value) {
    if (value != nullptr) setenv(name, value, 1);
  }

 private:
  std::map<std::string, std::string> saved_;
};

struct LocaleCase {
  const char* locale;
  SystemLanguage expected;
};

// The rows cover both separators, encodings, modifiers, old language codes and swapped letter
// case. A valid locale whose language has no enum value, such as ms_MY, gives Unknown, while C and
// POSIX count as English.
TEST(SystemLanguageFromLocale, NamesTheLanguageOfEachLocaleSpelling) {
  const LocaleCase cases[] = {
      {"de_DE.UTF-8", SystemLanguage::German},
      {"en_US", SystemLanguage::English},
      {"ja_JP.UTF-8", SystemLanguage::Japanese},
      {"pt_PT.UTF-8", SystemLanguage::Portuguese},
      {"pt-BR", SystemLanguage::Portuguese},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"zh-Hans-HK", SystemLanguage::ChineseSimplified},  // the script outranks the region
      {"zh_CN.GB18030", SystemLanguage::ChineseSimplified},
      {"zh", SystemLanguage::ChineseSimplified},
      {"nb_NO", SystemLanguage::Norwegian},
      {"sr_RS@latin", SystemLanguage::SerboCroatian},
      {"iw_IL", SystemLanguage::Hebrew},
      {"ES_es", SystemLanguage::Spanish},
      {"ms_MY.UTF-8", SystemLanguage::Unknown},
      {"fil_PH", SystemLanguage::Unknown},
      {"C", SystemLanguage::English},
      {"C.UTF-8", SystemLanguage::English},
      {"POSIX", SystemLanguage::English},
  };
  for (const LocaleCase& c : cases) {
    EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.expected) << c.locale;
  }
}

struct EnvironmentCase {
  const char* lang;
  const char* lcAll;
  SystemLanguage language;
  const char* localeName;
};

TEST_F(LocaleEnvironment, DeviceLanguageFollowsSdlThenThePosixLocale) {
  const EnvironmentCase cases[] = {
      {"ja_JP.UTF-8", nullptr, SystemLanguage::Japanese, "ja-JP"},
      {"tr_TR.UTF-8", nullptr, SystemLanguage::Turkish, "tr-TR"},
      {"ms_MY.UTF-8", nullptr, SystemLanguage::Unknown, "ms-MY"},
      // SDL answers nothing for the C locale and ignores LC_ALL; the POSIX locale does not.
      {"C.UTF-8", "zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "zh-TW"},
      {"C.UTF-8", nullptr, SystemLanguage::English, "en"},
      {nullptr, nullptr, SystemLanguage::English, "en"},
  };
  for (const EnvironmentCase& c : cases) {
    // Cleared for each row because Set skips null: otherwise the zh_TW value of LC_ALL would leak
    // into the row after it.
    unsetenv("LANG");
    unsetenv("LC_ALL");
    Set("LANG", c.lang);
    Set("LC_ALL", c.lcAll);
    const std::string label =
        std::string(c.lang ? c.lang : "-") + " / " + (c.lcAll ? c.lcAll : "-");
    EXPECT_EQ(GetSystemLanguage(), c.language) << label;
    EXPECT_EQ(DeviceLocaleName(), c.localeName) << label;
  }
}

// Variables are added from weakest to strongest without clearing the earlier ones, so each new
// answer shows that the later variable wins: LANG, LC_MESSAGES, LC_ALL, then LANGUAGE.
TEST_F(LocaleEnvironment, PosixLocaleResolvesAsSetlocaleAndGettextDo) {
  Set("LANG", "de_DE.UTF-8");
  EXPECT_EQ(PosixLocaleName(), "de_DE.UTF-8");
  Set("LC_MESSAGES", "fr_FR.UTF-8");
  EXPECT_EQ(PosixLocaleName(), "fr_FR.UTF-8");
  Set("LC_ALL", "it_IT.UTF-8");
  EXPECT_EQ(PosixLocaleName(), "it_IT.UTF-8");
  // LANGUAGE is a colon-separated list of preferences; the first entry is the answer.
  Set("LANGUAGE", "pt_BR:en");
  EXPECT_EQ(PosixLocaleName(), "pt_BR");
  Set("LC_ALL", "C.UTF-8");  // LANGUAGE does not apply under the C locale
  EXPECT_EQ(PosixLocaleName(), "C.UTF-8");
}

TEST_F(LocaleEnvironment, OverridesTakeThePlaceOfTheDeviceSetting) {
  Set("LANG", "en_GB.UTF-8");
  SetDeviceLocaleOverride("ms-MY");
  // The enum has no value for this language, yet the locale name and the Java language code below
  // still carry it.
  EXPECT_EQ(GetSystemLanguage(), SystemLanguage::Unknown);
  EXPECT_EQ(DeviceLocaleName(), "ms-MY");
  auto locale =
      AndroidBridge::Current().FindClass("java.util.Locale")->CallStaticObject("getDefault");
  EXPECT_EQ(locale->CallString("getLanguage"), "ms");

  // The locale override is still ms-MY here, so the language override is shown to outrank it.
  SetSystemLanguageOverride(SystemLanguage::Chinese);
  EXPECT_EQ(GetSystemLanguage(), SystemLanguage::Chinese);

  // With both overrides gone the answer comes from LANG again: en_GB.UTF-8 loses its encoding and
  // becomes en-GB.
  SetSystemLanguageOverride(std::nullopt);
  SetDeviceLocaleOverride(std::nullopt);
  EXPECT_EQ(GetSystemLanguage(), SystemLanguage::English);
  EXPECT_EQ(DeviceLocaleName(), "en-GB");
}

std::string DefaultLanguage(AndroidBridge& bridge) {
  return bridge.FindClass("java.util.Locale")
      ->CallStaticObject("getDefault")
      ->CallString("getLanguage");
}

TEST_F(LocaleEnvironment, DesktopJavaLocaleAnswersThePosixLanguageCode) {
  DesktopAndroidBridge bridge;
  Set("LANG", "ms_MY.UTF-8");
  EXPECT_EQ(DefaultLanguage(bridge), "ms");
  // The same bridge object must follow this change, so the locale may not be cached when the
  // bridge is built.
  Set("LANG", "C.UTF-8");
  EXPECT_EQ(DefaultLanguage(bridge), "en");
  // A locale given to the constructor outranks LANG, which is still C.UTF-8.
  DesktopAndroidBridge fixed("fil_PH");
  EXPECT_EQ(DefaultLanguage(fixed), "fil");
}

TEST(DesktopAndroidBridge, UnknownClassesAndMethodsRaiseJavaErrors) {
  DesktopAndroidBridge bridge;
  EXPECT_THROW(bridge.FindClass("android.os.Build"), JavaError);
  auto localeClass = bridge.FindClass("java.util.Locale");
  // The class itself is found; the error comes from the call of a method it does not offer.
  EXPECT_THROW(localeClass->CallStaticObject("getAvailableLocales"), JavaError);
  EXPECT_THROW(localeClass->CallStaticObject("getDefault")->CallString("getCountryName"),
               JavaError);
}

}  // namespace
}  // namespace Platform
