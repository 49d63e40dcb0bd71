/*
 * Keeps a puzzle record's placement, times and picture in step through an attempt. Set fills the
 * record and calls Reset for an empty board, Update copies the board in and adds seconds, and
 * Completed adds the last seconds and settles the best time. Both expect only seconds not yet
 * counted, since currentTime is a running sum.
 */
#include "utilities/data/puzzle_data.h"

#include "platform/errors/contract.h"
#include "platform/random/random.h"

namespace Utilities::Data {

StateGrid::StateGrid(int rows, int columns, CellPosition fill) : rows_(rows), columns_(columns) {
  PLATFORM_CHECK(rows >= 0 && columns >= 0, "a grid cannot have a negative size");
  cells_.assign(static_cast<std::size_t>(rows) * columns, fill);
}

CellPosition& StateGrid::At(int row, int column) {
  PLATFORM_CHECK(row >= 0 && column >= 0 && row < rows_ && column < columns_,
                 "cell outside the grid");
  // Row-major: with 4 columns, cell (2, 1) is at index 2 * 4 + 1 = 9.
  return cells_[static_cast<std::size_t>(row) * columns_ + column];
}

const CellPosition& StateGrid::At(int row, int column) const {
  return const_cast<StateGrid&>(*this).At(row, column);
}

PuzzleData::PuzzleData() : PuzzleData(Platform::NewGuid()) {}

PuzzleData::PuzzleData(std::string id) : guid(std::move(id)) {}

void PuzzleData::Set(std::string name, Scenes::Game::PuzzleSize size,
                     const Platform::Sprite& sprite, bool background,
                     std::shared_ptr<Platform::Sprite> shown) {
  puzzleName = std::move(name);
  puzzleSize = size;
  // The PNG is encoded on a worker (a big photo takes a second or more); the record keeps the
  // picture it was given (or the copy made to show it), so that the play scene need not decode
  // the PNG again.
  serializedSprite = SerializedSprite::EncodedInBackground(sprite);
  _sprite = shown ? std::move(shown) : std::make_shared<Platform::Sprite>(sprite);
  showBackground = background;
  // Reset takes the grid's shape from puzzleSize, so the size must be set by now.
  Reset();
  isNull = false;
}

void PuzzleData::Reset() {
  const auto [rows, columns] = Scenes::Game::PuzzleSizeExtensions::GetShape(puzzleSize);
  puzzleState.emplace(rows, columns);
  currentTime = 0;
}

void PuzzleData::Update(const PieceGridView& puzzle, int time) {
  // A record that has no placement yet is refused here too.
  PLATFORM_CHECK(puzzleState && puzzleState->Rows() == puzzle.Rows() &&
                     puzzleState->Columns() == puzzle.Columns(),
                 "the piece grid must have the shape of the stored placement");
  for (int i = 0; i < puzzle.Rows(); ++i)
    for (int j = 0; j < puzzle.Columns(); ++j)
      puzzleState->At(i, j) = puzzle.PieceHome(i, j).value_or(kEmptyCell);
  currentTime += time;
}

void PuzzleData::Completed(int elapsedTime) {
  currentTime += elapsedTime;
  // An equal time is not better: with a best of 90, an attempt of 60 + 30 seconds changes nothing.
  // The first completion counts whatever bestTime holds.
  if (firstTime || currentTime < bestTime) {
    firstTime = false;
    bestTime = currentTime;
  }
}

ClockTime PuzzleData::Convert(int time) {
  // 3725 seconds give 1, 2 and 5; the hours do not wrap at 24.
  return {time / 3600, (time / 60) % 60, time % 60};
}

std::shared_ptr<Platform::Sprite> PuzzleData::Sprite() const {
  if (!_sprite) {
    PLATFORM_CHECK(serializedSprite != nullptr, "a blank puzzle record has no picture");
    _sprite = serializedSprite->Get();
  }
  return _sprite;
}

Utilities::Difficulty::PuzzleDifficulty PuzzleData::Difficulty() const {
  return Utilities::Difficulty::Difficulty::GetDifficulty(puzzleSize, showBackground);
}

}  // namespace Utilities::Data
