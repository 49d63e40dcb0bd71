// Something drawn for a scene object: images and text labels. Graphics also decide what the
// pointer hits: the topmost active graphic with raycastTarget whose shape holds the point.
#pragma once

#include "platform/core/component.h"
#include "platform/math/affine.h"
#include "platform/math/color.h"

namespace Platform {

class Renderer;

struct DrawContext {
  Renderer& renderer;
  Affine layoutToScreen;  // this object's layout space to screen pixels (y up)
  float alpha = 1;        // product of the panel groups above
};

class Graphic : public Component {
 public:
  Color color = kWhite;
  bool raycastTarget = true;

  virtual void Draw(DrawContext& context) = 0;
  virtual bool HitTest(Vector2 screen) const;
};

}  // namespace Platform
