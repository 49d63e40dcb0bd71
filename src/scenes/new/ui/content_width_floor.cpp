/*
 * Derives the window's side border fraction from the current width of its MainRT, and has the
 * content laid out again only when that fraction changes.
 */
#include "scenes/new/ui/content_width_floor.h"

#include <algorithm>

namespace Scenes::New::UI {

void ContentWidthFloor::ApplyLayout() {
  if (!Window || Window->MainRT == nullptr) return;
  const float width = Window->MainRT->Size().x;
  if (width <= 0) return;
  const float content =
      std::max(width * (1 - 2 * BorderWidthPercentage), std::min(MinWidth, width - 2 * MinMargin));
  // At width 1600 the content is max(960, min(1100, 1400)) = 1100, so each border becomes 500 /
  // 3200 = 0.156.
  const float border = std::clamp((width - content) / (2 * width), 0.0f, BorderWidthPercentage);
  if (border == Window->BorderWidthPercentage) return;
  Window->BorderWidthPercentage = border;
  Window->SetContentSize();
}

}  // namespace Scenes::New::UI
