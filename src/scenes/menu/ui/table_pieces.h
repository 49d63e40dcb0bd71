// The title screen's backdrop: a few pieces cut from one of the preset pictures, lying on the
// felt to the left and right of the menu panel. They are cut once, as the scene is built, from a
// half-size copy of the picture, and take no input. Every layout pass keeps them in the two
// strips beside the panel, smaller when the strips are narrow.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/layout_controller.h"
#include "platform/core/scene_object.h"

namespace Scenes::Menu::UI {

class TablePieces : public Platform::Component, public Platform::LayoutController {
 public:
  struct Piece {
    Platform::Ref<Platform::SceneObject> object;
    int side = -1;         // -1 the left strip, +1 the right one
    Platform::Vector2 at;  // x across the strip from the screen's edge, y up the screen; 0..1
    float turn = 0;        // degrees
  };

  std::vector<Piece> Pieces;
  // The width kept free in the middle for the panel, in layout units.
  float ClearWidth = 700;
  // The strip width at which the pieces are drawn at their full size.
  float FullSizeStrip = 420;

  void ApplyLayout() override;

  // Cuts the pieces under a new object of `parent`. Without the picture or the edge masks
  // there is simply no backdrop (a warning in the log).
  static TablePieces& Build(Platform::SceneObject& parent);
};

}  // namespace Scenes::Menu::UI
