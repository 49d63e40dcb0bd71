/*
 * Checks how the game settles on a language and finds its texts: from the device language, the
 * Java locale or a locale name to a language, and from there to the JSON resources. The language
 * overrides, the installed bridge and the TESSELLARY_ASSETS variable belong to the process, so the
 * fixture undoes them after each test. Tests that damage a resource first make a private copy of
 * the assets folder, which the variable then points to, and only then edit files in it. The last
 * test reads the real resources and checks their contents, down to the width of captions.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/device/system_language.h"
#include "platform/errors/contract.h"
#include "platform/errors/errors.h"
#include "platform/log/log.h"
#include "utilities/localization/language_detector.h"
#include "utilities/localization/localization_library.h"
#include "utilities/localization/localization_manager.h"
#include "utilities/localization/text_key.h"

namespace Utilities::Localization {
namespace {

using Platform::SystemLanguage;

// Puts the device language, the Java bridge and the assets folder back after every test.
class Localization : public ::testing::Test {
 protected:
  // The value is copied into a string because the pointer from getenv may not survive a later
  // setenv. When the variable is not set, savedAssets_ stays empty, which TearDown needs to tell
  // "unset" from "set to an empty text".
  void SetUp() override {
    if (const char* value = std::getenv("TESSELLARY_ASSETS")) savedAssets_ = value;
  }
  void TearDown() override {
    Platform::SetSystemLanguageOverride(std::nullopt);
    Platform::SetDeviceLocaleOverride(std::nullopt);
    // The bridges are locals of the test bodies and are gone by now, so a pointer left installed
    // would lead the next test to a destroyed object.
    Platform::AndroidBridge::Install(nullptr);
    if (savedAssets_) {
      setenv("TESSELLARY_ASSETS", savedAssets_->c_str(), 1);
    } else {
      unsetenv("TESSELLARY_ASSETS");
    }
    // With an error code, a folder that cannot be removed does not throw out of TearDown. folder_
    // is empty for tests that never called MakeAssetsFolder.
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

  // An assets folder of its own holding copies of the real resources; tests then break one.
  std::filesystem::path MakeAssetsFolder() {
    // The process id and the test's name keep runs side by side apart: process 4321 gets a folder
    // such as tessellary-loc-4321-ValidationStopsAtTheFirstMissingKey.
    folder_ = std::filesystem::temp_directory_path() /
              ("tessellary-loc-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_ / "localization");
    // Overwriting matters when a folder of the same name was left by an earlier run: its damaged
    // resources are replaced by good ones instead of making the copy fail.
    std::filesystem::copy(std::filesystem::path(TESSELLARY_SOURCE_ASSETS) / "localization",
                          folder_ / "localization",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    setenv("TESSELLARY_ASSETS", folder_.c_str(), 1);
    return folder_;
  }
  // Replaces the whole resource. The temporary stream closes at the end of the statement, so the
  // text is on file before the test goes on. Call MakeAssetsFolder first: with folder_ empty the
  // path would be relative to the working directory.
  void WriteResource(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / "localization" / (name + ".json"), std::ios::trunc) << text;
  }
  // Parses the resource, drops one key and writes the rest back. The input stream is a temporary
  // that closes after the parse, before WriteResource truncates the same file. Erasing a key that
  // is not there changes nothing, so a misspelt key leaves the resource intact.
  void RemoveKey(const std::string& name, const std::string& key) {
    const auto path = folder_ / "localization" / (name + ".json");
    nlohmann::json json = nlohmann::json::parse(std::ifstream(path));
    json.erase(key);
    WriteResource(name, json.dump());
  }

 private:
  std::optional<std::string> savedAssets_;
  std::filesystem::path folder_;
};

// A bridge with no Java runtime behind it.
class MissingJavaRuntime : public Platform::AndroidBridge {
 public:
  // Fails at the class lookup, the start of a Java query. The message comes back word for word in
  // the log line that the fallback test expects.
  std::unique_ptr<Platform::JavaObject> FindClass(std::string_view) override {
    throw Platform::JavaError("no Java runtime");
  }
};

struct DetectionCase {
  SystemLanguage device;
  const char* javaLocale;  // what the Java default locale says, for an unknown device language
  Languages expected;
};

TEST_F(Localization, DeviceLanguageMapsToTheGameLanguage) {
  // Several rows pair a device language with a locale that would mislead. Indonesian with "ms_MY"
  // must give English, not Malay, which proves that a known device language never consults Java.
  // Portuguese becomes the Brazilian texts even with "pt_PT", and languages without texts, such as
  // Russian and Dutch, end in English.
  const DetectionCase cases[] = {
      {SystemLanguage::English, "en", Languages::english},
      {SystemLanguage::Chinese, "zh", Languages::chinese},
      {SystemLanguage::ChineseSimplified, "zh", Languages::chinese},
      {SystemLanguage::ChineseTraditional, "zh", Languages::chinese},
      {SystemLanguage::Japanese, "ja", Languages::japanese},
      {SystemLanguage::Korean, "ko", Languages::korean},
      {SystemLanguage::German, "de", Languages::german},
      {SystemLanguage::French, "fr", Languages::french},
      {SystemLanguage::Italian, "it", Languages::italian},
      {SystemLanguage::Spanish, "es", Languages::spanish},
      {SystemLanguage::Portuguese, "pt_PT", Languages::brazilian_portuguese},
      {SystemLanguage::Russian, "ru", Languages::english},
      {SystemLanguage::Dutch, "nl", Languages::english},
      // Only an unknown device language asks the Java locale; Malay is the one it can find.
      {SystemLanguage::Unknown, "ms_MY", Languages::malay},
      {SystemLanguage::Unknown, "fil_PH", Languages::english},
      {SystemLanguage::Indonesian, "ms_MY", Languages::english},
  };
  for (const DetectionCase& c : cases) {
    Platform::DesktopAndroidBridge bridge(c.javaLocale);
    Platform::AndroidBridge::Install(&bridge);
    Platform::SetSystemLanguageOverride(c.device);
    EXPECT_EQ(LanguageDetector::GetSystemLanguage(), c.expected)
        << static_cast<int>(c.device) << " / " << c.javaLocale;
    // The bridge dies at the end of this round, so it is uninstalled first. The check above is an
    // EXPECT, which carries on after a failure, so this line is still reached.
    Platform::AndroidBridge::Install(nullptr);
  }
}

// A language chosen on the command line: a code the game has texts for, with or without a
// region or script, or none.
TEST_F(Localization, ALocaleNameGivesTheGameLanguageOrNone) {
  // Letter case and whatever follows the language code are ignored, so "DE_de.UTF-8" is German,
  // but the code itself must match as a whole: "msx" is not Malay although it starts with "ms". An
  // unsupported code gives no language here, not the English that GetSystemLanguage falls back to,
  // so the caller can tell a bad choice from a choice of English.
  const std::pair<const char*, std::optional<Languages>> cases[] = {
      {"en", Languages::english},
      {"de", Languages::german},
      {"DE_de.UTF-8", Languages::german},
      {"pt-BR", Languages::brazilian_portuguese},
      {"zh-Hant", Languages::chinese},
      {"ja", Languages::japanese},
      {"ms", Languages::malay},
      {"ms_MY", Languages::malay},
      {"ru", std::nullopt},
      {"xx", std::nullopt},
      {"", std::nullopt},
      {"msx", std::nullopt},
  };
  for (const auto& [code, expected] : cases)
    EXPECT_EQ(LanguageDetector::LanguageOfLocale(code), expected) << code;
}

// The command line's choice reaches the texts through the device locale, Malay included (which
// only the Java locale names).
TEST_F(Localization, ADeviceLocaleOverrideChoosesTheTexts) {
  // Each override simply replaces the one before, and TearDown clears the last. The pairs deduce
  // to the same type, const char* with Languages, which the braced list needs.
  for (const auto& [code, expected] :
       {std::pair{"ms", Languages::malay}, std::pair{"fr-CA", Languages::french},
        std::pair{"ko", Languages::korean}}) {
    Platform::SetDeviceLocaleOverride(code);
    EXPECT_EQ(LanguageDetector::GetSystemLanguage(), expected) << code;
  }
}

TEST_F(Localization, FailedJavaQueryIsLoggedAndFallsBackToEnglish) {
  MissingJavaRuntime bridge;
  Platform::AndroidBridge::Install(&bridge);
  // Only the unknown language leads to the Java query, so without this line the bridge would never
  // be asked and nothing would be logged.
  Platform::SetSystemLanguageOverride(SystemLanguage::Unknown);
  Platform::LogCapture log;
  EXPECT_EQ(LanguageDetector::GetSystemLanguage(), Languages::english);
  // Comparing the whole list also proves that the failure is logged once and that nothing else is
  // logged at this level.
  EXPECT_EQ(log.Messages(Platform::LogLevel::Info),
            std::vector<std::string>{"Unable to fetch language: no Java runtime"});
}

TEST_F(Localization, LookupUsesTheLanguageOfTheFirstCallForTheWholeRun) {
  Platform::SetSystemLanguageOverride(SystemLanguage::German);
  LocalizationLibrary library;
  LocalizationManager manager;
  manager.Library = &library;
  EXPECT_EQ(manager.Get(TextKey::BEST_TIME), "Bestzeit");

  // The manager keeps German although the device now says French. The French texts can still be
  // read from the library directly, so what is fixed is the manager's choice of language, not what
  // the library can deliver.
  Platform::SetSystemLanguageOverride(SystemLanguage::French);
  EXPECT_EQ(manager.Get(TextKey::BEST_TIME), "Bestzeit");
  EXPECT_EQ(library.GetTextDict(Languages::french).at("best_time"), "Meilleur temps");
}

TEST_F(Localization, MissingKeyFailsWithoutFallback) {
  Platform::SetSystemLanguageOverride(SystemLanguage::English);
  LocalizationLibrary library;
  try {
    // The key "best_time" exists, so only the capital letter makes this lookup fail. The error
    // must carry the key as it was asked for.
    library.Get("Best_time");
    FAIL() << "a key that differs in case is not found";
  } catch (const Platform::KeyNotFoundError& error) {
    EXPECT_EQ(error.Key(), "Best_time");
  }
  // This temporary manager was never given a Library, so the failure is a broken contract and not
  // a missing key.
  EXPECT_THROW(LocalizationManager{}.Get(TextKey::APP_NAME), Platform::ContractError);
}

TEST_F(Localization, LanguageOutsideTheEnumerationIsOutOfRange) {
  LocalizationLibrary library;
  try {
    // Ten languages exist, and the number 10 is none of them. The error must report it under the
    // parameter's name.
    library.GetTextDict(static_cast<Languages>(10));
    FAIL() << "expected ArgumentOutOfRangeError";
  } catch (const Platform::ArgumentOutOfRangeError& error) {
    EXPECT_EQ(error.ParamName(), "lang");
    EXPECT_EQ(error.ActualValue(), "10");
  }
}

TEST_F(Localization, ValidationStopsAtTheFirstMissingKey) {
  MakeAssetsFolder();
  RemoveKey("french", "quit");
  LocalizationLibrary library;
  Platform::LogCapture log;
  // French is already broken here, so this passes only if the check of a single language leaves
  // the others alone.
  EXPECT_NO_THROW(library.ValidateJSON(Languages::german));
  try {
    library.ValidateJSON();
    FAIL() << "expected the missing key to stop the check";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "JSON for language french does not contain key quit");
  }
  // The success line must not appear when the check was cut short by the exception.
  EXPECT_FALSE(log.Contains(Platform::LogLevel::Info, "All JSON are valid."));

  // French still lacks its key, so two languages are broken and the message shows which is checked
  // first. The library is the same one as before, so it must notice an edit made after its earlier
  // check.
  RemoveKey("english", "to_menu");
  try {
    library.ValidateJSON();
    FAIL() << "expected english, the first language, to fail first";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "JSON for language english does not contain key to_menu");
  }
}

TEST_F(Localization, ResourceThatIsNotAnObjectOfStringsFailsInTheReader) {
  MakeAssetsFolder();
  LocalizationLibrary library;
  // In turn: an array of pairs where an object belongs, a number where a text belongs, and an
  // object that is never closed. The first two are type errors and the last is a parse error, so
  // the test catches the base class they share.
  for (const char* text : {R"([["app_name", "Tessellary"]])", R"({"app_name": 3})", "{"}) {
    WriteResource("korean", text);
    EXPECT_THROW(library.GetTextDict(Languages::korean), nlohmann::json::exception) << text;
  }
}

// Terminal width of a text: CJK and other wide characters take two columns.
int DisplayWidth(const std::string& utf8) {
  int width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the length of the sequence. The text must be well-formed UTF-8, since
    // the bytes that follow are read without a check.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For the bytes E6 9C AC this gives 6, then 0x19C, then 0x672C, a Han character of
    // two columns.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k)
      code = (code << 6) | (utf8[i + k] & 0x3F);
    // A coarse limit: anything from U+1100 up counts as wide, even a curly apostrophe (U+2019). It
    // errs towards reporting a caption as too long.
    width += code >= 0x1100 ? 2 : 1;
    i += length;
  }
  return width;
}

TEST_F(Localization, RealResourcesHoldEveryKeyWithTextsThatFit) {
  LocalizationLibrary library;
  Platform::LogCapture log;
  library.ValidateJSON();
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "All JSON are valid."));

  // Texts shown as written (the placeholder, the completion message, the rating prompt, and the
  // unused best time); every other text is an upper-case caption.
  const std::set<std::string_view> shownAsWritten = {TextKey::ENTER_TEXT,
                                                     TextKey::BEST_TIME,
                                                     TextKey::CONGRATULATIONS_REGULAR,
                                                     TextKey::CONGRATULATIONS_BEST,
                                                     TextKey::NOTIFICATION_RATE_TITLE,
                                                     TextKey::NOTIFICATION_RATE_BODY,
                                                     TextKey::NOTIFICATION_RATE_NEGATIVE,
                                                     TextKey::NOTIFICATION_RATE_POSITIVE,
                                                     TextKey::PICTURE_NOT_OPENED,
                                                     TextKey::PICTURE_TOO_LARGE,
                                                     TextKey::PICTURE_NOT_FOUND,
                                                     TextKey::NO_FILE_DIALOG,
                                                     TextKey::PAGE_CLOSED,
                                                     TextKey::OPENING_PICTURE,
                                                     TextKey::PUZZLE_DELETED,
                                                     TextKey::BOARD_CLEARED,
                                                     TextKey::SAVE_FAILED,
                                                     TextKey::SAVE_FAILED_NO_SPACE,
                                                     TextKey::SAVE_FAILED_READ_ONLY,
                                                     TextKey::SAVE_KEPT_ASIDE,
                                                     TextKey::SAVE_PARTLY_KEPT_ASIDE,
                                                     TextKey::SAVE_NOT_OPENED,
                                                     TextKey::DATA_FOLDER_NOT_LOCKED,
                                                     TextKey::ALREADY_RUNNING,
                                                     TextKey::NO_PUZZLES_YET,
                                                     TextKey::PIECES_NOT_IN_PLACE,
                                                     TextKey::PIECE_NOT_IN_PLACE,
                                                     TextKey::TRAY_NO_EDGES_LEFT,
                                                     TextKey::TRAY_NO_INSIDE_LEFT};
  // A caption wider than this would shrink the fitted size of every label in its group.
  constexpr int kMaxCaptionWidth = 24;
  for (Languages lang : kAllLanguages) {
    const TextDictionary texts = library.GetTextDict(lang);
    EXPECT_EQ(texts.at("app_name"), "Tessellary") << LanguageName(lang);
    // The keys come from two lists, and both are held to the same rules in each language.
    std::vector<std::string_view> keys(TextKey::GetAllKeys().begin(), TextKey::GetAllKeys().end());
    keys.insert(keys.end(), TextKey::GetAddedKeys().begin(), TextKey::GetAddedKeys().end());
    for (std::string_view key : keys) {
      // Fatal, because the lookup on the next line needs the key to be there.
      ASSERT_TRUE(texts.contains(key)) << LanguageName(lang) << "." << key;
      const std::string& text = texts.at(std::string(key));
      const std::string where = std::string(LanguageName(lang)) + "." + std::string(key);
      // Fatal as well: front() and back() below are undefined on an empty text.
      ASSERT_FALSE(text.empty()) << where;
      // The completion window adds its own blanks and line break around the texts.
      EXPECT_TRUE(text.front() != ' ' && text.back() != ' ' && text.find('\n') == std::string::npos)
          << where;
      // The screen reader's words are spoken, never drawn.
      if (!shownAsWritten.contains(key) && !key.starts_with("reader_")) {
        // The limit of 24 columns leaves room for 24 Latin letters but only 12 Han characters.
        EXPECT_LE(DisplayWidth(text), kMaxCaptionWidth) << where << ": " << text;
      }
    }
  }
}

}  // namespace
}  // namespace Utilities::Localization
