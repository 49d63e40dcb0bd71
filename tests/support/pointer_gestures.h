// Pointer gestures as a player makes them with one finger, each input in a frame of its own.
// Mixed into anything that can run a frame: `Runner` provides RunFrame(const FrameInput&).
#pragma once

#include "platform/core/component.h"
#include "platform/core/layout_rect.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/input/frame_input.h"
#include "platform/math/vector2.h"

namespace TestSupport {

template <class Runner>
class PointerGestures {
 public:
  static Platform::Vector2 CentreOf(const Platform::SceneObject& object) {
    return object.Rect().ScreenBounds().Center();
  }
  static Platform::Vector2 CentreOf(const Platform::Component& component) {
    return CentreOf(component.Owner());
  }
  template <class T>
  static Platform::Vector2 CentreOf(const Platform::Ref<T>& component) {
    return CentreOf(component->Owner());
  }

  // A press and, a frame later, a release at the same point.
  void Tap(Platform::Vector2 at) {
    Run(Platform::FrameInput().Down(at));
    Run(Platform::FrameInput().Up(at));
  }
  void Tap(const Platform::SceneObject& object) { Tap(CentreOf(object)); }
  void Tap(const Platform::Component& component) { Tap(CentreOf(component)); }
  template <class T>
  void Tap(const Platform::Ref<T>& component) {
    Tap(CentreOf(component));
  }

  // Presses at `from`, moves there from in `steps` even steps, releases at `to`.
  void Drag(Platform::Vector2 from, Platform::Vector2 to, int steps = 4) {
    Run(Platform::FrameInput().Down(from));
    for (int i = 1; i <= steps; ++i)
      Run(Platform::FrameInput().Move(
          Platform::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps))));
    Run(Platform::FrameInput().Up(to));
  }

 private:
  void Run(const Platform::FrameInput& input) { static_cast<Runner&>(*this).RunFrame(input); }
};

}  // namespace TestSupport
