/*
 * Brings the visible labels of each group to one common font size. Labels are collected first,
 * then set to auto-size, laid out once together, and only then measured and fixed. Groups do not
 * affect each other's size.
 */
#include "utilities/localization/tmp_brain.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace Utilities::Localization {

std::vector<Platform::TextLabel*> TMPBrain::Shown() const {
  std::vector<Platform::TextLabel*> shown;
  if (!Texts) return shown;
  for (const auto& ref : *Texts)
    if (Platform::TextLabel* label = ref.Get();
        label != nullptr && label->Owner().ActiveInHierarchy())
      shown.push_back(label);
  return shown;
}

// Expects at least one label, since front() on an empty list is undefined; AdjustTexts drops empty
// groups. Fitted sizes 32, 24 and 28 all become 24.
void TMPBrain::FitLaidOut(const std::vector<Platform::TextLabel*>& shown) {
  float smallest = shown.front()->FittedFontSize();
  for (Platform::TextLabel* label : shown)
    smallest = std::min(smallest, label->FittedFontSize());
  // Starts only after every size has been read, so no label is measured once changed.
  for (Platform::TextLabel* label : shown) {
    label->enableAutoSizing = false;
    label->fontSize = smallest;
  }
}

void TMPBrain::AdjustTexts() {
  TMPBrain* self = this;
  AdjustTexts(std::span<TMPBrain* const>(&self, 1));
}

void TMPBrain::AdjustTexts(std::span<TMPBrain* const> groups) {
  std::vector<std::vector<Platform::TextLabel*>> shown;
  for (const TMPBrain* group : groups)
    if (group != nullptr)
      if (auto labels = group->Shown(); !labels.empty()) shown.push_back(std::move(labels));
  if (shown.empty()) return;
  // An earlier fit left these labels with auto-sizing off, so it goes back on before they are
  // measured.
  for (const auto& labels : shown)
    for (Platform::TextLabel* label : labels)
      label->enableAutoSizing = true;
  if (Platform::Engine::HasCurrent()) Platform::Engine::Current().ForceLayoutUpdate();
  for (const auto& labels : shown)
    FitLaidOut(labels);
}

}  // namespace Utilities::Localization
