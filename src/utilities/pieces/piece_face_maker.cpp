#include "utilities/pieces/piece_face_maker.h"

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
    case 0:
      mu = u;
      mv = v;
      break;
    case 1:
      mu = 1 - v;
      mv = u;
      break;
    case 2:
      mu = 1 - u;
      mv = 1 - v;
      break;
    default:
      mu = v;
      mv = 1 - u;
      break;
  }
}

}  // namespace

PieceFaceMaker::PieceFaceMaker(int width, int height)
    : PieceFaceMaker(width, height,
                     static_cast<int>(std::lround(std::min(width, height) / 110.0))) {}

PieceFaceMaker::PieceFaceMaker(int width, int height, int bevel)
    : width_(width), height_(height), pad_(std::max(1, bevel)) {}

const PieceFaceMaker::SideMap& PieceFaceMaker::Map(const Platform::Sprite* mask, int side) {
  // Made once, under the lock, by whichever face needs it first; a map is never changed after.
  std::lock_guard lock(mapsMutex_);
  auto [it, added] = maps_.try_emplace({mask, side});
  SideMap& map = it->second;
  if (!added) return map;
  map.alpha.assign(static_cast<std::size_t>(width_) * height_, 255);
  map.runs.resize(height_);
  if (mask == nullptr) return map;
  for (int y = 0; y < height_; ++y) {
    const float v = 1.0f - (y + 0.5f) / height_;
    int runStart = -1;
    for (int x = 0; x <= width_; ++x) {
      std::uint8_t a = 255;
      if (x < width_) {
        float mu, mv;
        ToMaskSpace(side, (x + 0.5f) / width_, v, mu, mv);
        // Neighbouring edges are exact complements; doubling each edge's coverage makes the
        // two overlap by a fraction of a pixel, so the table never shows through the seam
        // (both pieces show the same picture there).
        const float coverage = std::min(1.0f, 2.0f * SampleAlpha(*mask->texture, mu, mv));
        a = static_cast<std::uint8_t>(coverage * 255.0f + 0.5f);
        map.alpha[static_cast<std::size_t>(y) * width_ + x] = a;
      }
      if (a != 255 && runStart < 0) runStart = x;
      if (a == 255 && runStart >= 0) {
        map.runs[y].emplace_back(runStart, x);
        runStart = -1;
      }
    }
  }
  return map;
}

std::shared_ptr<Platform::Sprite> PieceFaceMaker::Make(
    const Platform::Sprite& slice, const std::array<const Platform::Sprite*, 4>& masks) {
  auto texture = Platform::Texture::Create(width_, height_);
  if (static_cast<int>(slice.rect.width) != width_ ||
      static_cast<int>(slice.rect.height) != height_)
    return Platform::Sprite::Whole(texture);
  MakeInto(slice, masks, texture->Data().data(), width_);
  texture->MarkChanged();
  return Platform::Sprite::Whole(std::move(texture));
}

void PieceFaceMaker::MakeInto(const Platform::Sprite& slice,
                              const std::array<const Platform::Sprite*, 4>& masks,
                              Platform::Rgba* out, int outStride) {
  const Platform::Texture& picture = *slice.texture;
  const int w = width_, h = height_, pad = pad_, stride = w + 2 * pad;
  // The slice's top memory row and left column in its texture.
  const int left = static_cast<int>(slice.rect.x);
  const int top = picture.Height() - static_cast<int>(slice.rect.y) - h;
  const auto src = picture.Data();

  // Alpha: the product of the four masks, only where a mask is not fully opaque; a zero
  // border around it stands for the outside of the piece. One buffer per thread.
  thread_local std::vector<std::uint8_t> alpha;
  alpha.assign(static_cast<std::size_t>(stride) * (h + 2 * pad), 0);
  for (int y = 0; y < h; ++y)
    std::memset(&alpha[static_cast<std::size_t>(y + pad) * stride + pad], 255, w);
  for (int side = 0; side < 4; ++side) {
    const SideMap& map = Map(masks[side], side);
    for (int y = 0; y < h; ++y) {
      std::uint8_t* a = &alpha[static_cast<std::size_t>(y + pad) * stride + pad];
      const std::uint8_t* m = &map.alpha[static_cast<std::size_t>(y) * w];
      for (const auto& [x0, x1] : map.runs[y])
        for (int x = x0; x < x1; ++x)
          a[x] = static_cast<std::uint8_t>((a[x] * m[x] + 127) / 255);
    }
  }

  // Colour: the picture, with a bevel along the outline (light where it faces up-left, dark
  // where it faces down-right, about one pixel at the size pieces are seen).
  const int d = pad;
  const std::ptrdiff_t upLeft = -static_cast<std::ptrdiff_t>(d) * stride - d;
  const std::ptrdiff_t downRight = static_cast<std::ptrdiff_t>(d) * stride + d;
  constexpr int kBevel = 115;  // 0.45 of full strength
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* a = &alpha[static_cast<std::size_t>(y + pad) * stride + pad];
    Platform::Rgba* row = out + static_cast<std::ptrdiff_t>(y) * outStride;
    std::memcpy(row, &src[static_cast<std::size_t>(top + y) * picture.Width() + left],
                static_cast<std::size_t>(w) * sizeof(Platform::Rgba));
    for (int x = 0; x < w; ++x) {
      const int here = a[x];
      const int light = here - a[x + upLeft];
      const int dark = here - a[x + downRight];
      if (here == 255 && light <= 0 && dark <= 0) continue;  // inside the piece: the picture
      Platform::Rgba& p = row[x];
      if (here == 0) {
        p = {};
        continue;
      }
      if (light > 0 || dark > 0) {
        auto shade = [&](std::uint8_t c) {
          int f = c;
          if (light > 0) f += (255 - f) * kBevel * light / (255 * 255);
          if (dark > 0) f -= f * kBevel * dark / (255 * 255);
          return static_cast<std::uint8_t>(std::clamp(f, 0, 255));
        };
        p = {shade(p.r), shade(p.g), shade(p.b), p.a};
      }
      p.a = static_cast<std::uint8_t>((here * p.a + 127) / 255);
    }
  }
}

}  // namespace Scenes::Game::Objects
