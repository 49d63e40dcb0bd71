// Draws its object's children into a texture of the screen's size once and, while they would
// draw the same again, composites that texture instead: a subtree of many still graphics (the
// pieces on a board) then costs one quad a frame. Each child's draws are fingerprinted every
// frame, so any change to a child, its layout or an ancestor's transform is seen and no code
// needs to announce it. Children at the end of the list that changed this frame (a piece being
// dragged, one just dropped) are drawn directly above the texture, in their place in the
// order; once they hold still the texture is drawn again with them. Where the renderer cannot
// composite a target exactly (the software renderer), or under a fade, it draws them directly.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/affine.h"
#include "platform/math/rect.h"
#include "platform/render/render_target.h"

namespace Platform {

class Renderer;
class SceneObject;

class RenderCache : public Component {
 public:
  // Set false to draw the children directly (to compare the two paths).
  bool caching = true;

  void DrawChildren(const Affine& toScreen, const Platform::Rect& ownRect, float alpha,
                    Renderer& renderer);
  // Times the texture was drawn again, and how many children it holds now.
  long Redraws() const { return redraws_; }
  std::size_t CachedChildren() const { return cached_.size(); }

 protected:
  void OnDestroy() override { target_.Release(); }

 private:
  struct Drawn {
    const SceneObject* child;
    std::uint64_t fingerprint;
    friend bool operator==(const Drawn&, const Drawn&) = default;
  };

  RenderTarget target_;
  std::vector<Drawn> cached_;   // what the texture holds, in order
  std::vector<Drawn> current_;  // this frame's children
  std::unordered_map<const SceneObject*, std::uint64_t> previous_;  // last frame's
  Vector2 filledSize_;
  Platform::Rect area_;  // screen pixels the cached children cover
  long redraws_ = 0;
};

}  // namespace Platform
