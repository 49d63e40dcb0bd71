// One chip of the size row: stands for one puzzle size and sends it when it turns on.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "utilities/puzzle_size/puzzle_size.h"

namespace Scenes::New::UI {

class PuzzleSizeToggle : public Platform::Component {
 public:
  Platform::Ref<Platform::Toggle> Toggle;
  Platform::Ref<Platform::TextLabel> Text;
  Game::PuzzleSize size = Game::PuzzleSize::XXS;

 protected:
  void OnCreate() override;
};

}  // namespace Scenes::New::UI
