/*
 * Turns a scene object into what the screen reader is given: role, state, name and the whole
 * sentence. The component on the object decides the kind, the name comes from a table for icon
 * controls or from the labels shown, and DescribeControl puts both into the translated pattern.
 * Naming walks the tree and searches the text tables, so ControlFocusCache repeats it only when
 * the control or its state differs from the last call.
 */
#include "utilities/accessibility/control_words.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/text/upper_case.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "utilities/localization/localization_manager.h"
#include "utilities/localization/text_key.h"
#include "utilities/manager/manager.h"

namespace Utilities::Accessibility {
namespace {
using Key = Localization::TextKey;

// The controls that show an icon and no text, by object name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kIconNames = {{
    {"SettingsButton", Key::SETTINGS},
    {"LeftButton", Key::READER_PREVIOUS_PAGE},
    {"RightButton", Key::READER_NEXT_PAGE},
    {"ReduceButton", Key::READER_ZOOM_OUT},
    {"AugmentButton", Key::READER_ZOOM_IN},
    {"BoxLookButton", Key::READER_WHOLE_PICTURE},
    {"LoadButton", Key::READER_PLAY},
    {"DeleteButton", Key::READER_DELETE},
    {"CloseButton", Key::READER_CLOSE},
    {"FullscreenButton", Key::READER_FULLSCREEN},
    {"TableEvening", Key::READER_TABLE_EVENING},
    {"TableForest", Key::READER_TABLE_FOREST},
    {"TableWine", Key::READER_TABLE_WINE},
    {"TableMist", Key::READER_TABLE_MIST},
}};

// The same three components DescribeControlObject knows. CollectTexts stops at such objects, so a
// control type added in one place belongs in the other as well.
bool IsControl(const Platform::SceneObject& object) {
  return object.GetComponent<Platform::Button>() != nullptr ||
         object.GetComponent<Platform::Toggle>() != nullptr ||
         object.GetComponent<Platform::Slider>() != nullptr;
}

// A caption as the text tables write it rather than in the capitals it is shown in: a screen
// reader may spell out a word in capitals letter by letter.
std::string AsWritten(const std::string& shown, const Texts& texts) {
  // Finds the first table text whose capitals equal the caption: "SETTINGS" gives back "Settings".
  // A text that is itself written in capitals equals the caption and is passed over, and if
  // nothing else matches, the caption is returned as shown. The search may translate each key,
  // which makes it the costly part of naming.
  for (const auto& keys : {Key::GetAllKeys(), Key::GetAddedKeys()})
    for (std::string_view key : keys)
      if (std::string text = texts(key); text != shown && Platform::ToUpper(text) == shown)
        return text;
  return shown;
}

// The shown texts under `object`, in tree order, leaving out those of other controls.
void CollectTexts(const Platform::SceneObject& object, const Platform::SceneObject& self,
                  const Texts& texts, std::string& out) {
  for (const auto& child : object.Children()) {
    // Inactive children are left out with all they contain, and so are other controls. `self` is
    // exempt because a walk that starts at its parent meets it as a child.
    if (!child->ActiveSelf() || (child.get() != &self && IsControl(*child))) continue;
    if (const auto* label = child->GetComponent<Platform::TextLabel>();
        label != nullptr && label->Enabled() && !label->text.empty()) {
      if (!out.empty()) out += ", ";
      out += AsWritten(label->text, texts);
    }
    // Goes deeper even when this child had no usable label, since the text often sits further
    // down.
    CollectTexts(*child, self, texts, out);
  }
}

// Tries the icon table, then the preset pictures, then the control's own labels, then those of its
// parent. The table comes first, so a listed object keeps its fixed name even if it also shows
// text. The result is empty when none of them gives a name.
std::string ControlName(const Platform::SceneObject& control, const Texts& texts) {
  const std::string& name = control.Name();
  for (const auto& [objectName, key] : kIconNames)
    if (name == objectName) return texts(key);
  // The preset pictures of the picture choice: "Preset1"...
  if (name.starts_with("Preset") && name.size() > 6)
    return FillIn(texts(Key::READER_PICTURE), {std::string_view(name).substr(6)});
  std::string shown;
  CollectTexts(control, control, texts, shown);
  // A switch names itself by the row it stands in.
  if (shown.empty() && control.Parent() != nullptr)
    CollectTexts(*control.Parent(), control, texts, shown);
  return shown;
}
}  // namespace

Texts GameTexts() {
  // The manager is looked up at each call, so it has to exist when a text is asked for, not yet
  // when the function is made.
  return [](std::string_view key) { return Manager::Manager::S->LocalizationManager->Get(key); };
}

std::optional<Platform::ScreenReader::Focus> DescribeControlObject(
    const Platform::SceneObject& control, const Texts& texts) {
  using Platform::ScreenReader::Role;
  Platform::ScreenReader::Focus focus;
  ControlKind kind = ControlKind::Button;
  // The order matters for an object with several of these components: a toggle wins over a slider,
  // and a slider over a button. A plain button leaves role, checked and percent at their defaults.
  if (const auto* toggle = control.GetComponent<Platform::Toggle>()) {
    // A toggle in a group is one choice among several; one without a group is switched on and off
    // by itself.
    kind = toggle->Group() != nullptr ? ControlKind::Option : ControlKind::Switch;
    focus.role = kind == ControlKind::Option ? Role::Option : Role::Switch;
    focus.checked = toggle->IsOn();
  } else if (const auto* slider = control.GetComponent<Platform::Slider>()) {
    kind = ControlKind::Slider;
    focus.role = Role::Slider;
    focus.percent = static_cast<int>(std::lround(slider->NormalizedValue() * 100));
  } else if (control.GetComponent<Platform::Button>() == nullptr) {
    return std::nullopt;
  }
  focus.name = ControlName(control, texts);
  focus.spoken = DescribeControl(texts, kind, focus.name, focus.checked, focus.percent);
  return focus;
}

std::optional<Platform::ScreenReader::Focus> ControlFocusCache::Describe(
    const Platform::SceneObject& control, const Texts& texts) {
  const auto* toggle = control.GetComponent<Platform::Toggle>();
  const auto* slider = control.GetComponent<Platform::Slider>();
  // One number for kind and state together: 0 for a button, 1 and 2 for a toggle off and on, 3
  // plus the percentage for a slider, so 40 % is 43. A slider is described again only when its
  // rounded percentage changes. The initial -1 equals none of these, so the first call describes.
  const int state = toggle != nullptr ? (toggle->IsOn() ? 2 : 1)
                    : slider != nullptr
                        ? 3 + static_cast<int>(std::lround(slider->NormalizedValue() * 100))
                        : 0;
  if (object_.Get() != &control || state != state_) {
    object_ = &control;
    state_ = state;
    focus_ = DescribeControlObject(control, texts);
  }
  return focus_;
}

std::string LanguageTag(Localization::Languages language) {
  using Localization::Languages;
  switch (language) {
    case Languages::chinese:
      return "zh-Hans";
    case Languages::japanese:
      return "ja";
    case Languages::korean:
      return "ko";
    case Languages::german:
      return "de";
    case Languages::french:
      return "fr";
    case Languages::italian:
      return "it";
    case Languages::spanish:
      return "es";
    case Languages::brazilian_portuguese:
      return "pt-BR";
    case Languages::malay:
      return "ms";
    // English shares the final return with values outside the enumeration. Without a default label
    // the compiler can warn when a new language has no case.
    case Languages::english:
      break;
  }
  return "en";
}

}  // namespace Utilities::Accessibility
