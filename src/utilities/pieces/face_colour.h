// The colour of a piece's face, measured once when a board is cut, and the tray's order by it:
// pieces of one hue together, around the colour wheel from red, dark before light within a
// hue; pieces that are mostly flat grey come last, dark to light.
#pragma once

#include <vector>

#include "platform/image/texture.h"
#include "platform/math/rect.h"

namespace Utilities::Pieces {

struct FaceColour {
  float hue = 0;        // degrees, 0 to 360, red at 0
  float lightness = 0;  // 0 (black) to 1 (white)
  bool grey = true;     // too little colour for its hue to mean anything
};

// The face's colour from the block of `picture` in `area` (texture pixels, bottom-left origin),
// read at up to about 24 x 24 points spread over it.
FaceColour MeasureFace(const Platform::Texture& picture, const Platform::Rect& area);

// The indices of `faces` in the tray's order by colour.
std::vector<int> OrderByColour(const std::vector<FaceColour>& faces);

}  // namespace Utilities::Pieces
