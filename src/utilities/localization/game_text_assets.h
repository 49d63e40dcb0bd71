// The game's type: one font asset per script (Quicksand for Latin, the matching Noto Sans CJK
// face for Chinese, Japanese and Korean) and, per script, the four materials of one visual
// system: dark ink on the cream cards, cream on the dark table, a cream title with a soft amber
// glow, and bold ink on the amber buttons. Every call returns the same shared assets.
#pragma once

#include <memory>

#include "platform/text/font_asset.h"
#include "utilities/localization/text_materials.h"

namespace Utilities::Localization {

enum class Script { Latin, Chinese, Japanese, Korean };

std::shared_ptr<const Platform::FontAsset> GameFontAsset(Script script);
const TextMaterials& GameTextMaterials(Script script);

}  // namespace Utilities::Localization
