// A picture in storable form: the PNG of its whole texture, the texture's size and the size of
// the picture's rectangle. The rectangle's position is not kept: a rebuilt picture starts at the
// texture's bottom-left corner.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/image/image_codec.h"
#include "platform/image/sprite.h"

namespace Utilities::Data {

class SerializedSprite {
 public:
  SerializedSprite() = default;
  // Encodes the sprite's whole texture as PNG (fast settings: level 1, Sub filter).
  explicit SerializedSprite(const Platform::Sprite& sprite);

  // Decodes the PNG into a new texture (its decoded size wins over t_width and t_height) and
  // returns a picture over (0, 0, s_width, s_height) with its pivot at the centre. Bytes that
  // do not decode are a Platform::ImageDecodeError.
  std::shared_ptr<Platform::Sprite> Get() const;
  // The same picture over pixels already decoded from `bytes` (screens that show many pictures
  // decode them on worker threads and build the pictures here, on the main thread).
  std::shared_ptr<Platform::Sprite> Get(Platform::DecodedImage decoded) const;

  std::vector<std::uint8_t> bytes;
  int t_width = 0;
  int t_height = 0;
  float s_width = 0.0f;
  float s_height = 0.0f;
};

}  // namespace Utilities::Data
