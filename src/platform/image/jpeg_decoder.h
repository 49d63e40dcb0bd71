// JPEG decoding with libjpeg-turbo into RGBA8, bounded for untrusted files: a progressive file
// may hold only so many scans (each one is a pass over the whole image, so thousands of empty
// scans in a small file would take minutes), and the decoder's own memory is capped. A large
// photo is decoded at a reduced scale straight from its compressed data (the DCT scaling of
// 1/2, 1/4 or 1/8), so a 200-megapixel photo never exists at full size in memory. No state is
// shared between decoders: safe on any thread. A decoder goes a little at a time (Advance), so
// a large photo can be decoded in the main loop's slices as well as in one go on a worker.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/image/image_codec.h"

namespace Platform {

struct JpegLimits {
  // The decoded picture is reduced while its longer side stays at least this long (0: never
  // reduced for size alone), and further when that is needed to stay within the bounds below.
  int keepSide = 0;
  std::uint64_t maxPixels = 100'000'000;
  // The output pixels plus the decoder's working memory.
  std::uint64_t maxBytes = 400'000'000;
  int maxScans = 100;
};

// ImageDecodeError for data libjpeg cannot decode or a file with too many scans;
// PictureTooLargeError when even 1/8 of the picture exceeds the bounds.
DecodedImage DecodeJpeg(std::span<const std::uint8_t> bytes, const JpegLimits& limits);

// The same decode a little at a time. The constructor reads the header and chooses the scale
// (and throws what DecodeJpeg would for them); the bytes are read, not copied, and must outlive
// the decoder.
class JpegDecoder {
 public:
  // A multi-scan file is shown to libjpeg `inputPiece` bytes more at a time: a few milliseconds
  // of work each.
  static constexpr std::size_t kInputPiece = 64 * 1024;
  JpegDecoder(std::span<const std::uint8_t> bytes, const JpegLimits& limits,
              std::size_t inputPiece = kInputPiece);
  ~JpegDecoder();
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  // Decodes until `until` has passed or the picture is whole; true once it is. Throws what
  // DecodeJpeg would.
  bool Advance(std::chrono::steady_clock::time_point until);
  // The picture, once Advance has said it is whole.
  DecodedImage Take();

  struct Session;

 private:
  std::unique_ptr<Session> s_;
};

}  // namespace Platform
