// Pictures stored in a save, decoded with the bounds of a picture the player picks: a save
// from elsewhere is as untrusted as any file. A save holds PNG or JPEG only, and both decoders
// keep no shared state, so these calls are safe on any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/image/picture_loader.h"
#include "platform/image/sprite.h"
#include "utilities/data/puzzle_data.h"

namespace Utilities::Pictures {

// The pixel and memory bounds of a pick; no scaling to a texture size, since the picture's
// stored rectangle counts the stored pixels.
Platform::PictureLimits StoredPictureLimits();

// Platform::ImageDecodeError (or PictureTooLargeError) when the bytes do not decode within
// the bounds.
Platform::DecodedImage DecodeStoredPicture(std::span<const std::uint8_t> bytes);

// The stored picture's PNG or JPEG bytes, kept alive for as long as the caller holds them.
std::shared_ptr<const std::vector<std::uint8_t>> StoredBytes(
    const std::shared_ptr<const Data::SerializedSprite>& sprite);

// The record's picture for play: the one it holds already, or its stored bytes decoded now
// (not kept in the record, so a collection never keeps its pictures decoded). The record must
// have a picture.
std::shared_ptr<Platform::Sprite> PictureForPlay(const Data::PuzzleData& puzzle);

}  // namespace Utilities::Pictures
