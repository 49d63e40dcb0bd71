/*
 * Splits its owner's children each frame into a leading run shown from a texture and a trailing
 * run drawn live. Each child's draws are fingerprinted and compared with the last frame's to find
 * the split. The texture is filled again only if the leading run, the output size or the target no
 * longer matches what was stored; it is then composited and the live children go on top, which
 * keeps the drawing order.
 */
#include "platform/core/render_cache.h"

#include <algorithm>

#include "platform/core/draw_tree.h"
#include "platform/core/scene_object.h"
#include "platform/render/renderer.h"

namespace Platform {
namespace {

// The screen bounds of `object`'s active subtree grown into `bounds`.
void Grow(const SceneObject& object, Rect& bounds, bool& any) {
  if (!object.ActiveSelf() || object.IsDestroyed()) return;
  const Rect r = object.Rect().ScreenBounds();
  // The first rectangle replaces `bounds` instead of merging, otherwise the empty starting
  // rectangle would pull the area to the origin.
  if (!any) {
    bounds = r;
    any = true;
  } else {
    const float x0 = std::min(bounds.x, r.x), y0 = std::min(bounds.y, r.y);
    const float x1 = std::max(bounds.x + bounds.width, r.x + r.width);
    const float y1 = std::max(bounds.y + bounds.height, r.y + r.height);
    bounds = {x0, y0, x1 - x0, y1 - y0};
  }
  for (const auto& child : object.Children())
    Grow(*child, bounds, any);
}

}  // namespace

void RenderCache::DrawChildren(const Affine& toScreen, const Platform::Rect& ownRect, float alpha,
                               Renderer& renderer) {
  SceneObject& owner = Owner();
  // A fade applies to each child on its own where they overlap, which a composite cannot.
  if (!caching || alpha < 1 || renderer.Fingerprinting() || !renderer.SupportsTargets()) {
    Platform::DrawChildren(owner, toScreen, ownRect, alpha, renderer);
    return;
  }
  const auto& children = owner.Children();
  current_.clear();
  for (const auto& child : children) {
    renderer.BeginFingerprint();
    DrawTree(*child, toScreen, ownRect, alpha, renderer);
    current_.push_back({child.get(), renderer.EndFingerprint()});
  }
  // The trailing children that changed since the last frame are drawn live.
  std::size_t live = current_.size();
  // Stops at the last unchanged child. Of five children, a change in the fifth gives live = 4; a
  // change in only the fourth leaves live = 5, so the texture is filled again with it. A child not
  // seen last frame counts as changed, so the first cached frame draws them all live.
  while (live > 0) {
    const auto it = previous_.find(current_[live - 1].child);
    if (it != previous_.end() && it->second == current_[live - 1].fingerprint) break;
    --live;
  }
  previous_.clear();
  for (const Drawn& d : current_)
    previous_.emplace(d.child, d.fingerprint);

  const Vector2 size = renderer.OutputSize();
  // The size test comes before std::equal, which would otherwise read past the end of current_
  // when fewer children are present than were cached. Pointers and fingerprints are compared in
  // order, so a reordering also counts as a change.
  const bool holds = renderer.Holds(target_) && size == filledSize_ && cached_.size() == live &&
                     std::equal(cached_.begin(), cached_.end(), current_.begin());
  if (!holds && live > 0) {
    if (!renderer.BeginTarget(target_)) {
      // Forgetting the contents keeps a later frame from taking the texture as still holding these
      // children.
      cached_.clear();
      Platform::DrawChildren(owner, toScreen, ownRect, alpha, renderer);
      return;
    }
    for (std::size_t i = 0; i < live; ++i)
      DrawTree(*children[i], toScreen, ownRect, alpha, renderer);
    renderer.EndTarget();
    cached_.assign(current_.begin(), current_.begin() + static_cast<std::ptrdiff_t>(live));
    filledSize_ = size;
    // Only what the cached children cover is composited (a few pixels more for smoothing).
    bool any = false;
    area_ = {};
    for (std::size_t i = 0; i < live; ++i)
      Grow(*children[i], area_, any);
    constexpr float kMargin = 4;
    area_ = {area_.x - kMargin, area_.y - kMargin, area_.width + 2 * kMargin,
             area_.height + 2 * kMargin};
    ++redraws_;
  }
  if (live > 0) renderer.DrawTarget(target_, alpha, area_);
  for (std::size_t i = live; i < children.size(); ++i)
    DrawTree(*children[i], toScreen, ownRect, alpha, renderer);
}

}  // namespace Platform
