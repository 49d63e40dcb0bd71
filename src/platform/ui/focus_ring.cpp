/*
 * Draws the ring with four child images made once on creation; Show places and activates them,
 * Hide deactivates them. Each bar is worked out in screen pixels and then converted to the frame's
 * local space, so thickness and gap do not depend on the layout's scale.
 */
#include "platform/ui/focus_ring.h"

#include "platform/core/layout_rect.h"
#include "platform/core/scene_object.h"

namespace Platform {

void FocusRing::OnCreate() {
  for (auto& bar : bars_) {
    SceneObject& object = Owner().AddChild("Bar");
    bar = &object.AddComponent<Image>();
    // The bars must not take presses meant for what lies under them.
    bar->raycastTarget = false;
    object.SetActive(false);
  }
}

void FocusRing::Show(const Platform::Rect& screen) {
  shown_ = true;
  around_ = screen;
  const LayoutRect& frame = Owner().Rect();
  // With a gap of 2 and a thickness of 3 the ring reaches 5 pixels out. The side bars stop where
  // the top and bottom bars begin, so a translucent colour does not double at the corners.
  const float out = gap + thickness;
  // The four bars in screen pixels: bottom, top, left, right.
  const Platform::Rect bars[4] = {
      {screen.x - out, screen.y - out, screen.width + 2 * out, thickness},
      {screen.x - out, screen.y + screen.height + gap, screen.width + 2 * out, thickness},
      {screen.x - out, screen.y - gap, thickness, screen.height + 2 * gap},
      {screen.x + screen.width + gap, screen.y - gap, thickness, screen.height + 2 * gap}};
  for (int i = 0; i < 4; ++i) {
    Vector2 from, to;
    if (!frame.ScreenPointToLocal(bars[i].Min(), from) ||
        !frame.ScreenPointToLocal(bars[i].Max(), to))
      continue;
    LayoutRect& rect = bars_[i]->Rect();
    // Anchored at the frame's own origin (its pivot), so local points are positions.
    rect.anchorMin = rect.anchorMax = frame.pivot;
    rect.pivot = {0, 0};
    rect.anchoredPosition = from;
    rect.sizeDelta = to - from;
    bars_[i]->color = color;
    bars_[i]->Owner().SetActive(true);
  }
}

void FocusRing::Hide() {
  shown_ = false;
  for (auto& bar : bars_)
    if (bar) bar->Owner().SetActive(false);
}

}  // namespace Platform
