// Shapes the settings card for the screen: its rows in one column on an upright screen, in two
// side by side on one lying down, so the card fits without shrinking its switches below a
// fingertip. The rows keep their reading order: the first column takes them up to `Split`.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layout_controller.h"
#include "platform/core/scene_object.h"
#include "utilities/ui/window.h"
#include "utilities/ui_kit/ui_kit.h"

namespace Scenes::Menu::UI {

class SettingsShape : public Platform::Component, public Platform::LayoutController {
 public:
  Platform::Ref<::Utilities::UI::Window> Window;
  // In reading order; each keeps its own height. Inactive rows take no room.
  std::vector<Platform::Ref<Platform::SceneObject>> Rows;
  std::size_t Split = 0;
  float Column = 820;
  float ColumnGap = 100;
  float RowGap = 32;
  // Room on each side of the rows, inside the card.
  float Side = 80;

  void ApplyLayout() override;

 private:
  float ColumnHeight(std::size_t from, std::size_t to) const;
  void Shape(bool twoColumns);

  std::optional<::Utilities::UI::Kit::CardFrame> frame_;
  std::optional<bool> twoColumns_;
  std::size_t shownRows_ = 0;
};

}  // namespace Scenes::Menu::UI
