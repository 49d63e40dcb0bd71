#include "utilities/data/serialized_sprite.h"

#include "platform/image/image_codec.h"

namespace Utilities::Data {

SerializedSprite::SerializedSprite(const Platform::Sprite& sprite)
    : bytes(Platform::EncodePng(*sprite.texture)),
      t_width(sprite.texture->Width()),
      t_height(sprite.texture->Height()),
      s_width(sprite.rect.width),
      s_height(sprite.rect.height) {}

std::shared_ptr<Platform::Sprite> SerializedSprite::Get() const {
  return Get(Platform::DecodeImage(bytes));
}

std::shared_ptr<Platform::Sprite> SerializedSprite::Get(Platform::DecodedImage decoded) const {
  // The texture is made at the decoded size directly rather than at t_width x t_height first:
  // the stored size could be anything, and the decoded one replaces it anyway.
  auto texture = Platform::ToTexture(std::move(decoded));
  return Platform::Sprite::Create(std::move(texture), {0.0f, 0.0f, s_width, s_height},
                                  {0.5f, 0.5f});
}

}  // namespace Utilities::Data
