#include "utilities/pictures/stored_picture.h"

#include <limits>

#include "platform/errors/contract.h"

namespace Utilities::Pictures {

Platform::PictureLimits StoredPictureLimits() {
  Platform::PictureLimits limits;
  limits.maxSide = std::numeric_limits<int>::max();
  limits.pngOrJpegOnly = true;
  return limits;
}

Platform::DecodedImage DecodeStoredPicture(std::span<const std::uint8_t> bytes) {
  return Platform::LoadPicture(bytes, StoredPictureLimits());
}

std::shared_ptr<const std::vector<std::uint8_t>> StoredBytes(
    const std::shared_ptr<const Data::SerializedSprite>& sprite) {
  // In memory they are shared; from the save file they are read now, into a buffer of their own.
  return sprite->Bytes();
}

std::shared_ptr<Platform::Sprite> PictureForPlay(const Data::PuzzleData& puzzle) {
  if (puzzle.HasSprite()) return puzzle.Sprite();
  PLATFORM_CHECK(puzzle.serializedSprite != nullptr, "a blank puzzle record has no picture");
  const auto bytes = StoredBytes(puzzle.serializedSprite);
  return puzzle.serializedSprite->Get(DecodeStoredPicture(*bytes));
}

}  // namespace Utilities::Pictures
