// The difficulty rating of a puzzle, which follows from its size and whether the board shows
// the picture behind the pieces.
#pragma once

#include "utilities/puzzle_size/puzzle_size.h"

namespace Utilities::Difficulty {

// The last three belong to the larger sizes, one each.
enum class PuzzleDifficulty : int {
  easy = 0,
  normal = 1,
  hard = 2,
  expert = 3,
  master = 4,
  grandmaster = 5
};

class Difficulty {
 public:
  // A size outside XXS..X5L is an argument-out-of-range error for "size" carrying the value.
  static PuzzleDifficulty GetDifficulty(Scenes::Game::PuzzleSize size, bool showBackground);
};

}  // namespace Utilities::Difficulty
