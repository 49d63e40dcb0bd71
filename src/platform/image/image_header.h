// What an image file says about itself before any pixel is decoded: its format, its size and,
// for JPEG photos, the EXIF orientation. Every read is bounded by the bytes given; a header
// that is cut short or malformed reads as unknown, never out of bounds.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Platform {

enum class ImageFormat { Png, Jpeg, Gif, Bmp, WebP, Qoi, Tga };

std::string_view FormatName(ImageFormat format);

struct ImageHeader {
  ImageFormat format = ImageFormat::Png;
  // The size of the largest pixel block the decoder will allocate, as stored (before EXIF
  // orientation turns it); for a GIF, the canvas that holds its screen and every frame.
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // EXIF orientation 1..8 (1: upright); 1 when absent or not a JPEG.
  int orientation = 1;
};

// The header of a picture in one of the formats above; nullopt for anything else, or when the
// size cannot be read from the bytes. TGA has no signature: it is read only when the content
// names no other format and `extension` (".tga", any case) says so.
std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes,
                                           std::string_view extension = {});

// The orientation tag (0x0112) of an EXIF block ("Exif\0\0" and a TIFF structure), 1..8, or 1
// when there is none or it is out of range.
int ReadExifOrientation(std::span<const std::uint8_t> exif);

}  // namespace Platform
