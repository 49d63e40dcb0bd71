// Captions as every window sets them: the style first, then the key's text in upper case by
// the device's culture.
#pragma once

#include <string_view>

#include "platform/text/upper_case.h"
#include "platform/ui/text_label.h"
#include "utilities/localization/text_style.h"
#include "utilities/manager/manager.h"

namespace Scenes::Game::UI {

inline void SetCaption(Platform::TextLabel& label, std::string_view key,
                       ::Utilities::Localization::TextStyle style) {
  auto& localization = *::Utilities::Manager::Manager::S->LocalizationManager;
  localization.ApplyStyle(label, style);
  label.text = Platform::ToUpper(localization.Get(key));
}

inline void PlayClick() { ::Utilities::Manager::Manager::S->SoundManager->PlayButtonClick(); }

}  // namespace Scenes::Game::UI
