/*
 * Does the arithmetic for sizing and moving a picture under the crop frame, and for turning its
 * placement into a crop in picture pixels. FitWhole and FitUnderFrame give starting sizes,
 * MagnifyStep changes a size, ClampCentre keeps the frame covered, and RelativePosition with
 * RelativeSize convert the outcome. No state is kept, and picture sizes must be non-zero because
 * the functions divide by them.
 */
#include "scenes/new/utilities/crop_geometry.h"

#include <algorithm>
#include <cmath>

namespace Scenes::New::Utilities {

using Platform::Vector2;

namespace {
// The ratios come out of float divisions: at the zoom limit 4000 x (600 / 600.00006) is
// 3999.9998, which plain truncation would turn into a crop one row short.
constexpr double kPixelTolerance = 0.01;
int ToPixels(double value) {
  const double nearest = std::round(value);
  // 3999.9998 becomes 4000, while 12.7 is truncated to 12.
  return static_cast<int>(std::abs(value - nearest) < kPixelTolerance ? nearest : value);
}
}  // namespace

Vector2 FitWhole(Vector2 pixels, Vector2 frame) {
  // The larger ratio makes the picture cover the frame both ways: 4000 x 3000 over 900 x 600 takes
  // 0.225 and gives 900 x 675.
  const float scale = std::max(frame.x / pixels.x, frame.y / pixels.y);
  return {pixels.x * scale, pixels.y * scale};
}

// Unlike FitWhole, it leaves a picture that already covers the frame at its pixel size and only
// enlarges smaller ones. For 600 x 300 under 900 x 600, the width gives 900 x 450, which is still
// too low, so the height then gives 1200 x 600.
Vector2 FitUnderFrame(Vector2 pixels, Vector2 frame) {
  float a = pixels.x, b = pixels.y;
  const float k = b / a;
  if (a < frame.x) {
    a = frame.x;
    b = k * a;
    if (b < frame.y) {
      b = frame.y;
      a = b / k;
    }
  }
  if (b < frame.y) {
    b = frame.y;
    a = b / k;
    if (a < frame.x) {
      a = frame.x;
      b = k * a;
    }
  }
  return {a, b};
}

// Steps the width, then limits both sides between the frame and the pixel size, deriving the other
// side from k so the proportions hold. If a 4:3 picture would shrink to a width of 880 over a 900
// x 600 frame, it stops at 900 x 675.
Vector2 MagnifyStep(Vector2 size, Vector2 pixels, Vector2 frame, bool augment) {
  const float k = size.y / size.x;
  float a = size.x * (augment ? 1 + kMagnifyMultiplier : 1 - kMagnifyMultiplier);
  float b = 0;
  bool widthLimited = true;
  if (a < frame.x) {
    a = frame.x;
  } else if (a > pixels.x) {
    a = pixels.x;
  } else {
    widthLimited = false;
    b = k * a;
  }
  if (widthLimited) {
    b = k * a;
    if (b < frame.y) {
      b = frame.y;
      a = b / k;
    } else if (b > pixels.y) {
      b = pixels.y;
      a = b / k;
    }
  }
  // The height needs its own check even when the width was within range: a 3000 x 1000 picture
  // stepped to a width of 1500 is only 500 high, so a 900 x 600 frame brings it to 1800 x 600.
  bool heightLimited = true;
  if (b < frame.y) {
    b = frame.y;
    a = b / k;
  } else if (b > pixels.y) {
    b = pixels.y;
    a = b / k;
  } else {
    heightLimited = false;
  }
  if (heightLimited) {
    if (a < frame.x) {
      a = frame.x;
      b = k * a;
    } else if (a > pixels.x) {
      a = pixels.x;
      b = k * a;
    }
  }
  return {a, b};
}

// One side at its limit is enough to switch a direction off: 900 x 675 over a 900 x 600 frame
// cannot be reduced.
ZoomButtons ZoomButtonStates(Vector2 size, Vector2 pixels, Vector2 frame) {
  return {.augment =
              size.x < pixels.x && size.y<pixels.y, .reduce = size.x> frame.x && size.y > frame.y};
}

// Moves the picture just far enough to close a gap at a frame edge, with y growing upwards. It
// needs a size no smaller than the frame, or closing one side opens the other. For a frame from
// -450 to 450, a 1000 wide picture centred at -100 ends at 400 and is moved to -50.
Vector2 ClampCentre(Vector2 centre, Vector2 size, const Platform::Rect& frame) {
  const float left = frame.x, bottom = frame.y;
  const float right = frame.x + frame.width, top = frame.y + frame.height;
  float x = centre.x, y = centre.y;
  if (centre.y + size.y / 2 < top) {
    y = centre.y + (top - (centre.y + size.y / 2));
  } else if (centre.y - size.y / 2 > bottom) {
    y = centre.y - ((centre.y - size.y / 2) - bottom);
  }
  if (centre.x + size.x / 2 < right) {
    x = centre.x + (right - (centre.x + size.x / 2));
  } else if (centre.x - size.x / 2 > left) {
    x = centre.x - ((centre.x - size.x / 2) - left);
  }
  return {x, y};
}

std::pair<int, int> RelativePosition(Vector2 frameCorner, Vector2 pictureCorner, Vector2 size,
                                     Vector2 pixels) {
  // Both points must be the same corner in the same units. A frame corner 50 units into a 1000
  // wide picture of 4000 pixels gives 50 x 4 = 200.
  const Vector2 d = frameCorner - pictureCorner;
  const double rx = static_cast<double>(pixels.x) / size.x;
  const double ry = static_cast<double>(pixels.y) / size.y;
  return {ToPixels(d.x * rx), ToPixels(d.y * ry)};
}

std::pair<int, int> RelativeSize(Vector2 frame, Vector2 size, Vector2 pixels) {
  const double rx = static_cast<double>(frame.x) / size.x;
  const double ry = static_cast<double>(frame.y) / size.y;
  // Capped at the picture's own pixels, in case the displayed size is slightly smaller than the
  // frame and the ratio exceeds 1.
  return {std::min(ToPixels(pixels.x * rx), static_cast<int>(pixels.x)),
          std::min(ToPixels(pixels.y * ry), static_cast<int>(pixels.y))};
}

}  // namespace Scenes::New::Utilities
