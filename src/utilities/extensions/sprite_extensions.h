// Cutting a block out of a sprite's texture into a sprite of its own.
#pragma once

#include <memory>

#include "platform/image/sprite.h"

namespace Utilities::Extensions {

struct SpriteExtensions {
  // A new width x height texture holding the block whose bottom-left corner is (x, y) in the
  // sprite's texture, and a sprite over all of it with its pivot at the centre.
  static std::shared_ptr<Platform::Sprite> GetSlice(const Platform::Sprite& sprite, int x, int y,
                                                    int width, int height);
};

}  // namespace Utilities::Extensions
