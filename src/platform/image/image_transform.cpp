/*
 * Turns and shrinks decoded pictures, building the result one row at a time. The constructors of
 * ExifTurn and FitScale take over the source and size the output; Advance then calls MakeRow for
 * each row in order until a deadline passes or the result is whole, when it frees the source. Take
 * is meant for after Advance has returned true. ApplyExifOrientation and ScaleToFit return a
 * picture that needs no change as it is, and otherwise run the same steps to the end.
 */
#include "platform/image/image_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/errors/contract.h"

namespace Platform {
namespace {

// Where the output pixel (x, y) comes from in a w x h source, rows counted from the top.
struct SourceOf {
  int orientation, w, h;
  // Maps backwards, from output to source, so each output pixel is filled exactly once. For 5 to 8
  // the output is h wide and w high. With orientation 6 and a 4x3 source, output (2, 0) reads
  // source (0, 0): the top-left corner moves to the top right, a clockwise quarter turn.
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

using Span = FitScale::Span;

// The source columns (or rows) an output column covers, with the share each contributes.
std::vector<Span> Coverage(int source, int target) {
  std::vector<Span> spans(static_cast<std::size_t>(target));
  // Going from 5 to 2 the step is 2.5: output 0 covers 0 to 2.5 with weights 0.4, 0.4, 0.2, and
  // output 1 starts at source 2 with 0.2, 0.4, 0.4. Each set sums to 1, up to rounding.
  const double step = static_cast<double>(source) / target;
  for (int i = 0; i < target; ++i) {
    // The cap keeps a rounded-up product from reaching one pixel past the source's last.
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

bool RowTransform::Advance(std::chrono::steady_clock::time_point until) {
  while (row_ < out_.height) {
    // A row is made before the clock is read, so even a deadline already past moves the work on by
    // one row.
    MakeRow(row_++);
    if (row_ < out_.height && std::chrono::steady_clock::now() >= until) return false;
  }
  in_ = {};  // the source goes as soon as the result is whole
  return true;
}

bool NeedsTurn(int orientation) {
  return orientation >= 2 && orientation <= 8;
}

bool NeedsScale(const DecodedImage& image, int maxSide) {
  PLATFORM_CHECK(maxSide > 0, "the largest side must be positive");
  return image.width > maxSide || image.height > maxSide;
}

ExifTurn::ExifTurn(DecodedImage image, int orientation) : orientation_(orientation) {
  PLATFORM_CHECK(NeedsTurn(orientation), "an orientation that turns the picture");
  in_ = std::move(image);
  // Orientations 5 to 8 exchange rows and columns; the pixel count stays the same, so the output
  // buffer takes the source's size.
  const bool swap = orientation >= 5;
  out_.width = swap ? in_.height : in_.width;
  out_.height = swap ? in_.width : in_.height;
  out_.pixels.resize(in_.pixels.size());
}

void ExifTurn::MakeRow(int y) {
  const SourceOf source{orientation_, in_.width, in_.height};
  Rgba* out = &out_.pixels[static_cast<std::size_t>(y) * out_.width];
  for (int x = 0; x < out_.width; ++x) {
    const auto [sx, sy] = source(x, y);
    out[x] = in_.pixels[static_cast<std::size_t>(sy) * in_.width + sx];
  }
}

FitScale::FitScale(DecodedImage image, int maxSide) {
  PLATFORM_CHECK(NeedsScale(image, maxSide), "a picture that does not fit already");
  in_ = std::move(image);
  const double scale = static_cast<double>(maxSide) / std::max(in_.width, in_.height);
  auto side = [&](int length) {
    // 4000x3000 with a limit of 1024 scales by 0.256 to 1024x768. The lower bound matters for thin
    // pictures: 5000x1 at a limit of 1000 would round its height to 0.
    return std::clamp(static_cast<int>(std::lround(length * scale)), 1, maxSide);
  };
  out_.width = side(in_.width);
  out_.height = side(in_.height);
  out_.pixels.resize(static_cast<std::size_t>(out_.width) * out_.height);
  // The column weights are worked out once and reused for each row.
  columns_ = Coverage(in_.width, out_.width);
  rows_ = Coverage(in_.height, out_.height);
  // Premultiplied sums of one output row: r, g, b weighted by alpha, then alpha.
  sums_.resize(static_cast<std::size_t>(out_.width) * 4);
}

void FitScale::MakeRow(int oy) {
  // The sums are shared between rows, so the previous row's must be cleared.
  std::fill(sums_.begin(), sums_.end(), 0.0f);
  const Span& rowSpan = rows_[static_cast<std::size_t>(oy)];
  for (std::size_t r = 0; r < rowSpan.weights.size(); ++r) {
    const Rgba* source = &in_.pixels[static_cast<std::size_t>(rowSpan.first + r) * in_.width];
    const float wy = rowSpan.weights[r];
    for (int ox = 0; ox < out_.width; ++ox) {
      const Span& colSpan = columns_[static_cast<std::size_t>(ox)];
      float* sum = &sums_[static_cast<std::size_t>(ox) * 4];
      for (std::size_t c = 0; c < colSpan.weights.size(); ++c) {
        const Rgba p = source[colSpan.first + c];
        const float w = wy * colSpan.weights[c];
        // Colour counts in proportion to alpha. An opaque red pixel and a clear one at half weight
        // each give an alpha sum of 127.5 and a red sum of 255 * 127.5; dividing below brings red
        // back to 255, with alpha rounded to 128.
        const float a = p.a * w;
        sum[0] += p.r * a;
        sum[1] += p.g * a;
        sum[2] += p.b * a;
        sum[3] += a;
      }
    }
  }
  for (int ox = 0; ox < out_.width; ++ox) {
    const float* sum = &sums_[static_cast<std::size_t>(ox) * 4];
    auto channel = [](float v) {
      return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    Rgba& p = out_.pixels[static_cast<std::size_t>(oy) * out_.width + ox];
    // A wholly transparent area has no alpha to divide by, so its pixel keeps the value it got
    // from resize.
    if (sum[3] > 0)
      p = {channel(sum[0] / sum[3]), channel(sum[1] / sum[3]), channel(sum[2] / sum[3]),
           channel(sum[3])};
  }
}

namespace {

DecodedImage Whole(RowTransform& transform) {
  while (!transform.Advance(std::chrono::steady_clock::time_point::max())) {
  }
  return transform.Take();
}

}  // namespace

DecodedImage ApplyExifOrientation(DecodedImage image, int orientation) {
  // Besides saving work, this test meets the precondition that ExifTurn checks; NeedsScale does
  // the same for FitScale below.
  if (!NeedsTurn(orientation)) return image;
  ExifTurn turn(std::move(image), orientation);
  return Whole(turn);
}

DecodedImage ScaleToFit(DecodedImage image, int maxSide) {
  if (!NeedsScale(image, maxSide)) return image;
  FitScale scale(std::move(image), maxSide);
  return Whole(scale);
}

}  // namespace Platform
