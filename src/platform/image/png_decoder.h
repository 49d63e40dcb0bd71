// PNG decoding with libspng into RGBA8. It keeps no state between calls, so it is safe on any
// thread (SDL_image's loaders are not). The caller has checked the header's size already; the
// decoder still refuses a size or a chunk beyond the limits it is given.
#pragma once

#include <cstdint>
#include <span>

#include "platform/image/box_shrink.h"
#include "platform/image/image_codec.h"

namespace Platform {

// ImageDecodeError for bytes that are not a whole, valid PNG; PictureTooLargeError when the
// decoded pixels would take more than `maxBytes`.
DecodedImage DecodePng(std::span<const std::uint8_t> bytes, std::uint64_t maxBytes);

// Decodes a PNG one row at a time into `shrink` (made for the PNG's size), holding one row and
// never the whole picture. False, with nothing added, for an interlaced PNG, whose rows come in
// several passes; ImageDecodeError for broken data.
bool DecodePngInto(std::span<const std::uint8_t> bytes, BoxShrink& shrink);

}  // namespace Platform
