// The arithmetic of framing a picture under the crop frame: the first fit, a zoom step, which
// zoom buttons can act, the clamp that keeps the frame covered, and the frame as a pixel
// rectangle of the picture. Sizes are layout units, which the crop window keeps equal to
// screen pixels, so they compare directly with pointer and corner positions.
#pragma once

#include <utility>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace Scenes::New::Utilities {

// Each zoom step changes the width by this fraction.
inline constexpr float kMagnifyMultiplier = 0.1f;

// The picture's first size under a frame: its pixel size when that covers the frame, otherwise
// enlarged, keeping its proportions, just enough to cover it.
Platform::Vector2 FitUnderFrame(Platform::Vector2 pixels, Platform::Vector2 frame);

// The smallest size that still covers the frame: the whole picture along its limiting side
// (the zoom-out limit, reached in one go).
Platform::Vector2 FitWhole(Platform::Vector2 pixels, Platform::Vector2 frame);

// The size after one zoom step from `size`: 10 % wider or narrower, held between covering the
// frame and one unit per picture pixel, proportions kept.
Platform::Vector2 MagnifyStep(Platform::Vector2 size, Platform::Vector2 pixels,
                              Platform::Vector2 frame, bool augment);

struct ZoomButtons {
  bool augment = false;
  bool reduce = false;
};
ZoomButtons ZoomButtonStates(Platform::Vector2 size, Platform::Vector2 pixels,
                             Platform::Vector2 frame);

// The picture's centre moved as little as needed for a picture of `size` to cover the frame
// whose screen edges `frame` gives; top is tested before bottom, right before left.
Platform::Vector2 ClampCentre(Platform::Vector2 centre, Platform::Vector2 size,
                              const Platform::Rect& frame);

// The frame's bottom-left corner in picture pixels, from the two bottom-left corners on screen;
// and the frame's size in picture pixels. Both truncated toward zero, except that a value a
// float rounding short of a whole pixel counts as that pixel; the size is at most the picture.
std::pair<int, int> RelativePosition(Platform::Vector2 frameCorner, Platform::Vector2 pictureCorner,
                                     Platform::Vector2 size, Platform::Vector2 pixels);
std::pair<int, int> RelativeSize(Platform::Vector2 frame, Platform::Vector2 size,
                                 Platform::Vector2 pixels);

}  // namespace Scenes::New::Utilities
