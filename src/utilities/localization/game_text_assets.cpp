#include "utilities/localization/game_text_assets.h"

#include <array>
#include <string>

namespace Utilities::Localization {

namespace {

using Platform::Color;
using Platform::FontWeight;
using Platform::TextMaterial;

constexpr Color kInk = Color::Hex(0x23313A);    // text on cards and on amber buttons
constexpr Color kCream = Color::Hex(0xF6EFE3);  // text on the table
constexpr Color kTableDeep = Color::Hex(0x0F2530);
constexpr Color kAmber = Color::Hex(0xF2A541);
constexpr Color kAmberDeep = Color::Hex(0xD98C2B);

const char* Name(Script script) {
  switch (script) {
    case Script::Latin:
      return "Latin";
    case Script::Chinese:
      return "Chinese";
    case Script::Japanese:
      return "Japanese";
    case Script::Korean:
      return "Korean";
  }
  return "Latin";
}

// Han and Hangul glyphs are denser than Latin ones: they take the regular weight for body text
// (Quicksand needs its medium weight to stay legible at small sizes) and a tighter glow.
TextMaterials Design(Script script) {
  const bool latin = script == Script::Latin;
  const std::string prefix = Name(script);
  const FontWeight body = latin ? FontWeight::Medium : FontWeight::Regular;
  auto make = [](TextMaterial m) { return std::make_shared<const TextMaterial>(std::move(m)); };

  TextMaterials materials;
  materials.RegularLargeMaterial =
      make({.name = prefix + " Regular", .faceColor = kInk, .weight = body});
  // Cream on the felt, lifted by a faint dark shadow so it holds on the lighter gradient.
  materials.RegularLargeWhiteMaterial = make({.name = prefix + " Regular White",
                                              .faceColor = kCream,
                                              .weight = body,
                                              .shadowOffset = {0, -0.04f},
                                              .shadowColor = kTableDeep.WithAlpha(0.6f),
                                              .shadowSoftness = 0.08f});
  // The title: cream, a hairline of deep amber to keep the letters' edges, inside a soft glow.
  materials.TitleMaterial = make({.name = prefix + " Title",
                                  .faceColor = kCream,
                                  .weight = FontWeight::Bold,
                                  .outlineWidth = latin ? 0.02f : 0.015f,
                                  .outlineColor = kAmberDeep.WithAlpha(0.85f),
                                  .shadowOffset = {0, 0},
                                  .shadowColor = kAmber.WithAlpha(0.7f),
                                  .shadowSoftness = latin ? 0.22f : 0.16f});
  materials.ButtonMaterial =
      make({.name = prefix + " Button", .faceColor = kInk, .weight = FontWeight::Bold});
  return materials;
}

std::shared_ptr<const Platform::FontAsset> MakeFont(Script script) {
  using Patterns = std::array<std::string, 3>;
  switch (script) {
    case Script::Chinese:
      return std::make_shared<const Platform::FontAsset>(
          "ChineseSDF", "zh-cn",
          Patterns{"Noto Sans CJK SC", "Noto Sans CJK SC", "Noto Sans CJK SC:bold"});
    case Script::Japanese:
      return std::make_shared<const Platform::FontAsset>(
          "JapaneseSDF", "ja",
          Patterns{"Noto Sans CJK JP", "Noto Sans CJK JP", "Noto Sans CJK JP:bold"});
    case Script::Korean:
      return std::make_shared<const Platform::FontAsset>(
          "KoreanSDF", "ko",
          Patterns{"Noto Sans CJK KR", "Noto Sans CJK KR", "Noto Sans CJK KR:bold"});
    case Script::Latin:
      break;
  }
  return std::make_shared<const Platform::FontAsset>(
      "LatinSDF", "", Patterns{"Quicksand", "Quicksand Medium", "Quicksand:bold"});
}

int Index(Script script) {
  return static_cast<int>(script) & 3;
}

}  // namespace

std::shared_ptr<const Platform::FontAsset> GameFontAsset(Script script) {
  static const std::array<std::shared_ptr<const Platform::FontAsset>, 4> fonts = {
      MakeFont(Script::Latin), MakeFont(Script::Chinese), MakeFont(Script::Japanese),
      MakeFont(Script::Korean)};
  return fonts[Index(script)];
}

const TextMaterials& GameTextMaterials(Script script) {
  static const std::array<TextMaterials, 4> materials = {
      Design(Script::Latin), Design(Script::Chinese), Design(Script::Japanese),
      Design(Script::Korean)};
  return materials[Index(script)];
}

}  // namespace Utilities::Localization
