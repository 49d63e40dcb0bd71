/*
 * Stores one process-wide set of screen metrics and converts physical lengths to pixels with it.
 */
#include "platform/device/screen_metrics.h"

namespace Platform::ScreenMetrics {
namespace {

constexpr float kPointsPerInch = 96;
constexpr float kMillimetresPerInch = 25.4f;

struct Metrics {
  float pixelsPerPoint = 1;
  Insets insets;
};

Metrics& Current() {
  static Metrics metrics;
  return metrics;
}

}  // namespace

float PixelsPerPoint() {
  return Current().pixelsPerPoint;
}

void SetPixelsPerPoint(float pixels) {
  // Zero, negative and NaN ratios all become 1, so lengths never collapse or flip.
  Current().pixelsPerPoint = pixels > 0 ? pixels : 1;
}

float MillimetresToPixels(float millimetres) {
  // At 2 pixels per point, 25.4 mm is 96 points, or 192 pixels.
  return millimetres / kMillimetresPerInch * kPointsPerInch * PixelsPerPoint();
}

Insets SafeInsets() {
  return Current().insets;
}

void SetSafeInsets(Insets insets) {
  Current().insets = insets;
}

}  // namespace Platform::ScreenMetrics
