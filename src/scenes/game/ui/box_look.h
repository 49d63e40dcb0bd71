// A look at the box: the whole picture large over the play screen while the button is held; a
// tap leaves it shown until the next tap, a press anywhere else or Escape. The board and tray
// underneath stay exactly as they are.
#pragma once

#include "platform/core/component.h"
#include "platform/core/pointer_target.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

namespace Scenes::Game::UI {

class BoxLook : public Platform::Component, public Platform::PointerTarget {
 public:
  // A press held at least this long is a look while held, not a toggle.
  static constexpr double kHoldSeconds = 0.3;

  Platform::Ref<Platform::SceneObject> Overlay;
  Platform::Ref<Platform::Image> Picture;

  bool IsShown() const { return shown_; }
  void Show(bool show);

  void OnPointerDown(Platform::PointerEventData& data) override;
  void OnPointerUp(Platform::PointerEventData& data) override;

 protected:
  void OnStart() override { Show(false); }
  void OnUpdate() override;

 private:
  bool shown_ = false;
  bool shownBeforePress_ = false;
  bool pressed_ = false;
  double pressedAt_ = 0;
};

}  // namespace Scenes::Game::UI
