/*
 * Fills the parameters window with captions and passes the player's input on as notifications to
 * the scene's Application. Set without arguments prepares the texts and handlers, while the
 * overload taking a sprite only changes the preview. Application::S and its Model must exist
 * before the window is set, because the saved turn setting is written straight to the model.
 */
#include "scenes/new/ui/puzzle_parameters.h"

#include "scenes/new/application.h"
#include "utilities/localization/text_key.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/ui/captions.h"

namespace Scenes::New::UI {

using ::Utilities::Localization::TextKey;
using ::Utilities::Localization::TextStyle;
using ::Utilities::UI::Kit::PlayClick;
using ::Utilities::UI::Kit::SetCaption;

void PuzzleParameters::Set(std::shared_ptr<Platform::Sprite> sprite) {
  PreviewImage->sprite = std::move(sprite);
}

void PuzzleParameters::Set() {
  auto& localization = *::Utilities::Manager::Manager::S->LocalizationManager;
  SetCaption(*TitleTMP, TextKey::TITLE, TextStyle::Regular);
  localization.ApplyStyle(*InputTMP, TextStyle::Regular);
  InputTMP->text = localization.Get(TextKey::ENTER_TEXT);
  localization.ApplyStyle(*UserInputTMP, TextStyle::Regular);
  SetCaption(*NumberOfPiecesTMP, TextKey::NUMBER_OF_PIECES, TextStyle::Regular);
  SetCaption(*ShowBackgroundTMP, TextKey::SHOW_BACKGROUND, TextStyle::Regular);
  SetCaption(*TurnPiecesTMP, TextKey::TURN_PIECES, TextStyle::Regular);
  SetCaption(*StartGameTMP, TextKey::START_GAME, TextStyle::Button);
  // Old listeners are removed first, so calling Set again does not send each change twice.
  TitleInput->onValueChanged.RemoveAllListeners();
  TitleInput->onValueChanged.AddListener([](const std::string& title) {
    Application::S->Notify(Notification::SetTitle, nullptr, {title});
  });
  ShowBackgroundToggle->onValueChanged.RemoveAllListeners();
  ShowBackgroundToggle->onValueChanged.AddListener([](bool show) {
    PlayClick();
    Application::S->Notify(Notification::SetShowBackground, nullptr, {show});
  });
  // The switch starts as the player last left it.
  const bool turn = ::Utilities::Preferences::PreferencesStore::Current().turnPieces;
  // Setting the switch silently avoids a click sound and a notification, so the model has to be
  // given the value directly. With a saved value of true, the switch shows on and the model gets
  // true before the player touches anything.
  TurnPiecesToggle->SetIsOnWithoutNotify(turn);
  Application::S->Model->SetTurnPieces(turn);
  TurnPiecesToggle->onValueChanged.RemoveAllListeners();
  TurnPiecesToggle->onValueChanged.AddListener([](bool on) {
    PlayClick();
    Application::S->Notify(Notification::SetTurnPieces, nullptr, {on});
  });
  StartGameBtn->RemoveAllListeners();
  StartGameBtn->AddListener([] {
    PlayClick();
    Application::S->Notify(Notification::StartGame);
  });
  // Runs last, once the captions and styles it adjusts are in place.
  TMPBrain->AdjustTexts();
}

}  // namespace Scenes::New::UI
