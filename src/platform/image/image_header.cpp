/*
 * Finds a picture's format, stored size and orientation from its bytes without decoding pixels.
 * ReadImageHeader chooses a format by signature, or by file extension for TGA, and passes the
 * bytes to that format's reader. The readers check lengths before they use the raw multi-byte
 * reads, and send the size through Sized, which refuses a zero side. The JPEG reader also picks up
 * the orientation from an Exif segment on its way to the frame header.
 */
#include "platform/image/image_header.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/image/gif_layout.h"

namespace Platform {
namespace {

using Bytes = std::span<const std::uint8_t>;

bool StartsWith(Bytes bytes, std::size_t at, std::string_view magic) {
  // The length is tested first, so memcmp stays inside the bytes and input that is too short just
  // does not match.
  return bytes.size() >= at + magic.size() &&
         std::memcmp(bytes.data() + at, magic.data(), magic.size()) == 0;
}

// Multi-byte reads; callers check that the bytes are there first.
std::uint32_t Be16(Bytes b, std::size_t at) {
  return (b[at] << 8) | b[at + 1];
}
std::uint32_t Le16(Bytes b, std::size_t at) {
  return b[at] | (b[at + 1] << 8);
}
std::uint32_t Be32(Bytes b, std::size_t at) {
  // The top byte is widened to unsigned before its shift; promoted to int, a byte of 0x80 or more
  // shifted by 24 would not fit the sign bit.
  return (std::uint32_t{b[at]} << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}
std::uint32_t Le32(Bytes b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}
std::uint32_t Le24(Bytes b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16);
}

std::optional<ImageHeader> Sized(ImageFormat format, std::uint32_t width, std::uint32_t height,
                                 int orientation = 1) {
  if (width == 0 || height == 0) return std::nullopt;
  return ImageHeader{format, width, height, orientation};
}

std::optional<ImageHeader> Png(Bytes b) {
  // Eight signature bytes and a four-byte chunk length put the chunk type at 12, the width at 16
  // and the height at 20, ending at byte 24.
  if (b.size() < 24 || !StartsWith(b, 12, "IHDR")) return std::nullopt;
  return Sized(ImageFormat::Png, Be32(b, 16), Be32(b, 20));
}

bool IsStartOfFrame(std::uint8_t marker) {
  // The three markers left out share the range but carry Huffman tables (C4), a reserved extension
  // (C8) and arithmetic coding conditions (CC), not a size.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageHeader> Jpeg(Bytes b) {
  int orientation = 1;
  // Starts after the two-byte start marker and steps from segment to segment until a frame header
  // gives the size.
  std::size_t pos = 2;
  while (pos < b.size()) {
    if (b[pos] != 0xFF) return std::nullopt;
    while (pos < b.size() && b[pos] == 0xFF)
      ++pos;  // fill bytes
    if (pos >= b.size()) return std::nullopt;
    const std::uint8_t marker = b[pos++];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame
    if (pos + 2 > b.size()) return std::nullopt;
    const std::size_t length = Be16(b, pos);
    // The length counts its own two bytes, so a value under 2 is malformed and would make `length
    // - 2` below wrap around.
    if (length < 2 || pos + length > b.size()) return std::nullopt;
    const Bytes segment = b.subspan(pos + 2, length - 2);
    // Only an Exif segment ahead of the frame header counts, since the walk returns there.
    if (marker == 0xE1 && StartsWith(segment, 0, std::string_view("Exif\0\0", 6)))
      orientation = ReadExifOrientation(segment);
    if (IsStartOfFrame(marker)) {
      if (segment.size() < 5) return std::nullopt;
      // After the segment's length come one byte of sample precision, then the height at 1 and the
      // width at 3, so height is stored first.
      return Sized(ImageFormat::Jpeg, Be16(segment, 3), Be16(segment, 1), orientation);
    }
    pos += length;
  }
  return std::nullopt;
}

std::optional<ImageHeader> Gif(Bytes b) {
  const std::optional<GifLayout> layout = ReadGifLayout(b);
  if (!layout) return std::nullopt;
  return Sized(ImageFormat::Gif, layout->width, layout->height);
}

std::optional<ImageHeader> Bmp(Bytes b) {
  if (b.size() < 26) return std::nullopt;
  const std::uint32_t dib = Le32(b, 14);
  // A 12-byte info header is the old kind with 16-bit sides; the others are read as signed 32-bit
  // sides.
  if (dib == 12) return Sized(ImageFormat::Bmp, Le16(b, 18), Le16(b, 20));
  const auto width = static_cast<std::int32_t>(Le32(b, 18));
  const auto height = static_cast<std::int32_t>(Le32(b, 22));  // negative: rows top-down
  // INT32_MIN has no positive counterpart, so negating it below would overflow. A height of -480
  // passes and becomes 480.
  if (width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
  return Sized(ImageFormat::Bmp, static_cast<std::uint32_t>(width),
               static_cast<std::uint32_t>(height < 0 ? -height : height));
}

std::optional<ImageHeader> WebP(Bytes b) {
  if (b.size() < 30) return std::nullopt;
  if (StartsWith(b, 12, "VP8 ")) {
    if (b[23] != 0x9D || b[24] != 0x01 || b[25] != 0x2A) return std::nullopt;
    // The low 14 bits are the side; the top two are a scaling hint and are masked off.
    return Sized(ImageFormat::WebP, Le16(b, 26) & 0x3FFF, Le16(b, 28) & 0x3FFF);
  }
  if (StartsWith(b, 12, "VP8L")) {
    if (b[20] != 0x2F) return std::nullopt;
    // Two 14-bit fields, each holding a side minus one: 0x18C0C7 has 199 in the low field and 99
    // in the next, so the picture is 200x100.
    const std::uint32_t bits = Le32(b, 21);
    return Sized(ImageFormat::WebP, (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
  }
  // The canvas sides are 24-bit values minus one; the second ends at byte 29, within the 30
  // checked above.
  if (StartsWith(b, 12, "VP8X")) return Sized(ImageFormat::WebP, Le24(b, 24) + 1, Le24(b, 27) + 1);
  return std::nullopt;
}

std::optional<ImageHeader> Qoi(Bytes b) {
  if (b.size() < 14) return std::nullopt;
  return Sized(ImageFormat::Qoi, Be32(b, 4), Be32(b, 8));
}

// An uncompressed or run-length TGA with a colour map, true colour or grey pixels.
std::optional<ImageHeader> Tga(Bytes b) {
  if (b.size() < 18) return std::nullopt;
  const std::uint8_t mapType = b[1], type = b[2], depth = b[16];
  const bool knownType =
      type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
  const bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
  // With no signature to go by, these fields are the only sign that the content is a TGA, so a
  // value outside the known sets refuses it.
  if (mapType > 1 || !knownType || !knownDepth) return std::nullopt;
  return Sized(ImageFormat::Tga, Le16(b, 12), Le16(b, 14));
}

bool IsTgaExtension(std::string_view extension) {
  if (extension.size() != 4 || extension[0] != '.') return false;
  std::string lower;
  // Lower-cases ASCII letters by hand, independent of the locale: ".TGA" and ".tga" both match.
  for (char c : extension.substr(1))
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower == "tga";
}

}  // namespace

std::string_view FormatName(ImageFormat format) {
  switch (format) {
    case ImageFormat::Png:
      return "PNG";
    case ImageFormat::Jpeg:
      return "JPEG";
    case ImageFormat::Gif:
      return "GIF";
    case ImageFormat::Bmp:
      return "BMP";
    case ImageFormat::WebP:
      return "WebP";
    case ImageFormat::Qoi:
      return "QOI";
    case ImageFormat::Tga:
      return "TGA";
  }
  return "unknown";
}

std::optional<ImageHeader> ReadImageHeader(Bytes bytes, std::string_view extension) {
  // Signatures come before the extension, so a PNG named .tga still reads as a PNG. A matching
  // signature is final: if its reader fails, no other format is tried.
  if (StartsWith(bytes, 0, "\x89PNG\r\n\x1a\n")) return Png(bytes);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
    return Jpeg(bytes);
  if (StartsWith(bytes, 0, "GIF87a") || StartsWith(bytes, 0, "GIF89a")) return Gif(bytes);
  if (StartsWith(bytes, 0, "BM")) return Bmp(bytes);
  if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WEBP")) return WebP(bytes);
  if (StartsWith(bytes, 0, "qoif")) return Qoi(bytes);
  if (IsTgaExtension(extension)) return Tga(bytes);
  return std::nullopt;
}

int ReadExifOrientation(Bytes exif) {
  // The length 6 is given explicitly because a string_view made from the bare literal would end at
  // its first zero byte.
  if (!StartsWith(exif, 0, std::string_view("Exif\0\0", 6))) return 1;
  // Offsets in the TIFF structure count from its own start, so the Exif prefix is cut off first.
  const Bytes tiff = exif.subspan(6);
  if (tiff.size() < 8) return 1;
  bool little = false;
  if (StartsWith(tiff, 0, "II")) {
    little = true;
  } else if (!StartsWith(tiff, 0, "MM")) {
    return 1;
  }
  auto u16 = [&](std::size_t at) { return little ? Le16(tiff, at) : Be16(tiff, at); };
  auto u32 = [&](std::size_t at) { return little ? Le32(tiff, at) : Be32(tiff, at); };
  if (u16(2) != 42) return 1;
  const std::size_t ifd = u32(4);
  // Compared by subtraction, so that a huge offset from the file cannot wrap a sum back into
  // range.
  if (ifd > tiff.size() || tiff.size() - ifd < 2) return 1;
  const std::size_t count = u16(ifd);
  for (std::size_t i = 0; i < count; ++i) {
    // Entries are 12 bytes each after the two-byte count: with the directory at 8, entry 1 starts
    // at 22 and its value at 30.
    const std::size_t entry = ifd + 2 + i * 12;
    if (entry + 12 > tiff.size()) return 1;
    if (u16(entry) != 0x0112) continue;
    if (u16(entry + 2) != 3) return 1;  // the tag is a SHORT
    // A SHORT fills the first two bytes of the four-byte value field in either byte order, so a
    // 16-bit read is right for both.
    const int value = static_cast<int>(u16(entry + 8));
    return value >= 1 && value <= 8 ? value : 1;
  }
  return 1;
}

}  // namespace Platform
