// A hot-air balloon festival: patterned balloons drifting among cumulus clouds
// over rolling autumn hills of fields, woods and a small village.
#include "paint.hpp"

namespace painter {
namespace {

// Layer 0 is the farthest ridge and 3 the nearest. hillTop keeps a base and an amplitude for each
// layer, so changing this count means resizing both arrays.
constexpr int kHills = 4;

// Screen y grows downward, so subtracting raises the ridge. The result depends only on layer and
// x, which lets the village and trees call it again to find the ground they stand on.
float hillTop(int layer, float x) {
  const float base[] = {640.f, 720.f, 830.f, 980.f};
  const float amp[] = {70.f, 110.f, 140.f, 170.f};
  const auto seed = static_cast<uint32_t>(600 + layer * 13);
  return base[layer] -
         amp[layer] *
             (0.5f + 0.5f * fbm(x / (500.f - 60.f * static_cast<float>(layer)), 1.f, 4, seed));
}

Rgb skyColour(float x, float y) {
  const float t = clamp01(y / 680.f);
  Rgb sky = ramp({hex(0x4E7EC4), hex(0x86AEDC), hex(0xC8D4E0), hex(0xF6D2A8), hex(0xF8BC86)}, t);
  // Cumulus: billowing density, bright on top, shadowed beneath.
  const float wx = x / 300.f + 0.4f * fbm(x / 500.f, y / 300.f, 3, 611);
  const float wy = y / 140.f;
  // Takes the height as a parameter so the same column can be probed again slightly higher; the
  // last term thins the clouds towards the horizon.
  auto density = [&](float ay) {
    return fbm(wx, ay, 6, 612) + 0.4f * std::fabs(fbm(wx * 2.f, ay * 2.f, 4, 613)) + 0.03f -
           0.12f * smooth(300.f, 620.f, y);
  };
  const float d = density(wy);
  const float cover = smooth(0.02f, 0.22f, d);
  if (cover <= 0) return sky;
  // Compares with the density 0.12 noise units up, about 17 pixels: thinner cloud above means a
  // cloud top, and a difference of 0.075 already gives full light.
  const float lit = clamp01(0.55f + (d - density(wy - 0.12f)) * 6.f);
  const Rgb cloud =
      mix(mix(hex(0x8E98B8), hex(0xB8A0A8), t), mix(hex(0xFFFFFF), hex(0xFFE8C8), t), lit);
  return mix(sky, cloud, cover * 0.95f);
}

// top must be hillTop(layer, x), as the patches, field rows and evening glow are measured from the
// ridge line.
Rgb hillColour(int layer, float x, float y, float top) {
  const float depth = static_cast<float>(layer) / (kHills - 1);
  const auto seed = static_cast<uint32_t>(620 + layer * 11);
  const float scale = 0.4f + 0.6f * depth;
  // Patchwork of fields and woods, squashed by distance.
  const Cell patch =
      voronoi(x / (220.f * scale), (y - top) / (70.f * scale) + static_cast<float>(layer) * 9.f,
              seed, 0.9f);
  // Three of the seven values are woods, leaving 3 to 6 to index the four field colours.
  const uint32_t kind = patch.id % 7;
  Rgb col;
  if (kind < 3) {  // autumn wood: crowns of many colours
    const float cs = 6.f + 10.f * depth;
    const Cell crown = voronoi(x / cs, y / (cs * 0.8f), seed + 1, 0.9f);
    const Rgb autumn[] = {hex(0xD8602A), hex(0xE8A030), hex(0xB83A2A),
                          hex(0xC8A040), hex(0x6A7A30), hex(0x9A4A2A)};
    const Rgb leaf = autumn[crown.id % 6];
    const float ox = x / cs - crown.px, oy = y / (cs * 0.8f) - crown.py;
    // Round crowns lit from the upper left, dark gaps between them.
    const float round = 1.f - smooth(0.25f, 0.62f, crown.f1);
    const float lit = clamp01(0.55f - oy * 0.8f - ox * 0.6f);
    col = mix(hex(0x3A2A18), leaf * (0.6f + 0.6f * lit), round) *
          (0.9f + 0.15f * fbm(x / 3.f, y / 3.f, 2, seed + 3));
  } else {  // fields: stubble, plough, pasture, each with rows
    const Rgb fields[] = {hex(0xD8B050), hex(0x9A6A40), hex(0x8AA050), hex(0xC89858)};
    const Rgb f = fields[kind - 3];
    const float angle = static_cast<float>((patch.id >> 8) & 255) / 255.f * kPi;
    const Vec r = rotate(Vec{x, (y - top) * 3.f}, angle);
    const float rows = 0.5f + 0.5f * std::sin(r.x / (3.f + 6.f * depth));
    col = f * (0.85f + 0.2f * rows) * (0.9f + 0.15f * fbm(x / 20.f, y / 20.f, 3, seed + 2));
  }
  // Hedgerows along every patch boundary.
  col = mix(hex(0x4A4A22), col, smooth(0.02f, 0.08f, patch.edge));
  // Evening light on the slopes facing left, shadow in the folds.
  const float slope = hillTop(layer, x + 4.f) - hillTop(layer, x - 4.f);
  // A ridge rising to the right has a negative slope because y points down, and that side gets up
  // to 0.3 extra light.
  col = col * (0.85f + clamp01(-slope * 0.05f) * 0.3f) *
        (1.f - 0.2f * smooth(top, top + 200.f, y) * depth);
  col = col + hex(0xFFC080) * (0.25f * std::exp(-(y - top) / 10.f));
  // Haze fades with nearness: 55 % on layer 0, about 37 % on layer 1, none on layer 3.
  return mix(col, hex(0xB8B8C8), (1.f - depth) * 0.55f);
}

// at is the centre of the round upper part and r its radius, from which the other parts are sized.
// a and b alternate between gores, and band paints the pattern chosen by style.
struct Balloon {
  Vec at;
  float r;
  Rgb a, b, band;
  int gores, style;
  bool flame;
};

// Ropes, basket and flame go first because the envelope then covers the rope ends and the upper
// part of the glow.
void drawBalloon(Canvas& c, const Balloon& bl) {
  const float r = bl.r;
  auto halfWidth = [&](float y) {  // below the equator the envelope tapers to the throat
    const float t = clamp01(y / (1.3f * r));
    // Narrows from r at the equator to 0.22 r at the throat, slowly at first because of the power.
    return r * (1.f - 0.78f * std::pow(t, 1.5f));
  };
  auto sdf = [&](Vec p) {
    const Vec q = p - bl.at;
    // A circle above the equator and a taper below it; both give abs(q.x) - r at q.y = 0, so the
    // outline has no step there.
    if (q.y < 0) return length(q) - r;
    if (q.y > 1.3f * r) return std::max(q.y - 1.3f * r, std::fabs(q.x) - halfWidth(1.3f * r));
    return std::fabs(q.x) - halfWidth(q.y);
  };
  // Ropes and basket first.
  const float throat = 1.3f * r;
  const Vec basket = bl.at + Vec{0, throat + r * 0.42f};
  const float bw = r * 0.16f;
  for (float side : {-1.f, 1.f})
    c.stroke(bl.at + Vec{side * halfWidth(throat) * 0.9f, throat},
             basket + Vec{side * bw * 0.9f, -bw * 0.6f}, std::max(0.4f, r * 0.008f),
             std::max(0.4f, r * 0.008f), hex(0x3A2A20));
  c.shape(
      basket.x - bw - 1, basket.y - bw - 1, basket.x + bw + 1, basket.y + bw + 1,
      [&](Vec p) {
        return sdBox(p - basket, {bw, bw * 0.7f}, bw * 0.2f);
      },
      [&](Vec p, float) {
        const float weave =
            std::sin((p.x - basket.x) / bw * 12.f) * std::sin((p.y - basket.y) / bw * 10.f);
        return hex(0x8A5A30) * (0.8f + 0.2f * weave);
      });
  if (bl.flame) c.glow(bl.at + Vec{0, throat}, r * 0.3f, hex(0xFFB040), 0.8f);

  c.shape(bl.at.x - r - 2, bl.at.y - r - 2, bl.at.x + r + 2, bl.at.y + throat + 2, sdf,
          [&](Vec p, float d) {
            const Vec q = p - bl.at;
            // Half-width at this height. The lower limit keeps the square root real and the
            // division below finite for edge pixels just beyond the circle.
            const float hw =
                q.y < 0 ? std::sqrt(std::max(r * r - q.y * q.y, 1e-3f)) : halfWidth(q.y);
            const float u = std::clamp(q.x / hw, -1.f, 1.f);
            // The arcsine turns a flat position into longitude, so gores narrow towards the sides.
            // With u = 0.5 and 8 gores, lon is 0.667 and g is 5.33: gore 5, colour a.
            const float lon = std::asin(u) / kPi + 0.5f;  // 0..1 across the visible half
            const float g = lon * static_cast<float>(bl.gores);
            const int gore = static_cast<int>(g);
            Rgb col = gore % 2 ? bl.a : bl.b;
            const float v = q.y / r;
            switch (bl.style) {
              case 1:  // a zigzag band round the middle
                // The band's centre line runs from v = 0.1 in the middle of a gore to 0.22 at its
                // seams, which makes the zigzag.
                if (std::fabs(v - 0.1f - 0.12f * std::fabs(std::fmod(g, 1.f) - 0.5f) * 2.f) < 0.14f)
                  col = bl.band;
                break;
              case 2:  // stacked rings
                // Adding 2 keeps the argument positive, since v starts near -1 and fmod keeps the
                // sign of its input.
                if (std::fmod(v + 2.f, 0.5f) < 0.16f) col = bl.band;
                break;
              case 3:  // diamonds
                if (std::fabs(std::fmod(g, 1.f) - 0.5f) +
                        std::fabs(std::fmod(v * 2.f + 4.f, 1.f) - 0.5f) <
                    0.3f)
                  col = bl.band;
                break;
              default:
                if (v < -0.75f) col = bl.band;  // crown cap
                break;
            }
            // Light from the upper left on a rounded envelope; seams between gores.
            const float nz = std::sqrt(std::max(0.f, 1.f - u * u));
            const float light = clamp01(0.35f + 0.5f * nz - 0.35f * u - 0.25f * v);
            col = col * (0.45f + 0.75f * light);
            const float seam = std::fabs(std::fmod(g, 1.f) - 0.5f);
            if (seam > 0.47f) col = col * 0.75f;
            if (v > 1.15f) col = col * 0.7f;  // skirt
            // d is negative inside, so this darkens a rim at least 0.8 pixels wide.
            return d > -std::max(0.8f, r * 0.01f) ? col * 0.7f : col;
          });
}

}  // namespace

// Paints back to front: sky and hills, village, trees, balloons, so later shapes cover earlier
// ones. One generator supplies the random choices in sequence, so adding, removing or reordering a
// draw changes those that follow.
void paintBalloonFestival(Canvas& c) {
  c.fill([](float x, float y, Rgb) {
    for (int layer = kHills - 1; layer >= 0; --layer) {
      const float top = hillTop(layer, x);
      if (y >= top) {
        const Rgb front = hillColour(layer, x, y, top);
        // Full strength comes half a pixel below the ridge; within that half pixel the colour is
        // blended with what lies behind to smooth the edge.
        const float a = clamp01((y - top) * 2.f);
        if (a >= 1) return front;
        const Rgb back = layer > 0 && y >= hillTop(layer - 1, x)
                             ? hillColour(layer - 1, x, y, hillTop(layer - 1, x))
                             : skyColour(x, y);
        return mix(back, front, a);
      }
    }
    return skyColour(x, y);
  });

  // A village on the second ridge: cottages with red roofs and a church spire.
  Rng rng(67);
  for (int i = 0; i < 22; ++i) {
    const float x = 1120.f + rng.range(0.f, 260.f);
    const float ground = hillTop(1, x) + rng.range(6.f, 30.f);
    const float w = rng.range(12.f, 20.f), h = w * rng.range(0.6f, 0.8f);
    c.shape(
        x - w, ground - h * 1.8f, x + w, ground,
        [&](Vec p) {
          const float wall = sdBox(p - Vec{x, ground - h * 0.5f}, {w * 0.5f, h * 0.5f}, 0.f);
          // t runs from 0 at the eaves to 1 at the peak; beyond that range the roof reports a
          // large distance so that only the wall counts.
          const float t = (ground - h - p.y) / (h * 0.7f);
          const float roof = t >= 0 && t <= 1 ? std::fabs(p.x - x) - w * 0.62f * (1 - t) : 1e3f;
          return std::min(wall, roof);
        },
        [&](Vec p, float) {
          if (p.y < ground - h) return (p.x < x ? hex(0xB8482E) : hex(0x8A3424)) * 0.95f;
          // Adding w keeps fmod's input from going negative inside the box, whose left side is x -
          // w.
          const bool window = std::fabs(std::fmod(p.x - x + w, w * 0.4f) - w * 0.2f) < w * 0.07f &&
                              std::fabs(p.y - ground + h * 0.55f) < h * 0.15f;
          return window ? hex(0x3A3028) : (p.x < x ? hex(0xF0E2C8) : hex(0xC8B89C));
        });
  }
  {
    const float x = 1250.f, ground = hillTop(1, x) + 12.f;
    c.stroke({x, ground}, {x, ground - 60.f}, 9.f, 9.f, hex(0xE0D4BC));
    c.shape(
        x - 10, ground - 110.f, x + 10, ground - 58.f,
        [&](Vec p) {
          const float t = (ground - 60.f - p.y) / 50.f;
          return t >= 0 && t <= 1 ? std::fabs(p.x - x) - 9.f * (1 - t) : 1e3f;
        },
        [&](Vec p, float) { return p.x < x ? hex(0x5A6A7A) : hex(0x3E4A5A); });
  }

  // Autumn trees along the nearest hill's crest.
  for (float x = -20.f; x < 1820.f; x += rng.range(22.f, 60.f)) {
    const float ground = hillTop(3, x) + rng.range(5.f, 40.f);
    const float r = rng.range(18.f, 34.f);
    const Rgb autumn[] = {hex(0xD8602A), hex(0xE8A030), hex(0xB83A2A), hex(0xC8A040),
                          hex(0x7A8A30)};
    const Rgb leaf = autumn[rng.below(5)];
    c.stroke({x, ground}, {x, ground - r * 1.2f}, r * 0.12f, r * 0.08f, hex(0x4A3020));
    // The crown reaches down to about 0.6 r above the ground while the trunk goes up to 1.2 r, so
    // they overlap.
    const Vec centre{x, ground - r * 1.6f};
    const auto seed = rng.next();
    c.shape(
        x - r * 1.3f, centre.y - r * 1.3f, x + r * 1.3f, centre.y + r * 1.3f,
        [&](Vec p) {
          const Vec q = p - centre;
          return length(q) - r * (1.f + 0.18f * fbm(q.x / r * 2.f, q.y / r * 2.f, 3, seed));
        },
        [&](Vec p, float) {
          const Vec q = (p - centre) * (1.f / r);
          const float clump = fbm(q.x * 3.f, q.y * 3.f, 3, seed + 1);
          return leaf * (0.6f + 0.5f * clamp01(0.5f - q.x * 0.5f - q.y * 0.5f + clump * 0.5f));
        });
  }

  // Balloons, far and small first.
  const Rgb colours[] = {hex(0xE03A3A), hex(0xF2C040), hex(0x2E6AC8), hex(0xF4F0E6), hex(0x3A9A5A),
                         hex(0xE87A2A), hex(0x8A3AA8), hex(0x2AAAB8), hex(0xE8588A), hex(0x1E3A6A)};
  std::vector<Balloon> balloons;
  const Vec places[] = {{320.f, 280.f},  {760.f, 170.f},  {1180.f, 330.f}, {1560.f, 200.f},
                        {560.f, 520.f},  {1000.f, 560.f}, {1420.f, 520.f}, {150.f, 620.f},
                        {1700.f, 660.f}, {900.f, 330.f},  {480.f, 110.f},  {1320.f, 110.f},
                        {1650.f, 420.f}, {250.f, 440.f},  {700.f, 680.f},  {1180.f, 720.f},
                        {80.f, 180.f},   {1050.f, 90.f}};
  for (size_t i = 0; i < std::size(places); ++i) {
    Balloon b;
    b.at = places[i] + Vec{rng.range(-40.f, 40.f), rng.range(-30.f, 30.f)};
    // The first nine places hold the large balloons, the other nine the smaller ones.
    b.r = i < 9 ? rng.range(70.f, 115.f) : rng.range(26.f, 48.f);
    const int first = rng.below(10);
    // The step is 1 to 9, so the second colour differs from the first. The band's step of 1 to 8
    // from the second keeps those two apart, but it may land on the first.
    const int second = (first + 1 + rng.below(9)) % 10;
    b.a = colours[first];
    b.b = colours[second];
    b.band = colours[(second + 1 + rng.below(8)) % 10];
    b.gores = 6 + 2 * rng.below(4);
    b.style = rng.below(4);
    b.flame = rng.chance(0.4f);
    balloons.push_back(b);
  }
  for (int i = 0; i < 16; ++i) {  // specks far away over the hills
    Balloon b;
    b.at = {rng.range(40.f, 1760.f), rng.range(420.f, 640.f)};
    b.r = rng.range(7.f, 14.f);
    b.a = colours[rng.below(10)];
    b.b = colours[rng.below(10)];
    b.band = b.a;
    b.gores = 6;
    b.style = 0;
    b.flame = false;
    balloons.push_back(b);
  }
  // Size stands in for distance: ascending radius draws the small ones first and lets large ones
  // overlap them, and equal sizes keep their order.
  std::stable_sort(balloons.begin(), balloons.end(),
                   [](const Balloon& l, const Balloon& r) { return l.r < r.r; });
  for (const Balloon& b : balloons)
    drawBalloon(c, b);
}

}  // namespace painter
