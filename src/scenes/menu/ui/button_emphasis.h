// Gives a button the primary (amber) look while another button is hidden and the secondary look
// otherwise: on a fresh save, with no puzzle to continue, the menu still leads with one amber
// action, the new button.
#pragma once

#include "platform/core/component.h"
#include "platform/core/layout_controller.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

namespace Scenes::Menu::UI {

class ButtonEmphasis : public Platform::Component, public Platform::LayoutController {
 public:
  Platform::Ref<Platform::SceneObject> WhileHidden;  // the button whose absence promotes this one
  Platform::Ref<Platform::Image> Face;
  Platform::Ref<Platform::Image> Edge;
  Platform::Ref<Platform::Image> Outline;

  void ApplyLayout() override;
};

}  // namespace Scenes::Menu::UI
