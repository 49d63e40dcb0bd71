// One puzzle of the player's collection: identity, title, size, picture, the placement of its
// pieces, and its times. Also the small types the placement is made of.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/image/sprite.h"
#include "utilities/data/serialized_sprite.h"
#include "utilities/difficulty/difficulty.h"
#include "utilities/puzzle_size/puzzle_size.h"

namespace Utilities::Data {

// A cell or a home position on the board: (row, column), from (0, 0) at the top-left.
using CellPosition = std::pair<int, int>;
// What a stored placement holds for a cell without a piece.
inline constexpr CellPosition kEmptyCell{-1, -1};

// The stored placement: for each cell (row, column), the home position of the piece lying in
// it, or kEmptyCell.
class StateGrid {
 public:
  StateGrid(int rows, int columns, CellPosition fill = kEmptyCell);

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  CellPosition& At(int row, int column);
  const CellPosition& At(int row, int column) const;
  // Row-major: the column index runs fastest.
  const std::vector<CellPosition>& Cells() const { return cells_; }

  friend bool operator==(const StateGrid&, const StateGrid&) = default;

 private:
  int rows_;
  int columns_;
  std::vector<CellPosition> cells_;
};

// The play board's piece grid as the records read it, so that they need not know the play
// scene's piece type: the scene implements this over its board (or fills a PieceHomeGrid).
class PieceGridView {
 public:
  virtual ~PieceGridView() = default;
  virtual int Rows() const = 0;
  virtual int Columns() const = 0;
  // The home position of the piece in the cell, or nullopt when the cell is empty (no piece,
  // or a piece whose scene object was destroyed).
  virtual std::optional<CellPosition> PieceHome(int row, int column) const = 0;
};

// A PieceGridView that holds its cells.
class PieceHomeGrid : public PieceGridView {
 public:
  PieceHomeGrid(int rows, int columns)
      : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows) * columns) {}
  int Rows() const override { return rows_; }
  int Columns() const override { return columns_; }
  std::optional<CellPosition> PieceHome(int row, int column) const override {
    return cells_.at(static_cast<std::size_t>(row) * columns_ + column);
  }
  void Place(int row, int column, std::optional<CellPosition> home) {
    cells_.at(static_cast<std::size_t>(row) * columns_ + column) = home;
  }

 private:
  int rows_;
  int columns_;
  std::vector<std::optional<CellPosition>> cells_;
};

// A time in whole seconds split for display as "{0}:{1}:{2}".
struct ClockTime {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

class PuzzleData {
 public:
  // A blank record with a new random GUID.
  PuzzleData();
  // A blank record with the given identity (records read from the save file, tests).
  explicit PuzzleData(std::string guid);

  // Turns a blank record into a puzzle: title, size, the picture (PNG-encoded once on a worker
  // thread at its own resolution), the background choice, an empty placement. Identity and
  // best time stay. The record shows `shown` (the picture scaled for the board) when given,
  // else the picture as it is given.
  void Set(std::string name, Scenes::Game::PuzzleSize size, const Platform::Sprite& sprite,
           bool background, std::shared_ptr<Platform::Sprite> shown = nullptr);
  // A new attempt: every cell empty, currentTime 0; the best time is kept.
  void Reset();
  // Records where the pieces lie (each cell gets the home of the piece in it) and adds `time`
  // seconds not yet counted. The grid must have the placement's shape.
  void Update(const PieceGridView& puzzle, int time);
  // Adds the attempt's last seconds and keeps the time if it is the first or a strictly
  // better one.
  void Completed(int elapsedTime);

  static ClockTime Convert(int time);

  // The picture, decoded from the stored PNG at the first call and kept for the run. Only for
  // records that have a picture.
  std::shared_ptr<Platform::Sprite> Sprite() const;
  // Whether the picture is decoded already, so that Sprite() returns without decoding.
  bool HasSprite() const { return _sprite != nullptr; }
  Utilities::Difficulty::PuzzleDifficulty Difficulty() const;

  // Stored fields, in the order the save file holds them.
  const std::string guid;  // 36 characters; compared exactly
  std::string puzzleName = "My puzzle";
  Scenes::Game::PuzzleSize puzzleSize = Scenes::Game::PuzzleSize::XXS;
  std::shared_ptr<SerializedSprite> serializedSprite;
  bool showBackground = true;
  std::optional<StateGrid> puzzleState;
  bool isNull = true;
  int currentTime = 0;
  int bestTime = 0;
  bool firstTime = true;

 private:
  mutable std::shared_ptr<Platform::Sprite> _sprite;  // never stored
};

}  // namespace Utilities::Data
