#include "platform/text/coverage_mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace Platform {
namespace {

// Every pixel against every offset in reach: the plain form of the outline's grow.
CoverageMask DilateEveryTap(const CoverageMask& source, float radius) {
  CoverageMask out(source.width, source.height);
  const int reach = static_cast<int>(std::ceil(radius + 0.5f));
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x) {
      float best = 0;
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
          const float w = std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
          best = std::max(best, source.Get(x + dx, y + dy) * w);
        }
      out.At(x, y) = best;
    }
  return out;
}

// Letter-like strokes with soft edges, a stroke along the image's border, a lone faint pixel
// and a patch of noise, in a wide empty margin.
CoverageMask Strokes() {
  CoverageMask mask(90, 60);
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      const float ring = std::abs(std::hypot(x - 30.0f, y - 30.0f) - 12.0f);
      mask.At(x, y) = std::clamp(2.5f - ring, 0.0f, 1.0f);
    }
  for (int y = 10; y < 50; ++y)
    mask.At(60, y) = 1, mask.At(61, y) = 0.4f;
  for (int x = 0; x < mask.width; ++x)
    mask.At(x, 0) = 0.7f;
  mask.At(80, 55) = 0.05f;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> cover(0, 1);
  for (int y = 40; y < 52; ++y)
    for (int x = 70; x < 86; ++x)
      mask.At(x, y) = cover(random) < 0.5f ? 0 : cover(random);
  return mask;
}

TEST(CoverageMask, DilateMatchesEveryTapAtEachRadius) {
  const CoverageMask source = Strokes();
  for (float radius : {0.3f, 1.0f, 2.5f, 5.7f, 12.0f}) {
    const CoverageMask fast = Dilate(source, radius);
    const CoverageMask plain = DilateEveryTap(source, radius);
    int differing = 0;
    for (std::size_t i = 0; i < plain.value.size(); ++i)
      differing += fast.value[i] != plain.value[i];
    EXPECT_EQ(differing, 0) << "radius " << radius;
  }
}

}  // namespace
}  // namespace Platform
