// Image codecs: PNG and JPEG decoding (SDL2_image) into textures, and PNG encoding (libspng)
// with a chosen compression level and filter. The steps are separate functions (decode to
// pixels, pixels to texture) so that orientation fixes and size bounds can go in between.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/image/texture.h"

namespace Platform {

// Bytes or a file that no codec can decode (empty, truncated, not an image).
class ImageDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Bytes that name a picture too large to decode within the memory bound.
class PictureTooLargeError : public ImageDecodeError {
 public:
  using ImageDecodeError::ImageDecodeError;
};

// Decoded pixels, RGBA8, rows top-down (row 0 is the top row), as Texture keeps them.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;
};

// Bytes of a picture in a format the picture loader reads, decoded by the decoder their header
// names and within its bounds (LoadPicture, without fitting to a texture size).
DecodedImage DecodeImage(std::span<const std::uint8_t> bytes);
// One of the game's own asset files: any format SDL2_image knows.
DecodedImage DecodeImageFile(const std::filesystem::path& path);

std::shared_ptr<Texture> ToTexture(DecodedImage image);
// Replaces the size and content of `texture` with the image (a decoder writing into an
// existing texture).
void LoadInto(Texture& texture, DecodedImage image);

inline std::shared_ptr<Texture> DecodeTexture(std::span<const std::uint8_t> bytes) {
  return ToTexture(DecodeImage(bytes));
}
inline std::shared_ptr<Texture> DecodeTextureFile(const std::filesystem::path& path) {
  return ToTexture(DecodeImageFile(path));
}

enum class PngFilter { None, Sub, Up, Average, Paeth, Adaptive };

struct PngOptions {
  // zlib level 0 to 9. Level 1 with the Sub filter encodes a photo about six times faster
  // than the defaults for about a fifth more bytes: the choice for pictures in the save file.
  int compressionLevel = 1;
  PngFilter filter = PngFilter::Sub;
  // Write RGB without an alpha channel when every pixel is opaque; decoding gives the same
  // pixels back (alpha 255).
  bool dropOpaqueAlpha = true;
};

// The PNG encoding of a whole texture.
std::vector<std::uint8_t> EncodePng(const Texture& texture, const PngOptions& options = {});
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Rgba> topDownPixels,
                                    const PngOptions& options = {});

}  // namespace Platform
