/*
 * Shrinks a region by averaging blocks of pixels while the picture's rows stream past. The
 * constructor fixes the region, the output size and the column bounds. AddRow adds each row to
 * per-column sums, and EmitRow turns these into one output row when a block's last row arrives.
 * Take then moves the finished copy out.
 */
#include "platform/image/box_shrink.h"

#include <algorithm>
#include <cmath>

#include "platform/errors/contract.h"

namespace Platform {

BoxShrink::BoxShrink(int width, int height, Rect region, int maxWidth, int maxHeight) {
  PLATFORM_CHECK(width > 0 && height > 0, "a picture to shrink needs a positive size");
  // The region in memory rows (top-down), clipped to the picture.
  x0_ = std::clamp(static_cast<int>(std::lround(region.x)), 0, width - 1);
  w_ = std::clamp(static_cast<int>(std::lround(region.width)), 1, width - x0_);
  // The region counts from the bottom but rows from the top: with height 100, y 10 and region
  // height 30, y0_ is 100 - 10 - 30 = 60.
  const int bottom = std::clamp(static_cast<int>(std::lround(region.y)), 0, height - 1);
  h_ = std::clamp(static_cast<int>(std::lround(region.height)), 1, height - bottom);
  y0_ = height - bottom - h_;
  // One factor for both sides keeps the aspect, and 1.0 prevents enlarging: 400x200 into 100x100
  // gives 0.25, so 100x50.
  const double scale = std::min({1.0, static_cast<double>(std::max(1, maxWidth)) / w_,
                                 static_cast<double>(std::max(1, maxHeight)) / h_});
  out_.width = std::max(1, static_cast<int>(std::lround(w_ * scale)));
  out_.height = std::max(1, static_cast<int>(std::lround(h_ * scale)));
  out_.pixels.resize(static_cast<std::size_t>(out_.width) * out_.height);
  xs_.resize(static_cast<std::size_t>(out_.width) + 1);
  // Integer division spreads the remainder: 10 columns into 4 start at 0, 2, 5 and 7, and end at
  // 10.
  for (int i = 0; i <= out_.width; ++i)
    xs_[i] = x0_ + static_cast<int>(static_cast<long long>(i) * w_ / out_.width);
  sums_.assign(static_cast<std::size_t>(out_.width) * 4, 0);
}

int BoxShrink::SourceRowEnd(int outputRow) const {
  const int start = y0_ + static_cast<int>(static_cast<long long>(outputRow) * h_ / out_.height);
  const int end = y0_ + static_cast<int>(static_cast<long long>(outputRow + 1) * h_ / out_.height);
  return std::max(start + 1, end);
}

void BoxShrink::AddRow(int y, std::span<const Rgba> row) {
  if (y < y0_ || y >= y0_ + h_ || outRow_ >= out_.height) return;
  for (int ox = 0; ox < out_.width; ++ox) {
    std::uint64_t* sum = &sums_[static_cast<std::size_t>(ox) * 4];
    const int end = std::max(xs_[ox] + 1, xs_[ox + 1]);
    for (int x = xs_[ox]; x < end; ++x) {
      sum[0] += row[x].r;
      sum[1] += row[x].g;
      sum[2] += row[x].b;
      sum[3] += row[x].a;
    }
  }
  ++rowsInBlock_;
  // The test is for equality, so if a block's last row is skipped, no further row is emitted and
  // Take throws.
  if (y + 1 == SourceRowEnd(outRow_)) EmitRow();
}

void BoxShrink::EmitRow() {
  for (int ox = 0; ox < out_.width; ++ox) {
    std::uint64_t* sum = &sums_[static_cast<std::size_t>(ox) * 4];
    const int columns = std::max(xs_[ox] + 1, xs_[ox + 1]) - xs_[ox];
    const auto n = static_cast<std::uint64_t>(rowsInBlock_) * static_cast<std::uint64_t>(columns);
    // Adding n / 2 rounds to nearest: a sum of 11 over 4 pixels gives 13 / 4 = 3.
    auto mean = [&](int c) { return static_cast<std::uint8_t>((sum[c] + n / 2) / n); };
    out_.pixels[static_cast<std::size_t>(outRow_) * out_.width + ox] = {mean(0), mean(1), mean(2),
                                                                        mean(3)};
    std::fill(sum, sum + 4, 0);
  }
  rowsInBlock_ = 0;
  ++outRow_;
}

DecodedImage BoxShrink::Take() {
  PLATFORM_CHECK(outRow_ == out_.height, "every row of the region must be added first");
  return std::move(out_);
}

DecodedImage ShrinkRegion(std::span<const Rgba> pixels, int width, int height, Rect region,
                          int maxWidth, int maxHeight) {
  BoxShrink shrink(width, height, region, maxWidth, maxHeight);
  for (int y = 0; y < height; ++y)
    shrink.AddRow(y, pixels.subspan(static_cast<std::size_t>(y) * width, width));
  return shrink.Take();
}

}  // namespace Platform
