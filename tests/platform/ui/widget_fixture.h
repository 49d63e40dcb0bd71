// Small builders for widget tests: boxes placed in screen pixels on a 1920x1080 engine whose
// layout unit is one pixel.
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"

namespace TestSupport {

class WidgetTest : public EngineTest {
 protected:
  // A child of `parent` whose rectangle's centre sits `offset` from the parent's centre.
  static Platform::SceneObject& AddBox(Platform::SceneObject& parent, std::string name,
                                       Platform::Vector2 size, Platform::Vector2 offset = {0, 0}) {
    Platform::SceneObject& box = parent.AddChild(std::move(name));
    box.Rect().Place({0.5f, 0.5f}, size, offset);
    return box;
  }
  static Platform::Image& AddImage(Platform::SceneObject& object,
                                   Platform::Color color = Platform::kWhite) {
    auto& image = object.AddComponent<Platform::Image>();
    image.color = color;
    return image;
  }
  Platform::SceneObject& Root() { return engine().SceneRoot(); }

  static constexpr Platform::Vector2 kCentre{960, 540};

  void Click(Platform::Vector2 at) { Frame(Platform::FrameInput().Down(at).Up(at)); }
};

}  // namespace TestSupport
