/*
 * Turns rows of RGBA8 pixels into a PNG held in memory, in steps bounded by a deadline. Advance
 * moves through the phases in order: scanning looks for a transparent pixel, Start fixes the
 * colour type from the answer, and encoding then feeds libspng one row a turn. row_ counts the
 * scan first and is reset for the encoding. Take is accepted only in the last phase, and libspng
 * errors surface as std::runtime_error through Check.
 */
#include "platform/image/png_encoder.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/errors/contract.h"

namespace Platform {
namespace {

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

void Check(int error, const char* step) {
  if (error != 0)
    throw std::runtime_error(std::string("PNG encoding failed at ") + step + ": " +
                             spng_strerror(error));
}

// Rows between two looks at the clock while the pixels are scanned for transparency.
constexpr int kScanRowsPerLook = 16;

}  // namespace

void PngEncoder::ContextDeleter::operator()(spng_ctx* ctx) const {
  spng_ctx_free(ctx);
}

PngEncoder::PngEncoder(int width, int height, std::span<const Rgba> pixels,
                       const PngOptions& options)
    : PngEncoder(width, height, pixels, width, options) {
  // The delegated constructor accepts spare pixels; without a stride the count must match exactly.
  PLATFORM_CHECK(pixels.size() == static_cast<std::size_t>(width) * height,
                 "pixel buffer does not match the PNG size");
}

PngEncoder::PngEncoder(int width, int height, std::span<const Rgba> pixels, int rowStride,
                       const PngOptions& options)
    : width_(width), height_(height), stride_(rowStride), pixels_(pixels), options_(options) {
  PLATFORM_CHECK(width > 0 && height > 0, "a PNG needs a positive size");
  // The last row needs only its width, not a full stride: 10 x 3 pixels at stride 100 need 2 * 100
  // + 10 = 210.
  PLATFORM_CHECK(rowStride >= width &&
                     pixels.size() >= static_cast<std::size_t>(rowStride) * (height - 1) + width,
                 "pixel buffer does not match the PNG size");
  PLATFORM_CHECK(options.compressionLevel >= 0 && options.compressionLevel <= 9,
                 "PNG compression level must be 0 to 9");
  // Opaque is assumed until the scan finds otherwise. When alpha is to be kept there is nothing to
  // scan, so encoding is set up here.
  opaque_ = options.dropOpaqueAlpha;
  if (!opaque_) Start();
}

PngEncoder::~PngEncoder() = default;

// Runs once opaque_ is final, because the header's colour type and the row buffer both depend on
// it.
void PngEncoder::Start() {
  ctx_.reset(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx_) throw std::runtime_error("PNG encoding failed: out of memory");
  spng_ctx* ctx = ctx_.get();
  Check(spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1), "setup");
  Check(spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, options_.compressionLevel),
        "compression level");
  Check(spng_set_option(ctx, SPNG_FILTER_CHOICE, FilterChoice(options_.filter)), "filter");
  spng_ihdr ihdr{};
  ihdr.width = static_cast<std::uint32_t>(width_);
  ihdr.height = static_cast<std::uint32_t>(height_);
  ihdr.bit_depth = 8;
  ihdr.color_type = opaque_ ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  Check(spng_set_ihdr(ctx, &ihdr), "header");
  // No pixels are passed here: the progressive flag makes libspng wait for spng_encode_row, and
  // the finalize flag ends the file after the last row.
  Check(spng_encode_image(ctx, nullptr, 0, SPNG_FMT_PNG,
                          SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE),
        "image");
  if (opaque_) rgbRow_.resize(static_cast<std::size_t>(width_) * 3);
  phase_ = Phase::Encoding;
  row_ = 0;
}

bool PngEncoder::Advance(std::chrono::steady_clock::time_point until) {
  const std::size_t width = static_cast<std::size_t>(width_);
  while (phase_ == Phase::Scanning) {
    // Every pixel opaque: the file is written as RGB, a quarter smaller.
    const int end = std::min(height_, row_ + kScanRowsPerLook);
    for (; row_ < end && opaque_; ++row_) {
      const Rgba* first = pixels_.data() + static_cast<std::size_t>(row_) * stride_;
      opaque_ = std::all_of(first, first + width, [](const Rgba& p) { return p.a == 255; });
    }
    // Also runs after an early stop; Start sets row_ back to 0, so no row is lost.
    row_ = end;
    if (!opaque_ || row_ == height_) Start();
    // The clock is read after the batch, so a call makes progress even when `until` has already
    // passed.
    if (std::chrono::steady_clock::now() >= until) return false;
  }
  while (phase_ == Phase::Encoding) {
    const Rgba* row = pixels_.data() + static_cast<std::size_t>(row_) * stride_;
    int error = 0;
    if (opaque_) {
      std::uint8_t* out = rgbRow_.data();
      for (std::size_t x = 0; x < width; ++x) {
        *out++ = row[x].r;
        *out++ = row[x].g;
        *out++ = row[x].b;
      }
      error = spng_encode_row(ctx_.get(), rgbRow_.data(), rgbRow_.size());
    } else {
      error = spng_encode_row(ctx_.get(), row, width * sizeof(Rgba));
    }
    ++row_;
    // libspng reports the last row with this non-zero code, which means success, so it must be
    // tested before Check would throw on it.
    if (error == SPNG_EOI) {
      phase_ = Phase::Whole;
      break;
    }
    Check(error, "row");
    if (std::chrono::steady_clock::now() >= until) return false;
  }
  return true;
}

std::vector<std::uint8_t> PngEncoder::Take() {
  PLATFORM_CHECK(phase_ == Phase::Whole, "the PNG is not whole yet");
  std::size_t length = 0;
  int error = 0;
  void* png = spng_get_png_buffer(ctx_.get(), &length, &error);
  Check(error, "output");
  std::vector<std::uint8_t> out(static_cast<std::uint8_t*>(png),
                                static_cast<std::uint8_t*>(png) + length);
  // libspng hands over a malloc'ed buffer, which the caller must free.
  std::free(png);
  return out;
}

}  // namespace Platform
