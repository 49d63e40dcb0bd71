// Whole-picture transforms applied between decoding and the texture: turning a photo upright
// from its EXIF orientation, and scaling a picture down to fit a largest side.
// Both go a row of the result at a time inside, so that a large photo can be turned and scaled
// in the main loop's slices as well as in one go on a worker.
#pragma once

#include <chrono>
#include <vector>

#include "platform/image/image_codec.h"

namespace Platform {

// The picture as it is meant to be seen, for an EXIF orientation 1..8 (other values: unchanged).
// Orientations 5 to 8 swap width and height.
DecodedImage ApplyExifOrientation(DecodedImage image, int orientation);

// The picture scaled down, keeping its proportions, so that neither side exceeds `maxSide`;
// each new pixel averages the source area it covers (alpha-weighted, so transparent pixels do
// not darken their neighbours). A picture that already fits is returned unchanged.
DecodedImage ScaleToFit(DecodedImage image, int maxSide);

// A whole-picture transform made a few rows at a time: Advance works until a moment has passed
// and says whether the result is whole.
class RowTransform {
 public:
  virtual ~RowTransform() = default;
  bool Advance(std::chrono::steady_clock::time_point until);
  DecodedImage Take() { return std::move(out_); }

 protected:
  virtual void MakeRow(int y) = 0;
  DecodedImage in_;
  DecodedImage out_;

 private:
  int row_ = 0;
};

// ApplyExifOrientation, a row at a time; the picture must need turning (orientation 2..8).
class ExifTurn final : public RowTransform {
 public:
  ExifTurn(DecodedImage image, int orientation);

 private:
  void MakeRow(int y) override;
  int orientation_;
};

// ScaleToFit, a row at a time; the picture must not fit already.
class FitScale final : public RowTransform {
 public:
  FitScale(DecodedImage image, int maxSide);

  struct Span {
    int first = 0;
    std::vector<float> weights;
  };

 private:
  void MakeRow(int y) override;
  std::vector<Span> columns_;
  std::vector<Span> rows_;
  std::vector<float> sums_;
};

// Whether the transforms would change the picture.
bool NeedsTurn(int orientation);
bool NeedsScale(const DecodedImage& image, int maxSide);

}  // namespace Platform
