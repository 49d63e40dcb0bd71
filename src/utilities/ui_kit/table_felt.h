// The felt table behind every screen, in the colour the player chose. The game's own evening
// table is the drawn sprite as it is; the others are the same felt recoloured, so their grain,
// fibres and gradient match it.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "platform/core/component.h"
#include "platform/image/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "utilities/preferences/preferences.h"
#include "utilities/ui/window.h"
#include "utilities/ui_kit/palette.h"

namespace Utilities::UI::Kit {

// The table the player chose.
const Palette::Table& CurrentTable();

// The evening felt laid on another table's gradient. Each pixel keeps its brightness relative
// to the evening gradient at its height (the felt's shading multiplies the gradient), scaled by
// the table's grain. Made once per colour and kept.
std::shared_ptr<Platform::Sprite> TableSprite(Preferences::TableColour colour);

// Recolours evening felt pixels (rows top first) for `table`.
void RecolourFelt(std::span<Platform::Rgba> pixels, int width, int height,
                  const Palette::Table& table);

// Keeps its image on the chosen table: a choice made in the settings shows at once.
class TableFelt : public Platform::Component {
 public:
  Platform::Ref<Platform::Image> Felt;

 protected:
  void OnUpdate() override;

 private:
  std::optional<Preferences::TableColour> shown_;
};

// The veil over the picture's ghost on the board, as deep as the chosen table asks.
class GhostVeil : public Platform::Component {
 public:
  Platform::Ref<Platform::Image> Veil;

 protected:
  void OnUpdate() override;
};

// Text laid straight on the table: it keeps its own colour on the dark tables and takes the
// table's ink on the light one, except while a window that lies under it (a dark veil) is open.
class TextOnTable : public Platform::Component {
 public:
  Platform::Ref<Platform::TextLabel> Label;
  Platform::Ref<::Utilities::UI::Window> Covering;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  Platform::Color onDark_ = Platform::kWhite;
};

}  // namespace Utilities::UI::Kit
