// Pictures the benchmarks build their puzzles from.
#pragma once

#include <memory>

#include "platform/image/sprite.h"
#include "platform/image/texture.h"

namespace Bench {

// A busy synthetic pattern (stripes and an xor texture): cheap to make, with no flat areas.
std::shared_ptr<Platform::Sprite> PatternPicture(int width, int height);

// A landscape: sky gradient, hills, smooth shading and sensor grain, so that it compresses and
// decodes as a photo does rather than as flat colour or as noise. The shapes scale with the
// height; `seed` moves the hills and the grain.
std::shared_ptr<Platform::Texture> LandscapeTexture(int width, int height, int seed = 0);

}  // namespace Bench
