// Places the board, the tray and the completion card for the screen's shape. The board is as
// large as the screen allows at the picture's 3:2 and keeps a safe margin from every edge (the
// system's gesture areas); on wide screens the tray fills the room beside it (on the right, or
// on the left as the player chooses), on squarer ones it is a strip below it. The large tray
// fills all of that room with pieces instead of six.
// The completion card takes the tray's place. Runs every frame, so it
// follows window resizes; the board keeps its own size in its units and is scaled, so pieces
// already placed stay where they are.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/layout_controller.h"
#include "platform/core/scene_object.h"
#include "platform/ui/grid_layout.h"
#include "scenes/game/ui/game.h"
#include "scenes/game/ui/game_complete.h"
#include "scenes/game/ui/game_pieces_holder.h"

namespace Scenes::Game::UI {

class PlayLayout : public Platform::Component, public Platform::LayoutController {
 public:
  static constexpr float kBoardWidth = 1500;
  static constexpr float kBoardHeight = 1000;
  // Room above the board for the timer and the settings button.
  static constexpr float kTopBar = 124;
  // How far the timer (with the progress pill and the picture button after it) and the settings
  // button reach into the top bar from the screen's sides.
  static constexpr float kTimerReach = 832;
  static constexpr float kSettingsReach = 136;
  // Kept clear of the screen's edges by the board's frame and the tray.
  static constexpr float kSafeMargin = 36;
  // How far the board's frame reaches beyond the board.
  static constexpr float kFrame = 18;
  static constexpr float kGap = 16;
  static constexpr float kMaxCell = 280;
  static constexpr float kMinCell = 90;
  // The least cell of the large tray, in screen pixels: a piece a fingertip covers without
  // hiding all of its picture.
  static constexpr float kTouchPixels = 110;
  static constexpr float kArrow = 96;
  static constexpr float kChips = 64;
  // In the top bar the chips are as tall as its pills, and beside them, so that a caption of
  // two words can take two lines there.
  static constexpr float kBarChips = 84;
  static constexpr float kBarMiddle = 62;
  // The page count there takes only the room of "12 / 34", leaving the rest to the chips.
  static constexpr float kBarPageCount = 112;
  static constexpr float kPageCount = 140;
  // The narrowest the three chips may be and still read in every language.
  static constexpr float kLeastChipsWidth = 300;

  Platform::Ref<Platform::SceneObject> Board;  // the board frame, kBoardWidth x kBoardHeight
  Platform::Ref<Platform::SceneObject> Tray;
  Platform::Ref<Platform::GridLayout> TrayGrid;
  Platform::Ref<Platform::SceneObject> LeftArrow;
  Platform::Ref<Platform::SceneObject> RightArrow;
  // The filter chips' row and the page count, both optional.
  Platform::Ref<Platform::SceneObject> Chips;
  Platform::Ref<Platform::SceneObject> PageCount;
  Platform::Ref<GameComplete> Complete;
  // The board's pictures and frame, fitted to the part of the board the pieces cover.
  Platform::Ref<Game> Area;
  Platform::Ref<Platform::SceneObject> Well;

  void ApplyLayout() override;
  bool TrayBeside() const { return trayBeside_; }

 private:
  struct TrayShape {
    int columns = 1;
    int rows = 1;
    float cell = 0;
  };
  // The large tray's grid in `room` (layout units), for pieces `aspect` high to one wide, of
  // cells at least `least` wide.
  static TrayShape FitTray(Platform::Vector2 room, float aspect, float least);
  void PlaceCompletionCard(Platform::Vector2 centre, Platform::Vector2 size);
  void FitPicturesToPieces();
  // The chips' row and the page count beside it, in the tray's frame.
  void PlaceFinders(Platform::Vector2 anchor, Platform::Vector2 pivot, Platform::Vector2 chipsSize,
                    Platform::Vector2 chipsAt, float countWidth, Platform::Vector2 countAt);

  // The pictures shown inside the board's rim: the outline pieces are cut on the same line as
  // the inner edges, so the outer half of the overlap strip around the board holds no piece.
  struct Fitted {
    std::shared_ptr<Platform::Sprite> source;
    std::shared_ptr<Platform::Sprite> fitted;
  };
  Fitted background_;
  Fitted complete_;

  bool trayBeside_ = true;
  Platform::Vector2 cardSize_{0, 0};
};

}  // namespace Scenes::Game::UI
