#include "scenes/game/ui/timer.h"

#include "scenes/game/model.h"
#include "scenes/game/ui/time_text.h"
#include "utilities/localization/text_style.h"
#include "utilities/manager/manager.h"

namespace Scenes::Game::UI {

void Timer::OnStart() {
  auto& localization = *::Utilities::Manager::Manager::S->LocalizationManager;
  for (Platform::TextLabel* label : {CurrentTime.Get(), BestTime.Get()}) {
    const Platform::Color colour = label->color;
    localization.ApplyStyle(*label, ::Utilities::Localization::TextStyle::RegularWhite);
    label->color = colour;
  }
}

void Timer::OnUpdate() {
  CurrentTime->color =
      Model::IsTimeBest() ? Platform::Color{0, 1, 0, 1} : Platform::Color{1, 0, 0, 1};
  CurrentTime->text = TimeText(Model::CurrentTime());
  const auto puzzle = ::Utilities::Manager::Manager::S->DataManager->CurrentPuzzle();
  BestTime->text = puzzle && !puzzle->firstTime ? TimeText(Model::BestTime()) : kNoRecordText;
}

}  // namespace Scenes::Game::UI
