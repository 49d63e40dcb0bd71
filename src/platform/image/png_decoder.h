// PNG decoding with libspng into RGBA8. It keeps no state between calls, so it is safe on any
// thread (SDL_image's loaders are not). The caller has checked the header's size already; the
// decoder still refuses a size or a chunk beyond the limits it is given.
// Both go a row at a time inside (PngDecoder), so a large picture can be decoded in the main
// loop's slices as well as in one go on a worker.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/image/box_shrink.h"
#include "platform/image/image_codec.h"

struct spng_ctx;

namespace Platform {

// ImageDecodeError for bytes that are not a whole, valid PNG; PictureTooLargeError when the
// decoded pixels would take more than `maxBytes`.
DecodedImage DecodePng(std::span<const std::uint8_t> bytes, std::uint64_t maxBytes);

// Decodes a PNG one row at a time into `shrink` (made for the PNG's size), holding one row and
// never the whole picture. False, with nothing added, for an interlaced PNG, whose rows come in
// several passes; ImageDecodeError for broken data.
bool DecodePngInto(std::span<const std::uint8_t> bytes, BoxShrink& shrink);

// A decode a few rows at a time, into a whole picture or, row by row, into a BoxShrink. The
// constructor reads the header (and throws what the functions above would for it); the bytes
// are read, not copied, and must outlive the decoder.
class PngDecoder {
 public:
  // Into a whole picture of at most `maxBytes`.
  PngDecoder(std::span<const std::uint8_t> bytes, std::uint64_t maxBytes);
  // Into `shrink`, which must outlive the decoder. Not for an interlaced PNG (see Interlaced).
  PngDecoder(std::span<const std::uint8_t> bytes, BoxShrink& shrink);
  ~PngDecoder();
  PngDecoder(const PngDecoder&) = delete;
  PngDecoder& operator=(const PngDecoder&) = delete;

  // Whether the rows come in several passes (a shrink cannot take them).
  bool Interlaced() const { return interlaced_; }
  // Decodes until `until` has passed or the last row is in; true once it is. ImageDecodeError
  // for broken data.
  bool Advance(std::chrono::steady_clock::time_point until);
  // The whole picture, once Advance has said it is in (empty when decoding into a shrink).
  DecodedImage Take();

 private:
  void Open(std::span<const std::uint8_t> bytes);
  void Begin();

  struct ContextDeleter {
    void operator()(spng_ctx* ctx) const;
  };
  std::unique_ptr<spng_ctx, ContextDeleter> ctx_;
  BoxShrink* shrink_ = nullptr;
  bool interlaced_ = false;
  bool begun_ = false;
  bool done_ = false;
  std::vector<Rgba> row_;  // the row decoded for the shrink
  DecodedImage image_;
};

}  // namespace Platform
