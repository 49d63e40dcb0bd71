/*
 * Draws a scene subtree depth first, each object's graphics before its children, so that children
 * appear on top. Transform, rectangle and alpha are combined with the parent's on the way down.
 * DrawTree and DrawChildren call each other, except where an enabled RenderCache takes over the
 * children.
 */
#include "platform/core/draw_tree.h"

#include "platform/core/engine.h"
#include "platform/core/graphic.h"
#include "platform/core/panel_group.h"
#include "platform/core/render_cache.h"

namespace Platform {

void DrawTree(SceneObject& object, const Affine& parentToScreen, const Rect& parentRect,
              float parentAlpha, Renderer& renderer) {
  if (!object.ActiveSelf() || object.IsDestroyed()) return;
  const LayoutRect& rect = object.Rect();
  const Affine toScreen = parentToScreen * rect.LocalToParent(parentRect);
  float alpha = parentAlpha;
  const bool shaped = object.ShapesItsDraw();
  if (const auto* group = shaped ? object.GetComponent<PanelGroup>() : nullptr;
      group != nullptr && group->Enabled())
    alpha *= group->alpha;
  // Alpha is only multiplied on the way down, so the subtree can be skipped here.
  if (alpha <= 0) return;
  if (!object.Graphics().empty()) {
    DrawContext context{renderer, toScreen, alpha};
    for (Graphic* g : object.Graphics()) {
      if (!g->Enabled()) continue;
      // Caught per graphic, so that one failing draw does not stop the remaining graphics or the
      // children.
      try {
        g->Draw(context);
      } catch (...) {
        Engine::LogEscaped("draw", &object);
      }
    }
  }
  const Rect own = rect.LocalRect(parentRect);
  if (auto* cache = shaped ? object.GetComponent<RenderCache>() : nullptr;
      cache != nullptr && cache->Enabled())
    cache->DrawChildren(toScreen, own, alpha, renderer);
  else
    DrawChildren(object, toScreen, own, alpha, renderer);
}

void DrawChildren(SceneObject& object, const Affine& toScreen, const Rect& ownRect, float alpha,
                  Renderer& renderer) {
  for (const auto& child : object.Children())
    DrawTree(*child, toScreen, ownRect, alpha, renderer);
}

}  // namespace Platform
