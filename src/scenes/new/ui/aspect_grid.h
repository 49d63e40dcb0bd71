// Lays out its shown children as a grid of `columns` x `rows` equal cells of one aspect ratio,
// the largest that fit the rectangle with the spacing, and centres the grid in it: the preset
// pictures keep their proportions on every screen shape.
#pragma once

#include "platform/core/component.h"
#include "platform/core/layout_controller.h"

namespace Scenes::New::UI {

class AspectGrid : public Platform::Component, public Platform::LayoutController {
 public:
  int columns = 3;
  int rows = 2;
  float aspect = 1.5f;  // cell width / height
  float spacing = 24;

  void ApplyLayout() override;
};

}  // namespace Scenes::New::UI
