// Shapes the browser's card for the screen: each page's six entries in two rows of three, or on
// an upright screen in three rows of two, whichever lets the card be drawn larger. The entries
// keep their reading order, and their rows and slots their objects; only places change.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/math/vector2.h"
#include "platform/ui/layout_controller.h"
#include "scenes/menu/ui/load.h"

namespace Scenes::Menu::UI {

class BrowserShape : public Platform::Component, public Platform::LayoutController {
 public:
  Platform::Ref<Load> Window;
  // The design's measures, in layout units.
  Platform::Vector2 Entry;
  float EntryGap = 0, RowGap = 0;
  // Room the card keeps beside its page on each side, for the paging buttons.
  float Sides = 0;
  // The screen margin the card is fitted within (as the fit to the screen keeps).
  float Margin = 24;

  void ApplyLayout() override;
  bool Tall() const { return tall_.value_or(false); }

 private:
  struct AsBuilt {
    Platform::Vector2 card;
    float borderHeight, contentPivotY;
  };
  Platform::Vector2 PageSize(bool tall) const;
  Platform::Vector2 CardSize(bool tall) const;
  void ShapeCard(bool tall);
  void PlaceEntries(bool tall);

  std::optional<AsBuilt> built_;
  std::optional<bool> tall_;
};

}  // namespace Scenes::Menu::UI
