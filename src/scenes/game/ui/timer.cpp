#include "scenes/game/ui/timer.h"

#include "platform/core/engine.h"
#include "scenes/game/application.h"
#include "scenes/game/model.h"
#include "scenes/game/ui/time_text.h"
#include "utilities/localization/text_style.h"
#include "utilities/manager/manager.h"

namespace Scenes::Game::UI {

void Timer::OnStart() {
  auto& localization = *::Utilities::Manager::Manager::S->LocalizationManager;
  for (Platform::TextLabel* label : {CurrentTime.Get(), BestTime.Get()}) {
    // Applying the style may replace the label's colour, so it is saved before and put back after.
    const Platform::Color colour = label->color;
    localization.ApplyStyle(*label, ::Utilities::Localization::TextStyle::RegularWhite);
    label->color = colour;
  }
}

void Timer::OnUpdate() {
  const auto puzzle = ::Utilities::Manager::Manager::S->DataManager->CurrentPuzzle();
  // A finish is stored as the best time when it is one, so not slower than it reads green.
  const bool best =
      finish_ ? puzzle && *finish_ <= ::Utilities::Manager::Manager::S->DataManager->BestTime()
              : Model::IsTimeBest();
  CurrentTime->color = best ? Platform::Color{0, 1, 0, 1} : Platform::Color{1, 0, 0, 1};
  CurrentTime->text =
      TimeText(finish_ ? ::Utilities::Data::PuzzleData::Convert(*finish_) : Model::CurrentTime());
  BestTime->text = puzzle && !puzzle->firstTime ? TimeText(Model::BestTime()) : kNoRecordText;
  // The shown time changes at the next whole second of play: a frame is due then.
  const auto& clock = *Application::S->Controller->TimeController;
  if (clock.IsCounting()) Owner().GetEngine().RequestFrameWithin(clock.SecondsToNextWholeSecond());
}

}  // namespace Scenes::Game::UI
