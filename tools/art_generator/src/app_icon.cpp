// The application icon: one amber jigsaw piece, lit from the top-left, on a rounded square of
// the table's colours, at the sizes desktops ask for.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "art.h"

namespace art {
namespace {

double Circle(Vec2 p, Vec2 centre, double radius) {
  return Length(p - centre) - radius;
}

// Polynomial smooth union: joins two shapes with a fillet about k wide, as a knob's neck is.
double SmoothUnion(double a, double b, double k) {
  const double h = std::clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
  return b + (a - b) * h - k * h * (1 - h);
}
double SmoothSubtract(double a, double b, double k) {
  return -SmoothUnion(-a, b, k);
}

// Signed distance, in units of the icon's side, to a piece with knobs on its top and right and
// blanks on its bottom and left.
double PieceDistance(Vec2 p) {
  const Vec2 centre{0.42, 0.58};  // so the piece with its knobs sits in the middle
  const double half = 0.25, knob = 0.085, reach = 0.075, fillet = 0.03;
  double d = RoundRectDistance(p, centre, {half, half}, 0.035);
  d = SmoothUnion(d, Circle(p, centre + Vec2{0, -half - reach}, knob), fillet);
  d = SmoothUnion(d, Circle(p, centre + Vec2{half + reach, 0}, knob), fillet);
  d = SmoothSubtract(d, Circle(p, centre + Vec2{0, half - reach}, knob + 0.006), fillet);
  d = SmoothSubtract(d, Circle(p, centre + Vec2{-half + reach, 0}, knob + 0.006), fillet);
  return d;
}

Color Mix(Color a, Color b, double t) {
  const auto f = static_cast<float>(std::clamp(t, 0.0, 1.0));
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
          a.a + (b.a - a.a) * f};
}

Image MakeIcon(int size) {
  const double px = 1.0 / size;  // one pixel in icon units
  Image icon(size, size);
  // The piece's soft shadow, drawn first, below and right of the piece.
  Image shadow(size, size, {0, 0, 0, 0});
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Vec2 p{(x + 0.5) * px - 0.012, (y + 0.5) * px - 0.03};
      shadow.At(x, y)[3] = Coverage(PieceDistance(p) / px);
    }
  BlurAlpha(shadow, size * 0.025);

  const Color top = Hex("#22495A"), bottom = Hex("#17313D");
  const Color amber = Hex("#F2A541"), dark = Hex("#D98C2B"), light = Hex("#F8C77E");
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Vec2 p{(x + 0.5) * px, (y + 0.5) * px};
      float* out = icon.At(x, y);
      // The tile: a rounded square with the table's gradient.
      const double tile = RoundRectDistance(p, {0.5, 0.5}, {0.46, 0.46}, 0.2);
      Color background = Mix(top, bottom, p.y);
      background.a = Coverage(tile / px);
      BlendOver(out, background);
      BlendOver(out, {0, 0, 0, 0.45f * shadow.At(x, y)[3] * background.a});
      // The piece, with a light rim on its top-left and a dark one on its bottom-right.
      const double d = PieceDistance(p);
      const double e = 2 * px;  // the step of the outline's direction estimate
      const double gx = PieceDistance(p + Vec2{e, 0}) - PieceDistance(p - Vec2{e, 0});
      const double gy = PieceDistance(p + Vec2{0, e}) - PieceDistance(p - Vec2{0, e});
      const double g = std::max(1e-9, std::sqrt(gx * gx + gy * gy));
      const double facing = (gx + gy) / g / std::sqrt(2.0);  // +1 bottom-right, -1 top-left
      const double rim = std::clamp(1 + d / 0.018, 0.0, 1.0);
      Color face = Mix(amber, facing > 0 ? dark : light, rim * std::abs(facing));
      face.a = Coverage(d / px);
      BlendOver(out, face);
    }
  return icon;
}

}  // namespace

bool WriteAppIcons(const std::string& directory) {
  std::filesystem::create_directories(directory);
  for (int size : {256, 512}) {
    // Drawn at four times the size and averaged down, so the outline is smooth.
    const Image icon = Downsample(MakeIcon(size * 4), 4);
    const std::string path = directory + "/tessellary_" + std::to_string(size) + ".png";
    if (!WritePng(icon, path)) {
      std::fprintf(stderr, "art_generator: cannot write %s\n", path.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace art
