// The screen reader's words for a button or switch of the scene tree: its name from the text it
// shows (or, for one that shows only an icon, from what the icon means), and its kind and state.
#pragma once

#include <optional>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/device/screen_reader.h"
#include "utilities/accessibility/spoken_text.h"
#include "utilities/localization/languages.h"

namespace Utilities::Accessibility {

// The texts of the game's language (the localization service's).
Texts GameTexts();

// The focus a screen reader is given for `control`: null when it is no button or switch.
std::optional<Platform::ScreenReader::Focus> DescribeControlObject(
    const Platform::SceneObject& control, const Texts& texts);

// DescribeControlObject for the control focused frame after frame: described again only when
// the control, or the state of a switch, changes.
class ControlFocusCache {
 public:
  std::optional<Platform::ScreenReader::Focus> Describe(const Platform::SceneObject& control,
                                                        const Texts& texts);

 private:
  Platform::Ref<const Platform::SceneObject> object_;
  int state_ = -1;
  std::optional<Platform::ScreenReader::Focus> focus_;
};

// The BCP 47 tag of a language ("pt-BR").
std::string LanguageTag(Localization::Languages language);

}  // namespace Utilities::Accessibility
