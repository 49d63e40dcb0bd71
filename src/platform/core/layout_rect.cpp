/*
 * Turns anchors, pivot, size delta, scale and rotation into rectangles and transforms, computed on
 * demand from the current fields with nothing cached. A size resolves by asking the parent for its
 * own rectangle, and so on up to the root; transforms chain upwards in the same way until they
 * reach screen pixels. The corner, bounds and point tests all build on LocalToScreen and
 * LocalRect.
 */
#include "platform/core/layout_rect.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace Platform {

void LayoutRect::Place(Vector2 anchorAndPivot, Vector2 size, Vector2 position) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  sizeDelta = size;
  anchoredPosition = position;
}

void LayoutRect::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // With the anchors on the parent's corners the size is the parent's plus this delta: in a parent
  // 200 wide, margins of 10 and 30 leave 160.
  sizeDelta = {-(left + right), -(bottom + top)};
  // The pivot sits at its fraction of the inset rectangle.
  anchoredPosition = {left * (1 - pivot.x) - right * pivot.x,
                      bottom * (1 - pivot.y) - top * pivot.y};
}

Rect LayoutRect::ParentRect() const {
  const SceneObject* parent = owner_->Parent();
  // Against an empty parent rectangle the anchors add nothing, so a root's size is its sizeDelta
  // and its position its anchoredPosition.
  if (parent == nullptr) return {0, 0, 0, 0};
  return parent->Rect().LocalRect();
}

Rect LayoutRect::LocalRect() const {
  return LocalRect(ParentRect());
}

Rect LayoutRect::LocalRect(const Rect& parent) const {
  const Vector2 size = Scale(parent.Size(), anchorMax - anchorMin) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void LayoutRect::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect parent = ParentRect();
  // Solves LocalRect's size formula for the delta: anchors 0 to 1 in a parent 300 wide need -180
  // for a size of 120.
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
}

Affine LayoutRect::LocalToParent() const {
  return LocalToParent(ParentRect());
}

Affine LayoutRect::LocalToParent(const Rect& parent) const {
  const Vector2 anchorPoint = anchorMin + Scale(anchorMax - anchorMin, pivot);
  const Vector2 position = parent.Min() + Scale(parent.Size(), anchorPoint) + anchoredPosition;
  // The rightmost factor applies first, so a point is scaled, then rotated, both about the pivot
  // at the origin, and only then moved.
  Affine m = Affine::Translate(position);
  if (localRotation != 0) m = m * Affine::RotateDegrees(localRotation);
  if (localScale != Vector2{1, 1}) m = m * Affine::ScaleBy(localScale);
  return m;
}

Affine LayoutRect::LocalToScreen() const {
  const SceneObject* parent = owner_->Parent();
  if (parent == nullptr) return LocalToParent();
  return parent->Rect().LocalToScreen() * LocalToParent();
}

std::array<Vector2, 4> LayoutRect::ScreenCorners() const {
  const Affine m = LocalToScreen();
  const Rect r = LocalRect();
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
          m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
}

Rect LayoutRect::ScreenBounds() const {
  const auto c = ScreenCorners();
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const auto& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool LayoutRect::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
  Affine inverse;
  // A zero scale here or on an ancestor leaves no inverse; `local` then stays unwritten and
  // ContainsScreenPoint answers false.
  if (!LocalToScreen().Invert(inverse)) return false;
  local = inverse.Apply(screen);
  return true;
}

bool LayoutRect::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  return ScreenPointToLocal(screen, local) && LocalRect().Contains(local);
}

}  // namespace Platform
