// The picture as a ghost behind the board: most of its colour taken out and its light pulled
// toward the middle, so that pieces in full colour stand out on dark and bright pictures alike.
#pragma once

#include <memory>

#include "platform/image/sprite.h"
#include "platform/math/rect.h"

namespace Scenes::Game::Objects {

// A ghost of `area` of the picture (texture pixels, origin bottom-left), on a texture of its own.
std::shared_ptr<Platform::Sprite> MakeGhostPicture(const Platform::Sprite& picture,
                                                   Platform::Rect area);

}  // namespace Scenes::Game::Objects
