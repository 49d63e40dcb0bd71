#include "scenes/menu/controller.h"

#include <string>

#include "platform/core/errors.h"

namespace Scenes::Menu {

void Controller::OnNotification(Notification p_event, Platform::Object* /*p_target*/,
                                const Utilities::Extensions::NotificationData& /*p_data*/) {
  switch (p_event) {
    case Notification::Continue:
    case Notification::ToNewWindow:
    case Notification::ToLoadWindow:
    case Notification::Load:
    case Notification::DeletePuzzleData:
    case Notification::ToSettingsWindow:
    case Notification::MusicVolumeChanged:
    case Notification::SFXVolumeChanged:
    case Notification::ShowTime:
    case Notification::ToMenu:
    case Notification::QuitApplication:
      // The screens that send these arrive with the scene itself.
      return;
  }
  throw Platform::ArgumentOutOfRangeError("p_event", std::to_string(static_cast<int>(p_event)));
}

}  // namespace Scenes::Menu
