// The in-game settings window: timer and background switches, back to the puzzle, reset, save,
// save and quit, and back to the menu. It holds no state; every control sends one notification
// of the play scene.
#pragma once

#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "utilities/ui/closable_window.h"

namespace Scenes::Game::UI {

class Settings : public ::Utilities::UI::ClosableWindow {
 public:
  Platform::Ref<Platform::Toggle> ShowTimerToggle;
  Platform::Ref<Platform::Toggle> ShowBackgroundToggle;
  Platform::Ref<Platform::Button> ResetButton;
  Platform::Ref<Platform::Button> SaveButton;
  Platform::Ref<Platform::Button> SaveAndQuitButton;
  Platform::Ref<Platform::Button> ToMenuButton;
  // Closes the window and goes back to the puzzle, as a press outside it does; may be absent.
  Platform::Ref<Platform::Button> ResumeButton;
  Platform::Ref<Platform::TextLabel> ShowTimerTMP;
  Platform::Ref<Platform::TextLabel> ShowBackgroundTMP;
  Platform::Ref<Platform::TextLabel> ResetTMP;
  Platform::Ref<Platform::TextLabel> SaveTMP;
  Platform::Ref<Platform::TextLabel> SaveAndQuitTMP;
  Platform::Ref<Platform::TextLabel> ToMenuTMP;
  Platform::Ref<Platform::TextLabel> ResumeTMP;
  // The tray and play choices, kept in the preferences; each may be absent.
  Platform::Ref<Platform::Toggle> MixTrayToggle;
  Platform::Ref<Platform::Toggle> HidePlacedToggle;
  Platform::Ref<Platform::Toggle> ShowWhenHomeToggle;
  Platform::Ref<Platform::Button> CheckButton;
  Platform::Ref<Platform::TextLabel> MixTrayTMP;
  Platform::Ref<Platform::TextLabel> HidePlacedTMP;
  Platform::Ref<Platform::TextLabel> ShowWhenHomeTMP;
  Platform::Ref<Platform::TextLabel> CheckTMP;

  // The toggles take the play model's two switches.
  void SetValues();
  void Set() override;
  void SetLabels();
  void OnClose() override;
};

}  // namespace Scenes::Game::UI
