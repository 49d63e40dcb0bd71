// Shapes the browser's card for the screen: each page's six entries in two rows of three, or on
// an upright screen in three rows of two, whichever lets the card be drawn larger, with a last
// row of fewer entries in the middle. The entries keep their reading order, and their rows and
// slots their objects; it places the slots.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layout_controller.h"
#include "platform/math/vector2.h"
#include "scenes/menu/ui/load.h"
#include "utilities/ui_kit/ui_kit.h"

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

 private:
  Platform::Vector2 PageSize(bool tall) const;
  Platform::Vector2 CardSize(bool tall) const;
  void ShapeCard(bool tall);
  void PlaceEntries(bool tall);

  std::optional<::Utilities::UI::Kit::CardFrame> frame_;
  std::optional<bool> tall_;
  // The pages last placed: the entries are placed again only when the browser makes new pages
  // or fills one.
  std::vector<Platform::Ref<LoadPage>> placed_;
  int placedFills_ = 0;
};

}  // namespace Scenes::Menu::UI
