// Delivers a frame's pointer events: a press goes to the topmost graphic that accepts input
// under the pointer and from there up to the first object with a pointer target (on a touch
// screen, to the control whose hit area holds it: hit_areas.h); moves and the release go to the
// object that took the press, and a release over it (or in its hit area) is also a click.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/object.h"
#include "platform/input/frame_input.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace Platform {

class SceneObject;

class PointerDispatch {
 public:
  // `roots` are hit-tested in order: the first that has a hit takes the event.
  void Deliver(const std::vector<PointerInput>& events, const std::vector<SceneObject*>& roots);

  // The topmost object under `screen` whose graphic accepts input.
  static SceneObject* HitTest(const std::vector<SceneObject*>& roots, Vector2 screen);

 private:
  Ref<SceneObject> pressTarget_;  // the object whose pointer target took the press
  Vector2 pressPosition_;
  std::optional<Rect> pressArea_;  // the pressed control's hit area, on a touch screen
};

}  // namespace Platform
