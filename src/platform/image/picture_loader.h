// Loads a picture from bytes nobody vouches for (a photo the player picks, a picture stored in
// a save that came from elsewhere) safely: the header is read first and the decoder chosen from
// it (never guessed again by a library, so no file is decoded as another format, and no vector
// format is accepted), the size is checked against a pixel bound and a bound on the memory one
// decode may take before anything is allocated (a small file can claim a huge image), large
// JPEGs are decoded at a reduced scale, JPEG photos are turned upright from their EXIF
// orientation, and a picture larger than the renderer's largest texture is scaled to fit it.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/image/image_codec.h"
#include "platform/image/image_header.h"
#include "platform/math/rect.h"

namespace Platform {

// A path that names no readable file.
class PictureFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// 100 million pixels, beyond any photo a phone takes at its default setting (larger JPEGs
// are reduced while they are decoded, so this bounds the pixels that come out).
inline constexpr std::uint64_t kMaxPicturePixels = 100'000'000;
// The memory one decode may take for its pixels and working buffers.
inline constexpr std::uint64_t kMaxDecodeBytes = 400'000'000;
// The largest file read into memory.
inline constexpr std::uintmax_t kMaxPictureFileBytes = 256u * 1024 * 1024;
// A progressive JPEG's scans: real encoders write about ten.
inline constexpr int kMaxJpegScans = 100;

// The side no texture may exceed on this device: 4096 until the renderer tells its own.
int LargestTextureSize();
void SetLargestTextureSize(int pixels);

struct PictureLimits {
  int maxSide = 0;  // 0: LargestTextureSize()
  std::uint64_t maxPixels = kMaxPicturePixels;
  std::uint64_t maxDecodeBytes = kMaxDecodeBytes;
  std::uintmax_t maxFileBytes = kMaxPictureFileBytes;
  int maxJpegScans = kMaxJpegScans;
  // Pictures stored in a save are PNG or JPEG; any other format there is refused.
  bool pngOrJpegOnly = false;
};

// Whether the picture in these bytes is decoded by a decoder that is safe on worker threads
// (PNG and JPEG); the other formats go through SDL_image, whose loaders must run on the main
// thread. Unknown bytes count as safe: they are refused before any decoder runs.
bool DecodesOnAnyThread(std::span<const std::uint8_t> bytes, std::string_view extension = {});

// Decodes a picture in a format whose header ReadImageHeader reads (`extension`, such as
// ".tga", names the format of a file whose content names none). ImageDecodeError for empty,
// unknown or broken data; PictureTooLargeError when the picture exceeds the bounds.
DecodedImage LoadPicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits = {},
                         std::string_view extension = {});
// A small copy of the picture's rectangle `region` (pixels from the bottom-left corner), at
// most maxWidth x maxHeight, under the same bounds and errors as LoadPicture; a PNG is averaged
// down row by row as it is decoded, so its full pixels never exist in memory.
DecodedImage LoadPictureShrunk(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                               Rect region, int maxWidth, int maxHeight);
class JpegDecoder;
class PngDecoder;
class BoxShrink;
class RowTransform;

// LoadPicture or LoadPictureShrunk a little at a time, so that a large photo can be loaded in
// the main loop's slices as well as in one go on a worker. The constructor reads and checks the
// header (and throws what the loaders would for it); the bytes are read, not copied, and must
// outlive the decoder. Formats other than PNG and JPEG are decoded in one piece, on the thread
// that SDL_image needs (see DecodesOnAnyThread).
class PictureDecoder {
 public:
  PictureDecoder(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                 std::string_view extension = {});
  // The small copy of LoadPictureShrunk.
  struct Shrink {
    Rect region;
    int maxWidth = 0;
    int maxHeight = 0;
  };
  PictureDecoder(std::span<const std::uint8_t> bytes, const PictureLimits& limits, Shrink shrink);
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Decodes until `until` has passed or the picture is done; true once it is. Throws what the
  // loaders would.
  bool Advance(std::chrono::steady_clock::time_point until);
  // The picture, once Advance has said it is done.
  DecodedImage Take();

 private:
  enum class Stage { Decode, Scale, Turn, Shrink, Done };

  // The decoder of the whole picture at its kept size, for the header's format.
  void OpenWholeDecoder();

  std::span<const std::uint8_t> bytes_;
  PictureLimits limits_;
  ImageHeader header_;
  int maxSide_ = 0;
  std::optional<Shrink> shrink_;
  std::unique_ptr<BoxShrink> rows_;  // rows averaged down as they come
  std::unique_ptr<JpegDecoder> jpeg_;
  std::unique_ptr<PngDecoder> png_;
  std::unique_ptr<RowTransform> transform_;
  DecodedImage image_;
  Stage stage_ = Stage::Decode;
  int shrinkRow_ = 0;
};

// The same for a file: PictureFileError when the path is empty, names no regular file or
// cannot be read; PictureTooLargeError for a file beyond the byte bound.
DecodedImage LoadPictureFile(const std::filesystem::path& path, const PictureLimits& limits = {});

}  // namespace Platform
