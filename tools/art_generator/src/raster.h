// Float RGBA images with straight alpha, PNG input and output, and the small set of drawing
// helpers the generators share (coverage from signed distance, sampling, blur, compositing).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
};

// "#RRGGBB" to a colour with the given alpha.
Color Hex(const char* hex, float alpha = 1.0f);

struct Vec2 {
  double x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, double s) {
  return {a.x * s, a.y * s};
}
inline double Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
inline double Length(Vec2 a) {
  return std::sqrt(Dot(a, a));
}

// Row 0 is the top row of the picture, as in a PNG file.
struct Image {
  int width = 0, height = 0;
  std::vector<float> data;  // r, g, b, a per pixel, each in [0, 1], straight alpha

  Image() = default;
  Image(int w, int h, Color fill = {1, 1, 1, 0});
  float* At(int x, int y) { return &data[(static_cast<size_t>(y) * width + x) * 4]; }
  const float* At(int x, int y) const { return &data[(static_cast<size_t>(y) * width + x) * 4]; }
  float Alpha(int x, int y) const { return At(x, y)[3]; }
  void Set(int x, int y, Color c);
};

// Writing rounds every channel to 8 bits.
bool WritePng(const Image& image, const std::string& path);
bool ReadPng(const std::string& path, Image& image);

// Coverage of a pixel whose centre lies at signed distance d (in pixels, negative inside)
// from an edge, with a linear ramp `width` pixels wide centred on the edge.
inline float Coverage(double d, double width = 1.0) {
  return static_cast<float>(std::clamp(0.5 - d / width, 0.0, 1.0));
}

// Signed distance from p to a rounded rectangle given by centre, half size and corner radius.
double RoundRectDistance(Vec2 p, Vec2 centre, Vec2 half, double radius);
// Distance from p to the segment a-b.
double SegmentDistance(Vec2 p, Vec2 a, Vec2 b);

// Bilinear sample of one channel at a position in pixel units (pixel centres at i + 0.5),
// clamped to the edge.
float SampleBilinear(const Image& image, double x, double y, int channel);
// Area average of the block of `factor` x `factor` pixels per output pixel.
Image Downsample(const Image& image, int factor);

// Separable Gaussian blur of the alpha channel only.
void BlurAlpha(Image& image, double sigma);

// Porter-Duff "over" of a straight-alpha colour onto a pixel.
void BlendOver(float* dst, Color src);
// Draws src over dst at (ox, oy), with src's colour multiplied by tint.
void DrawOver(Image& dst, const Image& src, int ox, int oy, Color tint = {1, 1, 1, 1});

}  // namespace art
