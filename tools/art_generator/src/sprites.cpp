// Interface sprites, drawn at twice the design size (the game draws them at 2 pixels per unit),
// and their nine-slice borders in slices.json. Shapes the game tints are white; shadows are black
// with alpha; the board well and the table carry their own colours.
#include <cstdio>
#include <fstream>
#include <map>

#include "art.h"

namespace art {
namespace {

struct Border {
  int left = 0, bottom = 0, right = 0, top = 0;
};

// Fills an image from a per-pixel function of the pixel centre (x right, y down, in pixels).
template <typename F>
Image Draw(int w, int h, F colour) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.Set(x, y, colour(Vec2{x + 0.5, y + 0.5}));
  return image;
}

// A white shape whose alpha is the coverage of a rounded rectangle inset by `inset` pixels.
Image WhiteRoundRect(int w, int h, double radius, double inset = 0) {
  Vec2 centre{w / 2.0, h / 2.0}, half{w / 2.0 - inset, h / 2.0 - inset};
  return Draw(w, h, [&](Vec2 p) {
    return Color{1, 1, 1, Coverage(RoundRectDistance(p, centre, half, radius))};
  });
}

// A soft shadow: a rounded rectangle `pad` pixels inside the image, blurred, black with alpha.
Image Shadow(int w, int h, double pad, double radius, double sigma, float opacity) {
  Image image = Draw(w, h, [&](Vec2 p) {
    double d = RoundRectDistance(p, {w / 2.0, h / 2.0}, {w / 2.0 - pad, h / 2.0 - pad}, radius);
    return Color{0, 0, 0, Coverage(d)};
  });
  BlurAlpha(image, sigma);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.At(x, y)[3] *= opacity;
  return image;
}

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}
double Unit(uint32_t h) {
  return (h & 0xFFFFFF) / double(0x1000000);
}

// Smooth value noise in [-1, 1] on a lattice of `cell` pixels that repeats every `period` pixels
// horizontally.
double ValueNoise(double x, double y, int cell, int period, uint32_t seed) {
  const int wrap = period / cell;
  double fx = x / cell, fy = y / cell;
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  double tx = fx - ix, ty = fy - iy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto v = [&](int i, int j) {
    return Unit(Hash(static_cast<uint32_t>(((i % wrap) + wrap) % wrap), static_cast<uint32_t>(j),
                     seed)) *
               2 -
           1;
  };
  double top = v(ix, iy) * (1 - tx) + v(ix + 1, iy) * tx;
  double bottom = v(ix, iy + 1) * (1 - tx) + v(ix + 1, iy + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

}  // namespace

Image MakeTableBackground(int width, int height) {
  const Color top = Hex("#22495A"), bottom = Hex("#17313D");
  // Felt: gentle mottling, short fibres lying in every direction, and a fine grain that also
  // keeps the gradient from banding. Every term repeats with the image's width.
  std::vector<float> shade(static_cast<size_t>(width) * height, 0.0f);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double m = 0.010 * ValueNoise(x, y, 128, width, 1) + 0.006 * ValueNoise(x, y, 32, width, 2) +
                 0.004 * ValueNoise(x, y, 8, width, 3);
      double grain =
          (Unit(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 4)) - 0.5) * 0.012;
      shade[static_cast<size_t>(y) * width + x] = static_cast<float>(m + grain);
    }
  const int fibres = width * height / 90;
  for (int f = 0; f < fibres; ++f) {
    uint32_t h = static_cast<uint32_t>(f);
    double cx = Unit(Hash(h, 0, 5)) * width, cy = Unit(Hash(h, 1, 5)) * height;
    double angle = Unit(Hash(h, 2, 5)) * 6.2831853, length = 4 + Unit(Hash(h, 3, 5)) * 10;
    double strength = (Unit(Hash(h, 4, 5)) - 0.45) * 0.045;
    Vec2 dir{std::cos(angle) * length / 2, std::sin(angle) * length / 2};
    Vec2 a{cx - dir.x, cy - dir.y}, b{cx + dir.x, cy + dir.y};
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))) - 1,
        x1 = static_cast<int>(std::ceil(std::max(a.x, b.x))) + 1;
    int y0 = static_cast<int>(std::floor(std::min(a.y, b.y))) - 1,
        y1 = static_cast<int>(std::ceil(std::max(a.y, b.y))) + 1;
    for (int y = std::max(y0, 0); y <= std::min(y1, height - 1); ++y)
      for (int x = x0; x <= x1; ++x) {
        float c = Coverage(SegmentDistance({x + 0.5, y + 0.5}, a, b) - 0.35);
        if (c > 0)
          shade[static_cast<size_t>(y) * width + ((x % width) + width) % width] +=
              static_cast<float>(strength) * c;
      }
  }
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    float t = (y + 0.5f) / height;  // 0 at the top
    Color base{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
               top.b + (bottom.b - top.b) * t, 1};
    for (int x = 0; x < width; ++x) {
      float s = 1.0f + shade[static_cast<size_t>(y) * width + x] * 4.0f;
      image.Set(x, y, {base.r * s, base.g * s, base.b * s, 1});
    }
  }
  return image;
}

bool WriteSprites(const std::string& directory) {
  std::map<std::string, Border> slices;
  bool ok = true;
  auto save = [&](const std::string& name, const Image& image, Border border) {
    ok = WritePng(image, directory + "/" + name + ".png") && ok;
    slices[name] = border;
  };

  // Cards: 18 px corners; the shadow is 0 6 px 18 px at 35 % black, here centred on a card-sized
  // rectangle with the blur around it (the game offsets it 6 units down).
  save("card", WhiteRoundRect(128, 128, 36), {40, 40, 40, 40});
  {
    const int blur = 36, inner = 200;
    const int size = inner + 2 * blur;
    // CSS blur radius B spreads the edge over 2B: a Gaussian of sigma B / 2.
    save("card_shadow", Shadow(size, size, blur, 36, blur / 2.0, 0.35f),
         {blur + 72, blur + 72, blur + 72, blur + 72});
  }

  // Pill buttons, 48 units tall, fully rounded; the darker bottom edge is a separate shape 4 units
  // below, reaching 3 px under the pill so the two meet without a seam.
  const int pillW = 128, pillH = 96, edge = 8;
  save("pill", WhiteRoundRect(pillW, pillH, pillH / 2.0), {48, 44, 48, 44});
  save("pill_edge",
       Draw(pillW, pillH + edge,
            [&](Vec2 p) {
              double lower = RoundRectDistance(p, {pillW / 2.0, pillH / 2.0 + edge},
                                               {pillW / 2.0, pillH / 2.0}, pillH / 2.0);
              double upper = RoundRectDistance(p, {pillW / 2.0, pillH / 2.0},
                                               {pillW / 2.0, pillH / 2.0}, pillH / 2.0);
              return Color{1, 1, 1, Coverage(lower) * (1 - Coverage(upper + 3))};
            }),
       {48, 44 + edge, 48, 44});
  // Focus ring: 3 units wide, 1 unit clear of the pill, so 4 units larger on every side.
  {
    const int grow = 8;
    const int w = pillW + 2 * grow, h = pillH + 2 * grow;
    save("ring",
         Draw(w, h,
              [&](Vec2 p) {
                double d = RoundRectDistance(p, {w / 2.0, h / 2.0}, {pillW / 2.0, pillH / 2.0},
                                             pillH / 2.0);
                return Color{1, 1, 1, Coverage(std::abs(d - 5.0) - 3.0)};
              }),
         {56, 52, 56, 52});
  }

  save("toggle_track", WhiteRoundRect(112, 64, 32), {32, 28, 32, 28});
  save("toggle_knob", WhiteRoundRect(56, 56, 26, 2), {});
  save("slider_track", WhiteRoundRect(64, 20, 10), {10, 8, 10, 8});
  {
    // 44-unit knob over a soft shadow 1.5 units down.
    const int size = 120;
    Image knob = Shadow(size, size, 16, 44, 4.0, 0.35f);
    Image shifted(size, size, {0, 0, 0, 0});
    for (int y = 3; y < size; ++y)
      for (int x = 0; x < size; ++x)
        shifted.At(x, y)[3] = knob.At(x, y - 3)[3];
    Image disc = WhiteRoundRect(size, size, 44, 16);
    DrawOver(shifted, disc, 0, 0);
    save("slider_knob", shifted, {});
  }
  save("chip", WhiteRoundRect(80, 80, 20), {24, 24, 24, 24});
  save("dot", WhiteRoundRect(28, 28, 12, 2), {});

  // Board well: #0F2530 at 60 % with a 2-unit inner line #2E5A6C.
  {
    const int size = 128;
    const double radius = 24, line = 4;
    const Color fill = Hex("#0F2530"), stroke = Hex("#2E5A6C");
    save("board_well",
         Draw(size, size,
              [&](Vec2 p) {
                double d = RoundRectDistance(p, {size / 2.0, size / 2.0}, {size / 2.0, size / 2.0},
                                             radius);
                float l = 1 - Coverage(d + line);  // 1 on the line, 0 inside it
                float a = 0.6f * (1 - l) + l;
                auto mix = [&](float f, float s) { return (f * 0.6f * (1 - l) + s * l) / a; };
                return Color{mix(fill.r, stroke.r), mix(fill.g, stroke.g), mix(fill.b, stroke.b),
                             a * Coverage(d)};
              }),
         {32, 32, 32, 32});
  }

  // Shadow under a dragged piece: a square with slightly rounded corners, blurred; the square is
  // the image minus 24 px on every side.
  save("piece_shadow", Shadow(176, 176, 24, 8, 8.0, 0.5f), {40, 40, 40, 40});

  save("table_background", MakeTableBackground(1024, 512), {});

  std::ofstream json(directory + "/slices.json");
  json << "{\n";
  for (auto it = slices.begin(); it != slices.end(); ++it) {
    const Border& b = it->second;
    json << "  \"" << it->first << "\": {\"left\": " << b.left << ", \"bottom\": " << b.bottom
         << ", \"right\": " << b.right << ", \"top\": " << b.top << "}"
         << (std::next(it) == slices.end() ? "\n" : ",\n");
  }
  json << "}\n";
  return ok && json.good();
}

}  // namespace art
