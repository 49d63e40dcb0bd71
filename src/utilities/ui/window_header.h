// A window's heading and its close button: the heading shows its key's text as a caption, and
// the button asks the open window to close, as a press outside it does.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "utilities/ui/window.h"

namespace Utilities::UI {

class WindowHeader : public Platform::Component {
 public:
  Platform::Ref<Window> TargetWindow;
  Platform::Ref<Platform::TextLabel> HeadingTMP;
  Platform::Ref<Platform::Button> CloseButton;
  // A text key; the heading can be set again later with SetHeading.
  std::string HeadingKey;

  void SetHeading(std::string key);

 protected:
  void OnStart() override;
};

}  // namespace Utilities::UI
