// The finish: from the last drop on, nothing can reopen the board or store it again.
#include <gtest/gtest.h>

#include "support/play_fixture.h"

namespace {

using Scenes::Game::PuzzleSize;

class PlayCompletion : public TestSupport::PlayTest {
 protected:
  void Solve() {
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c)
        Drag(TrayPiece(r, c), CellCentre(r, c));
  }
};

TEST_F(PlayCompletion, SettingsCannotBeOpenedBetweenTheLastDropAndTheWindow) {
  StartPlay(PuzzleSize::XXS);
  const Platform::Vector2 settings = CentreOf(view().SettingsButton->Owner());
  Solve();
  const auto stored = data().CurrentPuzzle()->puzzleState;
  for (int second = 0; second < 5; ++second) {
    Tap(settings);
    Scenes::Game::Application::S->Notify(Scenes::Game::Notification::OpenSettingsWindow);
    EXPECT_TRUE(view().Settings->IsClosed()) << "after " << second << " s";
    EXPECT_FALSE(controller().PuzzleIsInteractable());
    Frames(60);
  }
  // A save now would write the full board over the record the completion has just reset.
  Scenes::Game::Application::S->Notify(Scenes::Game::Notification::Save);
  EXPECT_EQ(data().CurrentPuzzle()->puzzleState, stored);
  Frames(60);
  EXPECT_FALSE(view().GameComplete->IsClosed());
}

}  // namespace
