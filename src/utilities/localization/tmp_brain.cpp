/*
 * Measures first and changes afterwards: it lets each visible label auto-size, asks for a layout
 * pass, takes the smallest fitted size and fixes it on all of them.
 */
#include "utilities/localization/tmp_brain.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace Utilities::Localization {

void TMPBrain::AdjustTexts() {
  if (!Texts) return;
  std::vector<Platform::TextLabel*> shown;
  for (const auto& ref : *Texts)
    if (Platform::TextLabel* label = ref.Get();
        label != nullptr && label->Owner().ActiveInHierarchy())
      shown.push_back(label);
  if (shown.empty()) return;

  for (Platform::TextLabel* label : shown)
    label->enableAutoSizing = true;
  if (Platform::Engine::HasCurrent()) Platform::Engine::Current().ForceLayoutUpdate();
  // Labels that fit at 38, 30 and 34 all end at 30; front() is valid because an empty list
  // returned above.
  float smallest = shown.front()->FittedFontSize();
  for (Platform::TextLabel* label : shown)
    smallest = std::min(smallest, label->FittedFontSize());
  for (Platform::TextLabel* label : shown) {
    label->enableAutoSizing = false;
    label->fontSize = smallest;
  }
}

}  // namespace Utilities::Localization
