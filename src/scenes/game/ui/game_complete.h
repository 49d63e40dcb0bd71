// The completion window: a compact card beside the finished picture that congratulates the
// player, shows the time and the best time, and offers the same puzzle again or the menu.
#pragma once

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "utilities/ui/window.h"

namespace Scenes::Game::UI {

class GameComplete : public ::Utilities::UI::Window {
 public:
  Platform::Ref<Platform::TextLabel> TitleTMP;
  Platform::Ref<Platform::TextLabel> BodyTMP;
  Platform::Ref<Platform::Button> ToMenuButton;
  Platform::Ref<Platform::TextLabel> ToMenuTMP;
  Platform::Ref<Platform::TextLabel> BestTMP;
  Platform::Ref<Platform::Button> PlayAgainButton;
  Platform::Ref<Platform::TextLabel> PlayAgainTMP;
  int Time = 0;

  void Set() override;
  void Set(int time);
  std::string GetBody() const;
  // What a screen reader says as the window opens: the congratulation, the time and the best.
  std::string SpokenWords() const;
  void OnClose() override {}

  // Arranges the card's parts: stacked for a card standing beside the picture (the buttons
  // side by side when the card is roomy, else one above the other), in two columns (texts
  // left, buttons right) for a wide, low card below it.
  void SetShape(bool beside, bool roomy);

 private:
  bool shaped_ = false;
  bool beside_ = true;
  bool roomy_ = true;
};

}  // namespace Scenes::Game::UI
