// The finish: from the last drop on, nothing can reopen the board or store it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/heard_words.h"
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

// The window says the finish to a screen reader once, as it opens: the congratulation and the
// time, as one sentence, and the best time.
TEST_F(PlayCompletion, TheWindowTellsAScreenReaderThePuzzleIsFinishedAndInWhatTime) {
  const TestSupport::HeardWords reader;
  const std::vector<std::string>& said = reader.said;
  StartPlay(PuzzleSize::XXS);
  Frames(2 * 60);
  Solve();
  Frames(6 * 60);
  ASSERT_FALSE(view().GameComplete->IsClosed());
  const std::string time = "0:0:" + std::to_string(data().BestTime());
  const std::string words = "Congratulations! New best time! " + time + ". Best time  " + time;
  EXPECT_EQ(std::count(said.begin(), said.end(), words), 1) << (said.empty() ? "" : said.back());
}

TEST_F(PlayCompletion, PlayAgainStartsTheSamePictureOverAndKeepsTheBestTime) {
  StartPlay(PuzzleSize::XXS);
  Frames(3 * 60);
  Solve();
  Frames(6 * 60);
  ASSERT_FALSE(view().GameComplete->IsClosed());
  const int best = data().BestTime();
  EXPECT_GE(best, 3);
  EXPECT_NE(view().GameComplete->BestTMP->text.find("0:0:" + std::to_string(best)),
            std::string::npos);

  Tap(CentreOf(view().GameComplete->PlayAgainButton->Owner()));
  EXPECT_TRUE(view().GameComplete->IsClosed());
  EXPECT_TRUE(controller().PuzzleIsInteractable());
  EXPECT_TRUE(view().SettingsButton->Owner().ActiveInHierarchy());
  EXPECT_TRUE(view().Game->PiecesHolder->Owner().ActiveInHierarchy());
  EXPECT_EQ(view().Game->PuzzleCompleteCG->alpha, 0);
  EXPECT_EQ(view().PuzzleRT().ChildCount(), 0u);
  for (const auto& piece : model().PiecesAvailable)
    EXPECT_FALSE(piece->IsSelected);
  EXPECT_EQ(data().BestTime(), best);
  Frames(2 * 60 + 30);
  EXPECT_EQ(Scenes::Game::Model::CurrentTimeInSec(), 2);

  // The second round completes and shows its window like the first.
  Solve();
  Frames(6 * 60);
  EXPECT_FALSE(view().GameComplete->IsClosed());
  EXPECT_EQ(data().CurrentPuzzle()->currentTime, 0);
}

// Play again deals the new pieces whatever the tray options, and every control of play is back.
TEST_F(PlayCompletion, PlayAgainDealsTheNewSetAndBringsBackTheBoxLook) {
  for (const bool hidePlaced : {false, true}) {
    SCOPED_TRACE(hidePlaced ? "placed pieces hidden" : "placed pieces faded");
    StartPlay(PuzzleSize::XXS);
    Scenes::Game::Controller::HidePlacedPieces(hidePlaced);
    Solve();
    Frames(6 * 60);
    ASSERT_FALSE(view().GameComplete->IsClosed());
    Tap(CentreOf(view().GameComplete->PlayAgainButton->Owner()));
    Frame();
    auto& tray = *view().Game->PiecesHolder;
    EXPECT_EQ(tray.Deal().size(), 6u);
    EXPECT_EQ(tray.PageTMP->text, "1 / 1");
    int shown = 0;
    for (const auto& piece : model().PiecesAvailable)
      shown += piece->Owner().ActiveInHierarchy() ? 1 : 0;
    EXPECT_EQ(shown, 6);
    ASSERT_TRUE(view().BoxLook);
    EXPECT_TRUE(view().BoxLook->Owner().ActiveInHierarchy());
    // The second round can be played from the tray.
    Solve();
    EXPECT_FALSE(controller().PuzzleIsInteractable());
  }
}

}  // namespace
