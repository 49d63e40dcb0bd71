#include "utilities/pieces/ghost_picture.h"

#include <algorithm>
#include <cmath>

namespace Scenes::Game::Objects {
namespace {

constexpr int kMiddle = 150;     // the light every pixel is pulled toward
constexpr int kLightKept = 70;   // of 256: the part of a pixel's distance from the middle kept
constexpr int kColourKept = 26;  // of 256: the part of its colour kept

void GhostRow(const Platform::Rgba* in, Platform::Rgba* out, int width) {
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

// The one ghost made ahead: for the texture at that address with that content version.
struct KeptGhost {
  const Platform::Texture* picture = nullptr;
  std::uint64_t version = 0;
  std::shared_ptr<Platform::Texture> held;  // until first used
  std::weak_ptr<Platform::Texture> ghost;
};
KeptGhost g_kept;

}  // namespace

std::shared_ptr<Platform::Sprite> MakeGhostPicture(const Platform::Sprite& picture,
                                                   Platform::Rect area) {
  const Platform::Texture& source = *picture.texture;
  const int x0 = std::clamp(static_cast<int>(std::lround(area.x)), 0, source.Width() - 1);
  const int y0 = std::clamp(static_cast<int>(std::lround(area.y)), 0, source.Height() - 1);
  const int width = std::clamp(static_cast<int>(std::lround(area.width)), 1, source.Width() - x0);
  const int height =
      std::clamp(static_cast<int>(std::lround(area.height)), 1, source.Height() - y0);
  if (g_kept.picture == &source && g_kept.version == source.Version()) {
    if (auto ghost = g_kept.ghost.lock()) {
      g_kept.held.reset();  // the board holds it from here
      return Platform::Sprite::Create(std::move(ghost),
                                      {static_cast<float>(x0), static_cast<float>(y0),
                                       static_cast<float>(width), static_cast<float>(height)});
    }
  }
  auto ghost = Platform::Texture::Create(width, height);
  const auto from = source.Data();
  auto to = ghost->Data();
  // Memory rows run top-down while `area` counts from the bottom.
  const int top = source.Height() - (y0 + height);
  for (int y = 0; y < height; ++y)
    GhostRow(&from[static_cast<std::size_t>(top + y) * source.Width() + x0],
             &to[static_cast<std::size_t>(y) * width], width);
  ghost->MarkChanged();
  return Platform::Sprite::Whole(std::move(ghost));
}

void GhostRows(const Platform::Texture& picture, Platform::Texture& ghost, int firstRow,
               int endRow) {
  const auto from = picture.Data();
  auto to = ghost.Data();
  const auto width = static_cast<std::size_t>(picture.Width());
  for (int y = firstRow; y < endRow; ++y)
    GhostRow(&from[y * width], &to[y * width], picture.Width());
  ghost.MarkChanged();
}

void KeepGhost(const Platform::Texture& picture, std::shared_ptr<Platform::Texture> ghost) {
  g_kept = {&picture, picture.Version(), ghost, ghost};
}

}  // namespace Scenes::Game::Objects
