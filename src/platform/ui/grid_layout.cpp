/*
 * Places the shown children in equal cells, row by row. GridShape chooses columns and rows from
 * the child count; PreferredSize turns that shape into a size, and ApplyLayout aligns the block of
 * cells inside the padding.
 */
#include "platform/ui/grid_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/scene_object.h"

namespace Platform {

Vector2 GridLayout::GridShape(int count) const {
  if (count <= 0) return {0, 0};
  // At least one, since it is used as a divisor below.
  const int fixed = std::max(constraintCount, 1);
  int columns = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = fixed;
      break;
    case Constraint::FixedRowCount:
      // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      columns = (count + fixed - 1) / fixed;
      break;
    case Constraint::Flexible: {
      const float width = Rect().Size().x - padding.left - padding.right;
      const float step = cellSize.x + spacing.x;
      // The last column needs no gap, so one gap is added to the width: 320 with cells of 100 and
      // gaps of 10 gives 330 / 110 = 3. The 0.001 keeps float rounding from losing a column that
      // just fits.
      columns = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : 1;
      columns = std::max(columns, 1);
      break;
    }
  }
  // A part-filled single row counts only its own cells, so alignment works on what is really
  // there.
  columns = std::min(columns, count);
  const int rows = (count + columns - 1) / columns;
  return {static_cast<float>(columns), static_cast<float>(rows)};
}

Vector2 GridLayout::PreferredSize() const {
  const Vector2 shape = GridShape(static_cast<int>(LayoutPlacement::ShownChildren(Owner()).size()));
  const auto extent = [](float n, float cell, float gap) {
    // With no children only the padding remains, not a negative gap.
    return n > 0 ? n * cell + (n - 1) * gap : 0.0f;
  };
  return {extent(shape.x, cellSize.x, spacing.x) + padding.left + padding.right,
          extent(shape.y, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayout::ApplyLayout() {
  const std::vector<SceneObject*> children = LayoutPlacement::ShownChildren(Owner());
  if (children.empty()) return;
  const int count = static_cast<int>(children.size());
  const Vector2 shape = GridShape(count);
  const int columns = static_cast<int>(shape.x);
  const Vector2 block{shape.x * cellSize.x + (shape.x - 1) * spacing.x,
                      shape.y * cellSize.y + (shape.y - 1) * spacing.y};
  const Vector2 own = Rect().Size();
  const Vector2 inner{own.x - padding.left - padding.right, own.y - padding.top - padding.bottom};
  const Vector2 align = LayoutPlacement::AlignmentFractions(childAlignment);
  const Vector2 start{padding.left + (inner.x - block.x) * align.x,
                      padding.top + (inner.y - block.y) * align.y};
  for (int i = 0; i < count; ++i) {
    // With 3 columns, child 4 lands in column 1, row 1.
    const float column = static_cast<float>(i % columns), row = static_cast<float>(i / columns);
    const Vector2 offset{start.x + column * (cellSize.x + spacing.x),
                         start.y + row * (cellSize.y + spacing.y)};
    LayoutPlacement::Place(children[static_cast<std::size_t>(i)]->Rect(), offset, cellSize);
  }
}

}  // namespace Platform
