// Whole-picture transforms applied between decoding and the texture: turning a photo upright
// from its EXIF orientation, and scaling a picture down to fit a largest side.
#pragma once

#include "platform/image/image_codec.h"

namespace Platform {

// The picture as it is meant to be seen, for an EXIF orientation 1..8 (other values: unchanged).
// Orientations 5 to 8 swap width and height.
DecodedImage ApplyExifOrientation(DecodedImage image, int orientation);

// The picture scaled down, keeping its proportions, so that neither side exceeds `maxSide`;
// each new pixel averages the source area it covers (alpha-weighted, so transparent pixels do
// not darken their neighbours). A picture that already fits is returned unchanged.
DecodedImage ScaleToFit(DecodedImage image, int maxSide);

}  // namespace Platform
