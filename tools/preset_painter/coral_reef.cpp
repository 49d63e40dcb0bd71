// An underwater coral reef: light rays and caustics from the surface, hazy reef
// shelves behind, branching and brain corals, sea fans, sponges and kelp in front,
// and fish of many kinds swimming through.
#include "paint.hpp"

namespace painter {
namespace {

// Paints the reef from back to front. A full background fill chooses sand, near shelf, far shelf
// or water for each pixel, and then the small school, bubbles, kelp, sea fans, corals and larger
// fish are drawn over it in that order. The sand profile both shapes the background and roots the
// plants, so the two stay in step when it changes. A single random generator passes through the
// drawing code, including the recursive corals, so one extra draw alters what is placed after it.
constexpr Vec kLight{1250.f, -420.f};

// Height of the sand edge at x. The second noise coordinate is fixed, which makes this a stable
// one-dimensional profile that can be asked for again when placing plants.
float sandTop(float x) {
  return 1030.f + 40.f * fbm(x / 300.f, 2.f, 3, 501);
}
// Upper edge of a background shelf, with layer 0 the farther and higher one. Both noise terms are
// subtracted because a smaller y is higher on the canvas.
float shelfTop(int layer, float x) {
  const float base = layer == 0 ? 700.f : 830.f;
  const float amp = layer == 0 ? 120.f : 150.f;
  // Taking the absolute value folds the noise at zero, turning smooth waves into rounded lumps
  // with sharp dips between them.
  const float bumps =
      std::fabs(noise(x / (layer == 0 ? 90.f : 70.f), 1.f + static_cast<float>(layer), 502));
  return base - amp * (0.5f + 0.5f * fbm(x / 260.f, static_cast<float>(layer) * 3.f, 4, 503)) -
         30.f * bumps;
}

Rgb waterColour(float x, float y) {
  const float t = clamp01(y / 1200.f);
  Rgb w = ramp({hex(0x7ADCD8), hex(0x2AA6C4), hex(0x13719E), hex(0x0C4B7C), hex(0x0A3462)}, t);
  // Rays fanning down from the sun above the surface.
  const float a = std::atan2(x - kLight.x, y - kLight.y);
  // The noise depends mainly on the angle from the light, so bright values line up as beams. The
  // slow y term lets them vary along their length, and the last factor removes them by y = 1150.
  const float rays =
      smooth(0.15f, 0.8f, fbm(a * 9.f, y / 1400.f, 3, 504)) * smooth(1150.f, 100.f, y);
  w = w + hex(0xBFF4F0) * (0.4f * rays) + hex(0x0A2A50) * (0.12f * fbm(x / 90.f, y / 60.f, 4, 514));
  // The rippling underside of the surface.
  if (y < 140.f) {
    const float wx = x + 30.f * noise(x / 140.f, y / 50.f, 505);
    const Cell cell = voronoi(wx / 70.f, y / 18.f, 506, 0.9f);
    // The two nearest distances are equal on a cell border, so a small difference marks the border
    // and draws the bright net of light.
    const float caustic = 1.f - smooth(0.f, 0.12f, cell.f2 - cell.f1);
    w = mix(w, hex(0xE6FFF8), caustic * smooth(140.f, 0.f, y) * 0.7f);
  }
  // Drifting motes.
  const Cell mote = voronoi(x / 23.f, y / 23.f, 507, 0.9f);
  // The low bit of the id drops about half the cells so the motes don't form an even grid.
  if ((mote.id & 1) == 0)
    w = w + hex(0xCFF6F0) * (0.35f * (1.f - smooth(0.03f, 0.09f, mote.f1)) * (1.f - t * 0.5f));
  return w;
}

Rgb shelfColour(int layer, float x, float y) {
  const Rgb haze = layer == 0 ? hex(0x2A7CA6) : hex(0x1E6690);
  // The offsets used below go up to 4, so a step of 7 keeps the two layers on separate noise.
  const uint32_t seed = 508 + static_cast<uint32_t>(layer) * 7;
  // Boulders of old coral, each with its own colony colour, dotted with polyps.
  const float wx = x + 50.f * fbm(x / 150.f, y / 150.f, 3, seed + 3),
              wy = y + 35.f * fbm(x / 150.f + 4.f, y / 150.f, 3, seed + 4);
  const Cell rock = voronoi(wx / 130.f, wy / 80.f, seed, 0.9f);
  const Rgb tints[] = {hex(0x8A5AA0), hex(0x3E8A8A), hex(0xC07050), hex(0x6A8A4A), hex(0xB0608A)};
  const Rgb tint = tints[rock.id % 5];
  // Subtracting the rock's own point measures height within that boulder, so each is lighter on
  // top and darker below. It has to use the same warped wy that chose the cell.
  const float form =
      clamp01(0.6f - (wy / 80.f - rock.py) * 0.7f + 0.3f * fbm(x / 30.f, y / 30.f, 3, seed + 1));
  const Cell polyp = voronoi(x / 9.f, y / 8.f, seed + 2, 0.9f);
  const float dot = 1.f - smooth(0.15f, 0.5f, polyp.f1);
  Rgb col = tint * (0.5f + 0.55f * form) * (0.85f + 0.25f * dot);
  col = mix(col * 0.7f, col, smooth(0.f, 0.2f, rock.edge));
  // Haze goes on last and is stronger on the far shelf, 68 against 42 percent, which pushes it
  // back.
  return mix(col, haze, layer == 0 ? 0.68f : 0.42f);
}

Rgb sandColour(float x, float y) {
  // Noise bends the sine so the sand ridges wander, and the y term slants them.
  const float ripple = std::sin((x + 60.f * fbm(x / 200.f, y / 60.f, 3, 509)) / 13.f + y / 40.f);
  const Rgb sand = mix(hex(0xB8A884), hex(0xE2D2A6), 0.5f + 0.3f * ripple) *
                   (0.9f + 0.15f * fbm(x / 4.f, y / 4.f, 2, 510));
  const float wx = x + 25.f * noise(x / 90.f, y / 40.f, 512),
              wy = y + 12.f * noise(x / 70.f, y / 30.f, 513);
  const Cell cell = voronoi(wx / 55.f, wy / 22.f, 511, 0.9f);
  const float caustic = 1.f - smooth(0.f, 0.18f, cell.f2 - cell.f1);
  // The blue tint grows from 20 percent at the sand's upper part to 55 percent at the bottom edge,
  // and the light net is added on top so it isn't dulled.
  return mix(sand, hex(0x6AA8B8), 0.35f * smooth(1000.f, 1200.f, y) + 0.2f) +
         hex(0xF0FFF0) * (0.13f * caustic);
}

// Draws one limb and then calls itself from its far end with shorter, thinner limbs until depth
// reaches 0. An angle of 0 points straight up. Starting at depth 4 gives five levels, from 31
// limbs if all forks have two children to 121 if all have three.
void branch(Canvas& c, Vec a, float angle, float len, float width, int depth, Rgb colour,
            Rng& rng) {
  const Vec b = a + Vec{std::sin(angle), -std::cos(angle)} * len;
  // Limbs grow paler toward the ends: the factor is 1.08 at depth 4 and 1.4 at depth 0.
  const Rgb tip = colour * (1.f + 0.08f * static_cast<float>(5 - depth));
  c.shape(
      std::min(a.x, b.x) - width - 1, std::min(a.y, b.y) - width - 1,
      std::max(a.x, b.x) + width + 1, std::max(a.y, b.y) + width + 1,
      [&](Vec p) { return sdCapsule(p, a, b, width, width * 0.75f); },
      [&](Vec p, float d) {
        const Vec axis = b - a;
        // The cross product divided by the length gives the signed distance from the limb's axis.
        // On an upright limb it is positive to the left, which becomes the lighter side. The max
        // avoids dividing by zero on a limb of no length.
        const float across =
            ((p.x - a.x) * axis.y - (p.y - a.y) * axis.x) / std::max(length(axis), 1e-3f);
        return tip * (0.75f + 0.35f * clamp01(0.5f + across / (width * 2.f))) *
               (d > -0.8f ? 0.8f : 1.f);
      });
  if (depth == 0) {
    c.disc(b, width * 0.9f, colour * 1.35f);
    return;
  }
  const int kids = rng.chance(0.3f) ? 3 : 2;
  // Children start at 0.75 of the width, exactly where the parent's capsule ends, so the joints
  // show no step.
  for (int k = 0; k < kids; ++k)
    branch(c, b, angle + rng.range(-0.7f, 0.7f), len * rng.range(0.62f, 0.85f), width * 0.75f,
           depth - 1, colour, rng);
}

// Like branch, but it forks in two at all levels and sends one child to each side, so the fan
// spreads instead of clumping. Depth 6 gives 127 strokes, and the line width falls with depth.
void seaFan(Canvas& c, Vec a, float angle, float len, int depth, Rgb colour, Rng& rng) {
  const Vec b = a + Vec{std::sin(angle), -std::cos(angle)} * len;
  c.stroke(a, b, 0.6f + 0.5f * static_cast<float>(depth), 0.5f + 0.45f * static_cast<float>(depth),
           colour);
  if (depth == 0) return;
  for (int k = 0; k < 2; ++k)
    seaFan(c, b, angle + (k ? 1.f : -1.f) * rng.range(0.15f, 0.45f), len * rng.range(0.72f, 0.9f),
           depth - 1, colour * rng.range(0.95f, 1.08f), rng);
}

void brainCoral(Canvas& c, Vec at, float r, Rgb colour, uint32_t seed) {
  c.shape(
      at.x - r - 2, at.y - r * 0.7f - 2, at.x + r + 2, at.y + 2,
      [&](Vec p) { return std::max(sdEllipse(p - at, r, r * 0.7f), p.y - at.y); },
      [&](Vec p, float) {
        const Vec q = (p - at) * (1.f / r);
        // Grooves follow the lines where the noise crosses zero. Scaling the lookup by r gives
        // large and small corals about the same number of folds.
        const float maze = std::fabs(noise(p.x / (r * 0.09f), p.y / (r * 0.07f), seed));
        const float light = clamp01(0.7f - q.y * 0.5f + q.x * 0.3f - length(q) * 0.4f);
        return colour * ((0.55f + 0.6f * light) * (0.7f + 0.3f * smooth(0.05f, 0.25f, maze)));
      });
}

void sponge(Canvas& c, Vec base, float h, float w, float lean, Rgb colour) {
  // Lean is sideways shift per unit of height, so a taller sponge with the same lean moves its
  // mouth further over.
  const Vec top = base + Vec{lean * h, -h};
  c.stroke(base, top, w * 0.8f, w, colour * 0.85f);
  c.shape(
      top.x - w - 2, top.y - w * 0.5f - 2, top.x + w + 2, top.y + w * 0.5f + 2,
      [&](Vec p) { return sdEllipse(p - top, w * 0.85f, w * 0.32f); },
      [&](Vec, float d) { return d < -2.5f ? hex(0x1A2030) : colour * 1.2f; });
}

// Joins 22 short strokes into a swaying stem. The sideways offset is multiplied by t, so the root
// stays at base while the tip swings most and drifts to the right.
void kelp(Canvas& c, Vec base, float h, float phase, Rgb colour) {
  Vec prev = base;
  const int steps = 22;
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const Vec p = base + Vec{std::sin(t * 5.f + phase) * 18.f * t + t * 30.f, -h * t};
    // The width pulses to suggest leaves yet can't fall below 0.96 pixels, so the stem never
    // breaks.
    const float w = 6.f * (1.f - t * 0.6f) * (0.7f + 0.3f * std::sin(t * 23.f + phase));
    c.stroke(prev, p, w, w, colour * (0.85f + 0.25f * std::sin(t * 9.f + phase)));
    prev = p;
  }
}

// Styles are filled in by position, so reordering these fields would silently change the existing
// tables.
struct FishStyle {
  Rgb body, belly, accent;
  int pattern;  // 0 plain, 1 bands, 2 stripes along, 3 spots
  float tall;   // height relative to length
};

void fish(Canvas& c, Vec at, float len, float facing, const FishStyle& st) {
  const float h = len * st.tall;
  // Flips x by facing, 1 or -1, so the body, fins, pattern and eye are described once with the
  // head at positive x. The drawing box is symmetric about the fish and fits both directions.
  auto local = [&](Vec p) { return Vec{(p.x - at.x) * facing, p.y - at.y}; };  // +x toward the head
  c.shape(
      at.x - len * 0.75f, at.y - h * 1.1f, at.x + len * 0.75f, at.y + h * 1.1f,
      [&](Vec p) {
        const Vec q = local(p);
        const float body = sdEllipse(q, len * 0.5f, h * 0.5f);
        // Forked tail behind the body.
        const float tx = -q.x - len * 0.42f;
        float tail = 1e3f;
        // The tail starts at 0.42 of the length behind the centre, inside the body's 0.5, so the
        // two overlap and join. The extra term past 0.17 cuts the fork, deepest at the midline.
        if (tx > 0 && tx < len * 0.25f)
          tail = std::fabs(q.y) - (h * 0.12f + tx * 1.5f * st.tall) +
                 (tx > len * 0.17f ? (tx - len * 0.17f) * 4.f * (1.f - std::fabs(q.y) / h) : 0.f);
        // A dorsal fin riding the back, swept toward the tail.
        const float fin = std::max(
            sdEllipse(rotate(q - Vec{-len * 0.08f, -h * 0.42f}, 0.35f), len * 0.3f, h * 0.28f),
            q.y + h * 0.3f);
        return std::min({body, std::max(tail, -len), fin});
      },
      [&](Vec p, float d) {
        const Vec q = local(p);
        Rgb col = mix(st.body, st.belly, smooth(-h * 0.2f, h * 0.45f, q.y));
        switch (st.pattern) {
          case 1:
            // Adding 10.2 keeps the value positive across the drawing box, roughly 7.8 to 12.6,
            // because fmod would give negative remainders behind the centre.
            if (std::fabs(std::fmod(q.x / len * 3.2f + 10.2f, 1.f) - 0.5f) < 0.1f) col = st.accent;
            break;
          case 2:
            // The 10.5 puts a stripe exactly on the midline, where the remainder is 0.5. The
            // length limit keeps stripes off the tail.
            if (std::fabs(std::fmod(q.y / h * 2.5f + 10.5f, 1.f) - 0.5f) < 0.13f &&
                std::fabs(q.x) < len * 0.42f)
              col = st.accent;
            break;
          case 3:
            if (noise(q.x / (len * 0.07f), q.y / (len * 0.07f), 520) > 0.35f) col = st.accent;
            break;
          default:
            break;
        }
        if (q.x < -len * 0.42f || q.y < -h * 0.5f) col = mix(col, st.accent, 0.6f);  // fins
        col = col * (0.8f + 0.35f * smooth(h * 0.3f, -h * 0.5f, q.y));
        // Eye with a catchlight.
        const float eye = length(q - Vec{len * 0.3f, -h * 0.08f});
        // Tests run from the pupil outward: dark within 0.055 of the length, then a pale ring to
        // 0.075. The white catchlight appears only in the upper part of the pupil.
        if (eye < len * 0.055f)
          col = eye < len * 0.02f && q.y < -h * 0.1f ? Rgb{1, 1, 1} : hex(0x101018);
        else if (eye < len * 0.075f)
          col = Rgb{0.95f, 0.95f, 0.9f};
        return d > -0.9f ? col * 0.6f : col;
      });
}

}  // namespace

void paintCoralReef(Canvas& c) {
  c.fill([](float x, float y, Rgb) {
    // Tested from nearest to farthest and returning at the first match, so sand hides the shelves
    // and the near shelf hides the far one.
    if (y >= sandTop(x)) return sandColour(x, y);
    if (y >= shelfTop(1, x)) return shelfColour(1, x, y);
    if (y >= shelfTop(0, x)) return shelfColour(0, x, y);
    return waterColour(x, y);
  });

  Rng rng(59);
  // A school of small silver-blue fish sweeping in an arc through the open water.
  for (int i = 0; i < 90; ++i) {
    const float t = rng.uniform();
    // The same t sets both coordinates, which makes the arc: the ends sit near y = 380 and the
    // middle, at x = 700, near 210, before the random scatter.
    const Vec at{250.f + t * 900.f + rng.range(-60.f, 60.f),
                 380.f - 170.f * std::sin(t * kPi) + rng.range(-70.f, 70.f)};
    fish(c, at, rng.range(22.f, 32.f), 1.f,
         {hex(0x5A8CC8), hex(0xD8ECF4), hex(0x2A4E88), 2, 0.33f});
  }

  // Rising bubbles.
  for (int col = 0; col < 5; ++col) {
    float x = rng.range(100.f, 1700.f);
    // Climbs from near the sand to the surface. Since x carries over between bubbles, the column
    // wanders instead of scattering.
    for (float y = rng.range(900.f, 1050.f); y > 40.f; y -= rng.range(25.f, 60.f)) {
      x += rng.range(-6.f, 6.f);
      const float r = rng.range(3.f, 9.f);
      c.shape(
          x - r - 1, y - r - 1, x + r + 1, y + r + 1,
          [&](Vec p) {
            return length(p - Vec{x, y}) - r;
          },
          [&](Vec p, float d) {
            const float hl = length(p - Vec{x - r * 0.35f, y - r * 0.35f});
            return hl < r * 0.3f ? Rgb{1, 1, 1} : d > -1.2f ? hex(0xD8FAFF) : hex(0x9ADCEC);
          },
          0.55f);
    }
  }

  // Kelp at the back of the reef, corals in front of it.
  for (int i = 0; i < 26; ++i) {
    // Kelp grows on the left or right side only, leaving the middle open for the fish.
    const float x = rng.chance(0.5f) ? rng.range(-20.f, 520.f) : rng.range(1300.f, 1820.f);
    // Rooted 30 pixels below the sand's edge so the stem doesn't appear to float on it.
    kelp(c, {x, sandTop(x) + 30.f}, rng.range(350.f, 700.f), rng.range(0.f, 6.f),
         mix(hex(0x3E8A3A), hex(0x8AA43A), rng.uniform()));
  }
  for (int i = 0; i < 7; ++i) {
    const float x = rng.range(80.f, 1720.f);
    seaFan(c, {x, sandTop(x) + 10.f}, rng.range(-0.3f, 0.3f), rng.range(55.f, 80.f), 6,
           i % 2 ? hex(0xA83E8A) : hex(0xD8604A), rng);
  }
  const Rgb coralColours[] = {hex(0xF08A3A), hex(0xE85A7A), hex(0xF2C040), hex(0xB85AD0),
                              hex(0xF06A50)};
  for (int i = 0; i < 40; ++i) {
    const float x = rng.range(-30.f, 1830.f);
    const float ground = sandTop(x) + rng.range(10.f, 150.f);
    // Cases 2 and 3 both fall to default, so branching corals turn up about twice as often as
    // brain corals or sponge clusters.
    switch (rng.below(4)) {
      case 0:
        brainCoral(c, {x, ground}, rng.range(45.f, 95.f), i % 2 ? hex(0xD8B060) : hex(0x9ABA5A),
                   rng.next());
        break;
      case 1:
        for (int k = 0; k < 4; ++k)
          sponge(c, {x + static_cast<float>(k) * 16.f, ground}, rng.range(50.f, 120.f),
                 rng.range(9.f, 14.f), rng.range(-0.2f, 0.2f),
                 i % 2 ? hex(0x8A5AC0) : hex(0xE0884A));
        break;
      default:
        branch(c, {x, ground}, rng.range(-0.3f, 0.3f), rng.range(30.f, 50.f), rng.range(6.f, 9.f),
               4, coralColours[rng.below(5)], rng);
        break;
    }
  }

  // Bigger reef fish.
  const FishStyle styles[] = {
      {hex(0xF4D020), hex(0xFFE870), hex(0xE0A010), 0, 0.6f},   // yellow tang
      {hex(0xF07820), hex(0xF8A050), hex(0xF8F4F0), 1, 0.45f},  // clownfish
      {hex(0x2A58C8), hex(0x4A88E8), hex(0xF2D030), 0, 0.55f},  // blue tang
      {hex(0xE8E0C8), hex(0xF4F0E0), hex(0x202028), 1, 0.85f},  // angelfish
      {hex(0x3AB89A), hex(0x8AE0C0), hex(0xE86AA0), 3, 0.42f},  // parrotfish
      {hex(0xD83A4A), hex(0xF08878), hex(0xF8E0A0), 2, 0.4f},   // squirrelfish
  };
  const Vec spots[] = {{1450.f, 300.f}, {1250.f, 520.f}, {1600.f, 620.f}, {620.f, 700.f},
                       {300.f, 560.f},  {900.f, 640.f},  {1120.f, 250.f}, {1700.f, 180.f},
                       {150.f, 250.f},  {820.f, 860.f},  {1400.f, 800.f}, {450.f, 900.f},
                       {1000.f, 420.f}, {600.f, 180.f}};
  // The 14 places cycle through the 6 styles, so place 6 reuses the first. Either list can grow
  // without changing the loop.
  for (size_t i = 0; i < std::size(spots); ++i) {
    const FishStyle& st = styles[i % std::size(styles)];
    // Places 0, 3, 6, 9 and 12 face left. As 6 is a multiple of 3, the first and fourth styles
    // always do.
    fish(c, spots[i], rng.range(70.f, 120.f), i % 3 == 0 ? -1.f : 1.f, st);
  }
}

}  // namespace painter
