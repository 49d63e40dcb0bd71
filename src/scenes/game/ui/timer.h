// The timer display: the attempt's play time (green while not worse than the best time, red
// once it is) and the puzzle's best time, refreshed every frame while shown.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/text_label.h"

namespace Scenes::Game::UI {

class Timer : public Platform::Component {
 public:
  Platform::Ref<Platform::TextLabel> CurrentTime;
  Platform::Ref<Platform::TextLabel> BestTime;

 protected:
  // The two labels sit on the table, so they take the table's text style.
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace Scenes::Game::UI
