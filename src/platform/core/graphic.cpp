/*
 * Gives graphics a default pointer test against their whole layout rectangle.
 */
#include "platform/core/graphic.h"

#include "platform/core/layout_rect.h"

namespace Platform {

bool Graphic::HitTest(Vector2 screen) const {
  return Rect().ContainsScreenPoint(screen);
}

}  // namespace Platform
