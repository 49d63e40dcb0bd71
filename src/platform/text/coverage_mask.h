#pragma once

#include <cstddef>
#include <vector>

namespace Platform {

// A single-channel coverage image, row 0 at the top: what text is drawn into before it is
// coloured, and what a piece's light is shaped in.
struct CoverageMask {
  int width = 0, height = 0;
  std::vector<float> value;
  CoverageMask(int w, int h) : width(w), height(h), value(static_cast<std::size_t>(w) * h, 0.0f) {}
  float& At(int x, int y) { return value[static_cast<std::size_t>(y) * width + x]; }
  float At(int x, int y) const { return value[static_cast<std::size_t>(y) * width + x]; }
  // Zero outside the image.
  float Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return At(x, y);
  }
};

// Grows the coverage by `radius` pixels with an anti-aliased round edge: each pixel takes the
// largest coverage around it, weighed by how far inside the radius it lies.
CoverageMask Dilate(const CoverageMask& source, float radius);

// `passes` box blurs each way, of `radius` pixels (at least 1) either side, with zero past the
// edges: a few passes come close to a Gaussian.
void BoxBlur(CoverageMask& mask, int radius, int passes);

// Three box passes each way: close to a Gaussian of about `radius` / 2 sigma.
CoverageMask Blur(CoverageMask mask, float radius);

}  // namespace Platform
