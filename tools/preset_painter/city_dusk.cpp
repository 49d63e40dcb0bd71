// A city at dusk: three bands of buildings with lit windows under a pink sky,
// an arched bridge along the far bank, a river full of reflections and a lamplit
// promenade in the foreground.
#include "paint.hpp"

namespace painter {
namespace {

// Paints the dusk scene from back to front, with later layers covering earlier ones. Sky and moon
// come first, then the three building bands from far to near, the quay wall and the bridge. The
// river is filled by sampling pixels already on the canvas, so whatever should be reflected has to
// be drawn before it, and the boats, paving, railing and lamps after it. One random generator runs
// through all three bands, so an added or removed draw in makeBand alters the buildings that
// follow. The bank and rail heights tie the layers together.
constexpr float kBank = 775.f;   // where the far quay meets the water
constexpr float kRail = 1085.f;  // top of the foreground railing
constexpr Vec kMoon{310.f, 150.f};

// Builds the sky from the back forward: gradient, stars, cloud, moon glow. Cloud is mixed over the
// stars and so hides them, while the glow is added last and shines through it.
Rgb skyColour(float x, float y) {
  const float t = clamp01(y / 760.f);
  Rgb sky = ramp(
      {hex(0x151A40), hex(0x2C2D66), hex(0x5E3F7C), hex(0xB25A7A), hex(0xEE8A64), hex(0xF8BE72)},
      t);
  // Stars fade in toward the top.
  const Cell star = voronoi(x / 16.f, y / 16.f, 501, 0.8f);
  // The low ten bits of the cell id become a brightness from 0 to 1 that is the same for the whole
  // cell. Cells at or below 0.55 get no star; above that the strength runs from about 0.24 to
  // 0.96.
  const float twinkle = static_cast<float>(star.id & 1023) / 1023.f;
  if (twinkle > 0.55f)
    sky = sky + hex(0xFFF4DA) * ((1.f - smooth(0.02f, 0.09f, star.f1)) * smooth(0.5f, 0.1f, t) *
                                 (twinkle - 0.4f) * 1.6f);
  // Long streaks of cloud catching the last light from below.
  const float qx = x / 520.f, qy = y / 70.f;
  // The lookup point is itself pushed about by slower noise, which bends the streaks. Dividing x
  // by 520 but y by 70 makes them far wider than tall.
  const float wx = qx + 0.8f * fbm(qx * 0.5f, qy * 0.5f, 4, 21);
  const float wy = qy + 0.5f * fbm(qx * 0.5f + 3.3f, qy * 0.5f + 7.1f, 4, 22);
  const float d = fbm(wx, wy, 6, 23) + 0.05f;
  const float cover = smooth(0.f, 0.35f, d);
  // Compares the density here with a sample 0.25 units higher, which is 17.5 pixels. The 0.05 is
  // removed because d already includes it, so equal densities give exactly 0.5, halfway between
  // shade and lit.
  const float under = clamp01(0.5f + (d - fbm(wx, wy - 0.25f, 6, 23) - 0.05f) * 4.f);
  const Rgb lit = mix(hex(0xF29A86), hex(0xFFCE8C), t);
  const Rgb shade = mix(hex(0x2B2A5C), hex(0x7A4B7E), t);
  sky = mix(sky, mix(shade, lit, under * (0.3f + 0.7f * t)), cover * 0.85f);
  // Moon glow.
  sky = sky + hex(0xB9C4FF) * (0.18f * std::exp(-length(Vec{x, y} - kMoon) / 90.f));
  return sky;
}

// One building as chosen by makeBand and read by roofSdf and drawBuilding. Since y grows downward,
// top is smaller than base, and any roof rises above top.
struct Building {
  float x0, x1, top, base;
  int roof;  // 0 flat, 1 stepped, 2 spire, 3 dome, 4 pitched
  Rgb wall;
  // Feeds the wall grain and the window hashes, and its low bit picks the roof material. Offsets
  // of 1, 2 and 3 keep the separate window choices independent.
  uint32_t seed;
  // A pitch is one window plus its gap. The window size is a fraction of the pitch, at most 0.65
  // across and 0.7 down, so neighbouring panes can't touch.
  float pitchX, pitchY, winW, winH, litChance;
};

// Walks from left to right, adding buildings until x passes 1820, just beyond the 1800 wide scene.
// Band 0 is the farthest and has the smallest, lowest buildings; band 2 is the nearest.
std::vector<Building> makeBand(int band, Rng& rng) {
  std::vector<Building> out;
  const Rgb walls[] = {hex(0x6E4140), hex(0x8A7668), hex(0x2F4E5E), hex(0x9C8A70),
                       hex(0x54506E), hex(0x7A5A48), hex(0x3C5B52), hex(0xA07868)};
  float x = rng.range(-60.f, -10.f);
  while (x < 1820.f) {
    Building b{};
    const float w = band == 0   ? rng.range(35.f, 90.f)
                    : band == 1 ? rng.range(50.f, 120.f)
                                : rng.range(70.f, 170.f);
    b.x0 = x;
    b.x1 = x + w;
    // Taller towers cluster left of centre and at the right.
    const float centre = (x + w * 0.5f) / 1800.f;
    // Two bell curves on a floor of 0.55. At x = 684 (0.38) the factor is about 1.0, at x = 1476
    // (0.82) about 0.85, and far from both it sinks to 0.55.
    const float envelope = 0.55f + 0.45f * std::exp(-std::pow((centre - 0.38f) / 0.16f, 2.f)) +
                           0.3f * std::exp(-std::pow((centre - 0.82f) / 0.08f, 2.f));
    const float baseLine = band == 0 ? 720.f : band == 1 ? 740.f : 770.f;
    const float maxH = band == 0 ? 330.f : band == 1 ? 420.f : 520.f;
    b.base = baseLine;
    // With an envelope of 1, a near building is between 182 and 520 pixels high.
    b.top = baseLine - maxH * envelope * rng.range(0.35f, 1.f);
    b.roof = rng.below(10);
    // Turns ten equal draws into weighted roof types: 0-3 flat, 4-5 stepped, 6 spire, 7 dome, 8-9
    // pitched.
    b.roof = b.roof < 4 ? 0 : b.roof < 6 ? 1 : b.roof < 7 ? 2 : b.roof < 8 ? 3 : 4;
    // Taking the larger y lowers the roofline, so pitched houses stay within 200 pixels of height.
    if (b.roof == 4) b.top = std::max(b.top, baseLine - 200.f);
    b.wall = walls[rng.below(8)];
    b.seed = rng.next();
    const float scale = band == 0 ? 0.6f : band == 1 ? 0.8f : 1.f;
    b.pitchX = rng.range(13.f, 19.f) * scale;
    b.pitchY = rng.range(17.f, 23.f) * scale;
    b.winW = b.pitchX * rng.range(0.45f, 0.65f);
    b.winH = b.pitchY * rng.range(0.5f, 0.7f);
    b.litChance = rng.range(0.35f, 0.75f);
    out.push_back(b);
    // The two farther bands may overlap by up to 20 pixels, while the near band leaves gaps that
    // show what lies behind. The narrowest width, 35, exceeds the largest overlap, so x keeps
    // advancing and the loop ends.
    x += w + (band == 2 ? rng.range(4.f, 30.f) : rng.range(-20.f, 8.f));
  }
  return out;
}

// Gives the silhouette as a signed distance, negative inside: the wall box joined by min with the
// roof shape. The sloping roofs use plain horizontal distance, which is exact at the outline but
// only approximate away from it.
float roofSdf(const Building& b, Vec p) {
  const float w = b.x1 - b.x0, cx = (b.x0 + b.x1) * 0.5f;
  float d = sdBox(p - Vec{cx, (b.top + b.base) * 0.5f}, {w * 0.5f, (b.base - b.top) * 0.5f}, 0.f);
  switch (b.roof) {
    case 1: {  // a set-back storey on top
      // The storey is a fifth of the wall height, reaching its 60 pixel cap once the wall is 300
      // high.
      const float h = std::min(60.f, (b.base - b.top) * 0.2f);
      d = std::min(d, sdBox(p - Vec{cx, b.top - h * 0.5f}, {w * 0.32f, h * 0.5f}, 0.f));
      break;
    }
    case 2: {  // spire
      const float h = w * 1.1f;
      // Runs from 0 at the roofline to 1 at the tip. Outside that range the taper formula has no
      // meaning, hence the test before it is used.
      const float t = (b.top - p.y) / h;
      if (t >= 0 && t <= 1) d = std::min(d, std::fabs(p.x - cx) - w * 0.28f * (1 - t));
      d = std::min(d, sdCapsule(p, {cx, b.top - h}, {cx, b.top - h - 18.f}, 1.f, 1.f));
      break;
    }
    case 3:  // dome
      // The lower half of the ellipse lies within the wall box, leaving just the upper half
      // visible as a dome.
      d = std::min(d, sdEllipse(p - Vec{cx, b.top}, w * 0.38f, w * 0.3f));
      break;
    case 4: {  // pitched roof
      const float h = w * 0.35f;
      const float t = (b.top - p.y) / h;
      if (t >= 0 && t <= 1) d = std::min(d, std::fabs(p.x - cx) - w * 0.52f * (1 - t));
      break;
    }
    default:
      break;
  }
  return d;
}

void drawBuilding(Canvas& c, const Building& b, int band) {
  const float haze = band == 0 ? 0.55f : band == 1 ? 0.3f : 0.f;
  const Rgb hazeColour = hex(0x8A5E88);
  const float w = b.x1 - b.x0;
  // The box extends 1.2 widths plus 24 above the roofline. That holds the tallest roof, a spire of
  // 1.1 widths with an 18 pixel mast and its 1 pixel cap.
  c.shape(
      b.x0 - 2, b.top - w * 1.2f - 24.f, b.x1 + 2, b.base + 1, [&](Vec p) { return roofSdf(b, p); },
      [&](Vec p, float d) {
        const float u = p.x - b.x0, v = p.y - b.top;
        Rgb wall = b.wall * (0.5f + 0.1f * fbm(p.x / 6.f, p.y / 3.f, 2, b.seed));
        // Light from the sunset sky on the right, shadow on the left side wall.
        if (u < w * 0.12f) wall = wall * 0.62f;
        wall = wall * (0.85f + 0.3f * smooth(b.base, b.top, p.y) * smooth(0.f, w, u));
        Rgb col = wall;
        // Anything above the roofline returns here with its own haze, so the window code below
        // never sees a negative v.
        if (p.y < b.top) {  // roofs: copper or slate shingles
          const bool copper = (b.seed & 1) != 0;
          const Rgb roof = copper ? hex(0x4F8A78) : hex(0x4A4660);
          const float shingle = std::fmod(b.top - p.y, 5.f) < 1.f ? 0.7f : 1.f;
          const float side = p.x > (b.x0 + b.x1) * 0.5f ? 1.25f : 0.8f;
          return mix(roof * (0.6f * shingle * side) *
                             (0.9f + 0.2f * fbm(p.x / 4.f, p.y / 4.f, 2, b.seed)) +
                         hex(0xF2A07A) * (0.3f * smooth(-2.f, 0.f, d)),
                     hazeColour, haze);
        }
        const float margin = b.pitchX * 0.6f;
        if (p.y > b.top + 6.f && u > margin && u < w - margin * 0.6f) {
          // Position in the window grid, in whole pitches. The margin test keeps gx positive, but
          // gy is negative for the first two pixels below the 6 pixel strip, and the cast would
          // round that to floor 0. The gy > 0 test rejects them.
          const float gx = (u - margin) / b.pitchX, gy = (v - 8.f) / b.pitchY;
          const int ix = static_cast<int>(gx), iy = static_cast<int>(gy);
          // Converts the fraction of a cell back to pixels. With a pitch of 16 and u 40 past the
          // margin, gx is 2.5, so this is column 2 and fx is 8, which lies inside a pane 8.8 wide.
          const float fx = (gx - static_cast<float>(ix)) * b.pitchX,
                      fy = (gy - static_cast<float>(iy)) * b.pitchY;
          if (gy > 0 && fx < b.winW && fy < b.winH) {
            // Hashing the column and floor, not the pixel, gives one answer for the whole pane.
            const float r = hashf(ix, iy, b.seed);
            // Lit windows come in runs along a floor, as offices and flats do.
            const float floorMood = hashf(ix / 3, iy, b.seed + 1);
            // Three neighbouring columns share a floorMood, which scales the chance by 0.5 to 1.5.
            // A litChance of 0.6 thus becomes anything from 0.3 to 0.9 for that group.
            if (r < b.litChance * (0.5f + floorMood)) {
              const float kind = hashf(ix, iy, b.seed + 2);
              Rgb light = kind < 0.6f    ? hex(0xFFD47A)
                          : kind < 0.85f ? hex(0xFFAE5C)
                                         : hex(0xD6E6FF);
              light = light * (0.8f + 0.35f * fy / b.winH);
              if (hashf(ix, iy, b.seed + 3) < 0.3f && fx < b.winW * 0.35f)
                light = light * 0.6f;  // curtain
              col = light;
            } else {
              col = mix(hex(0x1C2140), hex(0x4A3E6A), 1.f - fy / b.winH);
            }
          }
        }
        // Shop fronts glow at street level on the near band.
        if (band == 2 && p.y > b.base - 26.f && p.y < b.base - 6.f && u > 6.f && u < w - 6.f)
          col = mix(hex(0xFFC46E), hex(0xE4884A), hashf(static_cast<int>(u / 30.f), 0, b.seed));
        // Pale edge where the roofline meets the sky.
        col = col + hex(0xF2A07A) *
                        (0.35f * smooth(-2.f, 0.f, d) * smooth(b.top + 10.f, b.top - 4.f, p.y));
        // Haze is mixed in last so that it dulls lit windows as well as walls. It is 0 for the
        // near band, which keeps its full colours.
        return mix(col, hazeColour, haze);
      });
  // Aircraft warning light on the tallest roofs.
  if (b.base - b.top > 330.f && b.roof != 2) {
    // A stepped building this tall has a set-back storey of the full 60 pixels. Starting the mast
    // 40 up puts its foot inside that storey and its light 8 pixels above it.
    const Vec top{(b.x0 + b.x1) * 0.5f, b.top - (b.roof == 1 ? 40.f : 0.f)};
    c.stroke(top, top - Vec{0, 28.f}, 1.2f, 0.8f, hex(0x1A1A2A));
    c.glow(top - Vec{0, 28.f}, 10.f, hex(0xFF4030), 0.9f);
    c.disc(top - Vec{0, 28.f}, 1.8f, hex(0xFF8A70));
  }
}

// Draws a street lamp standing on foot, with its lantern h pixels higher. The wide glow goes down
// before the ironwork so the post stays dark, and the small one goes on last so the lantern blooms
// over its frame.
void lamp(Canvas& c, Vec foot, float h) {
  const Rgb iron = hex(0x1A1C26);
  const Vec head = foot - Vec{0, h};
  c.glow(head, h * 0.9f, hex(0xFFB860), 0.35f);
  c.stroke(foot, head, 4.f, 2.5f, iron);
  c.stroke(foot, foot - Vec{0, 14.f}, 7.f, 5.f, iron);
  c.shape(
      head.x - 14, head.y - 30, head.x + 14, head.y + 6,
      [&](Vec p) {
        return sdBox(p - head - Vec{0, -12.f}, {9.f, 14.f}, 3.f);
      },
      [&](Vec p, float d) {
        const Rgb glass = mix(hex(0xFFF0C0), hex(0xFFB860), clamp01((p.y - head.y + 26.f) / 28.f));
        // The outer 2 pixels of the box become the iron frame and the rest is glass.
        return d > -2.f ? iron : glass;
      });
  c.shape(
      head.x - 14, head.y - 40, head.x + 14, head.y - 24,
      [&](Vec p) {
        const float t = (head.y - 26.f - p.y) / 12.f;
        // Returns a large distance beyond the cap's 12 pixel height; below it, the taper would
        // otherwise go on widening over the lantern.
        if (t < 0 || t > 1) return 1e3f;
        return std::fabs(p.x - head.x) - 12.f * (1 - t);
      },
      [&](Vec, float) { return iron; });
  c.glow(head - Vec{0, 12.f}, 40.f, hex(0xFFD890), 0.5f);
}

}  // namespace

void paintCityDusk(Canvas& c) {
  // Fills two rows past the bank so no gap can show at the join; the river later covers them.
  c.fillRows(0, kBank + 2, [](float x, float y, Rgb) { return skyColour(x, y); });

  // Crescent moon.
  c.shape(
      kMoon.x - 30, kMoon.y - 30, kMoon.x + 30, kMoon.y + 30,
      [](Vec p) {
        // Cuts a disc of radius 21, shifted right and up, out of one of radius 24, which leaves
        // the crescent on the lower left.
        return std::max(length(p - kMoon) - 24.f, -(length(p - kMoon - Vec{11.f, -7.f}) - 21.f));
      },
      [](Vec p, float) {
        return mix(hex(0xFFF7DE), hex(0xE8D7B8), clamp01((p.y - kMoon.y + 24.f) / 48.f));
      });

  Rng rng(31);
  for (int band = 0; band < 3; ++band)
    for (const Building& b : makeBand(band, rng))
      drawBuilding(c, b, band);

  // Quay wall along the far bank.
  c.fillRows(755.f, kBank, [](float x, float y, Rgb) {
    const float row = std::floor((y - 755.f) / 7.f);
    // Odd rows shift by 11, half the 22 pixel block, to give a running bond. The hash below uses
    // the same shift so a stone's colour matches its joints.
    const float off = std::fmod(row, 2.f) * 11.f;
    const float bx = std::fmod(x + off, 22.f), by = std::fmod(y - 755.f, 7.f);
    Rgb stone = mix(hex(0x4A3D52), hex(0x6E5A6C),
                    hashf(static_cast<int>((x + off) / 22.f), static_cast<int>(row), 77));
    if (bx < 1.2f || by < 1.f) stone = hex(0x2A2336);
    return stone + hex(0xFFB060) * (0.12f * (1.f - (y - 755.f) / 20.f));
  });

  // Arched bridge along the far bank, with lamps on its parapet.
  constexpr float kDeck = 700.f, kSpan = 150.f;
  c.shape(
      0, kDeck - 12, 1800, kBank,
      [&](Vec p) {
        const float deck = std::max(kDeck - 12.f - p.y, p.y - kBank);
        // Snaps to the nearest arch centre, at 60 plus multiples of 150. For x = 200 the ratio
        // 0.93 rounds to 1, giving 210. The colour code and the lamp loop rely on the same
        // spacing.
        const float cx = std::round((p.x - 60.f) / kSpan) * kSpan + 60.f;
        // Negating the ellipse turns it into a hole. The opening is 126 wide, leaving 24 pixel
        // piers, and its crown is at y = 723, below the deck.
        const float arch = -sdEllipse(p - Vec{cx, kBank}, kSpan * 0.42f, 52.f);
        return std::max(deck, arch);
      },
      [&](Vec p, float d) {
        const float cx = std::round((p.x - 60.f) / kSpan) * kSpan + 60.f;
        const float grain = fbm(p.x / 8.f, p.y / 5.f, 3, 81);
        Rgb stone = hex(0x4B3A55) * (0.9f + 0.25f * grain);
        if (p.y < kDeck + 2.f) stone = hex(0x5C4868);                          // parapet
        if (std::fabs(p.x - cx) > kSpan * 0.42f - 2.f) stone = stone * 0.85f;  // piers
        // Voussoirs ringing each arch.
        const float ring = sdEllipse(p - Vec{cx, kBank}, kSpan * 0.42f + 10.f, 62.f);
        // This ellipse is 10 pixels larger than the opening, so after the hole is cut only a 10
        // pixel ring remains.
        if (ring < 0 && p.y > kDeck) {
          const float a = std::atan2(p.y - kBank, p.x - cx);
          stone = stone * (std::fmod(a * 9.f + 20.f, 1.f) < 0.12f ? 0.6f : 1.08f);
        }
        return stone + hex(0xF2A07A) * (0.3f * smooth(-2.f, 0.f, d) * (p.y < kDeck ? 1.f : 0.f));
      });
  for (float x = 60.f; x < 1800.f; x += kSpan) {
    const Vec foot{x, kDeck - 12.f};
    c.stroke(foot, foot - Vec{0, 26.f}, 1.5f, 1.2f, hex(0x221C2E));
    c.glow(foot - Vec{0, 28.f}, 30.f, hex(0xFFC070), 0.5f);
    c.disc(foot - Vec{0, 28.f}, 3.5f, hex(0xFFE6B0));
  }

  // The river: everything above mirrored, smeared downward by the current into columns of light.
  c.fillRows(kBank, kRail + 52.f, [&](float x, float y, Rgb) {
    const float dist = y - kBank;
    // The logarithm packs ripples tightly near the bank and stretches them toward the viewer,
    // which gives the water its perspective. One pixel moves row by about 7.5 at the bank but by
    // less than 0.1 at the bottom.
    const float row = 30.f * std::log(dist + 4.f);
    const float wave = fbm(x / (25.f + dist * 0.25f), row * 0.5f, 3, 91);
    const float sx = x + wave * (3.f + dist * 0.05f);
    Rgb sum;
    for (int k = 0; k < 5; ++k) {
      // Five samples around the mirrored height, one below it and three above. At dist = 100 the
      // mirror is y = 675, the spacing 5.5, and the samples run from 680.5 up to 658.5.
      const float sy = kBank - dist - (static_cast<float>(k) - 1.f) * (2.f + dist * 0.035f);
      // Near the bank the first sample would land at or below the waterline and read the river
      // while it is being filled; the clamp holds it on the scene above.
      sum = sum + c.sample(sx, std::min(sy, kBank - 1.f));
    }
    Rgb water = sum * 0.2f * hex(0xB8C0E8) * 0.85f;
    water = mix(water, hex(0x1A2040), 0.15f + 0.25f * smooth(0.f, 300.f, dist));
    const float line = smooth(0.5f, 0.85f, noise(x / (18.f + dist * 0.3f), row * 1.4f, 92));
    water = water + hex(0xF0A080) * (line * 0.12f);
    return water;
  });

  // Boats with cabin lights and their broken reflections.
  const struct {
    // The middle of the boat at the waterline. The hull rises from this y and the reflection
    // starts at it.
    Vec at;
    float len;
    Rgb hull;
  } boats[] = {{{520.f, 905.f}, 190.f, hex(0x2C2A3E)}, {{1340.f, 850.f}, 120.f, hex(0x6A3434)}};
  for (const auto& b : boats) {
    const float l = b.len, h = l * 0.12f;
    // Reflection: the hull and lit cabin broken into ripples below the boat.
    c.shape(
        b.at.x - l * 0.5f, b.at.y, b.at.x + l * 0.5f, b.at.y + h * 3.5f,
        [&](Vec p) {
          const float ripple = noise(p.x / 40.f, p.y / 3.f, 131);
          const float fade = (p.y - b.at.y) / (h * 3.5f);
          // A pixel counts as reflection where ripple exceeds two thirds of fade, so the stripes
          // thin out with depth. Halfway down, ripple must pass 0.33. The first term narrows the
          // whole shape as well.
          return std::max(std::fabs(p.x - b.at.x) - l * (0.45f - 0.15f * fade),
                          -ripple * 3.f + fade * 2.f);
        },
        [&](Vec p, float) {
          const float t = (p.y - b.at.y) / h;
          return t > 1.f && t < 2.4f && std::fabs(p.x - b.at.x + l * 0.08f) < l * 0.24f
                     ? hex(0xFFC070) * 0.8f
                     : b.hull * 0.7f;
        },
        0.6f);
    c.shape(
        b.at.x - l * 0.55f, b.at.y - h * 2.2f, b.at.x + l * 0.55f, b.at.y + 2.f,
        [&](Vec p) {
          const Vec q = p - b.at;
          // The hull is longest at the deck and slopes in toward the water. For a 190 long boat
          // the half length goes from 95 to about 63.
          const float halfLen = l * 0.5f - (q.y + h) * 1.4f;
          const float hull = std::max(std::fabs(q.x) - halfLen, std::max(-h - q.y, q.y));
          const float cabin = sdBox(q + Vec{l * 0.08f, h * 1.45f}, {l * 0.24f, h * 0.5f}, 3.f);
          return std::min(hull, cabin);
        },
        [&](Vec p, float) {
          const Vec q = p - b.at;
          if (q.y < -h * 1.0f) {
            // Measured from the cabin's left edge at -0.32 l, so the window pattern starts there.
            // The absolute value keeps fmod from returning a negative remainder.
            const float wx = std::fmod(std::fabs(q.x + l * 0.32f), l * 0.085f);
            if (wx > l * 0.025f && q.y > -h * 1.75f && q.y < -h * 1.15f) return hex(0xFFD680);
            return hex(0xD9CBB4) * 0.75f;
          }
          if (q.y < -h * 0.8f) return hex(0xE8D8C0) * 0.8f;  // gunwale stripe
          return q.y > -h * 0.25f ? b.hull * 0.7f : b.hull + hex(0xF0A080) * 0.08f;
        });
    c.glow(b.at - Vec{l * 0.08f, h * 1.45f}, l * 0.35f, hex(0xFFB860), 0.18f);
  }

  // Foreground promenade: cobbles, a balustrade and iron lamps.
  c.fillRows(kRail + 52.f, 1200.f, [](float x, float y, Rgb) {
    const Cell cob = voronoi(x / 26.f, y / 14.f, 111, 0.7f);
    const float tone = static_cast<float>(cob.id & 255) / 255.f;
    Rgb stone =
        mix(hex(0x3A3446), hex(0x5E5262), tone) * (0.85f + 0.25f * fbm(x / 5.f, y / 5.f, 2, 112));
    stone = mix(hex(0x1C1826), stone, smooth(0.02f, 0.1f, cob.edge));
    // Pools of lamplight on the paving.
    float pool = 0;
    // These three x positions repeat those of the lamps at the end of the function; move both
    // together or the light pools separate from their lamps.
    for (float lx : {250.f, 900.f, 1550.f})
      pool += std::exp(-std::pow((x - lx) / 170.f, 2.f));
    return stone + hex(0xFFB860) * (0.4f * pool * smooth(1140.f, 1200.f, y) + 0.06f);
  });
  c.shape(
      0, kRail - 2, 1800, kRail + 54,
      [&](Vec p) {
        const float top = sdBox(p - Vec{900.f, kRail + 5.f}, {905.f, 6.f}, 2.f);
        const float bottom = sdBox(p - Vec{900.f, kRail + 47.f}, {905.f, 5.f}, 1.f);
        const float bx = std::fmod(p.x, 24.f) - 12.f;
        // Runs from 0 at the underside of the top rail to 1 just inside the bottom rail, so the
        // balusters meet both without a gap.
        const float t = (p.y - kRail - 11.f) / 32.f;
        float baluster = 1e3f;
        if (t >= 0 && t <= 1)
          baluster = std::fabs(bx) - (3.f + 3.5f * std::sin(t * kPi) * (t > 0.5f ? 1.f : 0.7f));
        return std::min({top, bottom, baluster});
      },
      [&](Vec p, float d) {
        const float lx = std::fmod(p.x, 24.f) - 12.f;
        Rgb stone = hex(0x6A5A66) * (0.9f + 0.2f * fbm(p.x / 6.f, p.y / 6.f, 2, 121));
        stone = stone * (0.75f + 0.35f * clamp01(0.5f + lx / 8.f));
        return stone + hex(0xFFB060) * (0.25f * smooth(-2.f, 0.f, d));
      });
  // The lamps go on last so their posts stand in front of the railing.
  for (float x : {250.f, 900.f, 1550.f})
    lamp(c, {x, kRail + 55.f}, 230.f);
}

}  // namespace painter
