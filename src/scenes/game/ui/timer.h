// The timer display: the attempt's play time (green while not worse than the best time, red
// once it is) and the puzzle's best time, refreshed every frame while shown.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/ui/text_label.h"

namespace Scenes::Game::UI {

class Timer : public Platform::Component {
 public:
  Platform::Ref<Platform::TextLabel> CurrentTime;
  Platform::Ref<Platform::TextLabel> BestTime;

  // From the drop that completes the board the record is already reset: the display keeps the
  // finishing time instead of the stored one until play starts again (nullopt).
  void ShowFinish(std::optional<int> seconds) { finish_ = seconds; }

 protected:
  // The two labels sit on the table, so they take the table's text style.
  void OnStart() override;
  void OnUpdate() override;

 private:
  std::optional<int> finish_;
};

}  // namespace Scenes::Game::UI
