// Picture bytes for tests: JPEG encoding through SDL2_image and through libjpeg (progressive,
// with extra scans), an EXIF orientation block put into a JPEG, a PNG whose header claims
// another size, and an uncompressed TGA.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/image/image_codec.h"
#include "platform/image/texture.h"

namespace TestSupport {

inline std::vector<std::uint8_t> JpegBytes(const Platform::Texture& texture, int quality = 95) {
  std::vector<Platform::Rgba> pixels(texture.Data().begin(), texture.Data().end());
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), texture.Width(), texture.Height(), 32,
                                         texture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) throw std::runtime_error(SDL_GetError());
  std::vector<std::uint8_t> buffer(
      static_cast<std::size_t>(texture.Width()) * texture.Height() * 4 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  const int error = IMG_SaveJPG_RW(surface, rw, 0, quality);
  const Sint64 size = SDL_RWtell(rw);
  SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  if (error != 0 || size <= 0) throw std::runtime_error("JPEG encoding failed");
  buffer.resize(static_cast<std::size_t>(size));
  return buffer;
}

// An APP1 EXIF segment holding only the orientation tag, in big- or little-endian order.
inline std::vector<std::uint8_t> ExifSegment(int orientation, bool bigEndian = true) {
  std::vector<std::uint8_t> tiff =
      bigEndian
          ? std::vector<std::uint8_t>{'M',  'M',  0, 42, 0,
                                      0,    0,    8, 0,  1,
                                      0x01, 0x12, 0, 3,  0,
                                      0,    0,    1, 0,  static_cast<std::uint8_t>(orientation),
                                      0,    0,    0, 0,  0,
                                      0}
          : std::vector<std::uint8_t>{'I',
                                      'I',
                                      42,
                                      0,
                                      8,
                                      0,
                                      0,
                                      0,
                                      1,
                                      0,
                                      0x12,
                                      0x01,
                                      3,
                                      0,
                                      1,
                                      0,
                                      0,
                                      0,
                                      static_cast<std::uint8_t>(orientation),
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0};
  std::vector<std::uint8_t> segment{0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  std::copy(tiff.begin(), tiff.end(), std::back_inserter(segment));
  const std::size_t length = segment.size() - 2;
  segment[2] = static_cast<std::uint8_t>(length >> 8);
  segment[3] = static_cast<std::uint8_t>(length & 0xFF);
  return segment;
}

inline std::vector<std::uint8_t> WithExifOrientation(std::vector<std::uint8_t> jpeg,
                                                     int orientation, bool bigEndian = true) {
  const std::vector<std::uint8_t> segment = ExifSegment(orientation, bigEndian);
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  return jpeg;
}

// A real PNG of 2 x 2 pixels whose header says width x height (a decompression bomb's shape).
inline std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
  auto png = Platform::EncodePng(*Platform::Texture::Create(2, 2));
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
  }
  return png;
}

// A progressive JPEG (libjpeg's standard scan script) of the texture, whose last scan is then
// repeated `extraScans` times: each repeat is one more pass over the image for a decoder.
inline std::vector<std::uint8_t> ProgressiveJpegBytes(const Platform::Texture& texture,
                                                      int extraScans = 0) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr error{};
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(texture.Width());
  cinfo.image_height = static_cast<JDIMENSION>(texture.Height());
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<Platform::Rgba> pixels(texture.Data().begin(), texture.Data().end());
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(&pixels[cinfo.next_scanline * texture.Width()]);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<std::uint8_t> jpeg(buffer, buffer + size);
  std::free(buffer);
  // The last scan runs from the last SOS marker to the EOI marker at the end.
  std::size_t lastScan = 0;
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) lastScan = i;
  const std::vector<std::uint8_t> scan(jpeg.begin() + static_cast<std::ptrdiff_t>(lastScan),
                                       jpeg.end() - 2);
  for (int i = 0; i < extraScans; ++i)
    jpeg.insert(jpeg.end() - 2, scan.begin(), scan.end());
  return jpeg;
}

// A 24-bit uncompressed TGA, rows stored bottom-up as the format's default.
inline std::vector<std::uint8_t> TgaBytes(const Platform::Texture& texture) {
  const int w = texture.Width(), h = texture.Height();
  std::vector<std::uint8_t> tga{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int v : {w, h}) {
    tga.push_back(static_cast<std::uint8_t>(v & 0xFF));
    tga.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  tga.push_back(24);
  tga.push_back(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Platform::Rgba p = texture.GetPixel(x, y);
      tga.insert(tga.end(), {p.b, p.g, p.r});
    }
  return tga;
}

// Four quadrants of one colour each: bottom-left red, bottom-right green, top-left blue,
// top-right white (texture space, y up).
inline std::shared_ptr<Platform::Texture> Quadrants(int width, int height) {
  auto texture = Platform::Texture::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool right = x >= width / 2, top = y >= height / 2;
      texture->SetPixel(
          x, y,
          top ? (right ? Platform::Rgba{255, 255, 255, 255} : Platform::Rgba{0, 0, 255, 255})
              : (right ? Platform::Rgba{0, 255, 0, 255} : Platform::Rgba{255, 0, 0, 255}));
    }
  return texture;
}

}  // namespace TestSupport
