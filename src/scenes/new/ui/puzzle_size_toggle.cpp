#include "scenes/new/ui/puzzle_size_toggle.h"

#include "scenes/new/application.h"
#include "utilities/localization/text_style.h"
#include "utilities/manager/manager.h"

namespace Scenes::New::UI {

void PuzzleSizeToggle::OnCreate() {
  // A toggle that turns off (another size was chosen) sends nothing; no sound either way.
  Toggle->onValueChanged.AddListener([this](bool on) {
    if (on) Application::S->Notify(Notification::SetSize, nullptr, {size});
  });
  ::Utilities::Manager::Manager::S->LocalizationManager->ApplyStyle(
      *Text, ::Utilities::Localization::TextStyle::Regular);
}

}  // namespace Scenes::New::UI
