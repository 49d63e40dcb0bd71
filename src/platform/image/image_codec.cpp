/*
 * Decodes encoded pictures to RGBA pixels, hands pixels to textures and encodes pixels as PNG.
 * Bytes in memory go through LoadPicture and its limits, while files go straight to SDL_image;
 * both give a DecodedImage, whose pixels are moved, not copied, into a new or existing texture.
 * Encoding runs a PngEncoder to its end within the call.
 */
#include "platform/image/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/errors/contract.h"
#include "platform/image/picture_loader.h"
#include "platform/image/png_encoder.h"
#include "platform/image/sdl_surface.h"

namespace Platform {
namespace {

DecodedImage FromSurface(SurfacePtr surface, const std::string& source) {
  // SDL_image reports failure as a null surface; the reason is only in SDL_GetError, so it goes
  // into the exception here.
  if (!surface) throw ImageDecodeError("Unable to decode image " + source + ": " + SDL_GetError());
  return SurfaceToImage(std::move(surface), "image " + source);
}

}  // namespace

DecodedImage DecodeImage(std::span<const std::uint8_t> bytes) {
  // Bytes may come from anywhere (a save from elsewhere): the bounded, header-typed loader,
  // without fitting to a texture size.
  PictureLimits limits;
  // Lifts the side limit alone; the other limits keep their PictureLimits defaults.
  limits.maxSide = std::numeric_limits<int>::max();
  return LoadPicture(bytes, limits);
}

DecodedImage DecodeImageFile(const std::filesystem::path& path) {
  return FromSurface(SurfacePtr(IMG_Load(path.c_str())), path.string());
}

std::shared_ptr<Texture> ToTexture(DecodedImage image) {
  return std::make_shared<Texture>(image.width, image.height, std::move(image.pixels));
}

void LoadInto(Texture& texture, DecodedImage image) {
  texture.Reinitialize(image.width, image.height, std::move(image.pixels));
}

std::vector<std::uint8_t> EncodePng(const Texture& texture, const PngOptions& options) {
  return EncodePng(texture.Width(), texture.Height(), texture.Data(), options);
}

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Rgba> pixels,
                                    const PngOptions& options) {
  PngEncoder encoder(width, height, pixels, options);
  // This deadline never arrives, so only the encoder finishing ends the loop.
  while (!encoder.Advance(std::chrono::steady_clock::time_point::max())) {
  }
  return encoder.Take();
}

}  // namespace Platform
