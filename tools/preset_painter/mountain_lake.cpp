// Mountain lake at sunset: banded clouds, five ridges fading into haze, pines on
// the near slopes, and the whole scene mirrored in a rippled lake.
#include "paint.hpp"

namespace painter {
namespace {

constexpr float kWater = 720.f;  // the lake's far shore
constexpr int kLayers = 5;

// Screen row of each ridge's crest at column x; smaller is higher.
float ridgeTopExact(int layer, float x) {
  const auto seed = static_cast<uint32_t>(100 + layer * 17);
  switch (layer) {
    case 0:  // distant snowy range
      return 600.f - 330.f * ridged(x / 560.f + 3.1f, 0.5f, 6, seed) -
             40.f * fbm(x / 200.f, 1.f, 3, seed + 1);
    case 1:
      return 640.f - 230.f * ridged(x / 420.f + 9.7f, 2.5f, 6, seed) -
             30.f * fbm(x / 150.f, 1.f, 3, seed + 1);
    case 2:
      return 672.f - 120.f * (0.5f + 0.5f * fbm(x / 330.f, 4.f, 5, seed));
    case 3: {  // low forested hills at the water
      return 705.f - 55.f * (0.5f + 0.5f * fbm(x / 260.f, 6.f, 4, seed));
    }
    default: {  // tall wooded shores framing the lake on both sides
      const float left = std::pow(smooth(560.f, 0.f, x), 0.9f);
      const float right = std::pow(smooth(1420.f, 1800.f, x), 0.9f);
      const float h = 330.f * left + 260.f * right;
      return kWater + 2.f - h - (h > 1 ? 25.f * fbm(x / 90.f, 8.f, 3, seed) : 0.f);
    }
  }
}

// The crests sampled every half pixel, since every pixel asks for several of them.
float ridgeTop(int layer, float x) {
  constexpr int kSteps = 2, kMargin = 16, kCount = (1800 + 2 * kMargin) * kSteps;
  static const std::vector<float> table = [] {
    std::vector<float> t(static_cast<size_t>(kLayers) * kCount);
    for (int l = 0; l < kLayers; ++l)
      for (int i = 0; i < kCount; ++i)
        t[static_cast<size_t>(l) * kCount + i] =
            ridgeTopExact(l, static_cast<float>(i) / kSteps - kMargin);
    return t;
  }();
  const float f = std::clamp((x + kMargin) * kSteps, 0.f, static_cast<float>(kCount - 2));
  const int i = static_cast<int>(f);
  const float* row = &table[static_cast<size_t>(layer) * kCount];
  return mixf(row[i], row[i + 1], f - static_cast<float>(i));
}

// The sun sits just above a saddle of the far range.
const Vec kSun{1090.f, 0.f};
float sunY() {
  static const float y = ridgeTopExact(0, kSun.x) - 22.f;
  return y;
}

Rgb skyColour(float x, float y) {
  const float t = clamp01(y / kWater);
  Rgb sky = ramp(
      {hex(0x232650), hex(0x4A3F7E), hex(0x9A5A8C), hex(0xE0846E), hex(0xF9B874), hex(0xFFD58E)},
      t);
  const Vec sun{kSun.x, sunY()};
  const float sunDist = length(Vec{x, y} - sun);
  sky = sky + hex(0xFFB060) * (0.55f * std::exp(-sunDist / 260.f));

  // Long banded clouds, domain-warped so they curl instead of tiling.
  const float qx = x / 430.f, qy = y / 95.f;
  const float wx = qx + 0.7f * fbm(qx * 0.6f, qy * 0.6f, 4, 11);
  const float wy = qy + 0.7f * fbm(qx * 0.6f + 5.2f, qy * 0.6f + 1.3f, 4, 12);
  auto density = [&](float ax, float ay) {
    return fbm(ax, ay, 6, 13) + 0.12f - 0.18f * smooth(540.f, 700.f, y);
  };
  const float d = density(wx, wy);
  const float cover = smooth(-0.02f, 0.32f, d);
  // Thin golden wisps low in the sky.
  const float wisp = smooth(0.05f, 0.55f, fbm(wx * 0.8f, y / 9.f, 4, 14)) *
                     smooth(150.f, 420.f, y) * (0.5f + 0.5f * fbm(x / 260.f, y / 60.f, 3, 15));
  sky = mix(sky, mix(hex(0xFFD9A0), hex(0xE9879A), smooth(300.f, 0.f, sunDist) * 0.0f + t * 0.2f),
            wisp * 0.45f);
  if (cover <= 0) return sky;
  // Light from the sun: compare density a step nearer to it.
  const Vec toSun = sun - Vec{x, y};
  const float len = std::max(length(toSun), 1.f);
  const float dl = density(wx + toSun.x / len * 0.04f, wy + toSun.y / len * 0.25f);
  const float lit = clamp01(0.5f + (d - dl) * 5.f);
  const float warm = std::exp(-sunDist / 700.f);
  const Rgb shadow = mix(hex(0x3C3466), hex(0x7A4D72), t);
  const Rgb light =
      mix(mix(hex(0xE48F9A), hex(0xFFC98A), warm), hex(0xFFE2A8), smooth(0.3f, 1.f, warm) * 0.6f);
  Rgb cloud = mix(shadow, light, lit * (0.45f + 0.55f * t));
  // Bright silver lining where thin cloud edges face the sun.
  cloud = cloud + hex(0xFFD9A0) * (cover * (1 - cover) * 2.5f * warm);
  return mix(sky, cloud, cover * 0.92f);
}

Rgb ridgeColour(int layer, float x, float y, float top) {
  const float depth = static_cast<float>(layer) / (kLayers - 1);
  const Rgb far = hex(0xA487AE), near = hex(0x1E2C3A);
  Rgb base = mix(far, near, std::pow(depth, 0.8f));
  const float below = y - top;
  const auto seed = static_cast<uint32_t>(300 + layer * 31);
  // Rock faces: a ridged height field whose slopes facing the sun are warmer.
  const float wx = fbm(x / 150.f, y / 150.f, 3, seed + 4) * 0.6f;
  const float sx = x / (55.f + 40.f * depth) + wx, sy = y / (120.f + 40.f * depth);
  auto face = [&](float ax, float ay) { return ridged(ax, ay, 5, seed); };
  const float h = face(sx, sy);
  const float slope = (face(sx + 0.03f, sy) - face(sx - 0.03f, sy)) * 8.f;
  const float crestSlope = ridgeTop(layer, x + 3.f) - ridgeTop(layer, x - 3.f);
  const float sunSide = clamp01(0.5f + slope + crestSlope * 0.04f * std::exp(-below / 60.f));
  const float strata = fbm(x / 70.f, y / 30.f, 4, seed + 2);
  const float gully = h;
  base = base * (0.8f + 0.3f * h + 0.08f * strata);
  base = mix(base, base * hex(0xFFC7A0) * 1.35f, sunSide * (1 - depth) * 0.7f);
  base = mix(base, base * hex(0x9080B0) * 0.8f, (1 - sunSide) * (1 - depth) * 0.4f);

  if (layer <= 1) {
    const float snowLine =
        (layer == 0 ? 400.f : 440.f) + 50.f * fbm(x / 120.f, y / 60.f, 4, seed + 3) + 70.f * gully;
    const float snow =
        smooth(snowLine + 8.f, snowLine - 8.f, y) * smooth(0.3f, 0.5f, gully + strata * 0.2f);
    const Rgb snowLit = hex(0xFBD3C0), snowShade = hex(0x9F91BE);
    const Rgb s = mix(snowShade, snowLit, clamp01(sunSide * 1.2f + 0.1f * strata));
    base = mix(base, s, snow * 0.95f);
  } else if (layer >= 3) {
    // Forest canopy: clumps of crowns.
    const Cell cell =
        voronoi(x / (layer == 3 ? 7.f : 11.f), y / (layer == 3 ? 6.f : 9.f), seed + 9);
    const float ox = x / (layer == 3 ? 7.f : 11.f) - cell.px,
                oy = y / (layer == 3 ? 6.f : 9.f) - cell.py;
    const float crown = clamp01(0.55f - oy * 0.7f + ox * 0.5f) * smooth(0.f, 0.18f, cell.edge);
    const float tint = static_cast<float>(cell.id & 255) / 255.f;
    Rgb green = mix(hex(0x1F3A36), hex(0x33493A), tint);
    if (layer == 4) green = mix(hex(0x16262B), hex(0x263A33), tint);
    base = mix(green * 0.65f, green * 1.3f, crown) * (0.9f + 0.15f * strata);
    base = mix(base, base * hex(0xFFB080) * 1.5f, sunSide * 0.25f * crown);
  }
  // Warm rim along the crest, and mist settling in the valley at the water.
  base = base + hex(0xFF9A60) * ((1 - depth * 0.6f) * 0.35f * std::exp(-below / 5.f));
  const float mist = smooth(kWater - 80.f - layer * 6.f, kWater + 2.f, y) *
                     (0.55f - 0.08f * layer) *
                     (0.75f + 0.25f * fbm(x / 140.f, y / 12.f, 3, seed + 5));
  return mix(base, hex(0xE7A08A), clamp01(mist));
}

// A pine silhouette: tiers of drooping branches on a narrow cone.
void pine(Canvas& c, Vec base, float h, int layer, Rng& rng) {
  const float w = h * rng.range(0.2f, 0.28f);
  const float tiers = rng.range(5.f, 8.f);
  const float lean = rng.range(-0.03f, 0.03f);
  const Rgb dark = layer >= 4 ? hex(0x0F1A1E) : hex(0x1A2A2C);
  const Rgb rim = hex(0xE08A5A);
  auto clipTop = [&](float x) {
    float m = 1e9f;
    for (int j = layer + 1; j < kLayers; ++j)
      m = std::min(m, ridgeTop(j, x));
    return m;
  };
  c.shape(
      base.x - w - 2, base.y - h - 2, base.x + w + 2, base.y + 2,
      [&](Vec p) {
        const float t = (base.y - p.y) / h;
        if (t < -0.02f || t > 1.f) return 1e3f;
        if (p.y > clipTop(p.x)) return 1e3f;
        const float saw = (t * tiers) - std::floor(t * tiers);
        const float half = w * (1.f - t) * (0.6f + 0.4f * saw) + 0.5f;
        return std::fabs(p.x - base.x - lean * (base.y - p.y)) - half;
      },
      [&](Vec p, float d) {
        const float rimAmount = p.x > base.x ? smooth(-2.5f, 0.f, d) * 0.5f : 0.f;
        return mix(dark, rim * 0.8f, rimAmount);
      });
}

}  // namespace

void paintMountainLake(Canvas& c) {
  // Sky and ridges, each pixel taking the nearest ridge that covers it.
  c.fillRows(0, kWater + 4, [](float x, float y, Rgb) {
    for (int layer = kLayers - 1; layer >= 0; --layer) {
      const float top = ridgeTop(layer, x);
      if (y >= top) {
        // Blend the crest with what lies behind for a soft edge.
        const Rgb front = ridgeColour(layer, x, y, top);
        const float a = clamp01((y - top) * 2.f);
        if (a >= 1) return front;
        Rgb back = skyColour(x, y);
        for (int j = layer - 1; j >= 0; --j)
          if (y >= ridgeTop(j, x)) {
            back = ridgeColour(j, x, y, ridgeTop(j, x));
            break;
          }
        return mix(back, front, a);
      }
    }
    return skyColour(x, y);
  });

  // Sun disc low behind the far ridge.
  const Vec sun{kSun.x, sunY()};
  c.glow(sun, 160.f, hex(0xFFC070), 0.3f);
  c.shape(
      sun.x - 50, sun.y - 50, sun.x + 50, sun.y + 50,
      [&](Vec p) {
        if (p.y > ridgeTop(0, p.x) + 0.5f) return 1e3f;
        return length(p - sun) - 36.f;
      },
      [&](Vec p, float) {
        return mix(hex(0xFFF6D2), hex(0xFFC46A), clamp01((p.y - sun.y + 36.f) / 72.f));
      });

  // Pines: small ones along the low hills, tall ones on the framing shores.
  Rng rng(7);
  for (float x = 0; x < 1800; x += rng.range(5.f, 11.f)) {
    const float top = ridgeTop(3, x);
    pine(c, {x, top + rng.range(3.f, 8.f)}, rng.range(14.f, 30.f), 3, rng);
  }
  for (int pass = 0; pass < 2; ++pass)
    for (float x = 0; x < 1800; x += rng.range(7.f, 16.f)) {
      const float top = ridgeTop(4, x);
      if (top > kWater - 6) continue;
      const float room = kWater - top;
      const float y = top + rng.range(0.f, std::min(room, 160.f)) * (pass == 0 ? 0.15f : 0.9f);
      pine(c, {x, y + 10.f}, rng.range(45.f, 110.f) * (pass == 0 ? 1.f : 0.8f), 4, rng);
    }

  // A few birds heading home.
  for (int i = 0; i < 9; ++i) {
    const Vec b{rng.range(300.f, 1100.f), rng.range(150.f, 380.f)};
    const float s = rng.range(5.f, 10.f);
    const Rgb ink = hex(0x2A2240);
    c.stroke(b, b + Vec{-s, -s * 0.45f}, 1.1f, 0.6f, ink);
    c.stroke(b, b + Vec{s, -s * 0.5f}, 1.1f, 0.6f, ink);
  }

  // The lake mirrors everything above it, broken by ripples that tighten toward the far shore.
  c.fillRows(kWater, 1200, [&](float x, float y, Rgb) {
    const float dist = y - kWater;
    const float row = 34.f * std::log(dist + 6.f);
    const float scale = 0.25f + dist / 480.f;
    const float wave = fbm(x / (70.f + dist * 0.8f), row * 0.35f, 4, 41);
    const float mirrored = kWater - dist - 2.f + 9.f * scale * fbm(x / 50.f, row, 3, 42);
    const Rgb refl = c.sample(x + 7.f * scale * wave, std::min(mirrored, kWater - 1.f));
    const Rgb tinted =
        mix(refl * hex(0xC8D4F0) * 0.82f, refl * 0.9f, smooth(0.6f, 0.95f, luma(refl)));
    Rgb water = mix(tinted, hex(0x2A3150), 0.12f + 0.25f * smooth(0.f, 480.f, dist));
    // Bright ripple lines catching the sky.
    const float line = smooth(0.45f, 0.85f, noise(x / (30.f + dist * 0.6f), row * 1.3f, 43));
    water = mix(water, hex(0xF3B08A), line * 0.22f);
    // A glittering path from the sun.
    const float spread = 18.f + dist * 0.45f;
    const float path = std::exp(-std::pow((x - kSun.x) / spread, 2.f));
    const float glint = smooth(0.35f, 0.8f, noise(x / 6.f, row * 2.f, 44));
    water = water + hex(0xFFC97A) * (path * (0.15f + 0.75f * glint));
    // A thin bright line where the far shore meets the water.
    water = water + hex(0xF6B48A) * (0.5f * std::exp(-dist / 2.5f));
    return water;
  });

  // Foreground shore: boulders lit from the sunset side, then reeds.
  Rng stones(19);
  for (int i = 0; i < 70; ++i) {
    const bool left = i < 45;
    const float x = left ? stones.range(-40.f, 640.f) : stones.range(1280.f, 1840.f);
    const float edge = left ? smooth(640.f, 0.f, x) : smooth(1280.f, 1800.f, x);
    const float y = 1200.f - stones.range(0.f, 150.f) * edge - 10.f;
    const float r = stones.range(14.f, 55.f) * (0.5f + edge);
    const float squash = stones.range(0.55f, 0.8f);
    const auto seed = stones.next();
    const Vec ctr{x, y};
    c.shape(
        x - r * 1.3f, y - r, x + r * 1.3f, y + r,
        [&](Vec p) {
          const Vec q = p - ctr;
          const float a = std::atan2(q.y, q.x);
          const float bump = 1.f + 0.14f * noise(std::cos(a) * 1.5f, std::sin(a) * 1.5f, seed);
          return sdEllipse(q, r * 1.2f * bump, r * squash * bump);
        },
        [&](Vec p, float d) {
          const Vec q = (p - ctr) * (1.f / r);
          const float light = clamp01(0.45f + 0.55f * (q.x * 0.6f - q.y * 0.8f));
          const float grain = fbm(p.x / 9.f, p.y / 9.f, 4, seed + 1);
          Rgb rock = mix(hex(0x1B2030), hex(0x6E5A68), light * 0.8f) * (0.9f + 0.25f * grain);
          rock = mix(rock, hex(0x46603E),
                     smooth(0.2f, 0.6f, fbm(p.x / 20.f, p.y / 20.f, 3, seed + 2)) *
                         smooth(0.f, -0.5f, q.y) * 0.6f);  // moss on top
          return rock + hex(0xFF9F6A) * (smooth(-3.f, 0.f, d) * light * 0.5f);
        });
  }
  Rng reeds(23);
  for (int i = 0; i < 260; ++i) {
    const bool left = reeds.chance(0.6f);
    const float x = left ? reeds.range(0.f, 560.f) : reeds.range(1320.f, 1800.f);
    const float edge = left ? smooth(600.f, 0.f, x) : smooth(1300.f, 1800.f, x);
    const Vec base{x, 1205.f - reeds.range(0.f, 90.f) * edge};
    const float h = reeds.range(40.f, 150.f) * (0.4f + edge);
    const float bend = reeds.range(-0.35f, 0.35f);
    Vec prev = base;
    const Rgb col = mix(hex(0x1E2A24), hex(0x6B5A3A), reeds.uniform() * 0.6f);
    for (int s = 1; s <= 6; ++s) {
      const float t = static_cast<float>(s) / 6.f;
      const Vec pt = base + Vec{bend * h * t * t, -h * t};
      c.stroke(prev, pt, 2.2f * (1.1f - t * 0.8f), 2.2f * (1.f - t * 0.8f), col);
      prev = pt;
    }
    if (reeds.chance(0.25f)) {  // cattail head
      const Vec head = base + Vec{bend * h * 0.8f, -h * 0.88f};
      c.stroke(head, head + Vec{bend * 10.f, -h * 0.14f}, 3.5f, 3.f, hex(0x3A2418));
    }
  }
}

}  // namespace painter
