/*
 * Prepares the menu panel when OnStart calls Set: clicks become notifications to the application,
 * the saved data decides which buttons show, and the captions are written before their texts are
 * fitted. The panel keeps no copy of that data, so a later change shows only when SetActiveButtons
 * runs again.
 */
#include "scenes/menu/ui/menu.h"

#include "platform/core/scene_object.h"
#include "platform/device/links.h"
#include "scenes/menu/application.h"
#include "utilities/localization/text_key.h"
#include "utilities/manager/manager.h"
#include "utilities/ui/captions.h"

namespace Scenes::Menu::UI {

using ::Utilities::Localization::TextKey;
using ::Utilities::Localization::TextStyle;
using ::Utilities::UI::Kit::PlayClick;
using ::Utilities::UI::Kit::SetCaption;

void Menu::Set() {
  SetButtonsOnClickHandlers();
  SetActiveButtons();
  SetLabels();
}

void Menu::SetButtonsOnClickHandlers() {
  auto attach = [](Platform::Button& button, Notification notification) {
    // Clearing first lets Set run again without one click notifying twice.
    button.RemoveAllListeners();
    button.AddListener([notification] {
      PlayClick();
      Application::S->Notify(notification);
    });
  };
  attach(*ContinueBtn, Notification::Continue);
  attach(*NewBtn, Notification::ToNewWindow);
  attach(*LoadBtn, Notification::ToLoadWindow);
  attach(*SettingsBtn, Notification::ToSettingsWindow);
  attach(*QuitBtn, Notification::QuitApplication);
}

void Menu::SetActiveButtons() {
  ::Utilities::Data::DataManager& data = *::Utilities::Manager::Manager::S->DataManager;
  const bool current = data.CurrentExists();
  const std::size_t count = data.Puzzles().size();
  ContinueBtn->Owner().SetActive(current);
  // With one puzzle that is also the current one, load stays hidden; with one puzzle and no
  // current one it shows, and with two or more it shows either way.
  LoadBtn->Owner().SetActive(count > 1 || (!current && count > 0));
  QuitBtn->Owner().SetActive(Platform::Device::CanQuit());
}

void Menu::SetLabels() {
  SetCaption(*TitleTMP, TextKey::APP_NAME, TextStyle::Title);
  SetCaption(*ContinueTMP, TextKey::CONTINUE, TextStyle::Button);
  SetCaption(*NewTMP, TextKey::NEW, TextStyle::Button);
  SetCaption(*LoadTMP, TextKey::LOAD, TextStyle::Button);
  SetCaption(*SettingsTMP, TextKey::SETTINGS, TextStyle::Button);
  SetCaption(*QuitTMP, TextKey::QUIT, TextStyle::Button);
  TMPBrain->AdjustTexts();
}

}  // namespace Scenes::Menu::UI
