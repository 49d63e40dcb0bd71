// One preset picture button of the image choice: shows its picture and sends it when pressed.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/image/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace Scenes::New::UI {

class PresetPuzzle : public Platform::Component {
 public:
  Platform::Ref<Platform::Button> Button;
  Platform::Ref<Platform::Image> Image;
  std::shared_ptr<Platform::Sprite> Sprite;

  // Shows the picture and adds the button's handler (once, beside any others).
  void Set();
};

}  // namespace Scenes::New::UI
