// Lays out its shown children in child order along one axis, with spacing and padding; the
// block sits in the rectangle by `childAlignment`. Children keep their size along the row; with
// `stretchChildren` they take the row's inner height (a vertical row: its inner width).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/layout_controller.h"
#include "platform/core/layout_rect.h"
#include "platform/math/vector2.h"

namespace Platform {

struct LayoutPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

enum class ChildAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

namespace LayoutPlacement {
// Fractions of the free space left of and above the block: 0, 0.5 or 1.
Vector2 AlignmentFractions(ChildAlignment alignment);
// The children a layout group places: shown (active) and not destroyed, in child order.
std::vector<SceneObject*> ShownChildren(const SceneObject& parent);
// Anchors `child` to its parent's top-left corner and places its rectangle `offset` from that
// corner (x right, y down) with the given size.
void Place(LayoutRect& child, Vector2 offset, Vector2 size);
}  // namespace LayoutPlacement

class RowLayout : public Component, public LayoutController {
 public:
  Axis axis = Axis::Horizontal;
  float spacing = 0;
  LayoutPadding padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;
  bool stretchChildren = false;

  void ApplyLayout() override;
  // The size that holds the shown children with padding and spacing.
  Vector2 PreferredSize() const;
};

}  // namespace Platform
