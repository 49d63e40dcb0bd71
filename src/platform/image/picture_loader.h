// Loads a picture the player brings (a photo, a download) safely: the file is read with a size
// bound, its header is checked against a pixel bound before anything is decoded (a small file
// can claim a huge image), JPEG photos are turned upright from their EXIF orientation, and a
// picture larger than the renderer's largest texture is scaled down to fit it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/image/image_codec.h"

namespace Platform {

// Bytes that name a picture too large to decode within the memory bound.
class PictureTooLargeError : public ImageDecodeError {
 public:
  using ImageDecodeError::ImageDecodeError;
};

// A path that names no readable file.
class PictureFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// 100 million pixels: 400 MB as RGBA, beyond any photo a phone takes at its default setting.
inline constexpr std::uint64_t kMaxPicturePixels = 100'000'000;
// The largest file read into memory.
inline constexpr std::uintmax_t kMaxPictureFileBytes = 256u * 1024 * 1024;

// The side no texture may exceed on this device: 4096 until the renderer tells its own.
int LargestTextureSize();
void SetLargestTextureSize(int pixels);

struct PictureLimits {
  int maxSide = 0;  // 0: LargestTextureSize()
  std::uint64_t maxPixels = kMaxPicturePixels;
  std::uintmax_t maxFileBytes = kMaxPictureFileBytes;
};

// Decodes a picture in a format whose header ReadImageHeader reads. ImageDecodeError for
// empty, unknown or broken data; PictureTooLargeError when the header (or the decoded image)
// exceeds the pixel bound.
DecodedImage LoadPicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits = {});
// The same for a file: PictureFileError when the path is empty, names no regular file or
// cannot be read; PictureTooLargeError for a file beyond the byte bound.
DecodedImage LoadPictureFile(const std::filesystem::path& path, const PictureLimits& limits = {});

}  // namespace Platform
