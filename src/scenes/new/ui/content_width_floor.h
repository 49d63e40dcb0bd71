// Keeps a window's content from growing too narrow on squarer screens: the window's side
// borders are a fraction of the screen width, which on a 4:3 tablet leaves too little room for
// a caption beside a switch. The borders shrink until the content is `MinWidth` wide, or until
// only `MinMargin` is left on each side.
#pragma once

#include "platform/core/component.h"
#include "platform/core/layout_controller.h"
#include "utilities/ui/window.h"

namespace Scenes::New::UI {

class ContentWidthFloor : public Platform::Component, public Platform::LayoutController {
 public:
  Platform::Ref<::Utilities::UI::Window> Window;
  // The border fraction used wherever the screen is wide enough.
  float BorderWidthPercentage = 0.2f;
  float MinWidth = 1100;
  float MinMargin = 100;

  void ApplyLayout() override;
};

}  // namespace Scenes::New::UI
