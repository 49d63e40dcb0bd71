// SDL_image's decoders answer with an SDL_Surface in whatever pixel format the file had; the
// game keeps RGBA8 rows. One owner type and one conversion for every place that asks SDL_image.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/image/image_codec.h"

namespace Platform {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The surface's pixels as RGBA8, rows top-down; `what` names the picture in the error raised
// when SDL cannot convert it. The surface is freed as soon as it is converted, so at most two
// copies of the picture are alive at once.
DecodedImage SurfaceToImage(SurfacePtr surface, const std::string& what);

}  // namespace Platform
