// The pointer handler on the picture under the crop frame: a press starts moving the picture,
// its release ends it. It plays no sound.
#pragma once

#include "platform/core/component.h"
#include "platform/core/pointer_target.h"

namespace Scenes::New::UI {

class CroppingGridImage : public Platform::Component, public Platform::PointerTarget {
 public:
  void OnPointerDown(Platform::PointerEventData& data) override;
  void OnPointerUp(Platform::PointerEventData& data) override;
};

}  // namespace Scenes::New::UI
