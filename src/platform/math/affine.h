// A 2-D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
#pragma once

#include <cmath>

#include "platform/math/vector2.h"

namespace Platform {

// Maps points through a 2 x 2 linear part and a translation, with composition and inversion; a
// default one is the identity.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine ScaleBy(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Positive angles turn from the x axis towards the y axis: 90 degrees takes (1, 0) to about (0,
  // 1).
  static Affine RotateDegrees(float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out tx and ty, so an offset between two points is not shifted.
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

  // this * o: apply o first, then this.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  // Returns false and leaves `out` untouched when the determinant is nearly zero. ScaleBy({2, 4})
  // has determinant 8 and inverts to scales 0.5 and 0.25.
  bool Invert(Affine& out) const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    return true;
  }
};

}  // namespace Platform
