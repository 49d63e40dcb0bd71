// Linear RGBA colour with components in 0..1.
#pragma once

#include <cstdint>

namespace Platform {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  friend constexpr bool operator==(const Color&, const Color&) = default;

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  // 0xRRGGBB or 0xRRGGBBAA written as in a style sheet: Color::Hex(0xF6EFE3).
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
  }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

}  // namespace Platform
