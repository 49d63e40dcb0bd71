// A rectangle drawn from a sprite, or in a solid colour without one: whole or nine-sliced
// (corners keep their size, edges and centre stretch), optionally keeping the sprite's aspect,
// optionally filled from the left edge only. Drawing on or off is the component's Enabled flag.
#pragma once

#include <array>
#include <memory>

#include "platform/core/graphic.h"
#include "platform/image/sprite.h"
#include "platform/math/rect.h"

namespace Platform {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced };

  // One quad of the image: where it lies in the rectangle's own space (layout units, pivot at
  // the origin) and which part of the texture it shows (0..1, origin bottom-left).
  struct Quad {
    Platform::Rect position;
    Platform::Rect uv;
  };
  struct Mesh {
    std::array<Quad, 9> quads;
    int count = 0;
  };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  // Shrinks the drawn sprite to its own aspect ratio inside the rectangle, placed by the pivot.
  bool preserveAspect = false;
  // The sprite's outline is its shape: a press hits only where the sprite is opaque (alpha
  // above one half) instead of anywhere in the rectangle.
  bool useSpriteMesh = false;
  // The part drawn, from the left edge: 0 draws nothing, 1 the whole image.
  float fillAmount = 1;
  // Multiplies `color`; controls set it for their pressed and disabled looks, so the image's
  // own colour stays the layout's.
  Color tint = kWhite;

  void SetDrawEnabled(bool on) { SetEnabled(on); }
  bool DrawEnabled() const { return Enabled(); }

  // The quads drawn for a rectangle (the image's own rectangle when none is given).
  Mesh BuildMesh() const;
  Mesh BuildMesh(const Platform::Rect& rect) const;

  void Draw(DrawContext& context) override;
  bool HitTest(Vector2 screen) const override;
};

}  // namespace Platform
