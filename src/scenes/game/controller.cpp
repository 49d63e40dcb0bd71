#include "scenes/game/controller.h"

#include <string>

#include "platform/core/errors.h"

namespace Scenes::Game {

void Controller::OnNotification(Notification p_event, Platform::Object* /*p_target*/,
                                const Utilities::Extensions::NotificationData& /*p_data*/) {
  switch (p_event) {
    case Notification::OpenSettingsWindow:
    case Notification::CloseSettingsWindow:
    case Notification::ToMenu:
    case Notification::ToMenuWithoutSaving:
    case Notification::SaveAndToMenu:
    case Notification::ShowTimer:
    case Notification::ShowBackground:
    case Notification::PieceIsSelected:
    case Notification::PuzzleIsComplete:
    case Notification::Reset:
    case Notification::Save:
    case Notification::SaveAndQuit:
      // The screens that send these arrive with the scene itself.
      return;
  }
  throw Platform::ArgumentOutOfRangeError("p_event", std::to_string(static_cast<int>(p_event)));
}

void Controller::CreateScene() {}

}  // namespace Scenes::Game
