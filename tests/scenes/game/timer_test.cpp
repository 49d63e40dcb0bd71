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

// From the last drop to the completion window the record is already reset; the clock keeps the
// finishing time (and its colour) instead of falling back to zero.
TEST_F(PlayTimer, KeepsTheFinishingTimeUntilTheCompletionWindow) {
  Save(PuzzleSize::XXS, std::nullopt, /*currentTime=*/40, /*bestTime=*/30);
  Start("Game");
  Frames(3 * 60);
  const auto [rows, columns] = Scenes::Game::PuzzleSizeExtensions::GetShape(PuzzleSize::XXS);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      Drag(TrayPiece(r, c), CellCentre(r, c));
  ASSERT_EQ(data().CurrentPuzzle()->currentTime, 0);
  const std::string finish = view().Timer->CurrentTime->text;
  EXPECT_EQ(finish, "0:0:43");
  for (int second = 0; second < 5 && view().GameComplete->IsClosed(); ++second) {
    Frames(60);
    EXPECT_EQ(view().Timer->CurrentTime->text, finish) << "after " << second + 1 << " s";
    EXPECT_EQ(view().Timer->CurrentTime->color, (Platform::Color{1, 0, 0, 1}));
  }
}

}  // namespace
