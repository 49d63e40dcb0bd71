/*
 * Holds a font's names and patterns and matches each weight to a face the first time it is asked
 * for, keeping the result until the font generation changes.
 */
#include "platform/text/font_asset.h"

#include "platform/text/font_cache.h"

namespace Platform {

FontAsset::FontAsset(std::string name, std::string language, std::array<std::string, 3> patterns)
    : name_(std::move(name)), language_(std::move(language)), patterns_(std::move(patterns)) {}

std::shared_ptr<const FontAsset> FontAsset::Default() {
  static const auto font = std::make_shared<const FontAsset>(
      "Default", "",
      std::array<std::string, 3>{"sans-serif", "sans-serif:medium", "sans-serif:bold"});
  return font;
}

const FontFace& FontAsset::Face(FontWeight weight) const {
  if (generation_ != FontCache::Generation()) {
    // Drops all weights at once, so references returned earlier must not be kept across a
    // generation change.
    faces_ = {};
    generation_ = FontCache::Generation();
  }
  auto& face = faces_[static_cast<int>(weight)];
  if (!face) face = FontCache::Match(Pattern(weight), language_);
  return *face;
}

}  // namespace Platform
