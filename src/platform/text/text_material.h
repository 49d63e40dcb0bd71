// How a text's glyphs are painted: face colour and weight, an outline, and a shadow (a soft,
// zero-offset shadow reads as a glow). Lengths are fractions of the font size (em), so a
// material looks the same at every size and screen.
#pragma once

#include <string>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/text/font_asset.h"

namespace Platform {

struct TextMaterial {
  std::string name;
  Color faceColor = kWhite;
  FontWeight weight = FontWeight::Regular;
  float outlineWidth = 0;  // em
  Color outlineColor = kBlack;
  Vector2 shadowOffset{0, 0};  // em, y up
  Color shadowColor = kClear;  // alpha 0: no shadow
  float shadowSoftness = 0;    // blur radius, em

  friend bool operator==(const TextMaterial&, const TextMaterial&) = default;
};

}  // namespace Platform
