// Captions as every window sets them: the text style first, then the key's text in upper case
// by the device's culture. And the click that every button and toggle handler plays first.
#pragma once

#include <string_view>

#include "platform/text/upper_case.h"
#include "platform/ui/text_label.h"
#include "utilities/localization/text_style.h"
#include "utilities/manager/manager.h"

namespace Utilities::UI::Kit {

inline void SetCaption(Platform::TextLabel& label, std::string_view key,
                       Localization::TextStyle style) {
  auto& localization = *Manager::Manager::S->LocalizationManager;
  localization.ApplyStyle(label, style);
  label.text = Platform::ToUpper(localization.Get(key));
}

inline void PlayClick() {
  Manager::Manager::S->SoundManager->PlayButtonClick();
}

}  // namespace Utilities::UI::Kit
