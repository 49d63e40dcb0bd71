/*
 * Decodes a PNG row by row with libspng, either into a whole RGBA picture or through a one-row
 * buffer into a BoxShrink. Both constructors go through Open, which sets the limits and reads the
 * header; the first Advance starts the decode, and each later one continues from the row libspng
 * is at. DecodePng and DecodePngInto run the same decoder to its end.
 */
#include "platform/image/png_decoder.h"

#include <spng.h>

#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace {

// Text and other ancillary chunks are kept by the decoder; a crafted file could make them
// large, so each chunk and their sum are capped far below any real picture's metadata.
constexpr std::size_t kMaxChunkBytes = 8u * 1024 * 1024;
constexpr std::size_t kMaxChunkCacheBytes = 32u * 1024 * 1024;

// Any nonzero code throws, and that includes SPNG_EOI, the normal end of the rows; Advance sets
// that one aside first.
void Check(int error, const char* step) {
  if (error != 0)
    throw ImageDecodeError(std::string("Unable to decode the PNG (") + step +
                           "): " + spng_strerror(error));
}

}  // namespace

void PngDecoder::ContextDeleter::operator()(spng_ctx* ctx) const {
  spng_ctx_free(ctx);
}

void PngDecoder::Open(std::span<const std::uint8_t> bytes) {
  ctx_.reset(spng_ctx_new(0));
  if (!ctx_) throw ImageDecodeError("Unable to decode the PNG: out of memory");
  // Set before the input is read, so the caps already hold for the first chunk.
  Check(spng_set_chunk_limits(ctx_.get(), kMaxChunkBytes, kMaxChunkCacheBytes), "limits");
  Check(spng_set_png_buffer(ctx_.get(), bytes.data(), bytes.size()), "input");
  spng_ihdr ihdr{};
  Check(spng_get_ihdr(ctx_.get(), &ihdr), "header");
  interlaced_ = ihdr.interlace_method != SPNG_INTERLACE_NONE;
  // PNG allows at most 2^31 - 1 for either side, so both fit an int.
  image_.width = static_cast<int>(ihdr.width);
  image_.height = static_cast<int>(ihdr.height);
}

PngDecoder::PngDecoder(std::span<const std::uint8_t> bytes, std::uint64_t maxBytes) {
  Open(bytes);
  std::size_t size = 0;
  Check(spng_decoded_image_size(ctx_.get(), SPNG_FMT_RGBA8, &size), "size");
  // Tested before the pixels are allocated. A 4000x3000 picture gives 48,000,000 bytes, hence
  // 12,000,000 pixels below.
  if (size > maxBytes)
    throw PictureTooLargeError("The PNG picture is " + std::to_string(image_.width) + "x" +
                               std::to_string(image_.height) + ", too large to open");
  image_.pixels.resize(size / sizeof(Rgba));
}

PngDecoder::PngDecoder(std::span<const std::uint8_t> bytes, BoxShrink& shrink) : shrink_(&shrink) {
  Open(bytes);
  row_.resize(static_cast<std::size_t>(image_.width));
}

PngDecoder::~PngDecoder() = default;

// With the progressive flag and no buffer this only prepares the decode; Advance fetches the rows.
// The TRNS flag turns a tRNS chunk's transparency into alpha, which would otherwise be lost.
void PngDecoder::Begin() {
  Check(spng_decode_image(ctx_.get(), nullptr, 0, SPNG_FMT_RGBA8,
                          SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE),
        "start");
  begun_ = true;
}

bool PngDecoder::Advance(std::chrono::steady_clock::time_point until) {
  if (done_) return true;
  // In an interlaced picture the same row number comes back in several passes, each with part of
  // its pixels, so the shrink would add unfinished rows.
  if (shrink_ != nullptr && interlaced_)
    throw ImageDecodeError("Unable to shrink an interlaced PNG row by row");
  if (!begun_) Begin();
  const std::size_t width = static_cast<std::size_t>(image_.width);
  for (;;) {
    spng_row_info info{};
    Check(spng_get_row_info(ctx_.get(), &info), "row");
    // An interlaced picture's rows come in passes, each pass filling in its pixels of a row:
    // every pass writes into the picture's own row.
    Rgba* out = shrink_ != nullptr ? row_.data() : image_.pixels.data() + info.row_num * width;
    const int error = spng_decode_row(ctx_.get(), out, width * sizeof(Rgba));
    // SPNG_EOI comes with the last row, whose pixels are valid: the row must still reach the
    // shrink before the decode ends.
    if (error != 0 && error != SPNG_EOI) Check(error, "row");
    if (shrink_ != nullptr) shrink_->AddRow(static_cast<int>(info.row_num), row_);
    if (error == SPNG_EOI) {
      done_ = true;
      // The context is freed here, and done_ keeps later calls from using it.
      ctx_.reset();
      return true;
    }
    if (std::chrono::steady_clock::now() >= until) return false;
  }
}

DecodedImage PngDecoder::Take() {
  return std::move(image_);
}

DecodedImage DecodePng(std::span<const std::uint8_t> bytes, std::uint64_t maxBytes) {
  PngDecoder decoder(bytes, maxBytes);
  while (!decoder.Advance(std::chrono::steady_clock::time_point::max())) {
  }
  return decoder.Take();
}

bool DecodePngInto(std::span<const std::uint8_t> bytes, BoxShrink& shrink) {
  PngDecoder decoder(bytes, shrink);
  if (decoder.Interlaced()) return false;
  while (!decoder.Advance(std::chrono::steady_clock::time_point::max())) {
  }
  return true;
}

}  // namespace Platform
