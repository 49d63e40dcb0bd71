/*
 * Fills the settings window from stored values and turns each change into a notification to the
 * application. The timer switch and the volumes come from the data manager, the other choices from
 * the preferences store. Set gives the controls their values and handlers and then calls
 * SetLabels, which writes the captions and fits them together. Controls that may be absent are
 * checked for null, while the timer switch and both sliders must exist.
 */
#include "scenes/menu/ui/settings.h"

#include "scenes/menu/application.h"
#include "utilities/localization/text_key.h"
#include "utilities/manager/manager.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/ui/captions.h"

namespace Scenes::Menu::UI {

using ::Utilities::Localization::TextKey;
using ::Utilities::Localization::TextStyle;
using ::Utilities::UI::Kit::PlayClick;
using ::Utilities::UI::Kit::SetCaption;

void Settings::Set() {
  ::Utilities::Data::DataManager& data = *::Utilities::Manager::Manager::S->DataManager;
  ShowTimeToggle->SetIsOn(data.ShowTimer());
  ShowTimeToggle->onValueChanged.RemoveAllListeners();
  ShowTimeToggle->onValueChanged.AddListener([](bool on) {
    PlayClick();
    Application::S->Notify(Notification::ShowTime, nullptr, {on});
  });
  // Sliders report every step of a drag and play no click.
  auto slider = [](Platform::Slider& control, float value, Notification notification) {
    control.SetValue(value);
    control.onValueChanged.RemoveAllListeners();
    // The notification is captured by value, since the parameter is gone by the time the slider
    // moves.
    control.onValueChanged.AddListener(
        [notification](float v) { Application::S->Notify(notification, nullptr, {v}); });
  };
  slider(*MusicVolumeSlider, data.MusicVolume(), Notification::MusicVolumeChanged);
  slider(*SFXVolumeSlider, data.SFXVolume(), Notification::SFXVolumeChanged);
  const auto& preferences = ::Utilities::Preferences::PreferencesStore::Current();
  // Takes a raw pointer because the switch may be absent; then nothing is set or attached.
  auto choice = [](Platform::Toggle* toggle, bool on, Notification notification) {
    if (toggle == nullptr) return;
    toggle->SetIsOn(on);
    toggle->onValueChanged.RemoveAllListeners();
    toggle->onValueChanged.AddListener([notification](bool value) {
      PlayClick();
      Application::S->Notify(notification, nullptr, {value});
    });
  };
  choice(LargerPuzzlesToggle.Get(), preferences.largerPuzzles, Notification::LargerPuzzles);
  // Unset, the large tray is on only for the larger sizes: the switch shows the player's choice
  // for every puzzle, which is off until it is turned on.
  choice(LargeTrayToggle.Get(), preferences.largeTray.value_or(false), Notification::LargeTray);
  choice(ReduceMotionToggle.Get(), preferences.reduceMotion, Notification::ReduceMotion);
  choice(TrayOnLeftToggle.Get(), preferences.trayOnLeft, Notification::TrayOnLeft);
  choice(VibrationToggle.Get(), preferences.vibration, Notification::Vibration);
  // The swatches are one group: turning one on turns the chosen one off, which sends nothing.
  for (std::size_t i = 0; i < TableSwatches.size(); ++i) {
    Platform::Toggle* swatch = TableSwatches[i].Get();
    // An absent swatch is skipped, but the others keep their index, which is both the value
    // compared with the preference and the value sent.
    if (swatch == nullptr) continue;
    swatch->onValueChanged.RemoveAllListeners();
    // At most one index equals the stored colour: with 2 stored, swatch 2 goes on and the others
    // go off. No handler hears of it, so opening the window does not count as a choice.
    swatch->SetIsOnWithoutNotify(static_cast<int>(i) == static_cast<int>(preferences.tableColour));
    swatch->onValueChanged.AddListener([i](bool on) {
      // Going from swatch 1 to swatch 3 reports off for 1 and on for 3; only the second plays a
      // click and sends its index.
      if (!on) return;
      PlayClick();
      Application::S->Notify(Notification::TableColour, nullptr, {static_cast<int>(i)});
    });
  }
  SetLabels();
}

void Settings::SetLabels() {
  SetCaption(*ShowTimerLabel, TextKey::SHOW_TIMER, TextStyle::Regular);
  SetCaption(*MusicVolumeLabel, TextKey::MUSIC_VOLUME, TextStyle::Regular);
  SetCaption(*SFXVolumeLabel, TextKey::SFX_VOLUME, TextStyle::Regular);
  if (LargerPuzzlesLabel)
    SetCaption(*LargerPuzzlesLabel, TextKey::LARGER_PUZZLES, TextStyle::Regular);
  if (LargeTrayLabel) SetCaption(*LargeTrayLabel, TextKey::LARGE_TRAY, TextStyle::Regular);
  if (ReduceMotionLabel) SetCaption(*ReduceMotionLabel, TextKey::REDUCE_MOTION, TextStyle::Regular);
  if (TableColourLabel) SetCaption(*TableColourLabel, TextKey::TABLE_COLOUR, TextStyle::Regular);
  if (TrayOnLeftLabel) SetCaption(*TrayOnLeftLabel, TextKey::TRAY_ON_LEFT, TextStyle::Regular);
  if (VibrationLabel) SetCaption(*VibrationLabel, TextKey::VIBRATION, TextStyle::Regular);
  // Comes last, so that the fitting works on the new captions rather than on the texts they
  // replace.
  TMPBrain->AdjustTexts();
}

void Settings::OnClose() {
  // No values are sent here, as each control's handler has already reported its changes.
  Application::S->Notify(Notification::ToMenu);
}

}  // namespace Scenes::Menu::UI
