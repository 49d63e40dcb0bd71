// Places the board and the tray for the screen's shape: the board as large as the screen
// allows at the picture's 3:2, the tray of six beside it on wide screens and below it on
// squarer ones. Runs every frame, so it follows window resizes; the board keeps its own size
// in its units and is scaled, so pieces already placed stay where they are.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/layout_controller.h"

namespace Scenes::Game::UI {

class PlayLayout : public Platform::Component, public Platform::LayoutController {
 public:
  static constexpr float kBoardWidth = 1500;
  static constexpr float kBoardHeight = 1000;
  static constexpr float kTopBar = 120;
  static constexpr float kMargin = 28;
  static constexpr float kCell = 180;
  static constexpr float kArrow = 96;
  static constexpr float kChips = 64;
  static constexpr float kPageCount = 140;

  Platform::Ref<Platform::SceneObject> Board;  // the board frame, kBoardWidth x kBoardHeight
  Platform::Ref<Platform::SceneObject> Tray;
  Platform::Ref<Platform::GridLayout> TrayGrid;
  Platform::Ref<Platform::SceneObject> LeftArrow;
  Platform::Ref<Platform::SceneObject> RightArrow;
  // The filter chips' row and the page count, both optional.
  Platform::Ref<Platform::SceneObject> Chips;
  Platform::Ref<Platform::SceneObject> PageCount;

  void ApplyLayout() override;
  bool TrayBeside() const { return trayBeside_; }

 private:
  bool trayBeside_ = true;
};

}  // namespace Scenes::Game::UI
