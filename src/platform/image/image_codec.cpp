#include "platform/image/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/core/contract.h"
#include "platform/image/picture_loader.h"
#include "platform/image/sdl_surface.h"

namespace Platform {
namespace {

DecodedImage FromSurface(SurfacePtr surface, const std::string& source) {
  if (!surface) throw ImageDecodeError("Unable to decode image " + source + ": " + SDL_GetError());
  return SurfaceToImage(std::move(surface), "image " + source);
}

int FilterChoice(PngFilter filter) {
  switch (filter) {
    case PngFilter::None:
      return SPNG_FILTER_CHOICE_NONE;
    case PngFilter::Sub:
      return SPNG_FILTER_CHOICE_SUB;
    case PngFilter::Up:
      return SPNG_FILTER_CHOICE_UP;
    case PngFilter::Average:
      return SPNG_FILTER_CHOICE_AVG;
    case PngFilter::Paeth:
      return SPNG_FILTER_CHOICE_PAETH;
    case PngFilter::Adaptive:
      return SPNG_FILTER_CHOICE_ALL;
  }
  return SPNG_FILTER_CHOICE_ALL;
}

struct SpngDeleter {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

void Check(int error, const char* step) {
  if (error != 0)
    throw std::runtime_error(std::string("PNG encoding failed at ") + step + ": " +
                             spng_strerror(error));
}

}  // namespace

DecodedImage DecodeImage(std::span<const std::uint8_t> bytes) {
  // Bytes may come from anywhere (a save from elsewhere): the bounded, header-typed loader,
  // without fitting to a texture size.
  PictureLimits limits;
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
  PLATFORM_CHECK(width > 0 && height > 0, "a PNG needs a positive size");
  PLATFORM_CHECK(pixels.size() == static_cast<std::size_t>(width) * height,
                 "pixel buffer does not match the PNG size");
  PLATFORM_CHECK(options.compressionLevel >= 0 && options.compressionLevel <= 9,
                 "PNG compression level must be 0 to 9");
  const bool opaque =
      options.dropOpaqueAlpha &&
      std::all_of(pixels.begin(), pixels.end(), [](const Rgba& p) { return p.a == 255; });
  std::vector<std::uint8_t> rgb;
  const void* image = pixels.data();
  std::size_t imageBytes = pixels.size_bytes();
  if (opaque) {
    rgb.resize(pixels.size() * 3);
    std::uint8_t* out = rgb.data();
    for (const Rgba& p : pixels) {
      *out++ = p.r;
      *out++ = p.g;
      *out++ = p.b;
    }
    image = rgb.data();
    imageBytes = rgb.size();
  }
  std::unique_ptr<spng_ctx, SpngDeleter> ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) throw std::runtime_error("PNG encoding failed: out of memory");
  Check(spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1), "setup");
  Check(spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, options.compressionLevel),
        "compression level");
  Check(spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, FilterChoice(options.filter)), "filter");
  spng_ihdr ihdr{};
  ihdr.width = static_cast<std::uint32_t>(width);
  ihdr.height = static_cast<std::uint32_t>(height);
  ihdr.bit_depth = 8;
  ihdr.color_type = opaque ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  Check(spng_set_ihdr(ctx.get(), &ihdr), "header");
  Check(spng_encode_image(ctx.get(), image, imageBytes, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE),
        "image");
  std::size_t length = 0;
  int error = 0;
  void* png = spng_get_png_buffer(ctx.get(), &length, &error);
  Check(error, "output");
  std::vector<std::uint8_t> out(static_cast<std::uint8_t*>(png),
                                static_cast<std::uint8_t*>(png) + length);
  std::free(png);
  return out;
}

}  // namespace Platform
