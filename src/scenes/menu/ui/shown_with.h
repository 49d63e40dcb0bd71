// Shows its object's children only while another object is shown: the corner's full-screen
// switch stays with the menu's panel and goes while a window takes the screen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace Scenes::Menu::UI {

class ShownWith : public Platform::Component {
 public:
  Platform::Ref<Platform::SceneObject> Target;

 protected:
  void OnUpdate() override;
};

}  // namespace Scenes::Menu::UI
