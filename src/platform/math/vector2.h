// Two-component float vector used for positions, sizes and pivots in layout units or pixels.
#pragma once

#include <cmath>

namespace Platform {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  // Component-wise product, as used for scaling a size by a fraction.
  friend constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }

  float Length() const { return std::sqrt(x * x + y * y); }
};

inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
  return a + (b - a) * t;
}

}  // namespace Platform
