#include "scenes/game/objects/piece_face.h"

#include <algorithm>
#include <cmath>

namespace Scenes::Game::Objects {
namespace {

// Bilinear alpha of a mask at (u, v) in its own space, 0..1 with v up.
float SampleAlpha(const Platform::Sprite& mask, float u, float v) {
  const Platform::Texture& t = *mask.texture;
  const float x = std::clamp(u * t.Width() - 0.5f, 0.0f, t.Width() - 1.0f);
  const float y = std::clamp((1.0f - v) * t.Height() - 0.5f, 0.0f, t.Height() - 1.0f);
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const int x1 = std::min(x0 + 1, t.Width() - 1), y1 = std::min(y0 + 1, t.Height() - 1);
  const float fx = x - x0, fy = y - y0;
  const auto data = t.Data();
  auto a = [&](int px, int py) { return data[static_cast<std::size_t>(py) * t.Width() + px].a / 255.0f; };
  return (a(x0, y0) * (1 - fx) + a(x1, y0) * fx) * (1 - fy) +
         (a(x0, y1) * (1 - fx) + a(x1, y1) * fx) * fy;
}

// A point of the piece (u right, v up) in the space of the mask of side `side`
// (0 top, 1 right, 2 bottom, 3 left): the side's outward direction becomes the mask's up.
void ToMaskSpace(int side, float u, float v, float& mu, float& mv) {
  switch (side) {
    case 0: mu = u; mv = v; break;
    case 1: mu = 1 - v; mv = u; break;
    case 2: mu = 1 - u; mv = 1 - v; break;
    default: mu = v; mv = 1 - u; break;
  }
}

}  // namespace

std::shared_ptr<Platform::Sprite> ComposePieceFace(
    const Platform::Sprite& slice, const std::array<const Platform::Sprite*, 4>& masks) {
  const Platform::Texture& picture = *slice.texture;
  const int w = picture.Width(), h = picture.Height();
  std::vector<float> alpha(static_cast<std::size_t>(w) * h, 1.0f);
  for (int y = 0; y < h; ++y) {
    const float v = 1.0f - (y + 0.5f) / h;  // memory rows run top-down
    for (int x = 0; x < w; ++x) {
      const float u = (x + 0.5f) / w;
      float a = 1;
      for (int side = 0; side < 4; ++side) {
        if (masks[side] == nullptr) continue;
        float mu, mv;
        ToMaskSpace(side, u, v, mu, mv);
        a *= SampleAlpha(*masks[side], mu, mv);
        if (a <= 0) break;
      }
      alpha[static_cast<std::size_t>(y) * w + x] = a;
    }
  }

  // Bevel: light where the outline faces up-left, dark where it faces down-right, about 1 px
  // at the size pieces are seen.
  const int d = std::max(1, static_cast<int>(std::lround(std::min(w, h) / 110.0)));
  auto alphaAt = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
    return alpha[static_cast<std::size_t>(y) * w + x];
  };
  auto texture = Platform::Texture::Create(w, h);
  const auto src = picture.Data();
  auto dst = texture->Data();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      const float a = alpha[i];
      if (a <= 0) {
        dst[i] = {};
        continue;
      }
      const float light = std::clamp(a - alphaAt(x - d, y - d), 0.0f, 1.0f);
      const float dark = std::clamp(a - alphaAt(x + d, y + d), 0.0f, 1.0f);
      auto shade = [&](std::uint8_t c) {
        float f = c / 255.0f;
        f = f + (1 - f) * 0.45f * light;
        f = f * (1 - 0.45f * dark);
        return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
      };
      dst[i] = {shade(src[i].r), shade(src[i].g), shade(src[i].b),
                static_cast<std::uint8_t>(std::clamp(a * (src[i].a / 255.0f), 0.0f, 1.0f) * 255.0f + 0.5f)};
    }
  }
  texture->MarkChanged();
  return Platform::Sprite::Whole(std::move(texture));
}

void PieceFace::Draw(Platform::DrawContext& context) {
  if (!face) {
    Image::Draw(context);
    return;
  }
  // The element keeps the picture slice as its sprite; what it shows is the shaped face.
  std::shared_ptr<Platform::Sprite> slice = std::exchange(sprite, face);
  Image::Draw(context);
  sprite = std::move(slice);
}

bool PieceFace::HitTest(Platform::Vector2 screen) const {
  if (!face) return Image::HitTest(screen);
  auto* self = const_cast<PieceFace*>(this);
  std::shared_ptr<Platform::Sprite> slice = std::exchange(self->sprite, face);
  const bool hit = Image::HitTest(screen);
  self->sprite = std::move(slice);
  return hit;
}

}  // namespace Scenes::Game::Objects
