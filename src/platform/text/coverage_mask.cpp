#include "platform/text/coverage_mask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Platform {
namespace {

struct Tap {
  int dx, dy;
  float weight;
};

// The disc's offsets, nearest (heaviest) first.
std::vector<Tap> DiscTaps(float radius, int reach) {
  std::vector<Tap> taps;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const float w = std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
      if (w > 0) taps.push_back({dx, dy, w});
    }
  std::stable_sort(taps.begin(), taps.end(),
                   [](const Tap& a, const Tap& b) { return a.weight > b.weight; });
  return taps;
}

// Counts of covered pixels over rectangles, from a summed table one larger each way.
class CoveredCounts {
 public:
  explicit CoveredCounts(const CoverageMask& mask)
      : stride_(static_cast<std::size_t>(mask.width) + 1),
        sums_(stride_ * (static_cast<std::size_t>(mask.height) + 1), 0) {
    for (int y = 0; y < mask.height; ++y) {
      std::uint32_t row = 0;
      for (int x = 0; x < mask.width; ++x) {
        row += mask.At(x, y) > 0 ? 1 : 0;
        Sum(x + 1, y + 1) = Sum(x + 1, y) + row;
      }
    }
  }

  // Any covered pixel in columns [x0, x1) of rows [y0, y1), each already within the image.
  bool Any(int x0, int y0, int x1, int y1) const {
    return Sum(x1, y1) - Sum(x0, y1) - Sum(x1, y0) + Sum(x0, y0) > 0;
  }

 private:
  std::uint32_t& Sum(int x, int y) { return sums_[static_cast<std::size_t>(y) * stride_ + x]; }
  std::uint32_t Sum(int x, int y) const { return sums_[static_cast<std::size_t>(y) * stride_ + x]; }

  std::size_t stride_;
  std::vector<std::uint32_t> sums_;
};

}  // namespace

CoverageMask Dilate(const CoverageMask& source, float radius) {
  CoverageMask out(source.width, source.height);
  const int reach = static_cast<int>(std::ceil(radius + 0.5f));
  const std::vector<Tap> taps = DiscTaps(radius, reach);
  const CoveredCounts covered(source);
  // Most of a text image is the empty margin around its letters, and most of what is left lies
  // inside a stroke or near one: a pixel with nothing in reach stays empty, and the taps stop as
  // soon as no lighter one could beat the best so far (coverage is at most 1).
  for (int y = 0; y < source.height; ++y) {
    const int y0 = std::max(0, y - reach), y1 = std::min(source.height, y + reach + 1);
    const bool rowsInside = y - reach >= 0 && y + reach < source.height;
    for (int x = 0; x < source.width; ++x) {
      const int x0 = std::max(0, x - reach), x1 = std::min(source.width, x + reach + 1);
      if (!covered.Any(x0, y0, x1, y1)) continue;
      const bool inside = rowsInside && x - reach >= 0 && x + reach < source.width;
      float best = 0;
      for (const Tap& t : taps) {
        if (best >= t.weight) break;
        const float v = inside ? source.At(x + t.dx, y + t.dy) : source.Get(x + t.dx, y + t.dy);
        best = std::max(best, v * t.weight);
      }
      out.At(x, y) = best;
    }
  }
  return out;
}

void BoxBlur(CoverageMask& mask, int radius, int passes) {
  const int r = std::max(1, radius);
  std::vector<float> line;
  auto pass = [&](bool horizontal) {
    const int count = horizontal ? mask.height : mask.width;
    const int length = horizontal ? mask.width : mask.height;
    line.resize(static_cast<std::size_t>(length));
    for (int i = 0; i < count; ++i) {
      for (int j = 0; j < length; ++j)
        line[j] = horizontal ? mask.At(j, i) : mask.At(i, j);
      float sum = 0;
      for (int j = -r; j <= r; ++j)
        sum += (j >= 0 && j < length) ? line[j] : 0;
      for (int j = 0; j < length; ++j) {
        const float v = sum / static_cast<float>(2 * r + 1);
        (horizontal ? mask.At(j, i) : mask.At(i, j)) = v;
        const int leave = j - r, enter = j + r + 1;
        if (leave >= 0) sum -= line[leave];
        if (enter < length) sum += line[enter];
      }
    }
  };
  for (int k = 0; k < passes; ++k) {
    pass(true);
    pass(false);
  }
}

CoverageMask Blur(CoverageMask mask, float radius) {
  BoxBlur(mask, static_cast<int>(std::lround(radius / 2)), 3);
  return mask;
}

}  // namespace Platform
