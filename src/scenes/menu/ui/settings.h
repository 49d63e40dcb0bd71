// The menu's settings window: whether the timer shows during play, the music and effect
// volumes, the table's colour, and the play choices: the larger sizes offered, the large tray,
// less motion, the tray's side and vibration. It keeps no state: every change goes at once to
// the controller, which stores it.
#pragma once

#include <vector>

#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"  // toggle.h needs it complete
#include "utilities/ui/closable_window.h"

namespace Scenes::Menu::UI {

class Settings : public ::Utilities::UI::ClosableWindow {
 public:
  Platform::Ref<Platform::TextLabel> ShowTimerLabel;
  Platform::Ref<Platform::TextLabel> MusicVolumeLabel;
  Platform::Ref<Platform::TextLabel> SFXVolumeLabel;
  Platform::Ref<Platform::Toggle> ShowTimeToggle;
  Platform::Ref<Platform::Slider> MusicVolumeSlider;
  Platform::Ref<Platform::Slider> SFXVolumeSlider;
  // The play choices kept in the preferences; each may be absent.
  Platform::Ref<Platform::TextLabel> LargerPuzzlesLabel;
  Platform::Ref<Platform::Toggle> LargerPuzzlesToggle;
  Platform::Ref<Platform::TextLabel> LargeTrayLabel;
  Platform::Ref<Platform::Toggle> LargeTrayToggle;
  Platform::Ref<Platform::TextLabel> ReduceMotionLabel;
  Platform::Ref<Platform::Toggle> ReduceMotionToggle;
  // The table's colour (a swatch for each, in the order of the preference), the tray's side and
  // the vibration, which is absent where nothing can vibrate.
  Platform::Ref<Platform::TextLabel> TableColourLabel;
  std::vector<Platform::Ref<Platform::Toggle>> TableSwatches;
  Platform::Ref<Platform::TextLabel> TrayOnLeftLabel;
  Platform::Ref<Platform::Toggle> TrayOnLeftToggle;
  Platform::Ref<Platform::TextLabel> VibrationLabel;
  Platform::Ref<Platform::Toggle> VibrationToggle;

  // Each control takes its stored value before its handler is attached, so filling the window
  // sends nothing.
  void Set() override;
  void SetLabels();
  void OnClose() override;
};

}  // namespace Scenes::Menu::UI
