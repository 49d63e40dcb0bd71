// Lays out its shown children in child order on a grid of equal cells, starting at the
// upper-left corner and filling each row before the next. The column count comes from the
// constraint: fixed, derived from a fixed row count, or as many as fit the width.
#pragma once

#include "platform/core/component.h"
#include "platform/core/layout_controller.h"
#include "platform/math/vector2.h"
#include "platform/ui/row_layout.h"

namespace Platform {

class GridLayout : public Component, public LayoutController {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  LayoutPadding padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void ApplyLayout() override;
  // Columns and rows used for `count` children.
  Vector2 GridShape(int count) const;
  Vector2 PreferredSize() const;
};

}  // namespace Platform
