// A stained-glass window: a large rose of ringed tiles, quarter roses in the
// corners, a field of irregular Voronoi glass between them and a tiled border,
// all joined by rounded lead cames and lit from behind.
#include "paint.hpp"

namespace painter {
namespace {

constexpr Vec kRose{900.f, 600.f};
constexpr float kRoseRadius = 515.f;
constexpr float kCornerRadius = 300.f;
constexpr float kBorder = 42.f;

struct Tile {
  uint32_t id = 0;
  Rgb colour;
  float edge = 1e9f;     // distance to the nearest lead line, in pixels
  float lead = 3.5f;     // half width of that line
  float grainAngle = 0;  // direction of the streaks in the glass
  float vein = 1e9f;     // distance to a painted line, if the tile has one
};

Rgb jitter(Rgb c, uint32_t id, float amount) {
  const float a = static_cast<float>(id & 255) / 255.f - 0.5f;
  const float b = static_cast<float>((id >> 8) & 255) / 255.f - 0.5f;
  return Rgb{c.r * (1.f + amount * a), c.g * (1.f + amount * b),
             c.b * (1.f + amount * (a - b) * 0.5f)};
}

// A rose of concentric rings split into segments; ring radii and colours per ring.
Tile polarTile(Vec p, Vec centre, const std::vector<float>& radii, const std::vector<int>& counts,
               const std::vector<std::vector<Rgb>>& colours, uint32_t seed, float scallop) {
  Tile t;
  const Vec q = p - centre;
  const float angle = std::atan2(q.y, q.x) + kPi;
  const float trueR = length(q);
  // Scalloped rings, like the petals of a rose window; the outer rim stays round.
  const float r = trueR + scallop * std::cos(angle * 20.f) *
                              smooth(radii.back() - 10.f, radii.back() - 60.f, trueR) *
                              smooth(20.f, 80.f, trueR);
  size_t ring = 0;
  while (ring + 1 < radii.size() && r > radii[ring + 1])
    ++ring;
  const float inner = radii[ring], outer = ring + 1 < radii.size() ? radii[ring + 1] : 1e9f;
  t.edge = std::min(r - inner, outer - r);
  t.lead = ring + 2 == radii.size() && r > outer - 40.f ? 6.f : 3.5f;
  if (ring + 2 == radii.size() && outer - r < r - inner) t.lead = 6.f;
  const int n = counts[ring];
  if (n > 1) {
    // Alternate rings are offset by half a segment, like courses of bricks.
    const float step = 2.f * kPi / static_cast<float>(n);
    const float offset = (ring % 2) ? step * 0.5f : 0.f;
    const float a = angle + offset;
    const int seg = static_cast<int>(std::floor(a / step));
    const float within = a - static_cast<float>(seg) * step;
    t.edge = std::min(t.edge, std::min(within, step - within) * r);
    const auto& palette = colours[ring];
    t.id = hash2i(static_cast<int>(ring), seg % n, seed);
    t.colour = jitter(palette[static_cast<size_t>(seg % n) % palette.size()], t.id, 0.25f);
    t.grainAngle = angle;
    // A painted leaf with its midrib in each tile of the outer rings.
    if (ring >= 2 && outer < 1e8f) {
      const Vec local{(within - step * 0.5f) * r, r - (inner + outer) * 0.5f};
      const float h = (outer - inner) * 0.36f, w = step * r * 0.22f;
      const float ly = local.y / h;
      if (std::fabs(ly) < 1.f) {
        const float half = w * (1.f - ly * ly);
        t.vein = std::min(std::fabs(std::fabs(local.x) - half),
                          std::fabs(ly) < 0.85f ? std::fabs(local.x) : 1e9f);
      } else {
        t.vein = length(Vec{local.x, (std::fabs(local.y) - h)});
      }
    }
  } else {
    t.id = hash2i(static_cast<int>(ring), 0, seed);
    t.colour = colours[ring][0];
    t.grainAngle = 0.3f;
    // Sun rays painted on the centre disc.
    const float ray =
        std::fabs(std::fmod(angle * 16.f / (2.f * kPi), 1.f) - 0.5f) * (2.f * kPi / 16.f) * r;
    if (r > 18.f) t.vein = ray;
  }
  return t;
}

Tile tileAt(Vec p) {
  // Border of small oblong tiles.
  const float inset = std::min({p.x, 1800.f - p.x, p.y, 1200.f - p.y});
  if (inset < kBorder) {
    Tile t;
    const bool horizontal = std::min(p.y, 1200.f - p.y) < std::min(p.x, 1800.f - p.x);
    const float along = horizontal ? p.x : p.y;
    const float len = 75.f;
    const int seg = static_cast<int>(std::floor(along / len));
    const float within = along - static_cast<float>(seg) * len;
    const float diagonal = std::fabs(
        std::fabs(horizontal ? std::min(p.x, 1800.f - p.x) : std::min(p.y, 1200.f - p.y)) - inset);
    t.edge = std::min({within, len - within, kBorder - inset, inset + 3.f, diagonal * 0.7071f});
    t.lead = (kBorder - inset) < 8.f ? 5.f : 3.5f;
    t.id = hash2i(seg, horizontal ? 1 : 2, 71);
    t.colour = jitter(seg % 2 ? hex(0xB0202C) : hex(0xE8A628), t.id, 0.2f);
    t.grainAngle = horizontal ? 0.f : kPi * 0.5f;
    const float dot = length(Vec{within - len * 0.5f, kBorder * 0.5f - inset});
    t.vein = std::fabs(dot - 9.f);
    return t;
  }

  static const std::vector<float> roseRadii{0.f, 72.f, 150.f, 232.f, 318.f, 410.f, kRoseRadius};
  static const std::vector<int> roseCounts{1, 10, 20, 24, 32, 40, 1};
  static const std::vector<std::vector<Rgb>> roseColours{
      {hex(0xF7C234)},
      {hex(0xC0262F), hex(0xE4572E)},
      {hex(0x2446A8), hex(0x2F9CC0), hex(0x2446A8), hex(0x6E3FA8)},
      {hex(0x2E8B4F), hex(0xF0B030), hex(0x2E8B4F), hex(0x7DB83A)},
      {hex(0x7A3CA6), hex(0xD8487A), hex(0xF08A3C), hex(0xD8487A)},
      {hex(0x1E3E96), hex(0x1E3E96), hex(0xF2C040), hex(0x2A8FB8), hex(0x2A8FB8), hex(0xC83040)},
      {hex(0x000000)}};
  if (length(p - kRose) < kRoseRadius)
    return polarTile(p, kRose, roseRadii, roseCounts, roseColours, 61, 9.f);

  static const std::vector<float> cornerRadii{0.f, 80.f, 175.f, kCornerRadius};
  static const std::vector<int> cornerCounts{1, 8, 16, 1};
  static const std::vector<std::vector<Rgb>> cornerColours{
      {hex(0xF4D06A)},
      {hex(0xE0702C), hex(0xB8262E)},
      {hex(0xF0A838), hex(0x8E3E9E), hex(0xD8502C)},
      {hex(0)}};
  for (const Vec corner : {Vec{0, 0}, Vec{1800, 0}, Vec{0, 1200}, Vec{1800, 1200}})
    if (length(p - corner) < kCornerRadius) {
      Tile t = polarTile(p, corner, cornerRadii, cornerCounts, cornerColours,
                         67 + static_cast<uint32_t>(corner.x + corner.y), 0.f);
      t.edge = std::min(t.edge, kCornerRadius - length(p - corner));
      if (kCornerRadius - length(p - corner) < 10.f) t.lead = 6.f;
      return t;
    }

  // The field between: irregular Voronoi glass, cool at the top, green below, with warm jewels.
  Tile t;
  constexpr float kCell = 78.f;
  const Cell cell = voronoi(p.x / kCell, p.y / kCell, 53, 0.85f);
  t.id = cell.id;
  t.edge = cell.edge * kCell;
  // The rose's own outer lead and the corner roses' rims bound the field too.
  t.edge = std::min(t.edge, length(p - kRose) - kRoseRadius);
  if (length(p - kRose) - kRoseRadius < 10.f) t.lead = 6.f;
  for (const Vec corner : {Vec{0, 0}, Vec{1800, 0}, Vec{0, 1200}, Vec{1800, 1200}})
    t.edge = std::min(t.edge, length(p - corner) - kCornerRadius);
  const float v = (cell.py * kCell) / 1200.f, u = (cell.px * kCell) / 1800.f;
  const float pick = static_cast<float>((cell.id >> 12) & 1023) / 1023.f;
  Rgb c = ramp({hex(0x203C8C), hex(0x2C6EB0), hex(0x2A8C9C), hex(0x2E8A5A), hex(0x4A7A2E)}, v);
  c = mix(c, u < 0.5f ? hex(0x3A2C8E) : hex(0x1F7A8A), 0.35f * std::fabs(u - 0.5f) * 2.f);
  if (pick < 0.12f)
    c = hex(0xE8A030);
  else if (pick < 0.2f)
    c = hex(0xB8283A);
  else if (pick < 0.26f)
    c = hex(0xD8D0B0);
  t.colour = jitter(c, cell.id, 0.35f);
  t.grainAngle = static_cast<float>(cell.id & 1023) / 1023.f * kPi;
  return t;
}

}  // namespace

void paintStainedGlass(Canvas& c) {
  c.fill([](float x, float y, Rgb) {
    const Vec p{x, y};
    const Tile t = tileAt(p);
    // Light shining through: brightest toward the upper middle, varying tile to tile.
    const float sunlight = 0.5f + 0.6f * std::exp(-length(p - Vec{820.f, 380.f}) / 650.f);
    const float tileLight = 0.85f + 0.3f * static_cast<float>((t.id >> 20) & 255) / 255.f;
    const Vec g = rotate(p, -t.grainAngle);
    const float streak = fbm(g.x / 45.f, g.y / 5.f, 4, 201 + (t.id & 7));
    const float mottle = fbm(x / 22.f, y / 22.f, 3, 202);
    Rgb glass =
        saturate(t.colour, 0.82f) * (sunlight * tileLight * (1.f + 0.16f * streak + 0.1f * mottle));
    // Seeds (tiny trapped bubbles) sparkle here and there.
    const Cell bubble = voronoi(x / 7.f, y / 7.f, 203, 0.9f);
    if ((bubble.id & 15) == 0)
      glass = glass + Rgb{1, 1, 1} * (0.15f * (1.f - smooth(0.05f, 0.16f, bubble.f1)));
    // Glass darkens toward its lead, where it sits in the channel.
    glass = glass * (0.72f + 0.28f * smooth(0.f, 16.f, t.edge));
    // Hand-painted grisaille lines.
    glass = mix(glass, glass * 0.25f, (1.f - smooth(0.8f, 2.2f, t.vein)) * 0.8f);
    // A soft gleam across the whole pane.
    glass = glass + hex(0xFFF2D0) *
                        (0.08f * smooth(0.55f, 0.9f, noise(x / 260.f + y / 400.f, y / 900.f, 204)));

    // Rounded lead came: bright crest, dark flanks.
    const float w = t.lead;
    if (t.edge < w + 0.8f) {
      const float s = clamp01(t.edge / w);
      const float crest = std::sqrt(std::max(0.f, 1.f - s * s));
      Rgb lead = mix(hex(0x141210), hex(0x6A6258), crest * crest * 0.8f);
      lead = lead * (0.9f + 0.2f * fbm(x / 6.f, y / 6.f, 2, 205));
      return mix(lead, glass, smooth(w - 0.6f, w + 0.6f, t.edge));
    }
    return glass;
  });
}

}  // namespace painter
