/*
 * Sets the renderer's clip from the owner's screen bounds; End passes no rectangle, not an earlier
 * one.
 */
#include "platform/ui/rect_clip.h"

#include "platform/core/scene_object.h"
#include "platform/render/renderer.h"
#include "platform/ui/layout_rect.h"

namespace Platform {

void RectClip::Draw(DrawContext& context) {
  if (mode == Mode::Begin)
    context.renderer.SetClip(Owner().Rect().ScreenBounds());
  else
    context.renderer.SetClip(std::nullopt);
}

}  // namespace Platform
