#include <gtest/gtest.h>

#include "scenes/game/utilities/autoplay.h"
#include "support/play_fixture.h"

namespace {

using Scenes::Game::PuzzleSize;
using Utilities::Data::StateGrid;

class AutoplayTest : public TestSupport::PlayTest {
 protected:
  AutoplayTest() { Scenes::Game::Utilities::Autoplay::Enabled = true; }
  ~AutoplayTest() override { Scenes::Game::Utilities::Autoplay::Enabled = false; }

  // Runs frames until the board is complete, at most `limit`.
  bool PlaysToTheEnd(int limit) {
    for (int i = 0; i < limit && !model().IsComplete(); ++i)
      Frame();
    return model().IsComplete();
  }
};

// Two pieces in each other's cells (each home is taken) and one in a cell not its own whose
// home is free, on a board of four tray pages.
TEST_F(AutoplayTest, FinishesABoardWithPiecesInWrongCells) {
  StateGrid state(4, 6);
  state.At(0, 0) = {0, 1};
  state.At(0, 1) = {0, 0};
  state.At(1, 0) = {3, 5};
  Save(PuzzleSize::XS, state);
  Start("Game");
  ASSERT_EQ(model().NumberOfRows, 4);
  ASSERT_EQ(model().NumberOfColumns, 6);
  ASSERT_TRUE(PlaysToTheEnd(3000));
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 6; ++column)
      EXPECT_EQ(PlacedAt(row, column)->Position, (std::pair{row, column}));
}

TEST_F(AutoplayTest, FinishesAFreshBoard) {
  StartPlay(PuzzleSize::XXS);
  EXPECT_TRUE(PlaysToTheEnd(1000));
}

// At the fast pace six pieces take fewer frames than six drags at a viewer's pace, which
// would not even leave room for the pauses between them.
TEST_F(AutoplayTest, FastPaceFinishesInAFewFramesAPiece) {
  Scenes::Game::Utilities::Autoplay::Fast = true;
  StartPlay(PuzzleSize::XXS);
  const bool done = PlaysToTheEnd(6 * Scenes::Game::Utilities::Autoplay::kDragFrames);
  Scenes::Game::Utilities::Autoplay::Fast = false;
  EXPECT_TRUE(done);
}

// The border laid and the tray left on Edges, which then deals nothing: the inside pieces are
// played all the same.
TEST_F(AutoplayTest, FinishesTheInsideWhenTheTrayShowsOnlyEdges) {
  StateGrid state(4, 6);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 6; ++column)
      if (row == 0 || row == 3 || column == 0 || column == 5) state.At(row, column) = {row, column};
  Save(PuzzleSize::XS, state);
  Start("Game");
  view().Game->PiecesHolder->SetFilter(Scenes::Game::UI::GamePiecesHolder::TrayFilter::Edges);
  ASSERT_TRUE(view().Game->PiecesHolder->RanOut());
  EXPECT_TRUE(PlaysToTheEnd(3000));
}

}  // namespace
