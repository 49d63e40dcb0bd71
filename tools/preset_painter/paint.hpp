// Shared painting toolkit: colour maths, deterministic noise, Voronoi cells and a
// supersampled canvas that shapes are drawn onto with analytic anti-aliasing.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace painter {

constexpr float kPi = 3.14159265358979f;

// ---------------------------------------------------------------- colour

struct Rgb {
  float r = 0, g = 0, b = 0;
};
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb operator*(float s, Rgb a) { return a * s; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }

inline Rgb hex(uint32_t c) {
  return {static_cast<float>((c >> 16) & 255) / 255.f, static_cast<float>((c >> 8) & 255) / 255.f,
          static_cast<float>(c & 255) / 255.f};
}
inline float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float mixf(float a, float b, float t) { return a + (b - a) * t; }
inline Rgb mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
inline float smooth(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3.f - 2.f * t);
}
inline float luma(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
inline Rgb saturate(Rgb c, float s) { return mix(Rgb{luma(c), luma(c), luma(c)}, c, s); }

// Hue in [0,1), saturation and value in [0,1].
inline Rgb hsv(float h, float s, float v) {
  h = (h - std::floor(h)) * 6.f;
  const int i = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

// Interpolates a list of colour stops spread evenly over [0,1].
inline Rgb ramp(const std::vector<Rgb>& stops, float t) {
  t = clamp01(t) * static_cast<float>(stops.size() - 1);
  const auto i = std::min(static_cast<size_t>(t), stops.size() - 2);
  return mix(stops[i], stops[i + 1], t - static_cast<float>(i));
}

// ---------------------------------------------------------------- randomness

inline uint32_t hash32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
inline uint32_t hash2i(int x, int y, uint32_t seed) {
  return hash32(static_cast<uint32_t>(x) * 0x8da6b343U ^ hash32(static_cast<uint32_t>(y) * 0xd8163841U ^ seed));
}
inline float hashf(int x, int y, uint32_t seed) { return static_cast<float>(hash2i(x, y, seed) >> 8) * (1.f / 16777216.f); }

// Small deterministic generator for placing objects.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
  uint32_t next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
  }
  float uniform() { return static_cast<float>(next() >> 8) * (1.f / 16777216.f); }
  float range(float a, float b) { return a + (b - a) * uniform(); }
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
  bool chance(float p) { return uniform() < p; }

 private:
  uint64_t state_;
};

// ---------------------------------------------------------------- noise

// Gradient noise in roughly [-1, 1].
inline float noise(float x, float y, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float dx = x - fx, dy = y - fy;
  auto grad = [&](int gx, int gy, float px, float py) {
    const float a = hashf(gx, gy, seed) * 2.f * kPi;
    return std::cos(a) * px + std::sin(a) * py;
  };
  const float ux = dx * dx * dx * (dx * (dx * 6 - 15) + 10);
  const float uy = dy * dy * dy * (dy * (dy * 6 - 15) + 10);
  const float n00 = grad(ix, iy, dx, dy), n10 = grad(ix + 1, iy, dx - 1, dy);
  const float n01 = grad(ix, iy + 1, dx, dy - 1), n11 = grad(ix + 1, iy + 1, dx - 1, dy - 1);
  return 1.4f * mixf(mixf(n00, n10, ux), mixf(n01, n11, ux), uy);
}

// Fractal sum of noise octaves, roughly [-1, 1].
inline float fbm(float x, float y, int octaves, uint32_t seed, float gain = 0.5f) {
  float sum = 0, amp = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * noise(x, y, seed + static_cast<uint32_t>(i) * 977U);
    norm += amp;
    amp *= gain;
    // Rotate between octaves so lattice artefacts do not line up.
    const float nx = 1.6f * x - 1.2f * y, ny = 1.2f * x + 1.6f * y;
    x = nx + 17.3f;
    y = ny + 5.1f;
  }
  return sum / norm;
}

// Sharp-crested noise for mountain ridges, in [0, 1].
inline float ridged(float x, float y, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, weight = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    float n = 1.f - std::fabs(noise(x, y, seed + static_cast<uint32_t>(i) * 131U));
    n *= n * weight;
    weight = clamp01(n * 2.f);
    sum += n * amp;
    norm += amp;
    amp *= 0.5f;
    x *= 2.03f;
    y *= 2.03f;
  }
  return sum / norm;
}

struct Cell {
  float f1 = 1e9f, f2 = 1e9f;  // distances to the nearest and second-nearest feature point
  float edge = 1e9f;           // distance to the nearest cell border
  int cx = 0, cy = 0;          // lattice cell that owns the nearest point
  float px = 0, py = 0;        // the nearest feature point
  uint32_t id = 0;
};

// Jittered-grid Voronoi with exact border distance, in lattice units.
inline Cell voronoi(float x, float y, uint32_t seed, float jitter = 0.9f) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  Cell c;
  float pts[25][2];
  int n = 0, best = 0;
  for (int j = -2; j <= 2; ++j)
    for (int i = -2; i <= 2; ++i) {
      const int gx = ix + i, gy = iy + j;
      const float px = static_cast<float>(gx) + 0.5f + jitter * (hashf(gx, gy, seed) - 0.5f);
      const float py = static_cast<float>(gy) + 0.5f + jitter * (hashf(gx, gy, seed ^ 0x5bd1e995U) - 0.5f);
      pts[n][0] = px;
      pts[n][1] = py;
      const float d = std::hypot(px - x, py - y);
      if (d < c.f1) {
        c.f2 = c.f1;
        c.f1 = d;
        c.cx = gx;
        c.cy = gy;
        best = n;
      } else if (d < c.f2) {
        c.f2 = d;
      }
      ++n;
    }
  c.px = pts[best][0];
  c.py = pts[best][1];
  c.id = hash2i(c.cx, c.cy, seed ^ 0x27d4eb2fU);
  for (int k = 0; k < n; ++k) {
    if (k == best) continue;
    const float bx = pts[k][0] - c.px, by = pts[k][1] - c.py;
    const float len = std::hypot(bx, by);
    if (len < 1e-6f) continue;
    const float mx = x - (c.px + pts[k][0]) * 0.5f, my = y - (c.py + pts[k][1]) * 0.5f;
    c.edge = std::min(c.edge, -(mx * bx + my * by) / len);
  }
  return c;
}

// ---------------------------------------------------------------- geometry

struct Vec {
  float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }
inline float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec a) { return std::hypot(a.x, a.y); }

// Signed distance to a segment thickened by radii that taper from ra to rb.
inline float sdCapsule(Vec p, Vec a, Vec b, float ra, float rb) {
  const Vec pa = p - a, ba = b - a;
  const float h = std::clamp(dot(pa, ba) / std::max(dot(ba, ba), 1e-9f), 0.f, 1.f);
  return length(pa - ba * h) - mixf(ra, rb, h);
}
// Approximate signed distance to an axis-aligned ellipse centred at the origin.
inline float sdEllipse(Vec p, float rx, float ry) {
  const float k = length(Vec{p.x / rx, p.y / ry});
  return (k - 1.f) * std::min(rx, ry);
}
inline float sdBox(Vec p, Vec half, float radius) {
  const float qx = std::fabs(p.x) - half.x + radius, qy = std::fabs(p.y) - half.y + radius;
  return length(Vec{std::max(qx, 0.f), std::max(qy, 0.f)}) + std::min(std::max(qx, qy), 0.f) - radius;
}
inline Vec rotate(Vec p, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// ---------------------------------------------------------------- threads

inline void parallelRows(int rows, const std::function<void(int)>& body) {
  const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  std::atomic<int> next{0};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < workers; ++t)
    pool.emplace_back([&] {
      for (int r = next.fetch_add(1); r < rows; r = next.fetch_add(1)) body(r);
    });
  for (auto& t : pool) t.join();
}

// ---------------------------------------------------------------- canvas

// A picture held at kSuper times the output resolution. Every drawing call takes
// coordinates in output pixels; the final image is the box-filtered average.
class Canvas {
 public:
  static constexpr int kSuper = 2;
  static constexpr int kWidth = 1800, kHeight = 1200;

  Canvas() : w_(kWidth * kSuper), h_(kHeight * kSuper), px_(static_cast<size_t>(w_) * h_) {}

  int width() const { return w_; }
  int height() const { return h_; }
  Rgb& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
  const Rgb& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

  // Sets every sample from f(x, y), x and y in output pixels.
  template <class F>
  void fill(F&& f) {
    parallelRows(h_, [&](int y) {
      const float fy = (static_cast<float>(y) + 0.5f) / kSuper;
      for (int x = 0; x < w_; ++x) at(x, y) = f((static_cast<float>(x) + 0.5f) / kSuper, fy, at(x, y));
    });
  }
  // Like fill, restricted to a band of output rows.
  template <class F>
  void fillRows(float y0, float y1, F&& f) {
    const int r0 = std::clamp(static_cast<int>(y0 * kSuper), 0, h_);
    const int r1 = std::clamp(static_cast<int>(std::ceil(y1 * kSuper)), 0, h_);
    parallelRows(r1 - r0, [&](int r) {
      const int y = r0 + r;
      const float fy = (static_cast<float>(y) + 0.5f) / kSuper;
      for (int x = 0; x < w_; ++x) at(x, y) = f((static_cast<float>(x) + 0.5f) / kSuper, fy, at(x, y));
    });
  }

  // Bilinear read in output pixels, clamped at the borders.
  Rgb sample(float x, float y) const {
    const float sx = std::clamp(x * kSuper - 0.5f, 0.f, static_cast<float>(w_ - 1));
    const float sy = std::clamp(y * kSuper - 0.5f, 0.f, static_cast<float>(h_ - 1));
    const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
    const int x1 = std::min(x0 + 1, w_ - 1), y1 = std::min(y0 + 1, h_ - 1);
    const float tx = sx - static_cast<float>(x0), ty = sy - static_cast<float>(y0);
    return mix(mix(at(x0, y0), at(x1, y0), tx), mix(at(x0, y1), at(x1, y1), tx), ty);
  }

  // Draws a shape given by its signed distance sdf(p) (negative inside, output
  // pixels) within the box [x0,x1]x[y0,y1]; shade(p, d) gives its colour.
  // Edges get analytic coverage on top of the supersampling.
  template <class Sdf, class Shade>
  void shape(float x0, float y0, float x1, float y1, Sdf&& sdf, Shade&& shade, float opacity = 1.f,
             float softness = 0.f) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0 * kSuper)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0 * kSuper)));
    const int ix1 = std::min(w_, static_cast<int>(std::ceil(x1 * kSuper)));
    const int iy1 = std::min(h_, static_cast<int>(std::ceil(y1 * kSuper)));
    const float edge = 1.f / kSuper + softness;
    for (int y = iy0; y < iy1; ++y)
      for (int x = ix0; x < ix1; ++x) {
        const Vec p{(static_cast<float>(x) + 0.5f) / kSuper, (static_cast<float>(y) + 0.5f) / kSuper};
        const float d = sdf(p);
        if (d >= edge * 0.5f) continue;
        const float cover = clamp01(0.5f - d / edge) * opacity;
        Rgb& dst = at(x, y);
        dst = mix(dst, shade(p, d), cover);
      }
  }

  void disc(Vec c, float r, Rgb colour, float opacity = 1.f, float softness = 0.f) {
    shape(
        c.x - r - softness - 1, c.y - r - softness - 1, c.x + r + softness + 1, c.y + r + softness + 1,
        [&](Vec p) { return length(p - c) - r; }, [&](Vec, float) { return colour; }, opacity, softness);
  }
  void stroke(Vec a, Vec b, float ra, float rb, Rgb colour, float opacity = 1.f) {
    const float r = std::max(ra, rb) + 1;
    shape(
        std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
        [&](Vec p) { return sdCapsule(p, a, b, ra, rb); }, [&](Vec, float) { return colour; }, opacity);
  }
  // Additive soft glow with a smooth falloff to radius r.
  void glow(Vec c, float r, Rgb colour, float strength) {
    const int ix0 = std::max(0, static_cast<int>((c.x - r) * kSuper));
    const int iy0 = std::max(0, static_cast<int>((c.y - r) * kSuper));
    const int ix1 = std::min(w_, static_cast<int>((c.x + r) * kSuper) + 1);
    const int iy1 = std::min(h_, static_cast<int>((c.y + r) * kSuper) + 1);
    for (int y = iy0; y < iy1; ++y)
      for (int x = ix0; x < ix1; ++x) {
        const Vec p{(static_cast<float>(x) + 0.5f) / kSuper, (static_cast<float>(y) + 0.5f) / kSuper};
        const float t = 1.f - length(p - c) / r;
        if (t <= 0) continue;
        at(x, y) = at(x, y) + colour * (strength * t * t);
      }
  }

  // Box-filters to output size and writes an 8-bit RGB PNG. Returns false on failure.
  bool writePng(const std::string& path) const;

 private:
  int w_, h_;
  std::vector<Rgb> px_;
};

// The six pictures.
void paintMountainLake(Canvas& c);
void paintCityDusk(Canvas& c);
void paintStainedGlass(Canvas& c);
void paintFlowerGarden(Canvas& c);
void paintCoralReef(Canvas& c);
void paintBalloonFestival(Canvas& c);

}  // namespace painter
