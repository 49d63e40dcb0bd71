// Gives the visible labels of one window a single font size: the smallest of the sizes each
// would fit its own text at, so every text fits and the window reads as one piece.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text_label.h"

namespace Utilities::Localization {

class TMPBrain : public Platform::Component {
 public:
  // The group, set with the scene objects; may be absent.
  std::optional<std::vector<Platform::Ref<Platform::TextLabel>>> Texts;

  // Fits the labels active in the hierarchy (hidden ones neither count nor change) with their
  // own auto-size settings, then gives all of them the smallest fitted size, auto-size off.
  // Call it once after setting every text of the window.
  void AdjustTexts();
  // Fits several groups after one layout of the scene, instead of one layout per group.
  static void AdjustTexts(std::span<TMPBrain* const> groups);

 private:
  std::vector<Platform::TextLabel*> Shown() const;
  static void FitLaidOut(const std::vector<Platform::TextLabel*>& shown);
};

}  // namespace Utilities::Localization
