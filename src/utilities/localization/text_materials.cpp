/*
 * Picks one of a script's four materials by text style and shares ownership of it with the caller.
 */
#include "utilities/localization/text_materials.h"

#include <string>

#include "platform/errors/errors.h"

namespace Utilities::Localization {

std::shared_ptr<const Platform::TextMaterial> TextMaterials::Get(TextStyle style) const {
  switch (style) {
    case TextStyle::Regular:
      return RegularLargeMaterial;
    case TextStyle::RegularWhite:
      return RegularLargeWhiteMaterial;
    case TextStyle::Title:
      return TitleMaterial;
    case TextStyle::Button:
      return ButtonMaterial;
  }
  // Every named style returns above, so only a number cast to TextStyle, such as 4, gets here.
  throw Platform::ArgumentOutOfRangeError("style", std::to_string(static_cast<int>(style)));
}

}  // namespace Utilities::Localization
