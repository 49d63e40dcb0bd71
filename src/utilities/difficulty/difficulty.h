// The difficulty rating of a puzzle, which follows from its size and whether the board shows
// the picture behind the pieces.
#pragma once

#include "utilities/puzzle_size/puzzle_size.h"

namespace Utilities::Difficulty {

enum class PuzzleDifficulty : int { easy = 0, normal = 1, hard = 2 };

class Difficulty {
 public:
  // A size outside XXS..XXL is an argument-out-of-range error for "size" carrying the value.
  static PuzzleDifficulty GetDifficulty(Scenes::Game::PuzzleSize size, bool showBackground);
};

}  // namespace Utilities::Difficulty
