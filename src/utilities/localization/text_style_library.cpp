/*
 * Turns the device language into a script, and the script into the font asset and material a label
 * wears. Both getters ask LanguageDetector for themselves and keep nothing between calls.
 * ApplyStyle joins the two for one label.
 */
#include "utilities/localization/text_style_library.h"

#include <string>

#include "platform/errors/errors.h"
#include "platform/ui/text_label.h"
#include "utilities/localization/language_detector.h"

namespace Utilities::Localization {

namespace {
// Seven of the ten languages listed share the Latin script.
Script ScriptOf(Languages language) {
  switch (language) {
    case Languages::chinese:
      return Script::Chinese;
    case Languages::japanese:
      return Script::Japanese;
    case Languages::korean:
      return Script::Korean;
    case Languages::english:
    case Languages::german:
    case Languages::french:
    case Languages::italian:
    case Languages::spanish:
    case Languages::brazilian_portuguese:
    case Languages::malay:
      return Script::Latin;
  }
  // A language without a case fails here instead of falling back to Latin, so a new one needs its
  // script chosen above.
  throw Platform::ArgumentOutOfRangeError("lang", std::to_string(static_cast<int>(language)));
}
}  // namespace

// Both lookups finish before the label is touched: a style that makes GetFontMaterial throw leaves
// the label with its old font and material.
void TextStyleLibrary::ApplyStyle(Platform::TextLabel& label, TextStyle style) const {
  auto font = GetFontAsset();
  auto material = GetFontMaterial(style);
  label.font = std::move(font);
  label.material = std::move(material);
}

std::shared_ptr<const Platform::FontAsset> TextStyleLibrary::GetFontAsset() const {
  switch (ScriptOf(LanguageDetector::GetSystemLanguage())) {
    case Script::Chinese:
      return ChineseSDF;
    case Script::Japanese:
      return JapaneseSDF;
    case Script::Korean:
      return KoreanSDF;
    // Latin leaves the switch for the return below, which gives the function a result on every
    // path.
    case Script::Latin:
      break;
  }
  return LatinSDF;
}

std::shared_ptr<const Platform::TextMaterial> TextStyleLibrary::GetFontMaterial(
    TextStyle style) const {
  switch (ScriptOf(LanguageDetector::GetSystemLanguage())) {
    case Script::Chinese:
      return ChineseMaterials.Get(style);
    case Script::Japanese:
      return JapaneseMaterials.Get(style);
    case Script::Korean:
      return KoreanMaterials.Get(style);
    case Script::Latin:
      break;
  }
  return LatinMaterials.Get(style);
}

}  // namespace Utilities::Localization
