/*
 * Asks the navigator on each update which object has the focus, has it described through the
 * cache, and passes the result on only when role or words differ from what was last shown. The
 * language is set once on creation, together with the function that ends sentences in that
 * language's way.
 */
#include "utilities/accessibility/focus_reader.h"

#include "platform/device/screen_reader.h"
#include "utilities/accessibility/control_words.h"
#include "utilities/accessibility/sentences.h"
#include "utilities/localization/language_detector.h"

namespace Utilities::Accessibility {

void FocusReader::OnCreate() {
  const Localization::Languages language = Localization::LanguageDetector::GetSystemLanguage();
  Platform::ScreenReader::SetLanguage(LanguageTag(language), [language](const std::string& words) {
    return RunOn(language, words);
  });
}

void FocusReader::OnUpdate() {
  const Platform::SceneObject* focused = Navigator ? Navigator->Focused() : nullptr;
  const auto focus = focused ? controls_.Describe(*focused, GameTexts()) : std::nullopt;
  if (!focus) {
    // Only a focus this reader showed is taken back: the play screen's keys show their own.
    if (shown_) Platform::ScreenReader::ClearFocus();
    // Makes the next focus count as new, even if it is the same control with the same words.
    shown_ = false;
    last_.clear();
    return;
  }
  const std::string key = std::to_string(static_cast<int>(focus->role)) + focus->spoken;
  if (shown_ && key == last_) return;
  Platform::ScreenReader::ShowFocus(*focus);
  shown_ = true;
  last_ = key;
}

FocusReader& AddFocusReader(Platform::FocusNavigator& navigator) {
  FocusReader& reader = navigator.Owner().AddComponent<FocusReader>();
  // Set after AddComponent has returned, so OnCreate cannot rely on it; OnUpdate copes with its
  // absence.
  reader.Navigator = &navigator;
  return reader;
}

}  // namespace Utilities::Accessibility
