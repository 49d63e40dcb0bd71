#include "scenes/game/objects/piece_face.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Scenes::Game::Objects {
namespace {

// Bilinear alpha of a mask at (u, v) in its own space, 0..1 with v up.
float SampleAlpha(const Platform::Texture& t, float u, float v) {
  const float x = std::clamp(u * t.Width() - 0.5f, 0.0f, t.Width() - 1.0f);
  const float y = std::clamp((1.0f - v) * t.Height() - 0.5f, 0.0f, t.Height() - 1.0f);
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const int x1 = std::min(x0 + 1, t.Width() - 1), y1 = std::min(y0 + 1, t.Height() - 1);
  const float fx = x - x0, fy = y - y0;
  const auto data = t.Data();
  auto a = [&](int px, int py) {
    return data[static_cast<std::size_t>(py) * t.Width() + px].a / 255.0f;
  };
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

std::uint8_t Shade(std::uint8_t c, float light, float dark) {
  float f = c / 255.0f;
  f = f + (1 - f) * 0.45f * light;
  f = f * (1 - 0.45f * dark);
  return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

PieceFaceMaker::PieceFaceMaker(int width, int height)
    : width_(width),
      height_(height),
      // The masks change only the strip the neighbours share (0.195 of the piece) and the bevel
      // reaches a pixel or two further in.
      stripW_(std::min(width, static_cast<int>(std::ceil(width * 0.2f)) + 4)),
      stripH_(std::min(height, static_cast<int>(std::ceil(height * 0.2f)) + 4)),
      alpha_(static_cast<std::size_t>(width) * height) {}

const PieceFaceMaker::SideMap& PieceFaceMaker::Map(const Platform::Sprite* mask, int side) {
  auto [it, added] = maps_.try_emplace({mask, side});
  SideMap& map = it->second;
  if (!added) return map;
  map.alpha.assign(static_cast<std::size_t>(width_) * height_, 255);
  if (mask == nullptr) return map;
  for (int y = 0; y < height_; ++y) {
    const float v = 1.0f - (y + 0.5f) / height_;
    for (int x = 0; x < width_; ++x) {
      float mu, mv;
      ToMaskSpace(side, (x + 0.5f) / width_, v, mu, mv);
      const auto a = static_cast<std::uint8_t>(SampleAlpha(*mask->texture, mu, mv) * 255.0f + 0.5f);
      map.alpha[static_cast<std::size_t>(y) * width_ + x] = a;
      if (a != 255) map.opaque = false;
    }
  }
  return map;
}

std::shared_ptr<Platform::Sprite> PieceFaceMaker::Make(
    const Platform::Sprite& slice, const std::array<const Platform::Sprite*, 4>& masks) {
  const Platform::Texture& picture = *slice.texture;
  const int w = width_, h = height_;
  const auto src = picture.Data();
  auto texture = Platform::Texture::Create(w, h);
  auto dst = texture->Data();
  if (picture.Width() != w || picture.Height() != h) return Platform::Sprite::Whole(texture);

  auto inStrip = [&](int x, int y) {
    return y < stripH_ || y >= h - stripH_ || x < stripW_ || x >= w - stripW_;
  };
  // Alpha: the product of the four masks in the strips, whole elsewhere.
  std::fill(alpha_.begin(), alpha_.end(), std::uint8_t{255});
  const SideMap* maps[4];
  for (int side = 0; side < 4; ++side) maps[side] = &Map(masks[side], side);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!inStrip(x, y)) {
        x = w - stripW_ - 1;  // jump over the middle of the row
        continue;
      }
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      unsigned a = 255;
      for (const SideMap* map : maps)
        if (!map->opaque) a = a * map->alpha[i] / 255;
      // Neighbouring edges are exact complements; doubling each edge's coverage makes the two
      // overlap by a fraction of a pixel, so the table never shows through the seam (both
      // pieces show the same picture there).
      alpha_[i] = static_cast<std::uint8_t>(std::min(255u, a * 2));
    }
  }

  // Colour: the picture; in the strips the bevel (light where the outline faces up-left,
  // dark where it faces down-right, about one pixel at the size pieces are seen).
  const int d = std::max(1, static_cast<int>(std::lround(std::min(w, h) / 110.0)));
  auto alphaAt = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
    return alpha_[static_cast<std::size_t>(y) * w + x] / 255.0f;
  };
  for (int y = 0; y < h; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * w;
    if (y >= stripH_ && y < h - stripH_) {
      std::memcpy(&dst[row + stripW_], &src[row + stripW_],
                  static_cast<std::size_t>(w - 2 * stripW_) * sizeof(Platform::Rgba));
    }
    for (int x = 0; x < w; ++x) {
      if (!inStrip(x, y)) {
        x = w - stripW_ - 1;
        continue;
      }
      const std::size_t i = row + x;
      const float a = alpha_[i] / 255.0f;
      if (a <= 0) {
        dst[i] = {};
        continue;
      }
      const float light = std::clamp(a - alphaAt(x - d, y - d), 0.0f, 1.0f);
      const float dark = std::clamp(a - alphaAt(x + d, y + d), 0.0f, 1.0f);
      dst[i] = {Shade(src[i].r, light, dark), Shade(src[i].g, light, dark),
                Shade(src[i].b, light, dark),
                static_cast<std::uint8_t>(alpha_[i] * src[i].a / 255)};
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
