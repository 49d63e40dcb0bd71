#include "utilities/pieces/ghost_picture.h"

#include <algorithm>
#include <cmath>

namespace Scenes::Game::Objects {
namespace {

constexpr int kMiddle = 150;     // the light every pixel is pulled toward
constexpr int kLightKept = 70;   // of 256: the part of a pixel's distance from the middle kept
constexpr int kColourKept = 26;  // of 256: the part of its colour kept

}  // namespace

std::shared_ptr<Platform::Sprite> MakeGhostPicture(const Platform::Sprite& picture,
                                                   Platform::Rect area) {
  const Platform::Texture& source = *picture.texture;
  const int x0 = std::clamp(static_cast<int>(std::lround(area.x)), 0, source.Width() - 1);
  const int y0 = std::clamp(static_cast<int>(std::lround(area.y)), 0, source.Height() - 1);
  const int width = std::clamp(static_cast<int>(std::lround(area.width)), 1, source.Width() - x0);
  const int height =
      std::clamp(static_cast<int>(std::lround(area.height)), 1, source.Height() - y0);
  auto ghost = Platform::Texture::Create(width, height);
  const auto from = source.Data();
  auto to = ghost->Data();
  // Memory rows run top-down while `area` counts from the bottom.
  const int top = source.Height() - (y0 + height);
  for (int y = 0; y < height; ++y) {
    const Platform::Rgba* in = &from[static_cast<std::size_t>(top + y) * source.Width() + x0];
    Platform::Rgba* out = &to[static_cast<std::size_t>(y) * width];
    for (int x = 0; x < width; ++x) {
      const Platform::Rgba p = in[x];
      const int light = (77 * p.r + 150 * p.g + 29 * p.b) >> 8;
      const int ghostLight = kMiddle + ((light - kMiddle) * kLightKept >> 8);
      auto channel = [&](int c) {
        return static_cast<std::uint8_t>(
            std::clamp(ghostLight + ((c - light) * kColourKept >> 8), 0, 255));
      };
      out[x] = {channel(p.r), channel(p.g), channel(p.b), p.a};
    }
  }
  ghost->MarkChanged();
  return Platform::Sprite::Whole(std::move(ghost));
}

}  // namespace Scenes::Game::Objects
