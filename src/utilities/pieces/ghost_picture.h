// The picture as a ghost behind the board: most of its colour taken out and its light pulled
// toward the middle, so that pieces in full colour stand out on dark and bright pictures alike.
#pragma once

#include <memory>

#include "platform/image/sprite.h"
#include "platform/math/rect.h"

namespace Scenes::Game::Objects {

// A ghost of `area` of the picture (texture pixels, origin bottom-left). Cut from the ghost kept
// for the picture's texture when there is one, else made on a texture of its own.
std::shared_ptr<Platform::Sprite> MakeGhostPicture(const Platform::Sprite& picture,
                                                   Platform::Rect area);

// Rows [firstRow, endRow) (memory rows, top-down) of the ghost of the whole `picture`, written
// into `ghost` of the same size: a ghost made ahead, in steps, on any thread.
void GhostRows(const Platform::Texture& picture, Platform::Texture& ghost, int firstRow,
               int endRow);
// A ghost of the whole of `picture` made ahead: MakeGhostPicture cuts from it while the picture
// is unchanged, instead of going over the pixels on the frame that asks. Main thread.
void KeepGhost(const Platform::Texture& picture, std::shared_ptr<Platform::Texture> ghost);

}  // namespace Scenes::Game::Objects
