/*
 * Turns a decoded SDL surface into a tightly packed RGBA8 image, throwing ImageDecodeError when
 * SDL cannot convert it or the result has no area.
 */
#include "platform/image/sdl_surface.h"

#include <cstring>

namespace Platform {

DecodedImage SurfaceToImage(SurfacePtr surface, const std::string& what) {
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  surface.reset();
  if (!rgba || rgba->w <= 0 || rgba->h <= 0)
    throw ImageDecodeError("Unable to convert " + what + ": " + SDL_GetError());
  DecodedImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  const auto* base = static_cast<const std::uint8_t*>(rgba->pixels);
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * sizeof(Rgba);
  // Rows go over one at a time because SDL may pad them: pitch is the source's stride in bytes,
  // while the image packs rows at width * 4.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&image.pixels[static_cast<std::size_t>(y) * image.width],
                base + static_cast<std::size_t>(y) * rgba->pitch, rowBytes);
  return image;
}

}  // namespace Platform
