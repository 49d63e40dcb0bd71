#include "platform/image/png_decoder.h"

#include <spng.h>

#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace {

struct ContextDeleter {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

// Text and other ancillary chunks are kept by the decoder; a crafted file could make them
// large, so each chunk and their sum are capped far below any real picture's metadata.
constexpr std::size_t kMaxChunkBytes = 8u * 1024 * 1024;
constexpr std::size_t kMaxChunkCacheBytes = 32u * 1024 * 1024;

void Check(int error, const char* step) {
  if (error != 0)
    throw ImageDecodeError(std::string("Unable to decode the PNG (") + step +
                           "): " + spng_strerror(error));
}

}  // namespace

DecodedImage DecodePng(std::span<const std::uint8_t> bytes, std::uint64_t maxBytes) {
  std::unique_ptr<spng_ctx, ContextDeleter> ctx(spng_ctx_new(0));
  if (!ctx) throw ImageDecodeError("Unable to decode the PNG: out of memory");
  Check(spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkCacheBytes), "limits");
  Check(spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()), "input");
  spng_ihdr ihdr{};
  Check(spng_get_ihdr(ctx.get(), &ihdr), "header");
  std::size_t size = 0;
  Check(spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size), "size");
  if (size > maxBytes)
    throw PictureTooLargeError("The PNG picture is " + std::to_string(ihdr.width) + "x" +
                               std::to_string(ihdr.height) + ", too large to open");
  DecodedImage image;
  image.width = static_cast<int>(ihdr.width);
  image.height = static_cast<int>(ihdr.height);
  image.pixels.resize(size / sizeof(Rgba));
  Check(spng_decode_image(ctx.get(), image.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS),
        "pixels");
  return image;
}

bool DecodePngInto(std::span<const std::uint8_t> bytes, BoxShrink& shrink) {
  std::unique_ptr<spng_ctx, ContextDeleter> ctx(spng_ctx_new(0));
  if (!ctx) throw ImageDecodeError("Unable to decode the PNG: out of memory");
  Check(spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkCacheBytes), "limits");
  Check(spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()), "input");
  spng_ihdr ihdr{};
  Check(spng_get_ihdr(ctx.get(), &ihdr), "header");
  if (ihdr.interlace_method != SPNG_INTERLACE_NONE) return false;
  Check(spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8,
                          SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE),
        "start");
  std::vector<Rgba> row(ihdr.width);
  for (;;) {
    spng_row_info info{};
    Check(spng_get_row_info(ctx.get(), &info), "row");
    const int error = spng_decode_row(ctx.get(), row.data(), row.size() * sizeof(Rgba));
    if (error != 0 && error != SPNG_EOI) Check(error, "row");
    shrink.AddRow(static_cast<int>(info.row_num), row);
    if (error == SPNG_EOI) return true;
  }
}

}  // namespace Platform
