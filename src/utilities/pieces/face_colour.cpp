#include "utilities/pieces/face_colour.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace Utilities::Pieces {
namespace {

// Points read along each side of a face.
constexpr int kSamplesPerSide = 24;
// A point has colour when its strongest and weakest channels differ by this much (of 1).
constexpr float kColourful = 0.1f;
// A face is grey when fewer of its points than this have colour.
constexpr float kLeastColourfulShare = 0.35f;
// Hues are grouped in twelve bands of 30 degrees, the first centred on red.
constexpr float kHueBand = 30;

}  // namespace

FaceColour MeasureFace(const Platform::Texture& picture, const Platform::Rect& area) {
  const int x0 = std::clamp(static_cast<int>(area.x), 0, picture.Width() - 1);
  const int y0 = std::clamp(static_cast<int>(area.y), 0, picture.Height() - 1);
  const int w = std::clamp(static_cast<int>(area.width), 1, picture.Width() - x0);
  const int h = std::clamp(static_cast<int>(area.height), 1, picture.Height() - y0);
  const int stepsX = std::min(w, kSamplesPerSide), stepsY = std::min(h, kSamplesPerSide);
  double lightness = 0, hueX = 0, hueY = 0;
  int colourful = 0;
  for (int j = 0; j < stepsY; ++j)
    for (int i = 0; i < stepsX; ++i) {
      // The middle of each of the steps x steps blocks of the face.
      const int x = x0 + (2 * i + 1) * w / (2 * stepsX);
      const int y = y0 + (2 * j + 1) * h / (2 * stepsY);
      const Platform::Rgba p = picture.GetPixel(x, y);
      const float r = p.r / 255.0f, g = p.g / 255.0f, b = p.b / 255.0f;
      const float high = std::max({r, g, b}), low = std::min({r, g, b});
      const float chroma = high - low;
      lightness += (high + low) * 0.5f;
      if (chroma < kColourful) continue;
      float hue;  // in sixths of the wheel
      if (high == r)
        hue = std::fmod((g - b) / chroma + 6.0f, 6.0f);
      else if (high == g)
        hue = (b - r) / chroma + 2.0f;
      else
        hue = (r - g) / chroma + 4.0f;
      const double angle = hue * std::numbers::pi / 3.0;
      // Each point pulls the face's hue by how strongly coloured it is.
      hueX += chroma * std::cos(angle);
      hueY += chroma * std::sin(angle);
      ++colourful;
    }
  const int count = stepsX * stepsY;
  FaceColour face;
  face.lightness = static_cast<float>(lightness / count);
  face.grey = colourful < kLeastColourfulShare * count || (hueX == 0 && hueY == 0);
  if (!face.grey) {
    const double degrees = std::atan2(hueY, hueX) * 180.0 / std::numbers::pi;
    face.hue = static_cast<float>(degrees < 0 ? degrees + 360.0 : degrees);
  }
  return face;
}

std::vector<int> OrderByColour(const std::vector<FaceColour>& faces) {
  auto key = [&](int i) {
    const FaceColour& f = faces[i];
    const int band =
        f.grey ? 12 : static_cast<int>(std::fmod(f.hue + kHueBand * 0.5f, 360.0f) / kHueBand);
    return std::make_tuple(band, f.lightness, i);
  };
  std::vector<int> order(faces.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
  return order;
}

}  // namespace Utilities::Pieces
