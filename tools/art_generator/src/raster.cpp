/*
 * Moves pictures between 8-bit PNG files and float pixels, and does the pixel arithmetic the
 * generators build on. Colour is held apart from alpha, so Downsample and BlendOver weight it by
 * alpha and divide the weight out again, while BlurAlpha changes the fourth float alone. The two
 * distance functions return pixels, which callers turn into alpha with Coverage. Image::At does no
 * bounds checks, so DrawOver clips and SampleBilinear clamps coordinates before calling it.
 */
#include "raster.h"

#include <spng.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace art {

// Needs six digits, because the channels are cut from fixed bit positions: "#22495A" gives 0x22 /
// 255 = 0.133 for red, whereas "#FFF" is read as 0x000FFF, with no red.
Color Hex(const char* hex, float alpha) {
  if (hex[0] == '#') ++hex;
  unsigned value = static_cast<unsigned>(std::strtoul(hex, nullptr, 16));
  return {((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f, (value & 0xFF) / 255.0f,
          alpha};
}

Image::Image(int w, int h, Color fill) : width(w), height(h), data(static_cast<size_t>(w) * h * 4) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      Set(x, y, fill);
}

void Image::Set(int x, int y, Color c) {
  float* p = At(x, y);
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

namespace {

// Clamping comes before the conversion so the result fits a byte; 0.5 becomes 127.5 and rounds up
// to 128.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

struct ContextDeleter {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool WritePng(const Image& image, const std::string& path) {
  std::vector<uint8_t> bytes(image.data.size());
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = ToByte(image.data[i]);

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  // Declared after the file, so it is destroyed first and the context never outlives the FILE it
  // writes to.
  std::unique_ptr<spng_ctx, ContextDeleter> ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) return false;
  spng_set_png_file(ctx.get(), file.get());
  spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 9);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(image.width);
  ihdr.height = static_cast<uint32_t>(image.height);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_set_ihdr(ctx.get(), &ihdr);
  int rc =
      spng_encode_image(ctx.get(), bytes.data(), bytes.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  if (rc != 0) std::fprintf(stderr, "%s: %s\n", path.c_str(), spng_strerror(rc));
  return rc == 0;
}

// The target image is replaced only after decoding succeeds, so a false return leaves it as it
// was.
bool ReadPng(const std::string& path, Image& image) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  std::unique_ptr<spng_ctx, ContextDeleter> ctx(spng_ctx_new(0));
  if (!ctx) return false;
  spng_set_png_file(ctx.get(), file.get());
  spng_ihdr ihdr{};
  if (spng_get_ihdr(ctx.get(), &ihdr) != 0) return false;
  size_t size = 0;
  if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size) != 0) return false;
  std::vector<uint8_t> bytes(size);
  if (spng_decode_image(ctx.get(), bytes.data(), size, SPNG_FMT_RGBA8, 0) != 0) return false;
  image = Image(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height));
  for (size_t i = 0; i < size; ++i)
    image.data[i] = bytes[i] / 255.0f;
  return true;
}

// Symmetry folds the point into one quadrant, and the box is shrunk by the radius so that
// subtracting it at the end rounds the corners. With half size 64 and radius 36, a point 64
// straight above the centre has qy = 64 - 28 = 36, giving 36 - 36 = 0, on the edge.
double RoundRectDistance(Vec2 p, Vec2 centre, Vec2 half, double radius) {
  double qx = std::abs(p.x - centre.x) - (half.x - radius);
  double qy = std::abs(p.y - centre.y) - (half.y - radius);
  double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

double SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  double len2 = Dot(ab, ab);
  double t = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.0, 1.0) : 0.0;
  return Length(ap - ab * t);
}

float SampleBilinear(const Image& image, double x, double y, int channel) {
  // The half-pixel shift puts pixel centres on whole numbers, so x = 2.5 returns pixel 2 unmixed.
  // At x = 0.2, floor gives x0 = -1 and tx = 0.7, and both neighbours clamp to pixel 0.
  double fx = x - 0.5, fy = y - 0.5;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  double tx = fx - x0, ty = fy - y0;
  auto texel = [&](int xi, int yi) {
    xi = std::clamp(xi, 0, image.width - 1);
    yi = std::clamp(yi, 0, image.height - 1);
    return static_cast<double>(image.At(xi, yi)[channel]);
  };
  double top = texel(x0, y0) * (1 - tx) + texel(x0 + 1, y0) * tx;
  double bottom = texel(x0, y0 + 1) * (1 - tx) + texel(x0 + 1, y0 + 1) * tx;
  return static_cast<float>(top * (1 - ty) + bottom * ty);
}

// Integer division drops pixels that do not fill a block: width 10 with factor 4 gives 2, and the
// last two columns are not read.
Image Downsample(const Image& image, int factor) {
  Image out(image.width / factor, image.height / factor);
  const float n = static_cast<float>(factor * factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Colour is averaged weighted by alpha so transparent texels do not darken edges.
      double r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < factor; ++j)
        for (int i = 0; i < factor; ++i) {
          const float* p = image.At(x * factor + i, y * factor + j);
          r += p[0] * p[3];
          g += p[1] * p[3];
          b += p[2] * p[3];
          a += p[3];
        }
      float* q = out.At(x, y);
      if (a > 0) {
        q[0] = static_cast<float>(r / a);
        q[1] = static_cast<float>(g / a);
        q[2] = static_cast<float>(b / a);
      } else {
        // A fully transparent block has no weights to divide by, so it keeps the colour of its
        // first pixel.
        const float* p = image.At(x * factor, y * factor);
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
      }
      q[3] = static_cast<float>(a / n);
    }
  return out;
}

void BlurAlpha(Image& image, double sigma) {
  // Sigma must be above zero, since it is a divisor below. A sigma of 4 gives radius 14 and 29
  // weights, which are rescaled to sum to 1 so flat areas keep their alpha.
  int radius = static_cast<int>(std::ceil(sigma * 3.5));
  std::vector<double> kernel(2 * radius + 1);
  double sum = 0;
  for (int i = -radius; i <= radius; ++i)
    sum += kernel[i + radius] = std::exp(-0.5 * i * i / (sigma * sigma));
  for (double& k : kernel)
    k /= sum;
  const int w = image.width, h = image.height;
  std::vector<double> line(std::max(w, h));
  // Pixels outside the image count as transparent.
  auto pass = [&](int count, int length, auto get) {
    for (int c = 0; c < count; ++c) {
      // The run is copied first because results overwrite the pixels that later sums still need.
      for (int i = 0; i < length; ++i)
        line[i] = *get(c, i);
      for (int i = 0; i < length; ++i) {
        double acc = 0;
        for (int k = -radius; k <= radius; ++k) {
          int j = i + k;
          if (j >= 0 && j < length) acc += line[j] * kernel[k + radius];
        }
        *get(c, i) = static_cast<float>(acc);
      }
    }
  };
  pass(h, w, [&](int row, int i) { return &image.At(i, row)[3]; });
  pass(w, h, [&](int column, int i) { return &image.At(column, i)[3]; });
}

void BlendOver(float* dst, Color src) {
  float a = src.a + dst[3] * (1 - src.a);
  if (a <= 0) {
    dst[3] = 0;
    return;
  }
  dst[0] = (src.r * src.a + dst[0] * dst[3] * (1 - src.a)) / a;
  dst[1] = (src.g * src.a + dst[1] * dst[3] * (1 - src.a)) / a;
  dst[2] = (src.b * src.a + dst[2] * dst[3] * (1 - src.a)) / a;
  // Written last, because the three lines above need the old alpha.
  dst[3] = a;
}

void DrawOver(Image& dst, const Image& src, int ox, int oy, Color tint) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      int dx = ox + x, dy = oy + y;
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      const float* s = src.At(x, y);
      BlendOver(dst.At(dx, dy), {s[0] * tint.r, s[1] * tint.g, s[2] * tint.b, s[3] * tint.a});
    }
}

}  // namespace art
