/*
 * Makes the whole layout rectangle the default hit shape of graphics.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/layout_rect.h"

namespace Platform {

bool Graphic::HitTest(Vector2 screen) const {
  return Rect().ContainsScreenPoint(screen);
}

}  // namespace Platform
