#include "scenes/game/ui/game_complete.h"

#include "scenes/game/application.h"
#include "utilities/localization/text_key.h"
#include "utilities/ui_kit/captions.h"

namespace Scenes::Game::UI {

using ::Utilities::Localization::TextKey;
using ::Utilities::Localization::TextStyle;
using ::Utilities::UI::Kit::PlayClick;
using ::Utilities::UI::Kit::SetCaption;

void GameComplete::Set() {
  SetCaption(*TitleTMP, TextKey::CONGRATULATIONS, TextStyle::Regular);
  ::Utilities::Manager::Manager::S->LocalizationManager->ApplyStyle(*BodyTMP, TextStyle::Regular);
  SetCaption(*ToMenuTMP, TextKey::TO_MENU, TextStyle::Button);
  ToMenuButton->RemoveAllListeners();
  ToMenuButton->AddListener([] {
    PlayClick();
    Application::S->Notify(Notification::ToMenuWithoutSaving);
  });
  TMPBrain->AdjustTexts();
}

void GameComplete::Set(int time) {
  Time = time;
  BodyTMP->text = GetBody();
  if (Picture) Picture->sprite = Application::S->Model->PuzzleSprite;
}

std::string GameComplete::GetBody() const {
  const auto t = ::Utilities::Data::PuzzleData::Convert(Time);
  const int best = ::Utilities::Manager::Manager::S->DataManager->BestTime();
  auto& localization = *::Utilities::Manager::Manager::S->LocalizationManager;
  const std::string clock =
      std::to_string(t.hours) + ":" + std::to_string(t.minutes) + ":" + std::to_string(t.seconds);
  if (best < Time) return localization.Get(TextKey::CONGRATULATIONS_REGULAR) + " \n " + clock + ".";
  return localization.Get(TextKey::CONGRATULATIONS_BEST) + " \n " + clock;
}

}  // namespace Scenes::Game::UI
