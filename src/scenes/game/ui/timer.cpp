/*
 * Styles both labels once at the start, then rewrites their texts on every update from the model's
 * times. While the clock counts, each update also asks for the next frame, which keeps the display
 * running without other activity.
 */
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
  CurrentTime->color =
      Model::IsTimeBest() ? Platform::Color{0, 1, 0, 1} : Platform::Color{1, 0, 0, 1};
  CurrentTime->text = TimeText(Model::CurrentTime());
  const auto puzzle = ::Utilities::Manager::Manager::S->DataManager->CurrentPuzzle();
  // The puzzle is tested first because there may be none; then, as on a first play, the dash is
  // shown.
  BestTime->text = puzzle && !puzzle->firstTime ? TimeText(Model::BestTime()) : kNoRecordText;
  // The shown time changes at the next whole second of play: a frame is due then.
  const auto& clock = *Application::S->Controller->TimeController;
  if (clock.IsCounting()) Owner().GetEngine().RequestFrameWithin(clock.SecondsToNextWholeSecond());
}

}  // namespace Scenes::Game::UI
