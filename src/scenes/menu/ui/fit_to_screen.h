// Scales a window's card down, never up, so that its design size fits the screen with a margin:
// a tablet's 4:3 screen is narrower in layout units than a phone's.
#pragma once

#include "platform/core/component.h"
#include "platform/core/layout_controller.h"
#include "platform/core/scene_object.h"

namespace Scenes::Menu::UI {

class FitToScreen : public Platform::Component, public Platform::LayoutController {
 public:
  Platform::Ref<Platform::SceneObject> Target;
  float Margin = 24;

  void ApplyLayout() override;
};

}  // namespace Scenes::Menu::UI
