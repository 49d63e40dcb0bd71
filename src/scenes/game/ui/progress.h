// "placed / total" beside the timer: how many cells hold a piece, of all the board's cells. A
// board whose every cell is filled but that is not done says so once, with the check a tap away.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/text_label.h"

namespace Scenes::Game::UI {

class Progress : public Platform::Component {
 public:
  static constexpr double kFullBoardNoticeSeconds = 6.0;

  Platform::Ref<Platform::TextLabel> PlacedTMP;

 protected:
  void OnUpdate() override;

 private:
  // Tells the player how many pieces lie in a wrong cell, and offers the check.
  static void SayNotDone(int wrong);

  bool fullAndWrong_ = false;
};

}  // namespace Scenes::Game::UI
