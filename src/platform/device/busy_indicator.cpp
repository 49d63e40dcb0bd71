/*
 * Draws a spinning ring of fading dots at the centre of the screen. While the indicator runs, Draw
 * builds one white round texture on first use, keeps it, and tints it for each dot. Positions come
 * only from the time passed in, so no animation state is kept between frames.
 */
#include "platform/device/busy_indicator.h"

#include <algorithm>
#include <cmath>

#include "platform/image/texture.h"
#include "platform/math/color.h"
#include "platform/render/renderer.h"

namespace Platform {
namespace {
constexpr int kDots = 8;
constexpr int kDotPixels = 32;

std::shared_ptr<Texture> MakeDot() {
  auto dot = Texture::Create(kDotPixels, kDotPixels);
  const float r = kDotPixels * 0.5f;
  for (int y = 0; y < kDotPixels; ++y)
    for (int x = 0; x < kDotPixels; ++x) {
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      // With r at 16, coverage is 15.5 minus the distance, clamped: full up to 14.5, half at 15,
      // zero from 15.5. The soft edge thus ends inside the texture.
      const float coverage = std::clamp(r - 1.0f - d + 0.5f, 0.0f, 1.0f);
      dot->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(coverage * 255)});
    }
  return dot;
}
}  // namespace

void BusyIndicator::Draw(Renderer& renderer, Vector2 screenSize, double realTime) {
  if (!running_) return;
  if (!dot_) dot_ = MakeDot();
  const float shortSide = std::min(screenSize.x, screenSize.y);
  // A short side of 1080 gives a Large ring of radius 54 with dots about 19 wide.
  const float ring = shortSide * (style_ == Style::Large ? 0.05f : 0.025f);
  const float dotSize = ring * 0.36f;
  const Vector2 centre = screenSize * 0.5f;
  const double turn = realTime - std::floor(realTime);  // one revolution per second
  const Color cream = Color::Hex(0xF6EFE3);
  for (int i = 0; i < kDots; ++i) {
    const double angle = 2 * 3.14159265358979 * (static_cast<double>(i) / kDots - turn);
    const Vector2 p =
        centre +
        Vector2{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))} * ring;
    const float h = dotSize * 0.5f;
    // The leading dot is brightest; the tail fades behind it.
    const float alpha = 0.25f + 0.75f * static_cast<float>(kDots - i) / kDots;
    renderer.DrawQuad(
        dot_.get(),
        {{{p.x - h, p.y - h}, {p.x - h, p.y + h}, {p.x + h, p.y + h}, {p.x + h, p.y - h}}},
        Rect{0, 0, 1, 1}, cream.WithAlpha(alpha));
  }
}

}  // namespace Platform
