// PNG decoding with libspng into RGBA8. It keeps no state between calls, so it is safe on any
// thread (SDL_image's loaders are not). The caller has checked the header's size already; the
// decoder still refuses a size or a chunk beyond the limits it is given.
#pragma once

#include <cstdint>
#include <span>

#include "platform/image/image_codec.h"

namespace Platform {

// ImageDecodeError for bytes that are not a whole, valid PNG; PictureTooLargeError when the
// decoded pixels would take more than `maxBytes`.
DecodedImage DecodePng(std::span<const std::uint8_t> bytes, std::uint64_t maxBytes);

}  // namespace Platform
