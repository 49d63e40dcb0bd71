// The fonts and materials half of the localization library: one font asset and one set of
// materials per script, and the styling of a label by the device language. The language is
// asked afresh at every call, so a change of device language shows in fonts at once.
#pragma once

#include <memory>

#include "platform/text/font_asset.h"
#include "platform/text/text_material.h"
#include "utilities/localization/game_text_assets.h"
#include "utilities/localization/text_materials.h"
#include "utilities/localization/text_style.h"

namespace Platform {
class TextLabel;
}

namespace Utilities::Localization {

class TextStyleLibrary {
 public:
  std::shared_ptr<const Platform::FontAsset> LatinSDF = GameFontAsset(Script::Latin);
  std::shared_ptr<const Platform::FontAsset> ChineseSDF = GameFontAsset(Script::Chinese);
  std::shared_ptr<const Platform::FontAsset> JapaneseSDF = GameFontAsset(Script::Japanese);
  std::shared_ptr<const Platform::FontAsset> KoreanSDF = GameFontAsset(Script::Korean);

  TextMaterials LatinMaterials = GameTextMaterials(Script::Latin);
  TextMaterials ChineseMaterials = GameTextMaterials(Script::Chinese);
  TextMaterials JapaneseMaterials = GameTextMaterials(Script::Japanese);
  TextMaterials KoreanMaterials = GameTextMaterials(Script::Korean);

  // Sets the label's font asset to GetFontAsset(), then its material to GetFontMaterial(style).
  void ApplyStyle(Platform::TextLabel& label, TextStyle style) const;

  // The font asset of the device language's script.
  std::shared_ptr<const Platform::FontAsset> GetFontAsset() const;
  // The material of `style` in the device language's script; ArgumentOutOfRangeError naming
  // "style" for a value outside the four.
  std::shared_ptr<const Platform::TextMaterial> GetFontMaterial(TextStyle style) const;
};

}  // namespace Utilities::Localization
