// A flower garden in the evening: a flagstone path winding away between beds of
// daisies, tulips, lavender, poppies, roses and marigolds, toward a line of trees
// under a golden sky. Everything below the horizon is laid out in perspective.
#include "paint.hpp"

namespace painter {
namespace {

constexpr float kHorizon = 330.f;
// Height of the ground in rows, 870, from the horizon to the bottom edge at 1200.
constexpr float kGround = 1200.f - kHorizon;

// Scale of the ground at a screen row: 1 at the bottom edge, 0 at the horizon.
float depthScale(float y) {
  // The floor of 0.001 keeps worldX and worldZ from dividing by zero on the horizon row. Row 765
  // gives 0.5, and rows past the bottom edge give slightly more than 1.
  return std::max((y - kHorizon) / kGround, 1e-3f);
}
// World units equal pixels at the bottom edge, measured from the middle column 900. Column 1000 is
// 100 units to the right there, but 200 units halfway up, where s is 0.5.
float worldX(float x, float s) {
  return (x - 900.f) / s;
}
// Depth is inverse to scale: 900 at the bottom edge, 1800 where s is 0.5.
float worldZ(float s) {
  return 900.f / s;
}
// Sideways position of the path in the same units as worldX, about 113 at z = 900. The last term
// grows with z, so that distant bends stay visible although perspective shrinks them.
float pathCentre(float z) {
  return 260.f * std::sin(z / 700.f + 0.9f) - 120.f + 0.06f * z * std::sin(z / 2300.f);
}
// In world units, so the path narrows by itself: 340 pixels wide at the bottom edge, 170 where s
// is 0.5. Both the ground colour and the planting loop depend on it.
constexpr float kPathHalf = 170.f;

Rgb skyColour(float x, float y) {
  const float t = clamp01(y / kHorizon);
  Rgb sky = ramp({hex(0x6C8CC0), hex(0xB8A8C8), hex(0xF2C49A), hex(0xFFDCA0)}, t);
  sky = sky + hex(0xFFD080) * (0.35f * std::exp(-length(Vec{x, y} - Vec{260.f, 250.f}) / 220.f));
  const float qx = x / 380.f, qy = y / 80.f;
  const float d = fbm(qx + 0.6f * fbm(qx * 0.7f, qy, 3, 401), qy, 6, 402) + 0.1f;
  const float cover = smooth(0.f, 0.3f, d);
  // Compares the cloud density with a sample 19 pixels right and 16 down, so cloud that thins in
  // that direction is brighter. The warp must match the one in d, and the 0.1 subtracted cancels
  // the 0.1 that d carries.
  const float lit = clamp01(
      0.5f +
      (d - fbm(qx + 0.6f * fbm(qx * 0.7f, qy, 3, 401) + 0.05f, qy + 0.2f, 6, 402) - 0.1f) * 4.f);
  return mix(sky, mix(hex(0xC0909A), hex(0xFFE6C0), lit), cover * 0.85f);
}

// Distant trees (rounded crowns, the odd tall poplar) and a clipped hedge along the horizon.
float crownRow(float x, float period, float offset, uint32_t seed) {
  // The hash is taken from the cell number, so all columns of one crown agree on its height and on
  // whether it is a tall one.
  const float cell = std::floor(x / period + offset);
  const float within = x / period + offset - cell - 0.5f;
  const float h = hashf(static_cast<int>(cell), 0, seed);
  const float tall = h < 0.15f ? 80.f : 0.f;
  // At a cell's edge within is 0.5 and the root is still about 0.32, so neighbouring crowns join
  // without gaps down to the base. The extra 80 rows of a tall tree taper to a tenth there, which
  // makes it pointed.
  return std::sqrt(std::max(0.f, 1.f - within * within * 3.6f)) *
         (25.f + 35.f * h + tall * (1.f - std::fabs(within) * 1.8f));
}
float treeTop(float x) {
  // The second row has another period and a shift, so its crowns fall across the gaps of the
  // first. Heights are subtracted below because smaller rows are higher.
  const float crown = std::max(crownRow(x, 64.f, 0.f, 411), crownRow(x, 91.f, 0.37f, 416) - 12.f);
  return 285.f - 50.f * (0.5f + 0.5f * fbm(x / 200.f, 3.f, 3, 412)) - crown;
}

Rgb treeColour(float x, float y) {
  const float n = fbm(x / 14.f, y / 11.f, 4, 413);
  const float lit = clamp01(0.5f + (n - fbm(x / 14.f + 0.25f, y / 11.f + 0.25f, 4, 413)) * 3.f);
  const Rgb base = mix(hex(0x2E4A2C), hex(0x55602A), 0.5f + 0.5f * noise(x / 60.f, y / 60.f, 414));
  Rgb c = mix(base * 0.55f, base * 1.35f + hex(0x704818) * 0.35f, lit) * (0.85f + 0.25f * n);
  c = mix(c, hex(0xC0A8A8), 0.22f * smooth(kHorizon, treeTop(x), y));  // haze
  // Replaces the tree colour and its haze on the last 26 rows. The subtracted term darkens the
  // hedge downward, by up to 0.52 at the horizon.
  if (y > kHorizon - 26.f) {                                           // hedge
    const float leaf = fbm(x / 4.f, y / 4.f, 3, 415);
    c = mix(hex(0x28422A), hex(0x5A7A3A), clamp01(0.55f + leaf - (y - kHorizon + 26.f) * 0.02f));
  }
  return c;
}

Rgb groundColour(float x, float y) {
  const float s = depthScale(y);
  const float wx = worldX(x, s), wz = worldZ(s);
  // Signed distance from the path's centreline in world units, not pixels.
  const float off = wx - pathCentre(wz);
  // Foliage: dense leafy green with blade streaks.
  const float blades = fbm(x / (8.f + 9.f * s), y / (16.f + 30.f * s), 2, 421);
  Rgb g = mix(hex(0x1E3A1E), hex(0x5A7E34), clamp01(0.45f + 0.6f * blades));
  // This noise uses world coordinates, so its patches shrink with distance like the beds do.
  g = g * (0.8f + 0.35f * fbm(wx / 300.f, wz / 300.f, 3, 422));
  // Far beds become flecks of colour.
  const Cell bed = voronoi(wx / 420.f, wz / 420.f, 431, 0.8f);
  // The second factor limits flecks to scales below 0.2, rows above 504, and brings them to full
  // strength at 0.06, where single flowers are too small to read.
  const float fleck = smooth(-0.1f, 0.35f, noise(x / 7.f, y / 3.f, 423)) * smooth(0.2f, 0.06f, s);
  const Rgb palette[] = {hex(0xF4F0E6), hex(0xD8323A), hex(0x8A6AC8),
                         hex(0xE8602A), hex(0xF08AB0), hex(0xF4A820)};
  g = mix(g, palette[bed.id % 6] * 0.9f, fleck * 0.85f);
  if (std::fabs(off) < kPathHalf + 20.f) {
    // Flagstones with moss and gravel in the joints.
    const Cell stone = voronoi(wx / 80.f, wz / 80.f, 441, 0.75f);
    // Turns the distance to the stone's border from cell units into pixels, so the joint is
    // blended over a few pixels at any depth. An edge of 0.1 at s = 0.5 is 4 pixels, which is
    // already pure rock.
    const float jointPx = stone.edge * 80.f * s;
    const float tone = static_cast<float>(stone.id & 255) / 255.f;
    Rgb rock = mix(hex(0x9C8C78), hex(0xC8B49A), tone) *
               (0.85f + 0.2f * fbm(wx / 12.f, wz / 12.f, 3, 442));
    rock = rock +
           hex(0xFFC080) * (0.15f * clamp01(0.5f + (stone.px * 80.f - wx) / 80.f));  // warm side
    const Rgb joint =
        mix(hex(0x3A4A28), hex(0x6A6048), noise(wx / 20.f, wz / 20.f, 443) * 0.5f + 0.5f);
    const Rgb path = mix(joint, rock, smooth(1.f, 2.5f + 2.f * s, jointPx));
    // A weight of 0 keeps the path and 1 the foliage. The noise varies along the path only and
    // frays its border.
    g = mix(path, g,
            smooth(kPathHalf - 10.f, kPathHalf + 15.f,
                   std::fabs(off) + 25.f * noise(wz / 40.f, 1.f, 444)));
  }
  // Evening light from the left, fading into the distance.
  return g * (0.9f + 0.2f * (1.f - x / 1800.f)) + hex(0xFFB060) * (0.05f * (1.f - s));
}

// An angle of 0 points straight up and a positive one leans right, as screen rows grow downward.
void leaf(Canvas& c, Vec base, float angle, float len, float width, Rgb colour) {
  const Vec tip = base + Vec{std::sin(angle), -std::cos(angle)} * len;
  const Vec mid = (base + tip) * 0.5f;
  const Vec axis = (tip - base) * (1.f / std::max(len, 1e-3f));
  c.shape(
      std::min(base.x, tip.x) - width - 1, std::min(base.y, tip.y) - width - 1,
      std::max(base.x, tip.x) + width + 1, std::max(base.y, tip.y) + width + 1,
      [&](Vec p) {
        // Leaf coordinates: along runs from -1 at the base to 1 at the tip, across is the signed
        // pixel distance from the midrib.
        const Vec q = p - mid;
        const float along = dot(q, axis) / (len * 0.5f);
        const float across = q.x * -axis.y + q.y * axis.x;
        // A parabola gives the outline: full width in the middle, three quarters of it at along =
        // 0.5, nothing at the ends.
        const float half = width * std::max(0.f, 1.f - along * along);
        return std::max(std::fabs(across) - half, std::fabs(along) - 1.f);
      },
      [&](Vec p, float) {
        const Vec q = p - mid;
        const float across = q.x * -axis.y + q.y * axis.x;
        // For an upright leaf across equals q.x, so the right half is brighter, with a dark midrib
        // 1.2 pixels wide.
        return colour * (across > 0 ? 1.15f : 0.8f) * (std::fabs(across) < 0.6f ? 0.75f : 1.f);
      });
}

// Radial flower: petals is the number, squash flattens it for the view from above-ahead.
void rosette(Canvas& c, Vec at, float r, int petals, float roundness, Rgb petal, Rgb heart,
             float heartSize, float squash, float twist) {
  c.shape(
      at.x - r - 1, at.y - r * squash - 1, at.x + r + 1, at.y + r * squash + 1,
      [&](Vec p) {
        // Undoing the squash lets the rest work on a round flower; the result is scaled back so
        // the distance is in pixels again vertically.
        const Vec q{p.x - at.x, (p.y - at.y) / squash};
        const float a = std::atan2(q.y, q.x) + twist;
        // The absolute cosine peaks once per petal and closes without a seam for odd counts too. A
        // smaller exponent broadens the petals: halfway down the cosine, 0.25 gives 0.84 where 0.6
        // gives 0.66.
        const float k =
            std::pow(std::fabs(std::cos(a * static_cast<float>(petals) * 0.5f)), roundness);
        return (length(q) - r * (0.45f + 0.55f * k)) * squash;
      },
      [&](Vec p, float) {
        const Vec q{p.x - at.x, (p.y - at.y) / squash};
        const float rho = length(q) / r;
        if (rho < heartSize) {
          const float dots = noise(q.x / (r * 0.08f), q.y / (r * 0.08f), 451);
          return heart * (0.8f + 0.3f * dots) * (1.1f - rho / heartSize * 0.4f);
        }
        // The same angle and twist as in the outline, so the veins run along the petals.
        const float a = std::atan2(q.y, q.x) + twist;
        const float vein = std::fabs(std::cos(a * static_cast<float>(petals) * 0.5f));
        const Rgb col = petal * (0.7f + 0.3f * rho + 0.12f * vein);
        return col + hex(0xFFC080) *
                         (0.15f * clamp01(-q.x / r - q.y / r));  // evening light from upper left
      });
}

// Here at is the centre of the bloom, and the stem's foot lies 0.9 of size below it. Leaves, stem
// and bloom are painted in that order, so the bloom covers the stem's end.
void flower(Canvas& c, Vec at, float size, int kind, Rgb colour, Rng& rng) {
  const Rgb leafA = mix(hex(0x2C5A26), hex(0x5C8A32), rng.uniform());
  // Leaves first, fanning up from the base.
  const int leaves = kind == 2 ? 2 : 3;
  for (int i = 0; i < leaves; ++i)
    leaf(c, at + Vec{rng.range(-0.2f, 0.2f) * size, size * 0.9f}, rng.range(-1.1f, 1.1f),
         size * rng.range(0.8f, 1.3f), size * 0.22f, leafA * rng.range(0.75f, 1.1f));
  const Rgb stem = hex(0x3A6A2A);
  switch (kind) {
    case 0:  // daisy
      c.stroke(at + Vec{0, size * 0.9f}, at, size * 0.05f, size * 0.04f, stem);
      rosette(c, at, size * 0.55f, 13, 0.6f, colour, hex(0xF2B81E), 0.28f, 0.7f,
              rng.range(0.f, 1.f));
      break;
    case 1: {  // tulip
      c.stroke(at + Vec{0, size * 0.9f}, at, size * 0.06f, size * 0.05f, stem);
      const float w = size * 0.28f, h = size * 0.45f;
      c.shape(
          at.x - w - 1, at.y - h - 1, at.x + w + 1, at.y + h * 0.6f,
          [&](Vec p) {
            const Vec q = p - at;
            const float cup = sdEllipse(q + Vec{0, h * 0.1f}, w, h * 0.6f);
            // Zigzag for the rim. At q.x = 0 it is 0.4h and cuts the cup down to 0.3h above the
            // centre; at a third of w it is 0 and leaves a point of up to 0.7h. Adding 3 keeps
            // fmod's argument positive.
            const float tips = std::fabs(std::fmod(q.x / w * 1.5f + 3.f, 1.f) - 0.5f) * h * 0.8f;
            return std::max(cup, -q.y - h * 0.3f - (h * 0.4f - tips));
          },
          [&](Vec p, float) {
            const Vec q = p - at;
            const float shade =
                0.75f + 0.4f * clamp01(0.5f - q.x / w * 0.5f) + 0.15f * std::cos(q.x / w * 4.7f);
            return colour * shade;
          });
      break;
    }
    case 2: {  // lavender spike
      const float lean = rng.range(-0.25f, 0.25f);
      const Vec top = at + Vec{lean * size, -size * 0.5f};
      c.stroke(at + Vec{0, size * 0.9f}, top, size * 0.03f, size * 0.02f, stem);
      // Nine pairs of florets climb from the bloom point to the tip, shrinking from 1.1 to 0.6 of
      // the base radius.
      for (int i = 0; i < 9; ++i) {
        const float t = static_cast<float>(i) / 8.f;
        const Vec q = at + (top - at) * t + Vec{0, size * 0.1f * (1 - t)};
        const float r = size * 0.075f * (1.1f - 0.5f * t);
        c.disc(q + Vec{-r * 0.6f, 0}, r, colour * (0.8f + 0.3f * rng.uniform()));
        c.disc(q + Vec{r * 0.6f, -r * 0.3f}, r, colour * (0.95f + 0.3f * rng.uniform()));
      }
      break;
    }
    case 3:  // poppy
      c.stroke(at + Vec{0, size * 0.9f}, at, size * 0.04f, size * 0.03f, stem);
      rosette(c, at, size * 0.5f, 4, 0.25f, colour, hex(0x1C1418), 0.2f, 0.75f,
              rng.range(0.f, 1.f));
      break;
    case 4: {  // rose: a round bloom with a spiral of petal edges
      const float r = size * 0.36f;
      c.shape(
          at.x - r - 1, at.y - r - 1, at.x + r + 1, at.y + r + 1,
          [&](Vec p) {
            return length(p - at) -
                   r * (1.f + 0.06f * std::cos(std::atan2(p.y - at.y, p.x - at.x) * 7.f));
          },
          [&](Vec p, float) {
            const Vec q = (p - at) * (1.f / r);
            const float a = std::atan2(q.y, q.x);
            // One turn of the angle shifts the phase by exactly 1, so the jump of atan2 vanishes
            // in fmod and the rings join into a spiral. Adding 10 keeps the argument positive.
            const float spiral = std::fmod(length(q) * 3.2f + a / (2.f * kPi) + 10.f, 1.f);
            const float light = clamp01(0.6f - q.x * 0.4f - q.y * 0.4f);
            return colour * ((0.65f + 0.5f * light) * (0.8f + 0.2f * smooth(0.f, 0.3f, spiral)));
          });
      break;
    }
    default: {  // marigold pompom
      const float r = size * 0.3f;
      // Drawn once per flower, so all its pixels share one ruffle pattern.
      const auto seed = rng.next();
      c.shape(
          at.x - r * 1.3f, at.y - r * 1.3f, at.x + r * 1.3f, at.y + r * 1.3f,
          [&](Vec p) {
            const float a = std::atan2(p.y - at.y, p.x - at.x);
            return length(p - at) - r * (1.f + 0.15f * std::fabs(std::sin(a * 9.f)));
          },
          [&](Vec p, float) {
            const Vec q = (p - at) * (1.f / r);
            const float ruffle = fbm(q.x * 3.f, q.y * 3.f, 3, seed);
            return colour * (0.75f + 0.3f * ruffle + 0.25f * clamp01(-q.x - q.y));
          });
      break;
    }
  }
}

}  // namespace

// The background is filled first, then flowers and butterflies are painted over it, each covering
// what came before.
void paintFlowerGarden(Canvas& c) {
  c.fill([](float x, float y, Rgb) {
    if (y >= kHorizon) return groundColour(x, y);
    const float top = treeTop(x);
    if (y < top - 1.f) return skyColour(x, y);
    const Rgb tree = treeColour(x, y);
    // Blends the one row at the tree line: with top at 250.4, row 250 is 0.6 tree.
    return y < top ? mix(skyColour(x, y), tree, y - top + 1.f) : tree;
  });

  struct BedStyle {
    int kind;
    Rgb colour;
  };
  // The planting loop picks with id % 10, so that number must match the length of this list.
  const BedStyle styles[] = {
      {0, hex(0xF6F2EA)}, {1, hex(0xD8283A)}, {2, hex(0x8866C8)}, {3, hex(0xE8502A)},
      {4, hex(0xF088A8)}, {5, hex(0xF4A020)}, {1, hex(0xF6D040)}, {0, hex(0xF4B0C8)},
      {4, hex(0xC8304A)}, {1, hex(0xF490B0)},
  };

  // Flowers painted far to near, on rows spaced by the ground's perspective.
  Rng rng(47);
  // Runs 40 rows past the bottom edge, so flowers rooted below the picture still show their heads.
  // The step at the end of the body shrinks with distance but never below 3.5 rows, which bounds
  // the number of far rows.
  for (float y = kHorizon + 0.035f * kGround; y < 1240.f;) {
    const float s = depthScale(y);
    const float wz = worldZ(s);
    for (float x = rng.range(-20.f, 0.f); x < 1820.f;
         x += std::max(4.f, rng.range(17.f, 34.f) * s)) {
      const float wx = worldX(x, s);
      // Keeps 195 units clear around the centreline, a little more than the path's half width, so
      // blooms don't crowd the stones.
      if (std::fabs(wx - pathCentre(wz)) < kPathHalf + 25.f) continue;
      // The same cells and seed as in groundColour, so planted beds and distant flecks share their
      // outlines.
      const Cell bed = voronoi(wx / 420.f, wz / 420.f, 431, 0.8f);
      if (bed.edge * 420.f < 40.f && rng.chance(0.7f)) continue;  // little gaps between beds
      const BedStyle& style = styles[bed.id % 10];
      const float size = 34.f * s * rng.range(0.75f, 1.25f) * (style.kind == 2 ? 1.3f : 1.f);
      const Rgb colour = style.colour * rng.range(0.85f, 1.1f);
      // The centre is raised by 0.6 of size, which puts the stem's foot 0.3 of size below row y.
      flower(c, {x + rng.range(-4.f, 4.f) * s, y - size * 0.6f}, size, style.kind, colour, rng);
    }
    y += std::max(3.5f, 18.f * s * rng.range(0.7f, 1.3f));
  }

  // Butterflies over the beds.
  Rng flies(53);
  for (int i = 0; i < 10; ++i) {
    const Vec at{flies.range(80.f, 1720.f), flies.range(520.f, 1100.f)};
    // Nearer butterflies are larger: a radius of about 8.5 at row 520 and 19 at row 1100.
    const float r = depthScale(at.y) * 16.f + 5.f;
    const Rgb wing = i % 3 == 0 ? hex(0xF4E8A0) : i % 3 == 1 ? hex(0xF08A30) : hex(0x7AB8F0);
    for (float side : {-1.f, 1.f}) {
      c.shape(
          at.x - r * 1.2f, at.y - r, at.x + r * 1.2f, at.y + r,
          [&](Vec p) {
            const Vec q = p - at;
            const float upper = sdEllipse(rotate(q - Vec{side * r * 0.5f, -r * 0.3f}, side * 0.5f),
                                          r * 0.55f, r * 0.4f);
            const float lower = sdEllipse(rotate(q - Vec{side * r * 0.4f, r * 0.35f}, -side * 0.4f),
                                          r * 0.35f, r * 0.28f);
            // The last term cuts each pair of wings off at the body's axis, so the two sides
            // mirror each other without overlapping.
            return std::max(std::min(upper, lower), -side * q.x);
          },
          [&](Vec, float d) { return d > -r * 0.1f ? hex(0x2A2018) : wing; });
    }
    c.stroke(at - Vec{0, r * 0.4f}, at + Vec{0, r * 0.5f}, r * 0.1f, r * 0.07f, hex(0x2A2018));
  }
}

}  // namespace painter
