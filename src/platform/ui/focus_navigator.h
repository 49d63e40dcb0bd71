// Tab and Shift+Tab move a focus ring through the buttons, switches and sliders a screen shows,
// in the order they stand in the scene; Enter or Space presses the one in the ring, the arrows
// move a slider in it by a tenth of its range. A pointer press
// hides the ring. A scene with keys of its own (the play screen) takes the keys over with
// `yield` while they apply.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/ui/focus_ring.h"

namespace Platform {

class FocusNavigator : public Component {
 public:
  std::function<bool()> yield;
  Ref<FocusRing> Ring;

  SceneObject* Focused() const { return focused_.Get(); }
  // The controls that can be pressed now, in scene order.
  std::vector<SceneObject*> Controls() const;

 protected:
  void OnUpdate() override;

 private:
  SceneObject& Root() const;
  void Step(int step);
  void Press();
  void Slide(int steps);

  Ref<SceneObject> focused_;
};

// A navigator and its ring, each on an object of its own under the scene's root; added last,
// so that the ring is drawn above the screen.
FocusNavigator& AddFocusNavigator(SceneObject& sceneRoot);

}  // namespace Platform
