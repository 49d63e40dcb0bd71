#include <gtest/gtest.h>

#include "support/play_fixture.h"

namespace {

using Scenes::Game::PuzzleSize;

class PlayTimer : public TestSupport::PlayTest {};

// The best time beside the clock: a dash while the puzzle was never finished (no record is not
// a zero-second record), the record as every time is written once the board is done.
TEST_F(PlayTimer, ShowsADashUntilThePuzzleIsFinishedOnce) {
  StartPlay(PuzzleSize::XXS);
  Frames(2);
  EXPECT_EQ(view().Timer->BestTime->text, "\u2014");
  const auto [rows, columns] = Scenes::Game::PuzzleSizeExtensions::GetShape(PuzzleSize::XXS);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      Drag(TrayPiece(r, c), CellCentre(r, c));
  ASSERT_FALSE(data().CurrentPuzzle()->firstTime);
  Frames(2);
  EXPECT_EQ(view().Timer->BestTime->text, "0:0:" + std::to_string(data().BestTime()));
}

}  // namespace
