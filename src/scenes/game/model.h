// The state of the play scene: the board's cells and the pieces in them, every cut piece of
// the puzzle (the tray), the picture and the two display switches; and the board's geometry.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/template.h"
#include "platform/image/sprite.h"
#include "platform/math/vector2.h"
#include "scenes/game/objects/jigsaw_piece.h"
#include "scenes/game/utilities/time_controller.h"
#include "utilities/data/puzzle_data.h"
#include "utilities/pictures/board_picture.h"
#include "utilities/pieces/piece_turns.h"
#include "utilities/pieces/pieces.h"

namespace Scenes::Game {

class Model : public Platform::Component {
 public:
  using Cell = std::pair<int, int>;
  using PieceRef = Platform::Ref<Objects::JigsawPiece>;

  // The fraction of a piece by which neighbouring piece rectangles overlap, and its complement.
  static constexpr float OverlappingPercentage = ::Utilities::Pictures::kPieceOverlap;
  static constexpr float NonOverlapping = 0.805f;

  std::shared_ptr<Objects::Pieces> Pieces;
  Platform::Template<Objects::JigsawPiece> PieceTemplate;
  // The tray pieces are cut into and shuffled back to; the layout hands it over.
  Platform::Ref<Platform::SceneObject> PiecesTray;
  int NumberOfRows = 0;
  int NumberOfColumns = 0;
  Platform::Vector2 PieceSize;
  // [row][column]; an empty or destroyed reference is an empty cell.
  std::vector<std::vector<PieceRef>> Puzzle;
  // Row-major by home position: index = row * columns + column.
  Objects::JigsawPiece::PieceList PiecesAvailable;
  bool ShowBackground = true;
  bool ShowTimer = true;
  std::shared_ptr<Platform::Sprite> PuzzleSprite;
  // Each piece's quarter turns by home index, as the preferences keep them for this puzzle;
  // empty when its pieces do not turn.
  ::Utilities::Pieces::PieceTurns Turns;
  // The play time counted since the last save, handed in by the scene's layout.
  Platform::Ref<Utilities::TimeController> PlayClock;

  int NumberOfPieces() const { return NumberOfRows * NumberOfColumns; }
  bool TurnsPieces() const { return !Turns.empty(); }

  // Play time of the attempt: the stored time plus whole seconds counted since the last save.
  static int CurrentTimeInSec();
  static ::Utilities::Data::ClockTime CurrentTime();
  static ::Utilities::Data::ClockTime BestTime();
  // No completion yet, or not slower than the best time (a tie counts as best).
  static bool IsTimeBest();

  // `boardShape`: the board rectangle's size, from which the piece size follows.
  void CreatePuzzle(Platform::Vector2 boardShape);
  void LoadPuzzle();
  void ResetPuzzle();
  bool IsPositionOccupied(int row, int col) const;
  void AddPieceToPuzzle(Objects::JigsawPiece& piece, int row, int col);
  bool RemovePieceFromPuzzle(const Objects::JigsawPiece& piece);
  Objects::JigsawPiece* GetPieceAvailable(Cell position) const;
  bool IsComplete() const;
  // The puzzle's starting turns dealt again, and kept (a reset, the next round).
  void DealTurns();
  // Puts back turns kept before (an undone reset) and keeps them.
  void RestoreTurns(::Utilities::Pieces::PieceTurns turns);
  // Keeps the turn a tray piece has now.
  void KeepTurn(const Objects::JigsawPiece& piece);

  // Centre of the piece of cell (row, column) in the board's frame (origin top-left, y up), for
  // the current board's piece size or for `pieceSize`.
  static Platform::Vector2 GetPieceLocalPosition(int row, int column);
  static Platform::Vector2 PieceLocalPosition(int row, int column, Platform::Vector2 pieceSize);
  // The cell holding the point given as fractions of the board's width (from the left) and
  // height (from the top); fractions outside [0, 1] are out of range.
  Cell GetPosition(float abs_x, float abs_y) const;

  // The placement as the save file's records read it.
  std::unique_ptr<::Utilities::Data::PieceGridView> PlacementView() const;

 private:
  // Reads the current puzzle's turns from the preferences.
  void ReadTurns();
  void StoreTurns() const;
  // Shows every tray piece turned as Turns says.
  void ApplyTurns();
};

}  // namespace Scenes::Game
