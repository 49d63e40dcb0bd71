// Fitted font sizes remembered for the run, by text, font face, size range and box: a text
// fitted once is not laid out again, by the same label or by another one made for the same
// text (a list's entries made anew after a change show mostly the texts they showed before).
// Main thread only, as text layout is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/text/font_asset.h"

namespace Platform {

struct FitQuery {
  std::string text;
  std::string face;  // the font asset's name, language and the weight's pattern
  float min = 0, max = 0;
  float scale = 0;  // screen pixels per layout unit
  float width = 0, height = 0;
  bool wrap = true;
  friend bool operator==(const FitQuery&, const FitQuery&) = default;

  static std::string FaceOf(const FontAsset& font, FontWeight weight);
};

namespace FittedSizeCache {

// At most this many fits are kept; the cache starts again empty when it is full.
inline constexpr std::size_t kCapacity = 8192;

std::optional<float> Find(const FitQuery& query);
void Store(const FitQuery& query, float size);
void Clear();
std::size_t Size();

}  // namespace FittedSizeCache
}  // namespace Platform
