/*
 * Pins the table that turns a puzzle's size and a yes/no background flag into a difficulty, and
 * the error raised for a number that is no size.
 */
#include "utilities/difficulty/difficulty.h"

#include <gtest/gtest.h>

#include "platform/errors/errors.h"

namespace Utilities::Difficulty {
namespace {

using Scenes::Game::PuzzleSize;

TEST(Difficulty, FollowsSizeAndBackground) {
  struct Row {
    PuzzleSize size;
    PuzzleDifficulty with, without;
  };
  // The flag matters only for XS and S, where leaving the background out raises the level by one:
  // S goes from normal to hard. From M up both columns agree, so a change to the flag's effect
  // shows in just those two rows.
  const Row table[] = {
      {PuzzleSize::XXS, PuzzleDifficulty::easy, PuzzleDifficulty::easy},
      {PuzzleSize::XS, PuzzleDifficulty::easy, PuzzleDifficulty::normal},
      {PuzzleSize::S, PuzzleDifficulty::normal, PuzzleDifficulty::hard},
      {PuzzleSize::M, PuzzleDifficulty::hard, PuzzleDifficulty::hard},
      {PuzzleSize::L, PuzzleDifficulty::hard, PuzzleDifficulty::hard},
      {PuzzleSize::XL, PuzzleDifficulty::hard, PuzzleDifficulty::hard},
      {PuzzleSize::XXL, PuzzleDifficulty::hard, PuzzleDifficulty::hard},
      {PuzzleSize::X3L, PuzzleDifficulty::expert, PuzzleDifficulty::expert},
      {PuzzleSize::X4L, PuzzleDifficulty::master, PuzzleDifficulty::master},
      {PuzzleSize::X5L, PuzzleDifficulty::grandmaster, PuzzleDifficulty::grandmaster},
  };
  for (const Row& row : table) {
    EXPECT_EQ(Difficulty::GetDifficulty(row.size, true), row.with) << static_cast<int>(row.size);
    EXPECT_EQ(Difficulty::GetDifficulty(row.size, false), row.without)
        << static_cast<int>(row.size);
  }
}

TEST(Difficulty, ASizeOutsideTheTenIsOutOfRangeForSize) {
  try {
    // The cast makes a value that no enumerator has. The error must name the parameter and carry
    // the value as decimal text.
    Difficulty::GetDifficulty(static_cast<PuzzleSize>(10), true);
    FAIL();
  } catch (const Platform::ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.ParamName(), "size");
    EXPECT_EQ(e.ActualValue(), "10");
  }
}

}  // namespace
}  // namespace Utilities::Difficulty
