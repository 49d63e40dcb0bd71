// The board and tray area: the board rectangle the placed pieces lie on, the picture behind
// them, the completion picture and its fade, and the tray.
#pragma once

#include "platform/core/component.h"
#include "platform/core/panel_group.h"
#include "platform/core/sequence.h"
#include "platform/ui/image.h"
#include "scenes/game/ui/board_zoom.h"
#include "scenes/game/ui/game_pieces_holder.h"

namespace Scenes::Game::UI {

class Game : public Platform::Component {
 public:
  static constexpr float puzzleCompleteDuration = 3.0f;

  // Pivot at its top-left corner; placed pieces and the dragged copy are its children.
  Platform::Ref<Platform::SceneObject> PuzzleRT;
  Platform::Ref<Platform::Image> BackgroundImage;
  Platform::Ref<Platform::Image> WhiteImage;
  Platform::Ref<Platform::Image> PuzzleCompleteImage;
  Platform::Ref<Platform::PanelGroup> PuzzleCompleteCG;
  Platform::Ref<GamePiecesHolder> PiecesHolder;
  Platform::Ref<BoardZoom> Zoom;

  void Set();
  // The whole picture fading in over the board; ends when the fade has.
  Platform::Sequence PuzzleCompleteAnimation();
};

}  // namespace Scenes::Game::UI
