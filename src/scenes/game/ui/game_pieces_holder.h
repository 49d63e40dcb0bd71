// The piece tray: pages of six pieces and the two arrows that turn them.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "scenes/game/objects/jigsaw_piece.h"

namespace Scenes::Game::UI {

class GamePiecesHolder : public Platform::Component {
 public:
  static constexpr int piecesPerPage = 6;

  Platform::Ref<Platform::Button> LeftButton;
  Platform::Ref<Platform::Button> RightButton;
  // The tray container: every tray piece is its child; it lays out its shown children.
  Platform::Ref<Platform::SceneObject> HolderRT;

  static const Objects::JigsawPiece::PieceList& PiecesAvailable();
  static int TotalPages();
  int CurrentPage() const { return _currentPage; }
  void SetCurrentPage(int page);

  void Set();
  void SetButtons();
  void ToTheLeft();
  void ToTheRight();
  static void SetPage(int page);
  void SetActiveButtons(int currentPage);

 private:
  void StepPage(int delta);
  int _currentPage = 0;
};

}  // namespace Scenes::Game::UI
