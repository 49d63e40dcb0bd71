// The choices made so far in the creation scene: the picture waiting to be framed, the picture
// of the new puzzle, its title, size and background, and whether its pieces turn. It lives as
// long as the scene.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/image/sprite.h"
#include "utilities/pictures/board_picture.h"
#include "utilities/puzzle_size/puzzle_size.h"

namespace Scenes::New {

class Model : public Platform::Component {
 public:
  // A gallery picture to frame, or null.
  std::shared_ptr<Platform::Sprite> ImageToCrop;
  // The new puzzle's picture: a preset unchanged, or the crop; null until one is chosen.
  std::shared_ptr<Platform::Sprite> ImageCropped;
  // The new puzzle's picture scaled for the board and its ghost, made on a worker from
  // ImageCropped for the size chosen; null until a picture is chosen.
  std::unique_ptr<::Utilities::Pictures::BoardPictureJob> BoardPicture;

  const std::string& PuzzleName() const { return _puzzleName; }
  void SetPuzzleName(std::string name) { _puzzleName = std::move(name); }
  Game::PuzzleSize PuzzleSize() const { return _puzzleSize; }
  void SetPuzzleSize(Game::PuzzleSize size) { _puzzleSize = size; }
  bool ShowBackground() const { return _showBackground; }
  void SetShowBackground(bool show) { _showBackground = show; }
  bool TurnPieces() const { return _turnPieces; }
  void SetTurnPieces(bool turn) { _turnPieces = turn; }

 private:
  std::string _puzzleName = "...";
  Game::PuzzleSize _puzzleSize = Game::PuzzleSize::XS;
  bool _showBackground = true;
  bool _turnPieces = false;
};

}  // namespace Scenes::New
