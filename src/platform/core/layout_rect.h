// The layout rectangle every scene object has: anchors into the parent's rectangle, a pivot,
// a size delta, a local position of the pivot, scale and rotation. Screen space is in pixels
// with the origin at the bottom-left and y up.
#pragma once

#include <array>

#include "platform/math/affine.h"
#include "platform/math/rect.h"

namespace Platform {

class SceneObject;

enum class Axis { Horizontal = 0, Vertical = 1 };

class LayoutRect {
 public:
  explicit LayoutRect(SceneObject& owner) : owner_(&owner) {}

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};
  Vector2 localScale{1, 1};
  float localRotation = 0;  // degrees, counter-clockwise

  // Convenience: anchors and pivot at one point, a fixed size.
  void Place(Vector2 anchorAndPivot, Vector2 size, Vector2 position = {0, 0});
  // Stretch over the parent with margins (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The rectangle in its own space: the pivot is the origin.
  Rect LocalRect() const;
  // The same, given the parent's rectangle (tree walks pass it down instead of recomputing).
  Rect LocalRect(const Rect& parentRect) const;
  Vector2 Size() const { return LocalRect().Size(); }
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // Transform from this rectangle's space to the parent's and to the screen.
  Affine LocalToParent() const;
  Affine LocalToParent(const Rect& parentRect) const;
  Affine LocalToScreen() const;
  // Corners on screen: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> ScreenCorners() const;
  // Bounding box of the screen corners.
  Rect ScreenBounds() const;

  bool ContainsScreenPoint(Vector2 screen) const;
  // Converts a screen point into this rectangle's space; false if the transform is degenerate.
  bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;

  SceneObject& Owner() const { return *owner_; }

 private:
  Rect ParentRect() const;
  SceneObject* owner_;
};

}  // namespace Platform
