// The four text materials made for one script's font asset, one per text style.
#pragma once

#include <memory>

#include "platform/text/text_material.h"
#include "utilities/localization/text_style.h"

namespace Utilities::Localization {

struct TextMaterials {
  std::shared_ptr<const Platform::TextMaterial> RegularLargeMaterial;
  std::shared_ptr<const Platform::TextMaterial> RegularLargeWhiteMaterial;
  std::shared_ptr<const Platform::TextMaterial> TitleMaterial;
  std::shared_ptr<const Platform::TextMaterial> ButtonMaterial;

  // The material of `style`; a value outside the four fails with ArgumentOutOfRangeError
  // naming "style".
  std::shared_ptr<const Platform::TextMaterial> Get(TextStyle style) const;
};

}  // namespace Utilities::Localization
