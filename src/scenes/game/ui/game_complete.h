// The completion window: congratulates the player, shows the time and whether it is a best
// time, and leads back to the menu.
#pragma once

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "utilities/ui/window.h"

namespace Scenes::Game::UI {

class GameComplete : public ::Utilities::UI::Window {
 public:
  Platform::Ref<Platform::TextLabel> TitleTMP;
  Platform::Ref<Platform::TextLabel> BodyTMP;
  Platform::Ref<Platform::Button> ToMenuButton;
  Platform::Ref<Platform::TextLabel> ToMenuTMP;
  // The finished picture, shown on the card since the board is hidden behind it.
  Platform::Ref<Platform::Image> Picture;
  int Time = 0;

  void Set() override;
  void Set(int time);
  std::string GetBody() const;
  void OnClose() override {}
};

}  // namespace Scenes::Game::UI
