// The puzzle sizes and their grids. Shared by the save-file records and the play scene, so it
// lives below both; its namespace is the one the save format names.
#pragma once

#include <string>
#include <utility>

#include "platform/errors/errors.h"

namespace Scenes::Game {

// The seven standard sizes, then three larger ones that the creation screen offers only when
// the player asks for larger puzzles. A saved puzzle of any of the ten is played.
enum class PuzzleSize : int {
  XXS = 0,
  XS = 1,
  S = 2,
  M = 3,
  L = 4,
  XL = 5,
  XXL = 6,
  X3L = 7,
  X4L = 8,
  X5L = 9
};

// Every size the game knows, and the standard ones among them (the first seven).
inline constexpr int kPuzzleSizeCount = 10;
inline constexpr int kStandardSizeCount = 7;

struct PuzzleSizeExtensions {
  // (rows, columns), always 2 : 3: 2 x 3 up to 14 x 21 in steps of two rows, then 18 x 27,
  // 22 x 33 and 26 x 39 in steps of four.
  static std::pair<int, int> GetShape(PuzzleSize size) {
    const int value = static_cast<int>(size);
    if (value < 0 || value >= kPuzzleSizeCount)
      throw Platform::ArgumentOutOfRangeError("size", std::to_string(value));
    const int rows =
        value < kStandardSizeCount ? 2 * (value + 1) : 14 + 4 * (value - kStandardSizeCount + 1);
    return {rows, rows * 3 / 2};
  }
  static int GetNumberOfPieces(PuzzleSize size) {
    auto [rows, columns] = GetShape(size);
    return rows * columns;
  }
  static bool IsLarger(PuzzleSize size) { return static_cast<int>(size) >= kStandardSizeCount; }
};

}  // namespace Scenes::Game
