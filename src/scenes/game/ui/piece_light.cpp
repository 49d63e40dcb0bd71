#include "scenes/game/ui/piece_light.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/text/coverage_mask.h"

namespace Scenes::Game::UI {
namespace {

// The longest side the shape is sampled at.
constexpr int kSide = 240;
// The halo's reach past the face, and the rim's depth inside the outline, as fractions of the
// longest side.
constexpr float kReach = 0.12f;
constexpr float kRimDepth = 0.02f;
// The glow's shape in time, as fractions of its duration.
constexpr double kRiseEnd = 0.15;
constexpr double kHoldEnd = 0.4;

// Two box blurs: close enough to a gaussian reaching about twice `radius`.
Platform::CoverageMask Blurred(Platform::CoverageMask mask, int radius) {
  Platform::BoxBlur(mask, radius, 2);
  return mask;
}

float DistanceToStroke(Platform::Vector2 p, const SymbolStroke& s) {
  const float dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
  const float length2 = dx * dx + dy * dy;
  const float t =
      length2 > 0 ? std::clamp(((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / length2, 0.f, 1.f)
                  : 0.f;
  const float ex = p.x - (s.from.x + t * dx), ey = p.y - (s.from.y + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

// Paints the symbol over the light, centred on the face: a white core in a dark outline, edges
// smoothed over a pixel.
void PaintSymbol(std::vector<Platform::Rgba>& out, int imageWidth, int imageHeight, int pad,
                 int faceWidth, int faceHeight, PieceSymbol symbol) {
  if (symbol == PieceSymbol::None) return;
  const std::span<const SymbolStroke> strokes = symbol == PieceSymbol::Tick
                                                    ? std::span<const SymbolStroke>(kTickStrokes)
                                                    : std::span<const SymbolStroke>(kCrossStrokes);
  const float unit = static_cast<float>(std::min(faceWidth, faceHeight));
  const float cx = static_cast<float>(pad) + faceWidth / 2.0f;
  const float cy = static_cast<float>(pad) + faceHeight / 2.0f;
  constexpr float kOutlineGrey = 28;
  for (int y = 0; y < imageHeight; ++y)
    for (int x = 0; x < imageWidth; ++x) {
      const Platform::Vector2 p{(x + 0.5f - cx) / unit, (y + 0.5f - cy) / unit};
      float d = 1e9f;
      for (const SymbolStroke& stroke : strokes)
        d = std::min(d, DistanceToStroke(p, stroke));
      const float px = d * unit;  // in pixels
      const float outline = std::clamp(kSymbolOutline * unit + 0.5f - px, 0.0f, 1.0f);
      if (outline <= 0) continue;
      const float core = std::clamp(kSymbolCore * unit + 0.5f - px, 0.0f, 1.0f);
      Platform::Rgba& pixel = out[static_cast<std::size_t>(y) * imageWidth + x];
      // The symbol (outline, with the core over it) over whatever light is there.
      const float grey = kOutlineGrey + (255 - kOutlineGrey) * core;
      const float a = outline * 0.92f + core * 0.08f;
      const float below = pixel.a / 255.0f;
      const float alpha = a + below * (1 - a);
      auto mix = [&](std::uint8_t c) {
        return static_cast<std::uint8_t>(
            std::lround((grey * a + c * below * (1 - a)) / std::max(alpha, 1e-6f)));
      };
      pixel = {mix(pixel.r), mix(pixel.g), mix(pixel.b),
               static_cast<std::uint8_t>(std::lround(alpha * 255))};
    }
}

float Smooth(double t) {
  const double c = std::clamp(t, 0.0, 1.0);
  return static_cast<float>(c * c * (3 - 2 * c));
}

}  // namespace

PieceLightImage MakePieceLight(const Platform::Sprite& face, const PieceLightLook& look) {
  const int faceWidth = std::max(1, static_cast<int>(face.rect.width));
  const int faceHeight = std::max(1, static_cast<int>(face.rect.height));
  const float scale = std::min(1.0f, static_cast<float>(kSide) / std::max(faceWidth, faceHeight));
  const int width = std::max(1, static_cast<int>(std::lround(faceWidth * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(faceHeight * scale)));
  const int longest = std::max(width, height);
  const int pad = static_cast<int>(std::lround(kReach * longest)) + 2;

  // The shape: the face's alpha averaged over each sample's block, inside a clear border; its
  // rows run as the face's pixels do, and the image made from it is turned the right way up.
  Platform::CoverageMask shape(width + 2 * pad, height + 2 * pad);
  const std::vector<Platform::Rgba> pixels = face.texture->GetPixels(
      static_cast<int>(face.rect.x), static_cast<int>(face.rect.y), faceWidth, faceHeight);
  for (int y = 0; y < height; ++y) {
    const int y0 = y * faceHeight / height, y1 = std::max(y0 + 1, (y + 1) * faceHeight / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * faceWidth / width, x1 = std::max(x0 + 1, (x + 1) * faceWidth / width);
      float sum = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          sum += pixels[static_cast<std::size_t>(sy) * faceWidth + sx].a;
      shape.At(x + pad, y + pad) = sum / (255.0f * static_cast<float>((y1 - y0) * (x1 - x0)));
    }
  }

  // Near the outline a blur of the shape is about one half: inside it rises to one, outside it
  // falls to zero, over the blur's reach.
  const Platform::CoverageMask nearEdge =
      Blurred(shape, std::max(1, static_cast<int>(std::lround(kRimDepth * longest))));
  const Platform::CoverageMask around = Blurred(shape, std::max(1, pad / 2));

  std::vector<Platform::Rgba> out(shape.value.size());
  for (int y = 0; y < shape.height; ++y)
    for (int x = 0; x < shape.width; ++x) {
      const float inside = shape.At(x, y);
      const float rim = std::clamp((1 - nearEdge.At(x, y)) * 2.2f, 0.0f, 1.0f);
      const float lightIn = std::max(look.rimStrength * rim, look.wash);
      const float halo =
          look.haloStrength * std::pow(std::clamp(around.At(x, y) * 2.2f, 0.0f, 1.0f), 1.3f);
      const float in = inside * lightIn, outside = (1 - inside) * halo;
      const float alpha = in + outside;
      Platform::Rgba& pixel = out[static_cast<std::size_t>(shape.height - 1 - y) * shape.width + x];
      if (alpha <= 0) continue;
      auto channel = [&](int c) {
        return static_cast<std::uint8_t>(
            std::lround((in * look.rim[c] + outside * look.halo[c]) / alpha));
      };
      pixel = {channel(0), channel(1), channel(2),
               static_cast<std::uint8_t>(std::lround(std::min(alpha, 1.0f) * 255))};
    }
  PaintSymbol(out, shape.width, shape.height, pad, width, height, look.symbol);
  auto texture = std::make_shared<Platform::Texture>(shape.width, shape.height, std::move(out));
  return {Platform::Sprite::Whole(std::move(texture)),
          {static_cast<float>(pad) / width, static_cast<float>(pad) / height}};
}

float HomeGlowStrength(double elapsed, double duration) {
  if (duration <= 0 || elapsed < 0 || elapsed >= duration) return 0;
  const double t = elapsed / duration;
  if (t < kRiseEnd) return Smooth(t / kRiseEnd);
  if (t < kHoldEnd) return 1;
  return 1 - Smooth((t - kHoldEnd) / (1 - kHoldEnd));
}

}  // namespace Scenes::Game::UI
