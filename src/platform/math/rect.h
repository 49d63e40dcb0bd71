// Axis-aligned rectangle: x, y is the bottom-left corner (y up).
#pragma once

#include "platform/math/vector2.h"

namespace Platform {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so a border shared by two rectangles belongs to both: with
  // width 10, those at x 0 and x 10 both accept p.x = 10. A negative size contains nothing.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Platform
