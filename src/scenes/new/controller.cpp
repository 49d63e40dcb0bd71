#include "scenes/new/controller.h"

#include <string>

#include "platform/core/errors.h"

namespace Scenes::New {

void Controller::OnNotification(Notification p_event, Platform::Object* /*p_target*/,
                                const Utilities::Extensions::NotificationData& /*p_data*/) {
  switch (p_event) {
    case Notification::ToMenu:
    case Notification::StartGame:
    case Notification::SelectPresetImage:
    case Notification::SelectImage:
    case Notification::ValidateCrop:
    case Notification::ManipulateImage:
    case Notification::Magnify:
    case Notification::SetTitle:
    case Notification::SetSize:
    case Notification::SetShowBackground:
      // The screens that send these arrive with the scene itself.
      return;
  }
  throw Platform::ArgumentOutOfRangeError("p_event", std::to_string(static_cast<int>(p_event)));
}

}  // namespace Scenes::New
