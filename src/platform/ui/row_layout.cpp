/*
 * Places the shown children in two passes: the first measures them and totals their length, the
 * second walks a cursor along the main axis and writes each child's anchors, size and position.
 * Main and Cross let the same code serve both directions. The LayoutPlacement helpers work with
 * offsets from the top-left corner, y down.
 */
#include "platform/ui/row_layout.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace Platform {

namespace LayoutPlacement {

Vector2 AlignmentFractions(ChildAlignment alignment) {
  // Relies on the enumerators running row by row, three to a row: LowerCenter is 7, giving 7 % 3 =
  // 1 and 7 / 3 = 2, so {0.5, 1}.
  const int index = static_cast<int>(alignment);
  return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

std::vector<SceneObject*> ShownChildren(const SceneObject& parent) {
  std::vector<SceneObject*> shown;
  shown.reserve(parent.ChildCount());
  for (const auto& child : parent.Children())
    if (child->ActiveSelf() && !child->IsDestroyed()) shown.push_back(child.get());
  return shown;
}

void Place(LayoutRect& child, Vector2 offset, Vector2 size) {
  // Example: offset {10, 20}, size {100, 40} and a centred pivot give an anchored position of {60,
  // -40}.
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  // The anchor is the parent's top-left corner; the pivot sits at its fraction of the rect.
  child.anchoredPosition = {offset.x + child.pivot.x * size.x,
                            -offset.y - (1 - child.pivot.y) * size.y};
}

}  // namespace LayoutPlacement

namespace {
// Main-axis and cross-axis components of a size.
float Main(Vector2 v, Axis axis) {
  return axis == Axis::Horizontal ? v.x : v.y;
}
float Cross(Vector2 v, Axis axis) {
  return axis == Axis::Horizontal ? v.y : v.x;
}
}  // namespace

Vector2 RowLayout::PreferredSize() const {
  float main = 0, cross = 0;
  int count = 0;
  for (SceneObject* child : LayoutPlacement::ShownChildren(Owner())) {
    const Vector2 size = child->Rect().Size();
    main += Main(size, axis);
    cross = std::max(cross, Cross(size, axis));
    ++count;
  }
  if (count > 1) main += spacing * static_cast<float>(count - 1);
  const float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
  return axis == Axis::Horizontal ? Vector2{main + padX, cross + padY}
                                  : Vector2{cross + padX, main + padY};
}

void RowLayout::ApplyLayout() {
  const std::vector<SceneObject*> children = LayoutPlacement::ShownChildren(Owner());
  // Besides saving work, this keeps size() - 1 below from wrapping around on an empty list.
  if (children.empty()) return;
  const Platform::Rect own = Rect().LocalRect();
  const Vector2 inner{own.width - padding.left - padding.right,
                      own.height - padding.top - padding.bottom};

  std::vector<Vector2> sizes;
  sizes.reserve(children.size());
  float total = spacing * static_cast<float>(children.size() - 1);
  for (SceneObject* child : children) {
    // Sizes are read before Place, which collapses the anchors to a point and so ends a child's
    // stretching with its parent.
    Vector2 size = child->Rect().LocalRect(own).Size();
    if (stretchChildren) (axis == Axis::Horizontal ? size.y : size.x) = Cross(inner, axis);
    sizes.push_back(size);
    total += Main(size, axis);
  }

  const Vector2 align = LayoutPlacement::AlignmentFractions(childAlignment);
  const float alignMain = axis == Axis::Horizontal ? align.x : align.y;
  const float alignCross = axis == Axis::Horizontal ? align.y : align.x;
  const float padMain = axis == Axis::Horizontal ? padding.left : padding.top;
  const float padCross = axis == Axis::Horizontal ? padding.top : padding.left;
  // With an inner width of 300, two children of 100 and spacing 20, the total is 220; centring
  // starts the cursor 40 past the padding and puts the second child 120 further on. If the
  // children do not fit, the free space is negative and a centred row overflows both ends equally.
  float cursor = padMain + (Main(inner, axis) - total) * alignMain;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Vector2 size = sizes[i];
    const float cross = padCross + (Cross(inner, axis) - Cross(size, axis)) * alignCross;
    const Vector2 offset =
        axis == Axis::Horizontal ? Vector2{cursor, cross} : Vector2{cross, cursor};
    LayoutPlacement::Place(children[i]->Rect(), offset, size);
    cursor += Main(size, axis) + spacing;
  }
}

}  // namespace Platform
