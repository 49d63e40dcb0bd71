/*
 * Scales the target uniformly by the tighter axis, between 0.1 and 1: a 1000 x 500 card on an 848
 * x 600 screen with margin 24 gets 0.8.
 */
#include "scenes/menu/ui/fit_to_screen.h"

#include <algorithm>

namespace Scenes::Menu::UI {

void FitToScreen::ApplyLayout() {
  if (!Target) return;
  const Platform::Vector2 screen = Owner().Rect().Size();
  const Platform::Vector2 size = Target->Rect().sizeDelta;
  if (size.x <= 0 || size.y <= 0) return;
  const float scale =
      std::min({1.0f, (screen.x - 2 * Margin) / size.x, (screen.y - 2 * Margin) / size.y});
  Target->Rect().localScale = {std::max(scale, 0.1f), std::max(scale, 0.1f)};
}

}  // namespace Scenes::Menu::UI
