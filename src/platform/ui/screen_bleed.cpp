/*
 * Stretches the object past its parent to the screen's edges, turning the parent's pixel distance
 * from each edge into layout units.
 */
#include "platform/ui/screen_bleed.h"

#include "platform/core/engine.h"
#include "platform/core/layout_rect.h"
#include "platform/core/scene_object.h"
#include "platform/math/rect.h"

namespace Platform {

void ScreenBleed::Fit() {
  const SceneObject* parent = Owner().Parent();
  if (parent == nullptr) return;
  const Platform::Rect bounds = parent->Rect().ScreenBounds();
  const Vector2 units = parent->Rect().Size();
  // These sizes become divisors below, so an empty parent leaves the rectangle as it was.
  if (units.x <= 0 || units.y <= 0 || bounds.width <= 0 || bounds.height <= 0) return;
  const float perUnitX = bounds.width / units.x;
  const float perUnitY = bounds.height / units.y;
  const Vector2 screen = Owner().GetEngine().ScreenSize();
  // A parent 100 pixels from the left at 2 pixels per unit gives -50.
  Owner().Rect().Stretch(-bounds.x / perUnitX, -bounds.y / perUnitY,
                         -(screen.x - bounds.x - bounds.width) / perUnitX,
                         -(screen.y - bounds.y - bounds.height) / perUnitY);
}

}  // namespace Platform
