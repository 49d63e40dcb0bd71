// The menu panel: the game's title and the five buttons (continue, new, load, settings, quit).
// Which of continue and load show is decided once, as the scene starts.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "utilities/localization/tmp_brain.h"

namespace Scenes::Menu::UI {

class Menu : public Platform::Component {
 public:
  Platform::Ref<Platform::TextLabel> TitleTMP;
  Platform::Ref<Platform::TextLabel> ContinueTMP;
  Platform::Ref<Platform::TextLabel> NewTMP;
  Platform::Ref<Platform::TextLabel> LoadTMP;
  Platform::Ref<Platform::TextLabel> SettingsTMP;
  Platform::Ref<Platform::TextLabel> QuitTMP;
  Platform::Ref<Platform::Button> ContinueBtn;
  Platform::Ref<Platform::Button> NewBtn;
  Platform::Ref<Platform::Button> LoadBtn;
  Platform::Ref<Platform::Button> SettingsBtn;
  Platform::Ref<Platform::Button> QuitBtn;
  Platform::Ref<::Utilities::Localization::TMPBrain> TMPBrain;

  void Set();
  void SetButtonsOnClickHandlers();
  // Continue shows with a current puzzle; load when the browser has something continue does
  // not already offer (more than one puzzle, or any puzzle without a current one).
  void SetActiveButtons();
  void SetLabels();

 protected:
  void OnStart() override { Set(); }
};

}  // namespace Scenes::Menu::UI
