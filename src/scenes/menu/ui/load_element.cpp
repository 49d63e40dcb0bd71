#include "scenes/menu/ui/load_element.h"

#include <string>

#include "platform/text/upper_case.h"
#include "scenes/menu/application.h"
#include "utilities/manager/manager.h"
#include "utilities/ui_kit/captions.h"
#include "utilities/ui_kit/difficulty_text.h"

namespace Scenes::Menu::UI {

using ::Utilities::Data::PuzzleData;
using ::Utilities::Localization::TextStyle;
using ::Utilities::UI::Kit::PlayClick;

std::string LoadElement::FormatTime(int seconds) {
  const ::Utilities::Data::ClockTime t = PuzzleData::Convert(seconds);
  return std::to_string(t.hours) + ":" + std::to_string(t.minutes) + ":" +
         std::to_string(t.seconds);
}

void LoadElement::Set(const std::shared_ptr<PuzzleData>& data) {
  auto& localization = *::Utilities::Manager::Manager::S->LocalizationManager;
  // The title is the player's own text: shown as entered.
  localization.ApplyStyle(*TitleTMP, TextStyle::Regular);
  TitleTMP->text = data->puzzleName;

  std::shared_ptr<Platform::Sprite> picture = Previews ? Previews->Get(*data) : data->Sprite();
  PreviewImage->sprite = picture;
  PreviewImage->SetDrawEnabled(picture != nullptr);

  LoadButton->AddListener([data] {
    PlayClick();
    Application::S->Notify(Notification::Load, nullptr, {data});
  });

  localization.ApplyStyle(*DifficultyTMP, TextStyle::Regular);
  DifficultyTMP->text = Platform::ToUpper(::Utilities::UI::Kit::DifficultyName(data->Difficulty()));

  localization.ApplyStyle(*ScoreTMP, TextStyle::Regular);
  ScoreTMP->text = FormatTime(data->bestTime);

  DeleteButton->AddListener([data] {
    PlayClick();
    Application::S->Notify(Notification::DeletePuzzleData, nullptr, {data});
  });

  TMPBrain->AdjustTexts();
}

}  // namespace Scenes::Menu::UI
