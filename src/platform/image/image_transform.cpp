#include "platform/image/image_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/contract.h"

namespace Platform {
namespace {

// Where the output pixel (x, y) comes from in a w x h source, rows counted from the top.
struct SourceOf {
  int orientation, w, h;
  std::pair<int, int> operator()(int x, int y) const {
    switch (orientation) {
      case 2:
        return {w - 1 - x, y};
      case 3:
        return {w - 1 - x, h - 1 - y};
      case 4:
        return {x, h - 1 - y};
      case 5:
        return {y, x};
      case 6:
        return {y, h - 1 - x};
      case 7:
        return {w - 1 - y, h - 1 - x};
      case 8:
        return {w - 1 - y, x};
      default:
        return {x, y};
    }
  }
};

// The source columns (or rows) an output column covers, with the share each contributes.
struct Span {
  int first = 0;
  std::vector<float> weights;
};

std::vector<Span> Coverage(int source, int target) {
  std::vector<Span> spans(static_cast<std::size_t>(target));
  const double step = static_cast<double>(source) / target;
  for (int i = 0; i < target; ++i) {
    const double begin = i * step, end = std::min<double>(source, (i + 1) * step);
    Span& span = spans[static_cast<std::size_t>(i)];
    span.first = static_cast<int>(begin);
    for (int s = span.first; s < end; ++s) {
      const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
      span.weights.push_back(static_cast<float>(covered / step));
    }
  }
  return spans;
}

}  // namespace

DecodedImage ApplyExifOrientation(DecodedImage image, int orientation) {
  if (orientation < 2 || orientation > 8) return image;
  const bool swap = orientation >= 5;
  DecodedImage out;
  out.width = swap ? image.height : image.width;
  out.height = swap ? image.width : image.height;
  out.pixels.resize(image.pixels.size());
  const SourceOf source{orientation, image.width, image.height};
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const auto [sx, sy] = source(x, y);
      out.pixels[static_cast<std::size_t>(y) * out.width + x] =
          image.pixels[static_cast<std::size_t>(sy) * image.width + sx];
    }
  return out;
}

DecodedImage ScaleToFit(DecodedImage image, int maxSide) {
  PLATFORM_CHECK(maxSide > 0, "the largest side must be positive");
  if (image.width <= maxSide && image.height <= maxSide) return image;
  const double scale = static_cast<double>(maxSide) / std::max(image.width, image.height);
  auto side = [&](int length) {
    return std::clamp(static_cast<int>(std::lround(length * scale)), 1, maxSide);
  };
  DecodedImage out;
  out.width = side(image.width);
  out.height = side(image.height);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  const std::vector<Span> columns = Coverage(image.width, out.width);
  const std::vector<Span> rows = Coverage(image.height, out.height);
  // Premultiplied sums of one output row: r, g, b weighted by alpha, then alpha.
  std::vector<float> sums(static_cast<std::size_t>(out.width) * 4);
  for (int oy = 0; oy < out.height; ++oy) {
    std::fill(sums.begin(), sums.end(), 0.0f);
    const Span& rowSpan = rows[static_cast<std::size_t>(oy)];
    for (std::size_t r = 0; r < rowSpan.weights.size(); ++r) {
      const Rgba* source = &image.pixels[static_cast<std::size_t>(rowSpan.first + r) * image.width];
      const float wy = rowSpan.weights[r];
      for (int ox = 0; ox < out.width; ++ox) {
        const Span& colSpan = columns[static_cast<std::size_t>(ox)];
        float* sum = &sums[static_cast<std::size_t>(ox) * 4];
        for (std::size_t c = 0; c < colSpan.weights.size(); ++c) {
          const Rgba p = source[colSpan.first + c];
          const float w = wy * colSpan.weights[c];
          const float a = p.a * w;
          sum[0] += p.r * a;
          sum[1] += p.g * a;
          sum[2] += p.b * a;
          sum[3] += a;
        }
      }
    }
    for (int ox = 0; ox < out.width; ++ox) {
      const float* sum = &sums[static_cast<std::size_t>(ox) * 4];
      auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      };
      Rgba& p = out.pixels[static_cast<std::size_t>(oy) * out.width + ox];
      if (sum[3] > 0)
        p = {channel(sum[0] / sum[3]), channel(sum[1] / sum[3]), channel(sum[2] / sum[3]),
             channel(sum[3])};
    }
  }
  return out;
}

}  // namespace Platform
