/*
 * Takes a snapshot of the language state when the listener is made and compares a fresh one with
 * it after each test. On a difference it clears both overrides, restores the locale variables and
 * records a failure naming the test, so the next test starts from the first snapshot's state
 * again.
 */
#include "support/language_guard.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/device/system_language.h"

namespace TestSupport {
namespace {

// The locale variables the device language is read from.
constexpr std::array<const char*, 4> kLocaleVariables = {"LANG", "LANGUAGE", "LC_ALL",
                                                         "LC_MESSAGES"};

struct Language {
  std::array<std::optional<std::string>, kLocaleVariables.size()> variables;
  std::string locale;
  Platform::SystemLanguage language = Platform::SystemLanguage::Unknown;

  static Language Now() {
    Language now;
    for (std::size_t i = 0; i < kLocaleVariables.size(); ++i)
      if (const char* value = std::getenv(kLocaleVariables[i])) now.variables[i] = value;
    // Read through the platform, so an override shows up here even when no variable changed.
    now.locale = Platform::DeviceLocaleName();
    now.language = Platform::GetSystemLanguage();
    return now;
  }
  bool operator==(const Language&) const = default;
};

class LanguageGuard : public ::testing::EmptyTestEventListener {
 public:
  LanguageGuard() : start_(Language::Now()) {}

  void OnTestEnd(const ::testing::TestInfo& test) override {
    const Language left = Language::Now();
    if (left == start_) return;
    Platform::SetDeviceLocaleOverride(std::nullopt);
    Platform::SetSystemLanguageOverride(std::nullopt);
    for (std::size_t i = 0; i < kLocaleVariables.size(); ++i) {
      // A variable that was unset must be removed again: setting it to an empty text would still
      // count as a change, since the snapshot tells unset from empty.
      if (start_.variables[i]) {
        setenv(kLocaleVariables[i], start_.variables[i]->c_str(), 1);
      } else {
        unsetenv(kLocaleVariables[i]);
      }
    }
    ADD_FAILURE() << test.test_suite_name() << "." << test.name()
                  << " leaves the device language changed (locale " << left.locale << ", was "
                  << start_.locale << "): put it back when the test ends";
  }

 private:
  Language start_;
};

}  // namespace

::testing::TestEventListener* NewLanguageGuardListener() {
  return new LanguageGuard();
}

}  // namespace TestSupport
