// The ring that shows which control the keys act on: a rectangle of four bars drawn around a
// screen rectangle, above whatever its scene object is drawn above. Its object should stretch
// over the whole screen (or a parent that does), so that screen rectangles map onto it.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/ui/image.h"

namespace Platform {

class FocusRing : public Component {
 public:
  // Thickness of the bars and the gap between the rectangle and the ring, in screen pixels.
  float thickness = 3;
  float gap = 2;
  Color color{242 / 255.0f, 165 / 255.0f, 65 / 255.0f, 1};

  // Rings `screen` (pixels, origin bottom-left).
  void Show(const Platform::Rect& screen);
  void Hide();
  bool IsShown() const { return shown_; }
  // Where the ring was last put, in screen pixels.
  const Platform::Rect& Around() const { return around_; }

 protected:
  void OnCreate() override;

 private:
  std::array<Ref<Image>, 4> bars_;
  bool shown_ = false;
  Platform::Rect around_;
};

}  // namespace Platform
