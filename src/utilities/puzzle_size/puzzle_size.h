// The seven puzzle sizes and their grids. Shared by the save-file records and the play scene, so
// it lives below both; its namespace is the one the save format names.
#pragma once

#include <string>
#include <utility>

#include "platform/core/errors.h"

namespace Scenes::Game {

enum class PuzzleSize : int { XXS = 0, XS = 1, S = 2, M = 3, L = 4, XL = 5, XXL = 6 };

inline constexpr int kPuzzleSizeCount = 7;

struct PuzzleSizeExtensions {
  // (rows, columns): 2 x 3 up to 14 x 21, always 2 : 3.
  static std::pair<int, int> GetShape(PuzzleSize size) {
    const int value = static_cast<int>(size);
    if (value < 0 || value >= kPuzzleSizeCount)
      throw Platform::ArgumentOutOfRangeError("size", std::to_string(value));
    const int rows = 2 * (value + 1);
    return {rows, rows * 3 / 2};
  }
  static int GetNumberOfPieces(PuzzleSize size) {
    auto [rows, columns] = GetShape(size);
    return rows * columns;
  }
};

}  // namespace Scenes::Game
