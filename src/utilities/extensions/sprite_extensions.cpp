/*
 * Copies the block into a texture of its own, then wraps that in a sprite; the pivot is a fraction
 * of its size.
 */
#include "utilities/extensions/sprite_extensions.h"

namespace Utilities::Extensions {

std::shared_ptr<Platform::Sprite> SpriteExtensions::GetSlice(const Platform::Sprite& sprite, int x,
                                                             int y, int width, int height) {
  auto texture = Platform::Texture::CopyOf(*sprite.texture, x, y, width, height);
  return Platform::Sprite::Whole(std::move(texture), {0.5f, 0.5f});
}

}  // namespace Utilities::Extensions
