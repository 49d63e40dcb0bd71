// The menu's settings window: whether the timer shows during play, the music and effect
// volumes, and two play choices: the larger sizes offered, and the large tray. It keeps no state:
// every change goes at once to the controller, which stores it.
#pragma once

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

  // Each control takes its stored value before its handler is attached, so filling the window
  // sends nothing.
  void Set() override;
  void SetLabels();
  void OnClose() override;
};

}  // namespace Scenes::Menu::UI
