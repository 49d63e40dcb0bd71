/*
 * Computes every pixel from its coordinates, with no clock or random source, so the same arguments
 * give the same picture again. Both functions create a texture and fill it row by row through the
 * pointer from Data(), with full alpha.
 */
#include "pictures.h"

#include <cmath>
#include <cstdint>

namespace Bench {

std::shared_ptr<Platform::Sprite> PatternPicture(int width, int height) {
  auto texture = Platform::Texture::Create(width, height);
  auto data = texture->Data();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      data[static_cast<std::size_t>(y) * width + x] = {
          static_cast<std::uint8_t>((x * 7 + y) & 255), static_cast<std::uint8_t>((y * 3) & 255),
          static_cast<std::uint8_t>((x ^ y) & 255), 255};
  return Platform::Sprite::Whole(texture);
}

std::shared_ptr<Platform::Texture> LandscapeTexture(int width, int height, int seed) {
  auto texture = Platform::Texture::Create(width, height);
  auto pixels = texture->Data();
  // Shapes are drawn for a 1000-row picture and stretched to the height asked for.
  const float scale = static_cast<float>(height) / 1000.0f;
  std::uint32_t noise = 2166136261u ^ static_cast<std::uint32_t>(seed);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The state runs on from pixel to pixel, so the order of the loops is part of the picture.
      // The top five bits give 0 to 31, which makes the grain -15.5 to 15.5, centred on zero.
      noise = noise * 1664525u + 1013904223u;
      const float grain = static_cast<float>(noise >> 27) - 15.5f;
      // At height 500 the scale is 0.5, so this edge lies between rows 220 and 380, half of 440
      // and 760.
      const float hill = scale * (600 + 120 * std::sin(x * 0.004f / scale + seed) +
                                  40 * std::sin(x * 0.023f / scale + seed * 2));
      const float shade = 20 * std::sin(x * 0.011f / scale + y * 0.007f / scale) *
                          std::cos(y * 0.013f / scale - seed);
      float r, g, b;
      if (y < hill) {
        r = 90 + y * 0.08f / scale;
        g = 140 + y * 0.07f / scale;
        b = 230 - y * 0.05f / scale;
      } else {
        r = 60 + shade + (y - hill) * 0.1f / scale;
        g = 120 + shade * 1.5f;
        b = 50 + shade * 0.5f;
      }
      // Converting a float outside 0 to 255 to a byte is undefined, so the value is bounded first.
      auto clamp = [](float v) {
        return static_cast<std::uint8_t>(std::fmin(255.f, std::fmax(0.f, v)));
      };
      pixels[static_cast<std::size_t>(y) * width + x] = {clamp(r + grain), clamp(g + grain),
                                                         clamp(b + grain), 255};
    }
  }
  texture->MarkChanged();
  return texture;
}

}  // namespace Bench
