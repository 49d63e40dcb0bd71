// "placed / total" beside the timer: how many cells hold a piece, of all the board's cells.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/text_label.h"

namespace Scenes::Game::UI {

class Progress : public Platform::Component {
 public:
  Platform::Ref<Platform::TextLabel> PlacedTMP;

 protected:
  void OnUpdate() override;
};

}  // namespace Scenes::Game::UI
