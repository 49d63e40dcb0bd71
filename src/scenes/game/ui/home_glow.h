// The light a piece gives off when it is dropped into its own cell: a cream rim just inside its
// outline and a soft amber halo just outside it, made from the piece's shape. The rim lifts a
// dark piece, the halo's warm colour shows against a light picture and the board's dark well;
// a tint of the picture alone would vanish on dark pieces.
#pragma once

#include <memory>

#include "platform/image/sprite.h"
#include "platform/math/vector2.h"

namespace Scenes::Game::UI {

struct HomeGlowImage {
  std::shared_ptr<Platform::Sprite> sprite;
  // How far the image reaches past the face on each side, as a fraction of the face's size.
  Platform::Vector2 reach;
};

// Made from the face's alpha at a modest resolution (the light is soft), so a large piece costs
// no more than a small one.
HomeGlowImage MakeHomeGlow(const Platform::Sprite& face);

// The glow's strength `elapsed` seconds after the drop: it eases in, holds briefly and eases
// out, reaching 0 at `duration`.
float HomeGlowStrength(double elapsed, double duration);

}  // namespace Scenes::Game::UI
