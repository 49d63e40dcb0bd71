// Limits drawing to a screen rectangle: a Begin clip, drawn before its object's children,
// confines everything drawn after it to its object's screen bounds until an End clip (or the
// frame's end). It takes no presses.
#pragma once

#include "platform/core/graphic.h"

namespace Platform {

class RectClip : public Graphic {
 public:
  enum class Mode { Begin, End };
  Mode mode = Mode::Begin;

  void Draw(DrawContext& context) override;
  bool HitTest(Vector2) const override { return false; }

 protected:
  void OnCreate() override { raycastTarget = false; }
};

}  // namespace Platform
