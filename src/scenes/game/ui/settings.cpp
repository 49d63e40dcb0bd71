/*
 * Connects the settings window's controls to the play scene. Set gives each control a listener
 * that plays the click and sends its notification, then writes the captions; SetValues fills the
 * switches from the play model, the tray choices and the preferences.
 */
#include "scenes/game/ui/settings.h"

#include "scenes/game/application.h"
#include "scenes/game/ui/game_pieces_holder.h"
#include "utilities/localization/text_key.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/ui/captions.h"

namespace Scenes::Game::UI {

using ::Utilities::Localization::TextKey;
using ::Utilities::Localization::TextStyle;
using ::Utilities::UI::Kit::PlayClick;
using ::Utilities::UI::Kit::SetCaption;

void Settings::SetValues() {
  ShowTimerToggle->SetIsOn(Application::S->Model->ShowTimer);
  ShowBackgroundToggle->SetIsOn(Application::S->Model->ShowBackground);
  const auto tray = GamePiecesHolder::Choices();
  // Set without notifying, so that showing a stored choice does not run the listener from Set,
  // with its click and notification.
  if (MixTrayToggle) MixTrayToggle->SetIsOnWithoutNotify(tray.mixTray);
  if (HidePlacedToggle) HidePlacedToggle->SetIsOnWithoutNotify(tray.hidePlacedPieces);
  const auto& preferences = ::Utilities::Preferences::PreferencesStore::Current();
  if (ShowWhenHomeToggle) ShowWhenHomeToggle->SetIsOnWithoutNotify(preferences.showWhenHome);
}

void Settings::Set() {
  auto toggle = [](Platform::Toggle& control, Notification notification) {
    // Removing the old listeners first lets Set run again without one press clicking and notifying
    // twice.
    control.onValueChanged.RemoveAllListeners();
    // The notification is captured by value because the parameter is gone by the time the switch
    // is pressed; the new state travels with it.
    control.onValueChanged.AddListener([notification](bool on) {
      PlayClick();
      Application::S->Notify(notification, nullptr, {on});
    });
  };
  auto button = [](Platform::Button& control, Notification notification) {
    control.RemoveAllListeners();
    control.AddListener([notification] {
      PlayClick();
      Application::S->Notify(notification);
    });
  };
  // These six controls and their captions are used without a check, so they must be assigned
  // before Set runs; the ones tested below may be missing.
  toggle(*ShowTimerToggle, Notification::ShowTimer);
  toggle(*ShowBackgroundToggle, Notification::ShowBackground);
  button(*ResetButton, Notification::Reset);
  button(*SaveButton, Notification::Save);
  button(*SaveAndQuitButton, Notification::SaveAndQuit);
  button(*ToMenuButton, Notification::ToMenu);
  // Sends the same notification as OnClose, so both ways out of the window take one path.
  if (ResumeButton) button(*ResumeButton, Notification::CloseSettingsWindow);
  if (MixTrayToggle) toggle(*MixTrayToggle, Notification::MixTray);
  if (HidePlacedToggle) toggle(*HidePlacedToggle, Notification::HidePlacedPieces);
  if (ShowWhenHomeToggle) toggle(*ShowWhenHomeToggle, Notification::ShowWhenHome);
  if (CheckButton) button(*CheckButton, Notification::CheckPieces);
  SetLabels();
}

void Settings::SetLabels() {
  SetCaption(*ShowTimerTMP, TextKey::SHOW_TIMER, TextStyle::Regular);
  SetCaption(*ShowBackgroundTMP, TextKey::SHOW_BACKGROUND, TextStyle::Regular);
  SetCaption(*ResetTMP, TextKey::RESET, TextStyle::Button);
  SetCaption(*SaveTMP, TextKey::SAVE, TextStyle::Button);
  SetCaption(*SaveAndQuitTMP, TextKey::SAVE_AND_QUIT, TextStyle::Button);
  SetCaption(*ToMenuTMP, TextKey::TO_MENU, TextStyle::Button);
  if (ResumeTMP) SetCaption(*ResumeTMP, TextKey::RESUME, TextStyle::Button);
  if (MixTrayTMP) SetCaption(*MixTrayTMP, TextKey::MIX_TRAY, TextStyle::Regular);
  if (HidePlacedTMP) SetCaption(*HidePlacedTMP, TextKey::HIDE_PLACED_PIECES, TextStyle::Regular);
  if (ShowWhenHomeTMP) SetCaption(*ShowWhenHomeTMP, TextKey::SHOW_WHEN_HOME, TextStyle::Regular);
  if (CheckTMP) SetCaption(*CheckTMP, TextKey::CHECK_PIECES, TextStyle::Button);
  // Comes last, so that it works on the new captions.
  TMPBrain->AdjustTexts();
}

void Settings::OnClose() {
  Application::S->Notify(Notification::CloseSettingsWindow);
}

}  // namespace Scenes::Game::UI
