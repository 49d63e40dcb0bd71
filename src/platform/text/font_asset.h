// A font asset: one typeface for a script, found through fontconfig, in up to three weights.
// Faces are resolved on first use, so building an asset costs nothing until text is drawn.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

enum class FontWeight { Regular = 0, Medium = 1, Bold = 2 };

// A font file and its face index inside a collection (.ttc). `syntheticBold` is set when the
// family has no face of the weight asked for, so the renderer emboldens the nearest one.
struct FontFace {
  std::string file;
  int index = 0;
  bool syntheticBold = false;
  friend bool operator==(const FontFace&, const FontFace&) = default;
};

class FontAsset {
 public:
  // `patterns` are fontconfig patterns, one per weight (Regular, Medium, Bold), for example
  // "Quicksand", "Quicksand Medium", "Quicksand:bold"; `language` is the fontconfig language
  // ("ja", "ko", "zh-cn") that picks the right face of a CJK collection, or empty.
  FontAsset(std::string name, std::string language, std::array<std::string, 3> patterns);

  // A generic sans-serif face: what a label without a font asset draws with.
  static std::shared_ptr<const FontAsset> Default();

  const std::string& Name() const { return name_; }
  const std::string& Language() const { return language_; }
  const std::string& Pattern(FontWeight weight) const {
    return patterns_[static_cast<int>(weight)];
  }

  // The face that draws `weight`: fontconfig's best match for its pattern. When the family
  // asked for is not installed the match is another family; that is logged once. Matched again
  // once font files have arrived (FontCache::NoteFontsArrived).
  const FontFace& Face(FontWeight weight) const;

 private:
  std::string name_;
  std::string language_;
  std::array<std::string, 3> patterns_;
  mutable std::array<std::optional<FontFace>, 3> faces_;
  mutable int generation_ = 0;  // the font generation the faces were matched in
};

}  // namespace Platform
