// PNG encoding with libspng, a few rows at a time: Advance does as much as it can before a
// moment and says whether the file is whole, so a large picture can be encoded in the main
// loop's slices as well as in one go on a worker. The same options give the same bytes either
// way. The pixels are read, not copied: they must outlive the encoder.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/image/image_codec.h"

struct spng_ctx;

namespace Platform {

class PngEncoder {
 public:
  PngEncoder(int width, int height, std::span<const Rgba> topDownPixels,
             const PngOptions& options = {});
  // A block of a larger picture: row y starts at topDownPixels[y * rowStride].
  PngEncoder(int width, int height, std::span<const Rgba> topDownPixels, int rowStride,
             const PngOptions& options = {});
  ~PngEncoder();
  PngEncoder(const PngEncoder&) = delete;
  PngEncoder& operator=(const PngEncoder&) = delete;

  // Encodes until `until` has passed or the file is whole; true once it is.
  bool Advance(std::chrono::steady_clock::time_point until);
  // The file, once Advance has said it is whole.
  std::vector<std::uint8_t> Take();

 private:
  enum class Phase { Scanning, Encoding, Whole };
  void Start();

  int width_;
  int height_;
  int stride_;
  std::span<const Rgba> pixels_;
  PngOptions options_;
  Phase phase_ = Phase::Scanning;
  int row_ = 0;  // the next row to scan or encode
  bool opaque_ = true;
  std::vector<std::uint8_t> rgbRow_;
  struct ContextDeleter {
    void operator()(spng_ctx* ctx) const;
  };
  std::unique_ptr<spng_ctx, ContextDeleter> ctx_;
};

}  // namespace Platform
