// Averages one rectangle of a picture down to a small copy, fed one row at a time, top row
// first, so a decoder can hand its rows over as it makes them and the full picture never has
// to exist in memory. Each output pixel is the mean of the block of source pixels it covers.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image/image_codec.h"
#include "platform/math/rect.h"

namespace Platform {

class BoxShrink {
 public:
  // `region` counts pixels from the picture's bottom-left corner (as sprites do) and is
  // clipped to the picture; the copy fits within maxWidth x maxHeight with the region's aspect,
  // and is the region itself when that fits already.
  BoxShrink(int width, int height, Rect region, int maxWidth, int maxHeight);

  // Row `y` of the picture, counted from the top; rows must come in order, each once.
  void AddRow(int y, std::span<const Rgba> row);
  // The copy, once every row of the region has been added.
  DecodedImage Take();

 private:
  int SourceRowEnd(int outputRow) const;
  void EmitRow();

  int x0_ = 0, w_ = 0, y0_ = 0, h_ = 0;
  std::vector<int> xs_;              // the first source column of each output column, and the end
  std::vector<std::uint64_t> sums_;  // r, g, b, a of each output column of the current row
  int outRow_ = 0;
  int rowsInBlock_ = 0;
  DecodedImage out_;
};

// The same for a whole decoded picture.
DecodedImage ShrinkRegion(std::span<const Rgba> topDownPixels, int width, int height, Rect region,
                          int maxWidth, int maxHeight);

}  // namespace Platform
