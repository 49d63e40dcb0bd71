#include "platform/render/texture_stripes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Platform {

std::vector<TextureStripe> StripesOf(int width, int height, std::size_t stripeBytes) {
  const std::size_t rowBytes = static_cast<std::size_t>(std::max(1, width)) * 4;
  const int rows = static_cast<int>(
      std::clamp<std::size_t>(stripeBytes / rowBytes, 1, static_cast<std::size_t>(height)));
  std::vector<TextureStripe> stripes;
  for (int first = 0; first < height; first += rows) {
    const int end = std::min(height, first + rows);
    stripes.push_back({first, end, std::max(0, first - 1), std::min(height, end + 1)});
  }
  return stripes;
}

void GeometryBatch::Clear() {
  xy.clear();
  color.clear();
  uv.clear();
  indices.clear();
}

namespace {

// One vertex of a clipped polygon: a vertex of the whole, or a point on the edge between two.
struct Point {
  int from;   // the edge's vertex with the lower index
  int to;     // the other, or `from` for a vertex itself
  double at;  // how far from `from` towards `to`
};

class StripeClipper {
 public:
  StripeClipper(const GeometryBatch& whole, int height, const TextureStripe& stripe,
                GeometryBatch& part)
      : whole_(whole),
        part_(part),
        height_(height),
        stripe_(stripe),
        top_(Border(stripe.firstRow)),
        bottom_(Border(stripe.endRow)) {}

  void Triangle(const std::array<int, 3>& v) {
    const double t0 = T(v[0]), t1 = T(v[1]), t2 = T(v[2]);
    const double low = std::min({t0, t1, t2}), high = std::max({t0, t1, t2});
    if (high <= top_ || low >= bottom_) return;  // off the stripe, or along its border
    if (low >= top_ && high <= bottom_) {
      const int first = part_.VertexCount();
      for (int i : v)
        Emit({i, i, 0});
      part_.indices.insert(part_.indices.end(), {first, first + 1, first + 2});
      return;
    }
    // Walk the edges in order: a vertex on the stripe, then where the edge crosses a border.
    points_.clear();
    for (int e = 0; e < 3; ++e) {
      const int a = v[e], b = v[(e + 1) % 3];
      const double ta = T(a), tb = T(b);
      if (ta >= top_ && ta <= bottom_) points_.push_back({a, a, 0});
      const double first = ta < tb ? top_ : bottom_, second = ta < tb ? bottom_ : top_;
      for (double border : {first, second})
        if ((ta - border) * (tb - border) < 0) points_.push_back(Crossing(a, b, border));
    }
    if (points_.size() < 3) return;
    const int first = part_.VertexCount();
    for (const Point& p : points_)
      Emit(p);
    for (int i = 1; i + 1 < static_cast<int>(points_.size()); ++i)
      part_.indices.insert(part_.indices.end(), {first, first + i, first + i + 1});
  }

 private:
  double Border(int row) const { return static_cast<double>(row) / height_; }
  double T(int vertex) const { return whole_.uv[2 * vertex + 1]; }

  // From the lower-numbered end, so the stripes on both sides of a border agree to the bit.
  Point Crossing(int a, int b, double border) const {
    const int from = std::min(a, b), to = std::max(a, b);
    return {from, to, (border - T(from)) / (T(to) - T(from))};
  }

  static double Mix(double a, double b, double at) { return a + (b - a) * at; }

  void Emit(const Point& p) {
    for (int k = 0; k < 2; ++k)
      part_.xy.push_back(
          static_cast<float>(Mix(whole_.xy[2 * p.from + k], whole_.xy[2 * p.to + k], p.at)));
    for (int k = 0; k < 4; ++k)
      part_.color.push_back(static_cast<std::uint8_t>(
          std::lround(Mix(whole_.color[4 * p.from + k], whole_.color[4 * p.to + k], p.at))));
    part_.uv.push_back(static_cast<float>(Mix(whole_.uv[2 * p.from], whole_.uv[2 * p.to], p.at)));
    const double t = Mix(T(p.from), T(p.to), p.at);
    part_.uv.push_back(
        static_cast<float>((t * height_ - stripe_.heldFirstRow) / stripe_.HeldRows()));
  }

  const GeometryBatch& whole_;
  GeometryBatch& part_;
  int height_;
  TextureStripe stripe_;
  double top_;
  double bottom_;
  std::vector<Point> points_;
};

}  // namespace

void ClipToStripe(const GeometryBatch& whole, int height, const TextureStripe& stripe,
                  GeometryBatch& part) {
  part.Clear();
  StripeClipper clipper(whole, height, stripe, part);
  for (std::size_t i = 0; i + 2 < whole.indices.size(); i += 3)
    clipper.Triangle({whole.indices[i], whole.indices[i + 1], whole.indices[i + 2]});
}

}  // namespace Platform
