// The menu scene's screens: the menu panel and its two windows. It switches between them when
// the controller asks and decides nothing itself.
#pragma once

#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "scenes/menu/ui/load.h"
#include "scenes/menu/ui/menu.h"
#include "scenes/menu/ui/settings.h"

namespace Scenes::Menu {

class View : public Platform::Component {
 public:
  Platform::Ref<UI::Menu> Menu;
  Platform::Ref<UI::Load> Load;
  Platform::Ref<UI::Settings> Settings;

  // Back to the menu panel one frame from now; a second call before then starts the wait anew,
  // so the switch happens once.
  void ToMenuWindow();
  void ToLoadWindow();
  void ToSettingsWindow();
  // Waits one frame, then shows the menu panel and hides both windows.
  Platform::Sequence ToMenuSequence();

  bool ToMenuPending() const { return toMenuSequence.IsRunning(); }

 private:
  Platform::SequenceHandle toMenuSequence;
};

}  // namespace Scenes::Menu
