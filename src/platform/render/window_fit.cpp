/*
 * Fits a remembered window rectangle onto one of the displays given. FitOnDisplays picks a display
 * with ChooseDisplay, settles the sides with FitSide, and only then places the corner with
 * FitStart, because the furthest allowed corner depends on the final size. Each axis is handled on
 * its own, and nothing is kept between calls.
 */
#include "platform/render/window_fit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Platform {
namespace {

// Kept places may lie anywhere in int's range: the arithmetic is done in 64 bits.
std::int64_t Overlap(std::int64_t a0, std::int64_t aSize, std::int64_t b0, std::int64_t bSize) {
  // Rectangles that are apart or only touch give 0, not a negative length that could multiply into
  // a false area.
  return std::max<std::int64_t>(0, std::min(a0 + aSize, b0 + bSize) - std::max(a0, b0));
}

std::int64_t OverlapArea(const ScreenRect& a, const ScreenRect& b) {
  return Overlap(a.x, a.width, b.x, b.width) * Overlap(a.y, a.height, b.y, b.height);
}

// Squared distance between the centres (in double: the square of int's range overflows 64 bits).
double CentreDistance(const ScreenRect& a, const ScreenRect& b) {
  const double dx = (a.x + a.width / 2.0) - (b.x + b.width / 2.0);
  const double dy = (a.y + a.height / 2.0) - (b.y + b.height / 2.0);
  return dx * dx + dy * dy;
}

// Needs at least one display. Starting at -1 lets the first display win even with no overlap;
// distance decides only while no display overlaps, and ties keep the earlier one.
const ScreenRect& ChooseDisplay(const ScreenRect& window, std::span<const ScreenRect> displays) {
  const ScreenRect* best = &displays.front();
  std::int64_t bestOverlap = -1;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const ScreenRect& display : displays) {
    const std::int64_t overlap = OverlapArea(window, display);
    const double distance = CentreDistance(window, display);
    if (overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && distance < bestDistance)) {
      best = &display;
      bestOverlap = overlap;
      bestDistance = distance;
    }
  }
  return *best;
}

// The display's size beats the minimum: with minSide 320 and 240 available, both bounds are 240,
// so a wanted 500 becomes 240.
int FitSide(int wanted, int minSide, int available) {
  return std::clamp(wanted, std::min(minSide, available), std::max(available, 1));
}

// For a display starting at 1920 and 1920 wide, a window of 800 may start at 3040 at the latest,
// so a wanted 5000 becomes 3040. The outer max keeps the clamp's bounds in order if the window is
// larger than the display.
int FitStart(int wanted, int size, int start, int available) {
  const std::int64_t last = std::max<std::int64_t>(start, std::int64_t{start} + available - size);
  return static_cast<int>(std::clamp<std::int64_t>(wanted, start, last));
}

}  // namespace

ScreenRect FitOnDisplays(const ScreenRect& wanted, std::span<const ScreenRect> displays,
                         int minSide) {
  // ChooseDisplay reads the first display, so an empty list has to leave here; the position stays
  // as wanted.
  if (displays.empty()) {
    ScreenRect fitted = wanted;
    fitted.width = std::max(wanted.width, minSide);
    fitted.height = std::max(wanted.height, minSide);
    return fitted;
  }
  const ScreenRect& display = ChooseDisplay(wanted, displays);
  ScreenRect fitted;
  fitted.width = FitSide(wanted.width, minSide, display.width);
  fitted.height = FitSide(wanted.height, minSide, display.height);
  fitted.x = FitStart(wanted.x, fitted.width, display.x, display.width);
  fitted.y = FitStart(wanted.y, fitted.height, display.y, display.height);
  return fitted;
}

}  // namespace Platform
