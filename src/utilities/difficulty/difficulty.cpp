#include "utilities/difficulty/difficulty.h"

#include <string>

#include "platform/errors/errors.h"

namespace Utilities::Difficulty {

PuzzleDifficulty Difficulty::GetDifficulty(Scenes::Game::PuzzleSize size, bool showBackground) {
  using Scenes::Game::PuzzleSize;
  switch (size) {
    case PuzzleSize::XXS:
      return PuzzleDifficulty::easy;
    case PuzzleSize::XS:
      return showBackground ? PuzzleDifficulty::easy : PuzzleDifficulty::normal;
    case PuzzleSize::S:
      return showBackground ? PuzzleDifficulty::normal : PuzzleDifficulty::hard;
    case PuzzleSize::M:
    case PuzzleSize::L:
    case PuzzleSize::XL:
    case PuzzleSize::XXL:
      return PuzzleDifficulty::hard;
    // The larger sizes are rated by their size alone: past 294 pieces the picture behind the
    // board no longer makes a puzzle easy.
    case PuzzleSize::X3L:
      return PuzzleDifficulty::expert;
    case PuzzleSize::X4L:
      return PuzzleDifficulty::master;
    case PuzzleSize::X5L:
      return PuzzleDifficulty::grandmaster;
  }
  throw Platform::ArgumentOutOfRangeError("size", std::to_string(static_cast<int>(size)));
}

}  // namespace Utilities::Difficulty
