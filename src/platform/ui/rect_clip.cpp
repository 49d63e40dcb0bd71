/*
 * Sets the renderer's clip to the object's screen bounds, or clears it with nullopt, when drawing
 * reaches this object.
 */
#include "platform/ui/rect_clip.h"

#include "platform/core/layout_rect.h"
#include "platform/core/scene_object.h"
#include "platform/render/renderer.h"

namespace Platform {

void RectClip::Draw(DrawContext& context) {
  if (mode == Mode::Begin)
    context.renderer.SetClip(Owner().Rect().ScreenBounds());
  else
    context.renderer.SetClip(std::nullopt);
}

}  // namespace Platform
