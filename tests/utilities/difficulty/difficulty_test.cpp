/*
 * Checks the difficulty given for each puzzle size, with and without the background, and the error
 * for a size that does not exist.
 */
#include "utilities/difficulty/difficulty.h"

#include <gtest/gtest.h>

#include "platform/core/errors.h"

namespace Utilities::Difficulty {
namespace {

using Scenes::Game::PuzzleSize;

TEST(Difficulty, FollowsSizeAndBackground) {
  struct Row {
    PuzzleSize size;
    PuzzleDifficulty with, without;
  };
  // The background matters for two sizes only: without it XS rises from easy to normal and S from
  // normal to hard. XXS is easy and M upwards is hard either way.
  const Row table[] = {
      {PuzzleSize::XXS, PuzzleDifficulty::easy, PuzzleDifficulty::easy},
      {PuzzleSize::XS, PuzzleDifficulty::easy, PuzzleDifficulty::normal},
      {PuzzleSize::S, PuzzleDifficulty::normal, PuzzleDifficulty::hard},
      {PuzzleSize::M, PuzzleDifficulty::hard, PuzzleDifficulty::hard},
      {PuzzleSize::L, PuzzleDifficulty::hard, PuzzleDifficulty::hard},
      {PuzzleSize::XL, PuzzleDifficulty::hard, PuzzleDifficulty::hard},
      {PuzzleSize::XXL, PuzzleDifficulty::hard, PuzzleDifficulty::hard},
  };
  for (const Row& row : table) {
    EXPECT_EQ(Difficulty::GetDifficulty(row.size, true), row.with) << static_cast<int>(row.size);
    EXPECT_EQ(Difficulty::GetDifficulty(row.size, false), row.without)
        << static_cast<int>(row.size);
  }
}

// The seven sizes run from 0 to 6, so 7 is the first value past the end. The error must carry the
// parameter's name and the value as text.
TEST(Difficulty, ASizeOutsideTheSevenIsOutOfRangeForSize) {
  try {
    Difficulty::GetDifficulty(static_cast<PuzzleSize>(7), true);
    FAIL();
  } catch (const Platform::ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.ParamName(), "size");
    EXPECT_EQ(e.ActualValue(), "7");
  }
}

}  // namespace
}  // namespace Utilities::Difficulty
